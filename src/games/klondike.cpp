// The Klondike family's classes and its registration table: Klondike, the
// games that only turn its knobs, the casino games, the games with a base
// rank of their own, the reserve games, the joker games and the games with
// their own fill and deal rules.
#include "games/klondike.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/acard.h"
#include "engine/basefix.h"
#include "engine/canvas.h"
#include "engine/foundation.h"
#include "engine/gamedb.h"
#include "engine/hint.h"
#include "engine/host.h"
#include "engine/mygettext.h"
#include "engine/objfile.h"
#include "engine/options.h"
#include "engine/rowstack.h"
#include "engine/solver.h"
#include "engine/stackkinds.h"
#include "engine/stats_iface.h"
#include "engine/talon.h"
#include "games/canfield.h"
#include "games/family.h"

namespace tavro {

// ------------------------------------------------------------- Klondike

Klondike::Klondike(const GameInfo& gi) : Game(gi) {
    Talon_Class = stackKind<WasteTalonStack>();
    Waste_Class = stackKind<WasteStack>();
    Foundation_Class = stackKind<SS_FoundationStack>();
    RowStack_Class = stackKind<KingAC_RowStack>();
    HighlightMatch_Rule = &Game::_shallHighlightMatch_AC;
    Hint_Class = hintKind<KlondikeType_Hint>();
}

std::unique_ptr<Layout> Klondike::createGame(const KlondikeArgs& args) {
    auto layout = std::make_unique<Layout>(*this);
    // The talon kind's bound values win over the rounds and deal size given here.
    const StackArgs talon_args{.max_rounds = args.max_rounds, .num_deal = args.num_deal};
    const StackFactory talon([kind = Talon_Class, talon_args](double x, double y, Game& g,
                                                               const StackArgs& call) -> Stack& {
        return kind(x, y, g, call.filled(talon_args));
    });
    layout->createGame(Layout_Method,
                       LayoutClasses{.talon_class = talon,
                                     .waste_class = Waste_Class,
                                     .foundation_class = {Foundation_Class},
                                     .row_class = RowStack_Class},
                       args.layout.filled({.rows = args.rows, .waste = 1, .texts = true, .playcards = 16}));
    return layout;
}

void Klondike::startGame(int flip, int reverse) {
    dealRows(flip, reverse);
    if (s.waste) s.talon->dealCards();
}

void Klondike::dealRows(int flip, int reverse) {
    const auto n = static_cast<long>(s.rows.size());
    for (long i = 1; i < n; ++i) {
        const StackList pass(s.rows.begin() + i, s.rows.end());
        s.talon->dealRow({.rows = pass, .flip = flip, .reverse = reverse, .frames = 0});
    }
    startDealSample();
    s.talon->dealRow({.reverse = reverse});
}

namespace {

// ------------------------------------------------ helpers of the family

// A stack kind with bound capability values.
template <class T>
StackFactory wrap(const StackArgs& values) {
    return StackWrapper{stackKind<T>(), values};
}

// Stacks first to last - 1 of a list (to the end by default).
StackList slice(const StackList& stacks, std::size_t first, std::size_t last = std::string::npos) {
    last = std::min(last, stacks.size());
    if (first >= last) return {};
    return StackList(stacks.begin() + static_cast<long>(first), stacks.begin() + static_cast<long>(last));
}

// One card from the talon to each of the stacks, left to right.
void pass(Game& g, const StackList& stacks, int flip = 1, int frames = -1) {
    g.s.talon->dealRow({.rows = stacks, .flip = flip, .frames = frames});
}

// The usual deal of the rows: `quick` passes without animation (face down,
// unless `flip`), then one animated pass face up.
void squareDeal(Game& g, int quick, int flip = 1) {
    for (int i = 0; i < quick; ++i) pass(g, g.s.rows, flip, 0);
    g.startDealSample();
    pass(g, g.s.rows);
}

// The talon's round counter, beside the talon at the anchor.
void roundText(Layout& l, Game& g, const std::string& anchor, int dx = 0) {
    l.createRoundText(*g.s.talon, anchor, dx);
}

// The shuffle hooks that bring the Aces (ordered by deck, then suit) to the
// top of the talon, for a deal that starts the foundations with them, or to
// its bottom, for a deal that ends with them.
ShuffleSelector aces() {
    return [](const AbstractCard& c) { return std::pair{c.rank == ACE, ShuffleKey{c.deck, c.suit}}; };
}

bool isJoker(const AbstractCard* c) { return c->suit == 4; }

// ====================================================== Klondike variants

// Builds down by colour; only runs of one suit move.
class Whitehead_RowStack : public SS_RowStack {
public:
    using SS_RowStack::SS_RowStack;
    bool _isAcceptableSequence(const CardList& cards) const override {
        return isSameColorSequence(cards, cap.mod, cap.dir);
    }
    std::string getHelp() const override {
        return _("Tableau. Build down by color. Sequences of cards in the same suit can be moved as a unit.");
    }
};

class EightByEight_RowStack : public RK_RowStack {
public:
    using RK_RowStack::RK_RowStack;
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        if (cards.empty() && cs.size() != 1) return false;
        return RK_RowStack::acceptsCards(from_stack, cs);
    }
};

class Batsford_ReserveStack : public ReserveStack {
public:
    using ReserveStack::ReserveStack;
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        return ReserveStack::acceptsCards(from_stack, cs) && cs.front()->rank == KING;
    }
    std::string getHelp() const override { return _("Reserve. Only Kings are acceptable."); }
};

class GoldMine_RowStack : public AC_RowStack {
public:
    using AC_RowStack::AC_RowStack;
    ImageRef getBottomImage() const override { return _getReserveBottomImage(); }
};

// Takes cards from the waste only, never from another row.
class EightSages_Row : public AC_RowStack {
public:
    using AC_RowStack::AC_RowStack;
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        return from_stack == game->s.waste && AC_RowStack::acceptsCards(from_stack, cs);
    }
};

class HalfKlondike : public Klondike {
public:
    using Klondike::Klondike;
    void createGame() override { Klondike::createGame({.rows = 4}); }
};

class Trigon : public Klondike {
public:
    explicit Trigon(const GameInfo& gi) : Klondike(gi) {
        RowStack_Class = stackKind<KingSS_RowStack>();
        HighlightMatch_Rule = &Game::_shallHighlightMatch_SS;
    }
};

class ThumbAndPouch : public Klondike {
public:
    explicit ThumbAndPouch(const GameInfo& gi) : Klondike(gi) {
        RowStack_Class = stackKind<BO_RowStack>();
        HighlightMatch_Rule = &Game::_shallHighlightMatch_BO;
    }
    void createGame() override { Klondike::createGame({.max_rounds = 1}); }
};

class Chinaman : public ThumbAndPouch {
public:
    explicit Chinaman(const GameInfo& gi) : ThumbAndPouch(gi) {
        RowStack_Class = wrap<BO_RowStack>({.base_rank = KING});
    }
    void createGame() override {
        auto l = Klondike::createGame({.max_rounds = 2, .num_deal = 3, .layout = {.round_text = true}});
        roundText(*l, *this, "ne", l->XS);
    }
};

class Whitehead : public Klondike {
public:
    explicit Whitehead(const GameInfo& gi) : Klondike(gi) {
        RowStack_Class = stackKind<Whitehead_RowStack>();
        Hint_Class = hintKind<CautiousDefaultHint>();
        HighlightMatch_Rule = &Game::_shallHighlightMatch_SS;
    }
    void createGame() override { Klondike::createGame({.max_rounds = 1}); }
    void startGame() override { Klondike::startGame(1, 1); }
    int getQuickPlayScore(int ncards, const Stack& from_stack, const Stack& to_stack) const override {
        return _getSpiderQuickPlayScore(ncards, from_stack, to_stack);
    }
};

class Smokey : public Klondike {
public:
    explicit Smokey(const GameInfo& gi) : Klondike(gi) {
        RowStack_Class = wrap<Whitehead_RowStack>({.base_rank = KING});
        Hint_Class = hintKind<CautiousDefaultHint>();
        HighlightMatch_Rule = &Game::_shallHighlightMatch_SS;
    }
    void createGame() override {
        auto l = Klondike::createGame({.max_rounds = 3, .layout = {.round_text = true}});
        roundText(*l, *this, "ne", l->XS);
    }
};

// Klondike mirrored: the tall rows stand at the left.
class SmallHarp : public Klondike {
public:
    explicit SmallHarp(const GameInfo& gi) : Klondike(gi) { Layout_Method = &Layout::gypsyLayout; }
    void startGame() override {
        const std::size_t n = s.rows.size();
        for (std::size_t i = 0; i < n; ++i) pass(*this, slice(s.rows, 0, i), 0, 0);
        startDealSample();
        pass(*this, s.rows);
        s.talon->dealCards();
    }
};

class EightTimesEight : public Klondike {
public:
    explicit EightTimesEight(const GameInfo& gi) : Klondike(gi) {
        Layout_Method = &Layout::gypsyLayout;
        RowStack_Class = stackKind<AC_RowStack>();
    }
    void createGame() override { Klondike::createGame({.rows = 8}); }
    void startGame() override {
        squareDeal(*this, 7);
        s.talon->dealCards();
    }
};

class AchtmalAcht : public EightTimesEight {
public:
    using EightTimesEight::EightTimesEight;
    void createGame() override {
        auto l = Klondike::createGame({.max_rounds = 3, .rows = 8, .layout = {.round_text = true}});
        roundText(*l, *this, "sw", -l->XS);
    }
};

class EightByEight : public EightTimesEight {
public:
    explicit EightByEight(const GameInfo& gi) : EightTimesEight(gi) {
        Layout_Method = &Layout::klondikeLayout;
        Talon_Class = stackKind<CanfieldRush_Talon>();
        RowStack_Class = stackKind<EightByEight_RowStack>();
        HighlightMatch_Rule = &Game::_shallHighlightMatch_RK;
    }
    void createGame() override {
        auto l = Klondike::createGame(
            {.max_rounds = 3, .rows = 8, .layout = {.round_text = true, .playcards = 20}});
        roundText(*l, *this, "ne", l->XS);
    }
};

// Ten rows and a reserve at the bottom left that keeps up to three Kings.
class Batsford : public Klondike {
public:
    using Klondike::Klondike;
    void createGame() override { createBatsford(1); }

protected:
    void createBatsford(int max_rounds) {
        auto l = Klondike::createGame(
            {.max_rounds = max_rounds, .rows = 10, .layout = {.round_text = max_rounds > 1, .playcards = 22}});
        const int x = l->XM, y = height - l->YS;
        Stack& r = addStack<Batsford_ReserveStack>(x, y, {.max_cards = 3});
        s.reserves.push_back(&r);
        l->createText(r, "se");
        if (max_rounds > 1) roundText(*l, *this, "ne", l->XS);
        setRegion({&r}, Rect{-999, y - l->YM - l->CH / 2, x + l->XS - l->CW / 2, 999999}, 1);
        l->defaultStackGroups();
    }
};

class BatsfordAgain : public Batsford {
public:
    using Batsford::Batsford;
    void createGame() override { createBatsford(2); }
};

class Lanes : public Klondike {
public:
    explicit Lanes(const GameInfo& gi) : Klondike(gi) {
        Foundation_Class = wrap<SS_FoundationStack>({.max_move = 0});
        RowStack_Class = wrap<AC_RowStack>({.base_rank = ANY_RANK, .max_move = 1});
        Hint_Class = hintKind<CautiousDefaultHint>();
    }
    void createGame() override {
        auto l = Klondike::createGame({.max_rounds = 2, .rows = 6, .layout = {.round_text = true}});
        roundText(*l, *this, "ne", l->XS);
    }
    CardList _shuffleHook(CardList cards) override { return _shuffleHookMoveToTop(cards, aces()); }
    void startGame() override {
        pass(*this, s.foundations, 1, 0);
        squareDeal(*this, 2);
        s.talon->dealCards();
    }
};

class AuntMary : public Klondike {
public:
    using Klondike::Klondike;
    void createGame() override { Klondike::createGame({.max_rounds = 1, .rows = 6}); }
    void startGame() override {
        for (std::size_t i = 0; i < 5; ++i) {
            pass(*this, slice(s.rows, 0, i + 1), 1, 0);
            pass(*this, slice(s.rows, i + 1), 0, 0);
        }
        startDealSample();
        pass(*this, s.rows);
        s.talon->dealCards();
    }
};

// Foundations from the black Aces and the red Twos, built up by two.
class DoubleDot : public Klondike {
public:
    explicit DoubleDot(const GameInfo& gi) : Klondike(gi) {
        Talon_Class = stackKind<DealRowTalonStack>();
        RowStack_Class = wrap<RK_RowStack>({.dir = -2, .mod = 13});
        Foundation_Class = wrap<SS_FoundationStack>({.dir = 2, .mod = 13});
        HighlightMatch_Rule = &Game::_shallHighlightMatch_RKW;
    }
    void createGame() override { Klondike::createGame({.max_rounds = 1, .rows = 8, .layout = {.waste = 0}}); }
    CardList _shuffleHook(CardList cards) override {
        return _shuffleHookMoveToTop(cards, [](const AbstractCard& c) {
            const bool base = c.suit < 2 ? c.rank == ACE : c.rank == ACE + 1;
            return std::pair{base, ShuffleKey{c.suit}};
        });
    }
    void startGame() override {
        pass(*this, s.foundations, 1, 0);
        startDealSample();
        pass(*this, s.rows);
    }
};

class BigForty : public Klondike {
public:
    explicit BigForty(const GameInfo& gi) : Klondike(gi) {
        RowStack_Class = stackKind<SS_RowStack>();
        HighlightMatch_Rule = &Game::_shallHighlightMatch_SS;
    }
    void createGame() override { Klondike::createGame({.rows = 10}); }
    void startGame() override {
        squareDeal(*this, 3);
        s.talon->dealCards();
    }
};

class AliBaba : public BigForty {
public:
    using BigForty::BigForty;
    CardList _shuffleHook(CardList cards) override { return _shuffleHookMoveToTop(cards, aces()); }
    void startGame() override {
        pass(*this, s.foundations, 1, 0);
        BigForty::startGame();
    }
};

class Cassim : public AliBaba {
public:
    using AliBaba::AliBaba;
    void createGame() override { Klondike::createGame({.rows = 7}); }
};

class Saratoga : public Klondike {
public:
    using Klondike::Klondike;
    void createGame() override { Klondike::createGame({.num_deal = 3}); }
    void startGame() override { Klondike::startGame(1, 1); }
};

class Boost : public Klondike {
public:
    using Klondike::Klondike;
    void createGame() override {
        auto l = Klondike::createGame({.max_rounds = 3, .rows = 4, .layout = {.round_text = true}});
        roundText(*l, *this, "ne", l->XS);
    }
};

class GoldRush : public Klondike {
public:
    explicit GoldRush(const GameInfo& gi) : Klondike(gi) { Talon_Class = stackKind<CanfieldRush_Talon>(); }
    void createGame() override {
        auto l = Klondike::createGame({.max_rounds = 3, .layout = {.round_text = true}});
        roundText(*l, *this, "ne", l->XS);
    }
};

class GoldMine : public Klondike {
public:
    explicit GoldMine(const GameInfo& gi) : Klondike(gi) { RowStack_Class = stackKind<GoldMine_RowStack>(); }
    void createGame() override { Klondike::createGame({.max_rounds = 1, .num_deal = 3}); }
    void startGame() override {
        startDealSample();
        s.talon->dealCards();
    }
};

// Rows of 1, 3, 5, 7, 7, 5, 3 and 1 cards, face down and face up by turns.
class Legion : public Klondike {
public:
    using Klondike::Klondike;
    void createGame() override { Klondike::createGame({.max_rounds = 1, .rows = 8}); }
    void startGame() override {
        startDealSample();
        pass(*this, s.rows);
        for (std::size_t i = 1; i <= 3; ++i) {
            pass(*this, slice(s.rows, i, 8 - i), 0);
            pass(*this, slice(s.rows, i, 8 - i));
        }
        s.talon->dealCards();
    }
};

class Athena : public Klondike {
public:
    using Klondike::Klondike;
    void startGame() override {
        pass(*this, s.rows, 0, 0);
        pass(*this, s.rows, 1, 0);
        pass(*this, s.rows, 0, 0);
        startDealSample();
        pass(*this, s.rows);
        s.talon->dealCards();
    }
};

// Foundations built down from the Kings, rows built up from the Aces.
class Kingsley : public Klondike {
public:
    explicit Kingsley(const GameInfo& gi) : Klondike(gi) {
        Foundation_Class = wrap<SS_FoundationStack>({.base_rank = KING, .dir = -1});
        RowStack_Class = wrap<KingAC_RowStack>({.base_rank = ACE, .dir = 1});
    }
    void createGame() override { Klondike::createGame({.max_rounds = 1}); }
};

class EightSages : public Klondike {
public:
    explicit EightSages(const GameInfo& gi) : Klondike(gi) { RowStack_Class = stackKind<EightSages_Row>(); }
    void createGame() override {
        auto l = Klondike::createGame(
            {.max_rounds = 2, .rows = 8, .layout = {.round_text = true, .playcards = 12}});
        roundText(*l, *this, "ne", l->XS);
    }
    void startGame() override {
        startDealSample();
        pass(*this, s.rows);
        s.talon->dealCards();
    }
};

}  // namespace

// ========================================================= Casino scoring

void showBalance(Game& g) {
    if (g.preview > 1 || !g.texts.score) return;
    const int earlier = g.app && g.app->stats ? g.app->stats->gameid_balance : 0;
    const int now = g.shallUpdateBalance() ? g.getGameBalance() : 0;
    g.texts.score->config(fillNumber(_("Balance $%d"), earlier + now));
}

std::unique_ptr<Layout> VegasKlondike::createGame(int max_rounds) {
    auto l = Klondike::createGame({.max_rounds = max_rounds});
    texts.score = l->createGameText({8, height - 8, ANCHOR_SW}, "canvas_large");
    return l;
}

void VegasKlondike::updateText() { showBalance(*this); }

namespace {

class CasinoKlondike : public VegasKlondike {
public:
    using VegasKlondike::VegasKlondike;
    void createGame() override {
        auto l = VegasKlondike::createGame(3);
        roundText(*l, *this, "ne", l->XS);
    }
};

// ================================================= Player-fixed base rank

// The first card on any foundation fixes the base rank, whether it came from
// a row or from the waste, so that all four foundations start alike.
class NineAcross_RowStack : public FixBaseRank_StackMethods<AC_RowStack> {
public:
    NineAcross_RowStack(double x, double y, Game& g, const StackArgs& args = {})
        : FixBaseRank_StackMethods<AC_RowStack>(x, y, g, args.filled({.mod = 13})) {}
    // An empty row takes the rank below the base, and nothing while the base is open.
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        if (cards.empty()) {
            const PlayerBaseRankGame& pb = *playerBaseRankGame(*this);
            if (pb.baseRankOpen() || cs.front()->rank != rankMod(pb.base_rank - 1, 13)) return false;
        }
        return AC_RowStack::acceptsCards(from_stack, cs);
    }
};

class NineAcross_Waste : public FixBaseRank_StackMethods<WasteStack> {
public:
    using FixBaseRank_StackMethods<WasteStack>::FixBaseRank_StackMethods;
};

class NineAcross : public PlayerBaseRank_GameMethods<Klondike> {
public:
    explicit NineAcross(const GameInfo& gi) : PlayerBaseRank_GameMethods<Klondike>(gi) {
        Foundation_Class = wrap<SS_FoundationStack>({.base_rank = ANY_RANK, .mod = 13});
        RowStack_Class = stackKind<NineAcross_RowStack>();
        Waste_Class = stackKind<NineAcross_Waste>();
        HighlightMatch_Rule = &Game::_shallHighlightMatch_ACW;
        // Saved games have always written an open rank as a number.
        OPEN_RANK_AS_NULL = false;
    }

    void createGame() override {
        auto l = Klondike::createGame({.rows = 9});
        texts.info = l->createGameText(l->getTextAttr(s.foundations.front(), "s"));
    }
    void startGame() override {
        openBaseRank();
        Klondike::startGame();
    }
    // The foundations' own base rank follows, so that they accept by it.
    void setBaseRank(int rank) override {
        PlayerBaseRankGame::setBaseRank(rank);
        for (Stack* f : s.foundations) f->cap.base_rank = rank;
    }
};

}  // namespace

namespace {

// ======================================== Eastcliff and Somerset families

class Eastcliff : public Klondike {
public:
    explicit Eastcliff(const GameInfo& gi) : Klondike(gi) { RowStack_Class = stackKind<AC_RowStack>(); }
    void createGame() override { Klondike::createGame({.max_rounds = 1}); }
    // Three cards a row, the top one face up.
    void startGame() override {
        squareDeal(*this, 2, 0);
        if (s.waste) s.talon->dealCards();
    }
};

class Easthaven : public Eastcliff {
public:
    explicit Easthaven(const GameInfo& gi) : Eastcliff(gi) { Talon_Class = stackKind<DealRowTalonStack>(); }
    void createGame() override { Klondike::createGame({.max_rounds = 1, .layout = {.waste = 0}}); }
};

class DoubleEasthaven : public Easthaven {
public:
    using Easthaven::Easthaven;
    void createGame() override {
        Klondike::createGame({.max_rounds = 1, .rows = 8, .layout = {.waste = 0, .playcards = 20}});
    }
};

class TripleEasthaven : public Easthaven {
public:
    using Easthaven::Easthaven;
    void createGame() override {
        Klondike::createGame({.max_rounds = 1, .rows = 12, .layout = {.waste = 0, .playcards = 26}});
    }
};

class Westcliff : public Eastcliff {
public:
    explicit Westcliff(const GameInfo& gi) : Eastcliff(gi) {
        Foundation_Class = wrap<SS_FoundationStack>({.max_move = 0});
    }
    void createGame() override { Klondike::createGame({.max_rounds = 1, .rows = 10}); }
};

class Westhaven : public Westcliff {
public:
    explicit Westhaven(const GameInfo& gi) : Westcliff(gi) { Talon_Class = stackKind<DealRowTalonStack>(); }
    void createGame() override { Klondike::createGame({.max_rounds = 1, .rows = 10, .layout = {.waste = 0}}); }
};

class PasSeul : public StartDealRowAndCards<Eastcliff> {
public:
    using StartDealRowAndCards<Eastcliff>::StartDealRowAndCards;
    void createGame() override { Klondike::createGame({.max_rounds = 1, .rows = 6}); }
};

class BlindAlleys : public Eastcliff {
public:
    using Eastcliff::Eastcliff;
    void createGame() override {
        auto l = Klondike::createGame({.max_rounds = 2, .rows = 6, .layout = {.round_text = true}});
        roundText(*l, *this, "ne", l->XS);
    }
    CardList _shuffleHook(CardList cards) override { return _shuffleHookMoveToTop(cards, aces()); }
    void startGame() override {
        pass(*this, s.foundations, 1, 0);
        Eastcliff::startGame();
    }
};

class Scarp : public Klondike {
public:
    explicit Scarp(const GameInfo& gi) : Klondike(gi) {
        Talon_Class = stackKind<DealRowTalonStack>();
        RowStack_Class = stackKind<AC_RowStack>();
    }
    void createGame() override {
        Klondike::createGame({.max_rounds = 1, .rows = 13, .layout = {.waste = 0, .playcards = 28}});
    }
    void startGame() override { Klondike::startGame(1, 1); }
};

// The whole deck face up on ten rows.
class Somerset : public Klondike {
public:
    explicit Somerset(const GameInfo& gi) : Klondike(gi) {
        Talon_Class = stackKind<InitialDealTalonStack>();
        RowStack_Class = stackKind<SuperMoveAC_RowStack>();
        Hint_Class = hintKind<CautiousDefaultHint>();
        Solver_Class = OrbexWrapper{};
    }
    void createGame() override {
        Klondike::createGame({.max_rounds = 1, .rows = 10, .layout = {.waste = 0, .texts = false}});
    }
    void startGame() override {
        for (std::size_t i = 0; i < 6; ++i) pass(*this, slice(s.rows, i), 1, 0);
        startDealSample();
        pass(*this, slice(s.rows, 6));
        pass(*this, slice(s.rows, 7));
    }
};

class Morehead : public Somerset {
public:
    explicit Morehead(const GameInfo& gi) : Somerset(gi) {
        RowStack_Class = wrap<BO_RowStack>({.max_move = 1});
        Solver_Class = {};
    }
};

// One redeal: the rows are gathered and dealt out again as at the start.
class Usk : public Somerset {
public:
    explicit Usk(const GameInfo& gi) : Somerset(gi) {
        Talon_Class = stackKind<RedealTalonStack>();
        RowStack_Class = wrap<AC_RowStack>({.base_rank = KING});
        Solver_Class = {};
    }
    void createGame() override {
        auto l = Klondike::createGame(
            {.max_rounds = 2, .rows = 10, .layout = {.waste = 0, .texts = false, .round_text = true}});
        roundText(*l, *this, "ne");
    }
    void redealCards() override {
        for (std::size_t i = 0; i < s.rows.size() && !s.talon->cards.empty(); ++i)
            s.talon->dealRowAvail({.rows = slice(s.rows, i), .frames = 4});
    }
};

class AmericanCanister : public Klondike {
public:
    explicit AmericanCanister(const GameInfo& gi) : Klondike(gi) {
        Talon_Class = stackKind<InitialDealTalonStack>();
        RowStack_Class = stackKind<AC_RowStack>();
        Solver_Class = OrbexWrapper{{.sm = "unlimited"}};
    }
    void createGame() override {
        Klondike::createGame({.max_rounds = 1, .rows = 8, .layout = {.waste = 0, .texts = false}});
    }
    void startGame() override {
        squareDeal(*this, 5);
        pass(*this, slice(s.rows, 2, 6));
    }
};

class Canister : public AmericanCanister {
public:
    explicit Canister(const GameInfo& gi) : AmericanCanister(gi) {
        RowStack_Class = stackKind<RK_RowStack>();
        HighlightMatch_Rule = &Game::_shallHighlightMatch_RK;
        Solver_Class = OrbexWrapper{{.sbb = "rank", .sm = "unlimited"}};
    }
};

class BritishCanister : public AmericanCanister {
public:
    explicit BritishCanister(const GameInfo& gi) : AmericanCanister(gi) {
        RowStack_Class = wrap<KingAC_RowStack>({.max_move = 1});
        Solver_Class = OrbexWrapper{{.esf = "kings"}};
    }
};

// ================================================= Raglan and King Albert

// Reserves give cards and take none.
StackFactory givingReserve() { return stackKind<OpenStack>(); }

// Klondike's table without a waste, and a block of reserves at its right.
class KingAlbert : public Klondike {
public:
    explicit KingAlbert(const GameInfo& gi) : Klondike(gi) {
        Talon_Class = stackKind<InitialDealTalonStack>();
        RowStack_Class = wrap<AC_RowStack>({.max_move = 1});
        Hint_Class = hintKind<CautiousDefaultHint>();
    }
    void createGame() override {
        auto l = Klondike::createGame({.max_rounds = 1, .rows = ROWS, .layout = {.waste = 0, .texts = false}});
        const int rw = *std::max_element(RESERVES.begin(), RESERVES.end());
        const int rh = static_cast<int>(RESERVES.size());
        const int w = width + 2 * l->XM + rw * l->XS;
        setSize(w, std::max(height, l->YM + rh * l->YS));
        for (int i = 0; i < rh; ++i)
            for (int j = 0; j < RESERVES[static_cast<std::size_t>(i)]; ++j)
                s.reserves.push_back(&givingReserve()(w + (j - rw) * l->XS, l->YM + i * l->YS, *this));
        l->defaultStackGroups();
    }
    void startGame() override {
        Klondike::startGame(1, 0);
        pass(*this, s.reserves);
    }

protected:
    int ROWS = 9;
    std::vector<int> RESERVES{2, 2, 2, 1};
};

// The Aces are dealt to the foundations last.
class Raglan : public KingAlbert {
public:
    explicit Raglan(const GameInfo& gi) : KingAlbert(gi) { RESERVES = {2, 2, 2}; }
    CardList _shuffleHook(CardList cards) override { return _shuffleHookMoveToBottom(cards, aces()); }
    void startGame() override {
        for (std::size_t i = 0; i < 6; ++i) pass(*this, slice(s.rows, i), 1, 0);
        startDealSample();
        pass(*this, slice(s.rows, 6));
        pass(*this, s.reserves);
        pass(*this, s.foundations);
    }
};

class Brigade : public Raglan {
public:
    explicit Brigade(const GameInfo& gi) : Raglan(gi) {
        RowStack_Class = wrap<RK_RowStack>({.max_move = 1});
        HighlightMatch_Rule = &Game::_shallHighlightMatch_RK;
        ROWS = 7;
        RESERVES = {4, 4, 4, 1};
    }
    void startGame() override {
        squareDeal(*this, 4);
        pass(*this, s.reserves);
        pass(*this, s.foundations);
    }
};

class RelaxedRaglan : public Raglan {
public:
    explicit RelaxedRaglan(const GameInfo& gi) : Raglan(gi) { RowStack_Class = stackKind<AC_RowStack>(); }
};

class QueenVictoria : public KingAlbert {
public:
    explicit QueenVictoria(const GameInfo& gi) : KingAlbert(gi) { RowStack_Class = stackKind<AC_RowStack>(); }
};

class NorthwestTerritory : public KingAlbert {
public:
    explicit NorthwestTerritory(const GameInfo& gi) : KingAlbert(gi) {
        RowStack_Class = wrap<AC_RowStack>({.base_rank = KING});
        ROWS = 8;
        RESERVES = {4, 4, 4, 4};
    }
    void startGame() override {
        Klondike::startGame(flip, 0);
        pass(*this, s.reserves);
    }

protected:
    int flip = 0;
};

class ArticGarden : public NorthwestTerritory {
public:
    explicit ArticGarden(const GameInfo& gi) : NorthwestTerritory(gi) { flip = 1; }
};

class KlondikeTerritory : public NorthwestTerritory {
public:
    explicit KlondikeTerritory(const GameInfo& gi) : NorthwestTerritory(gi) {
        ROWS = 7;
        RESERVES = {6, 6, 6, 6};
    }
};

// Six rows and a square of sixteen reserves.
class Stonewall : public Klondike {
public:
    explicit Stonewall(const GameInfo& gi) : Klondike(gi) {
        Talon_Class = stackKind<InitialDealTalonStack>();
        RowStack_Class = stackKind<AC_RowStack>();
    }
    void createGame() override {
        auto l = Klondike::createGame({.max_rounds = 1, .rows = 6, .layout = {.waste = 0, .texts = false}});
        const int w = width + l->XM + 4 * l->XS;
        setSize(w, std::max(height, l->YM + 4 * l->YS));
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                s.reserves.push_back(&givingReserve()(w + (j - 4) * l->XS, l->YM + i * l->YS, *this));
        l->defaultStackGroups();
    }
    // -1 starts the sound and the animated passes; 0 and 1 are passes with that flip.
    void startGame() override {
        int frames = 0;
        for (int step : DEAL) {
            if (step < 0) {
                startDealSample();
                frames = -1;
            } else {
                pass(*this, s.rows, step, frames);
            }
        }
        pass(*this, s.reserves);
    }

protected:
    std::vector<int> DEAL{0, 1, 0, 1, -1, 0, 1};
};

class FlowerGarden : public Stonewall {
public:
    explicit FlowerGarden(const GameInfo& gi) : Stonewall(gi) {
        RowStack_Class = wrap<RK_RowStack>({.max_move = 1});
        Hint_Class = hintKind<CautiousDefaultHint>();
        HighlightMatch_Rule = &Game::_shallHighlightMatch_RK;
        DEAL = {1, 1, 1, 1, -1, 1, 1};
    }
};

class Wildflower : public FlowerGarden {
public:
    explicit Wildflower(const GameInfo& gi) : FlowerGarden(gi) { RowStack_Class = stackKind<Spider_SS_RowStack>(); }
};

class Phoenix : public Klondike {
public:
    explicit Phoenix(const GameInfo& gi) : Klondike(gi) {
        Talon_Class = stackKind<InitialDealTalonStack>();
        RowStack_Class = stackKind<AC_RowStack>();
        Hint_Class = hintKind<CautiousDefaultHint>();
    }
    void createGame() override {
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS;
        setSize(XM + 10 * XS, YM + 4 * (YS + YM));
        for (int col : {0, 1, 8, 9})
            for (int j = 0; j < 4; ++j)
                s.reserves.push_back(&givingReserve()(XM + col * XS, YM + j * (YS + YM), *this));
        for (int i = 0; i < 4; ++i)
            s.foundations.push_back(&Foundation_Class(XM + (3 + i) * XS, YM, *this, {.suit = i}));
        for (int i = 0; i < 6; ++i) s.rows.push_back(&RowStack_Class(XM + (2 + i) * XS, YM + YS, *this));
        s.talon = &talon(XM + static_cast<int>(4.5 * XS), YM + 3 * (YS + YM));
        l.defaultStackGroups();
    }
    void startGame() override {
        for (int i = 0; i < 6; ++i) pass(*this, s.rows, 1, 0);
        startDealSample();
        pass(*this, s.reserves);
    }

protected:
    TalonStack& talon(int x, int y) {
        return talonAt(*this, Talon_Class, x, y, {.max_rounds = 1, .num_deal = 1});
    }
};

class Arizona : public Phoenix {
public:
    explicit Arizona(const GameInfo& gi) : Phoenix(gi) {
        RowStack_Class = stackKind<RK_RowStack>();
        HighlightMatch_Rule = &Game::_shallHighlightMatch_RK;
    }
};

// Two decks; the suits end at the Queen and the eight Kings have a
// foundation of their own.
class BigBertha : public Game {
public:
    explicit BigBertha(const GameInfo& gi) : Game(gi) { HighlightMatch_Rule = &Game::_shallHighlightMatch_AC; }
    void createGame() override {
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS;
        setSize(XM + 15 * XS, YM + 3 * YS + 15 * l.YOFFSET);
        s.talon = &addStack<InitialDealTalonStack>(XM, YM);
        for (int i = 0; i < 8; ++i)
            s.foundations.push_back(
                &addStack<SS_FoundationStack>(XM + (3.5 + i) * XS, YM, {.suit = i % 4, .max_cards = 12}));
        for (int i = 0; i < 15; ++i) s.rows.push_back(&addStack<AC_RowStack>(XM + i * XS, YM + YS));
        const int bottom = height - YS;
        for (int i = 0; i < 14; ++i) s.reserves.push_back(&givingReserve()(XM + i * XS, bottom, *this));
        s.foundations.push_back(&addStack<RK_FoundationStack>(
            XM + 14 * XS, bottom, {.suit = ANY_SUIT, .base_rank = KING, .dir = 0, .max_cards = 8}));
        l.defaultStackGroups();
    }
    void startGame() override {
        squareDeal(*this, 5);
        pass(*this, s.reserves);
    }
};

// ======================================================== Jane and Agnes

// Deals a row to the reserves while it can; its last two cards go one to the
// waste and one face up on the talon, where it is played like an open stack.
class Jane_Talon : public OpenTalonStack {
public:
    using OpenTalonStack::OpenTalonStack;
    bool canFlipCard() const override { return false; }
    bool canDealCards() const override { return cards.size() >= 2; }
    int dealCards(bool sound = false) override {
        int n = 0;
        if (cards.size() > 2) n = dealRowAvail({.rows = game->s.reserves, .sound = sound});
        if (cards.size() == 2) {
            game->flipMove(*this);
            game->moveMove(1, *this, *game->s.waste, 4, 0);
            game->flipMove(*this);
            ++n;
        }
        return n;
    }
    // As on an open stack: what a double click does, else quick play.
    int rightclickHandler(const Event* event) override {
        if (doubleclickHandler(event) != 0) return 1;
        if (game->app && game->app->opt && !game->app->opt->quickplay) return 0;
        const int n = quickPlayHandler(event);
        game->stats.quickplay_moves += n;
        return n;
    }
};

class AgnesBernauer_Talon : public DealRowTalonStack {
public:
    using DealRowTalonStack::DealRowTalonStack;
    int dealCards(bool sound = false) override {
        return dealRowAvail({.rows = game->s.reserves, .sound = sound});
    }
};

// Foundations from a base card turned up at the deal, with ranks wrapping
// from King to Ace; only the rank below the base card fills an empty row.
class Jane : public Klondike {
public:
    explicit Jane(const GameInfo& gi) : Klondike(gi) {
        Talon_Class = stackKind<Jane_Talon>();
        Foundation_Class = wrap<SS_FoundationStack>({.base_rank = NO_RANK, .mod = 13, .min_cards = 1});
        RowStack_Class = wrap<AC_RowStack>({.base_rank = NO_RANK, .mod = 13});
        HighlightMatch_Rule = &Game::_shallHighlightMatch_ACW;
    }
    void createGame() override { createJane(7, 7, 16); }
    void startGame() override { startJane(0); }
    int _autoDeal(bool) override { return 0; }

protected:
    void createJane(int rows, int reserves, int playcards) {
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS;
        const int decks = gameinfo.decks;
        const int w = XM + std::max(rows, 7) * XS + XM + 2 * XS;
        const double h = std::max<double>(YM + 2 * YS + playcards * l.YOFFSET + l.TEXT_HEIGHT,
                                          YM + (reserves + 1) / 2.0 * YS);
        setSize(w, h);
        s.talon = &talonAt(*this, Talon_Class, XM, YM, {.max_rounds = 1, .num_deal = 1});
        l.createText(*s.talon, "s");
        s.waste = &Waste_Class(XM + XS, YM, *this);
        int x = XM + XS + (rows - 1 - 4 * decks) * XS;
        for (int suit = 0; suit < 4; ++suit)
            for (int d = 0; d < decks; ++d, x += XS)
                s.foundations.push_back(&Foundation_Class(x, YM, *this, {.suit = suit}));
        for (int i = 0; i < rows; ++i)
            s.rows.push_back(&RowStack_Class(XM + i * XS, YM + YS + l.TEXT_HEIGHT, *this));
        const int x0 = w - 2 * XS;
        for (int i = 0; i < reserves; ++i) {
            Stack& r = givingReserve()(i % 2 == 0 ? x0 + XS : x0, YM + i * (YS / 2), *this);
            r.CARD_YOFFSET = YM / 3;
            s.reserves.push_back(&r);
        }
        l.defaultStackGroups();
        sg.dropstacks.push_back(s.talon);
    }
    void startJane(int flip) {
        dealRows(flip, 1);
        pass(*this, s.reserves);
        const AbstractCard* base = s.talon->dealSingleBaseCard();
        const int row_base = rankMod(base->rank - 1, 13);
        for (Stack* r : s.rows) {
            r->cap.base_rank = row_base;
            saveinfo.stack_caps.push_back({r->id, CapsUpdate{.base_rank = row_base}});
        }
    }
};

class AgnesBernauer : public Jane {
public:
    explicit AgnesBernauer(const GameInfo& gi) : Jane(gi) {
        Talon_Class = stackKind<AgnesBernauer_Talon>();
        Foundation_Class = wrap<SS_FoundationStack>({.base_rank = NO_RANK, .mod = 13, .max_move = 0});
    }
    void startGame() override { startJane(1); }
};

class AgnesTwo : public AgnesBernauer {
public:
    using AgnesBernauer::AgnesBernauer;
    void createGame() override { createJane(10, 10, 20); }
};

// Two decks from the Aces; the talon feeds two lines of reserves.
class Senate : public Jane {
public:
    explicit Senate(const GameInfo& gi) : Jane(gi) {
        Talon_Class = stackKind<AgnesBernauer_Talon>();
        Foundation_Class = stackKind<SS_FoundationStack>();
        RowStack_Class = stackKind<SS_RowStack>();
        HighlightMatch_Rule = &Game::_shallHighlightMatch_SS;
    }
    void createGame() override { createSenate(4); }
    CardList _shuffleHook(CardList cards) override { return _shuffleHookMoveToTop(cards, aces()); }
    void startGame() override {
        pass(*this, s.foundations, 1, 0);
        startDealSample();
        pass(*this, s.reserves);
        pass(*this, s.rows);
    }

protected:
    void createSenate(int rows) {
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS, YOFFSET = l.YOFFSET;
        setSize(XM + (rows + 7) * XS, std::max(YM + 2 * (YS + 10 * YOFFSET), 5 * YS));
        for (int i = 0; i < rows; ++i) s.rows.push_back(&RowStack_Class(XM + i * XS, YM, *this));
        for (const int y : {YM, YM + YS + 10 * YOFFSET}) {
            for (int i = 0; i < 4; ++i) {
                Stack& r = givingReserve()(XM + (rows + 0.5 + i) * XS, y, *this);
                r.CARD_YOFFSET = YOFFSET;
                s.reserves.push_back(&r);
            }
        }
        for (int col = 0; col < 2; ++col)
            for (int suit = 0; suit < 4; ++suit)
                s.foundations.push_back(
                    &Foundation_Class(XM + (rows + 5 + col) * XS, YM + (1 + suit) * YS, *this, {.suit = suit}));
        s.talon = &talonAt(*this, Talon_Class, XM + (rows + 6) * XS, YM, {.max_rounds = 1});
        l.createText(*s.talon, "nw");
        l.defaultStackGroups();
    }
};

class SenatePlus : public Senate {
public:
    using Senate::Senate;
    void createGame() override { createSenate(5); }
};

class AgnesSorel : public Klondike {
public:
    explicit AgnesSorel(const GameInfo& gi) : Klondike(gi) {
        Talon_Class = stackKind<DealRowTalonStack>();
        Foundation_Class = wrap<SS_FoundationStack>({.base_rank = NO_RANK, .mod = 13, .max_move = 0});
        RowStack_Class = wrap<SC_RowStack>({.base_rank = NO_RANK, .mod = 13});
        HighlightMatch_Rule = &Game::_shallHighlightMatch_SCW;
    }
    void createGame() override { Klondike::createGame({.max_rounds = 1, .layout = {.waste = 0}}); }
    void startGame() override {
        Klondike::startGame(1, 1);
        s.talon->dealSingleBaseCard();
    }
};

// ============================================= Klondike games with jokers

// The suit foundations as SS_FoundationStack; the jokers' foundation opens
// once every suit foundation is complete.
class Wildcards_Foundation : public SS_FoundationStack {
public:
    Wildcards_Foundation(double x, double y, Game& g, const StackArgs& args)
        : SS_FoundationStack(x, y, g, args.suit == 4 ? args.filled({.max_cards = 2}) : args) {}
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        if (cap.suit != 4 || !isJoker(cs.front())) return SS_FoundationStack::acceptsCards(from_stack, cs);
        if (from_stack == this || cs.size() != 1 || static_cast<int>(cards.size()) >= cap.max_cards) return false;
        // All four suits, diamonds too: the jokers are the last cards home.
        return std::all_of(game->s.foundations.begin(), game->s.foundations.end(), [&](const Stack* f) {
            return f == this || static_cast<int>(f->cards.size()) == f->cap.max_cards;
        });
    }
};

class Wildcards_RowStack : public SuperMoveAC_RowStack {
public:
    using SuperMoveAC_RowStack::SuperMoveAC_RowStack;
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        if (!basicAcceptsCards(from_stack, cs)) return false;
        if (!cards.empty() && (isJoker(cards.back()) || isJoker(cs.front()))) return true;
        return AC_RowStack::acceptsCards(from_stack, cs);
    }
};

class JokeKlon_RowStack : public KingAC_RowStack {
public:
    using KingAC_RowStack::KingAC_RowStack;
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        // A joker goes anywhere, but never onto a card still face down.
        if (from_stack == this || (!cards.empty() && !cards.back()->face_up)) return false;
        if ((!cards.empty() && isJoker(cards.back())) || isJoker(cs.front())) return true;
        return KingAC_RowStack::acceptsCards(from_stack, cs);
    }
};

class Wildcards : public Somerset {
public:
    explicit Wildcards(const GameInfo& gi) : Somerset(gi) {
        RowStack_Class = stackKind<Wildcards_RowStack>();
        Foundation_Class = stackKind<Wildcards_Foundation>();
    }
    void startGame() override {
        for (std::size_t i = 0; i < 7; ++i) pass(*this, slice(s.rows, i), 1, 0);
        startDealSample();
        pass(*this, slice(s.rows, 7));
        pass(*this, slice(s.rows, 8));
    }
};

template <class Base>
class WithJokers : public Base {
public:
    explicit WithJokers(const GameInfo& gi) : Base(gi) {
        this->RowStack_Class = stackKind<JokeKlon_RowStack>();
        this->Foundation_Class = stackKind<Wildcards_Foundation>();
    }
};

class JokeKlon : public WithJokers<Klondike> {
public:
    using WithJokers<Klondike>::WithJokers;
};

class JokeKlonByThrees : public WithJokers<KlondikeByThrees> {
public:
    using WithJokers<KlondikeByThrees>::WithJokers;
};

// =========================== Klondike games with own fill and deal rules

// All face up; every Ace that comes to the top of a row during the deal goes home.
class ThirtySix : public Klondike {
public:
    explicit ThirtySix(const GameInfo& gi) : Klondike(gi) {
        Foundation_Class = wrap<SS_FoundationStack>({.max_move = 0});
        RowStack_Class = stackKind<RK_RowStack>();
        HighlightMatch_Rule = &Game::_shallHighlightMatch_RK;
    }
    void createGame() override { Klondike::createGame({.max_rounds = 1, .rows = 6}); }
    void startGame() override {
        startDealSample();
        for (int i = 0; i < 6; ++i) {
            pass(*this, s.rows);
            while (aceHome()) {
            }
        }
        if (s.waste) s.talon->dealCards();
    }

private:
    bool aceHome() {
        for (Stack* r : s.rows) {
            if (r->cards.empty() || r->cards.back()->rank != ACE) continue;
            const CardList ace{r->cards.back()};
            for (Stack* f : s.foundations) {
                if (f->acceptsCards(r, ace)) {
                    moveMove(1, *r, *f, 4, 0);
                    return true;
                }
            }
        }
        return false;
    }
};

class TakingSilk : public ThirtySix {
public:
    using ThirtySix::ThirtySix;
};

class SixBySix : public ThirtySix {
public:
    explicit SixBySix(const GameInfo& gi) : ThirtySix(gi) {
        Talon_Class = wrap<DealFirstRowTalonStack>({.max_move = 0});
        RowStack_Class = stackKind<Spider_SS_RowStack>();
    }
    void createGame() override { Klondike::createGame({.max_rounds = 1, .rows = 6, .layout = {.waste = 0}}); }
};

// The waste sends what fits to the foundations and refills emptied rows.
class Q_C_ : public Klondike {
public:
    explicit Q_C_(const GameInfo& gi) : Klondike(gi) {
        Foundation_Class = wrap<SS_FoundationStack>({.max_move = 0});
        RowStack_Class = wrap<SS_RowStack>({.base_rank = ANY_RANK, .max_move = 1});
        Hint_Class = hintKind<CautiousDefaultHint>();
        HighlightMatch_Rule = &Game::_shallHighlightMatch_SS;
    }
    void createGame() override {
        auto l = Klondike::createGame({.max_rounds = 2, .rows = 6});
        roundText(*l, *this, "n");
    }
    void startGame() override {
        squareDeal(*this, 3);
        turnUntilOneStays();
    }
    void fillStack(Stack& stack) override {
        while (fillWaste()) {
        }
        if (!contains(s.rows, &stack) || !stack.cards.empty()) return;
        turnUntilOneStays();
        if (!s.waste->cards.empty()) s.waste->moveMove(1, stack);
    }

private:
    bool fillWaste() {
        Stack& w = *s.waste;
        if (w.cards.empty()) return false;
        const CardList top{w.cards.back()};
        for (Stack* f : s.foundations) {
            if (f->acceptsCards(&w, top)) {
                w.moveMove(1, *f);
                return true;
            }
        }
        return false;
    }
    // Each turned card that fits a foundation goes there through the talon's refill.
    void turnUntilOneStays() {
        while (s.waste->cards.empty() && !s.talon->cards.empty()) s.talon->dealCards();
    }
};

// An emptied row takes the movable pile of the row to its right, and so on.
class MovingLeft : public Klondike {
public:
    using Klondike::Klondike;
    void createGame() override {
        Klondike::createGame({.max_rounds = 1, .rows = 10, .layout = {.playcards = 24}});
    }
    void fillStack(Stack& stack) override {
        const auto it = std::find(s.rows.begin(), s.rows.end(), &stack);
        if (it == s.rows.end() || it + 1 == s.rows.end() || !stack.cards.empty()) return;
        Stack& right = **(it + 1);
        const CardList pile = right.getPile();
        if (pile.empty()) return;
        StateScope state(*this, S_FILL);
        right.moveMove(static_cast<int>(pile.size()), stack);
    }
};

class Souter : public MovingLeft {
public:
    using MovingLeft::MovingLeft;
    void createGame() override {
        auto l = Klondike::createGame(
            {.max_rounds = 2, .rows = 10, .layout = {.round_text = true, .playcards = 24}});
        roundText(*l, *this, "ne", l->XS);
    }
};

// An emptied row takes the top card of the waste, whatever its rank.
class Whitehorse : public Klondike {
public:
    using Klondike::Klondike;
    void createGame() override { Klondike::createGame({.num_deal = 3}); }
    void startGame() override {
        startDealSample();
        pass(*this, s.rows);
        s.talon->dealCards();
    }
    void fillStack(Stack& stack) override {
        if (!contains(s.rows, &stack) || !stack.cards.empty()) return;
        StateScope state(*this, S_FILL);
        if (s.waste->cards.empty()) s.talon->dealCards();
        if (!s.waste->cards.empty()) s.waste->moveMove(1, stack);
    }
};

// Reserve cards may go only to the foundations.
class SevenDevils_RowStack : public AC_RowStack {
public:
    using AC_RowStack::AC_RowStack;
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        return !contains(game->s.reserves, from_stack) && AC_RowStack::acceptsCards(from_stack, cs);
    }
};

class SevenDevils : public Klondike {
public:
    explicit SevenDevils(const GameInfo& gi) : Klondike(gi) {
        RowStack_Class = wrap<SevenDevils_RowStack>({.max_move = 1});
        Hint_Class = hintKind<CautiousDefaultHint>();
    }
    void createGame() override {
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS;
        const int w = XM + 10 * XS, h = YM + 3 * YS + 12 * l.YOFFSET;
        setSize(w, h);
        for (int i = 0; i < 8; ++i)
            s.foundations.push_back(&Foundation_Class(XM + i * XS, YM, *this, {.suit = i / 2}));
        for (int i = 0; i < 7; ++i) s.rows.push_back(&RowStack_Class(XM + XS / 2 + i * XS, YM + YS, *this));
        const int x0 = w - 2 * XS;
        for (int i = 0; i < 7; ++i)
            s.reserves.push_back(&givingReserve()(i % 2 == 0 ? x0 + XS : x0, YM + i * (YS / 2), *this));
        s.talon = &talonAt(*this, Talon_Class, XM, h - YS, {.max_rounds = 1, .num_deal = 1});
        l.createText(*s.talon, "n");
        s.waste = &Waste_Class(XM + XS, h - YS, *this);
        l.createText(*s.waste, "n");
        l.defaultStackGroups();
    }
    void startGame() override {
        Klondike::startGame();
        pass(*this, s.reserves);
    }
};

// Thirteen piles of four cards, all face up.
class LuckyThirteen : public Game {
public:
    explicit LuckyThirteen(const GameInfo& gi) : Game(gi) {
        RowStack_Class = wrap<RK_RowStack>({.base_rank = NO_RANK});
        Hint_Class = hintKind<CautiousDefaultHint>();
        HighlightMatch_Rule = &Game::_shallHighlightMatch_RK;
    }
    void createGame() override { createLucky(false, 0); }
    void startGame() override {
        squareDeal(*this, 3);
    }

protected:
    void createLucky(bool xoffset, int playcards) {
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS;
        const int w0 = XS + playcards * l.XOFFSET;
        setSize(XM + 5 * w0, YM + 4 * YS);
        // The talon shares its place with the first pile of the bottom line,
        // which is made after it and so answers for the place.
        s.talon = &addStack<InitialDealTalonStack>(XM, YM + 3 * YS);
        const auto line = [&](int n, int x, int y) {
            for (int i = 0; i < n; ++i) {
                Stack& r = RowStack_Class(x + i * w0, y, *this, {.max_move = 1});
                r.CARD_XOFFSET = xoffset ? l.XOFFSET : 0;
                r.CARD_YOFFSET = 0;
                s.rows.push_back(&r);
            }
        };
        line(5, XM, YM + YS);
        line(3, XM + w0, YM + 2 * YS);
        line(5, XM, YM + 3 * YS);
        const int fx = (width - 4 * XS) / 2;
        for (int i = 0; i < 4; ++i)
            s.foundations.push_back(&addStack<SS_FoundationStack>(fx + i * XS, YM, {.suit = i}));
        l.defaultStackGroups();
    }
};

class LuckyPiles : public LuckyThirteen {
public:
    explicit LuckyPiles(const GameInfo& gi) : LuckyThirteen(gi) {
        RowStack_Class = wrap<UD_SS_RowStack>({.base_rank = KING});
        HighlightMatch_Rule = &Game::_shallHighlightMatch_SS;
    }
    void createGame() override { createLucky(true, 7); }
};

}  // namespace

// --------------------------------------------------- family registration

void registerKlondikeGames(GameManager& gm) {
    using namespace GI;
    registerTable(gm, {
        {.id = 2, .gameclass = gameClass<Klondike>("Klondike"), .name = n_("Klondike"), .game_type = GT_KLONDIKE,
         .decks = 1, .redeals = UNLIMITED_REDEALS, .skill_level = SL_BALANCED,
         .altnames = {n_("Classic Solitaire"), n_("American Patience")}},
        {.id = 61, .gameclass = gameClass<CasinoKlondike>("CasinoKlondike"), .name = n_("Casino Klondike"), .game_type = GT_KLONDIKE | GT_SCORE,
         .decks = 1, .redeals = 2, .skill_level = SL_BALANCED},
        {.id = 129, .gameclass = gameClass<VegasKlondike>("VegasKlondike"), .name = n_("Vegas Klondike"), .game_type = GT_KLONDIKE | GT_SCORE,
         .decks = 1, .redeals = 0, .skill_level = SL_BALANCED,
         .altnames = {n_("Las Vegas")}},
        {.id = 18, .gameclass = gameClass<KlondikeByThrees>("KlondikeByThrees"), .name = n_("Klondike (Draw 3)"), .game_type = GT_KLONDIKE,
         .decks = 1, .redeals = UNLIMITED_REDEALS, .skill_level = SL_MOSTLY_LUCK},
        {.id = 58, .gameclass = gameClass<ThumbAndPouch>("ThumbAndPouch"), .name = n_("Thumb and Pouch"), .game_type = GT_KLONDIKE,
         .decks = 1, .redeals = 0, .skill_level = SL_MOSTLY_LUCK},
        {.id = 67, .gameclass = gameClass<Whitehead>("Whitehead"), .name = n_("Whitehead"), .game_type = GT_KLONDIKE,
         .decks = 1, .redeals = 0, .skill_level = SL_MOSTLY_SKILL},
        {.id = 39, .gameclass = gameClass<SmallHarp>("SmallHarp"), .name = n_("Small Harp"), .game_type = GT_KLONDIKE,
         .decks = 1, .redeals = UNLIMITED_REDEALS, .skill_level = SL_BALANCED,
         .altnames = {n_("Die kleine Harfe")}},
        {.id = 66, .gameclass = gameClass<Eastcliff>("Eastcliff"), .name = n_("Eastcliff"), .game_type = GT_KLONDIKE,
         .decks = 1, .redeals = 0, .skill_level = SL_BALANCED},
        {.id = 224, .gameclass = gameClass<Easthaven>("Easthaven"), .name = n_("Easthaven"), .game_type = GT_GYPSY,
         .decks = 1, .redeals = 0, .skill_level = SL_MOSTLY_LUCK},
        {.id = 33, .gameclass = gameClass<Westcliff>("Westcliff"), .name = n_("Westcliff"), .game_type = GT_KLONDIKE,
         .decks = 1, .redeals = 0, .skill_level = SL_MOSTLY_LUCK},
        {.id = 225, .gameclass = gameClass<Westhaven>("Westhaven"), .name = n_("Westhaven"), .game_type = GT_GYPSY,
         .decks = 1, .redeals = 0, .skill_level = SL_BALANCED},
        {.id = 107, .gameclass = gameClass<PasSeul>("PasSeul"), .name = n_("Pas Seul"), .game_type = GT_KLONDIKE,
         .decks = 1, .redeals = 0, .skill_level = SL_BALANCED},
        {.id = 81, .gameclass = gameClass<BlindAlleys>("BlindAlleys"), .name = n_("Blind Alleys"), .game_type = GT_KLONDIKE,
         .decks = 1, .redeals = 1, .skill_level = SL_MOSTLY_LUCK},
        {.id = 215, .gameclass = solverGameClass<Somerset>("Somerset"), .name = n_("Somerset"), .game_type = GT_BELEAGUERED_CASTLE | GT_OPEN,
         .decks = 1, .redeals = 0, .skill_level = SL_MOSTLY_SKILL},
        {.id = 231, .gameclass = solverGameClass<Canister>("Canister"), .name = n_("Canister"), .game_type = GT_BELEAGUERED_CASTLE | GT_OPEN,
         .decks = 1, .redeals = 0, .skill_level = SL_MOSTLY_SKILL},
        {.id = 229, .gameclass = gameClass<AgnesSorel>("AgnesSorel"), .name = n_("Agnes Sorel"), .game_type = GT_GYPSY,
         .decks = 1, .redeals = 0, .skill_level = SL_MOSTLY_LUCK},
        {.id = 4, .gameclass = gameClass<EightTimesEight>("EightTimesEight"), .name = n_("8 x 8"), .game_type = GT_KLONDIKE,
         .decks = 2, .redeals = UNLIMITED_REDEALS, .skill_level = SL_BALANCED},
        {.id = 127, .gameclass = gameClass<AchtmalAcht>("AchtmalAcht"), .name = n_("Eight Times Eight"), .game_type = GT_KLONDIKE,
         .decks = 2, .redeals = 2, .skill_level = SL_BALANCED,
         .altnames = {n_("Achtmal Acht")}},
        {.id = 133, .gameclass = gameClass<Batsford>("Batsford"), .name = n_("Batsford"), .game_type = GT_KLONDIKE,
         .decks = 2, .redeals = 0, .skill_level = SL_BALANCED},
        {.id = 221, .gameclass = gameClass<Stonewall>("Stonewall"), .name = n_("Stonewall"), .game_type = GT_RAGLAN,
         .decks = 1, .redeals = 0, .skill_level = SL_MOSTLY_LUCK},
        {.id = 222, .gameclass = gameClass<FlowerGarden>("FlowerGarden"), .name = n_("Flower Garden"), .game_type = GT_RAGLAN | GT_OPEN,
         .decks = 1, .redeals = 0, .skill_level = SL_MOSTLY_SKILL,
         .altnames = {n_("The Bouquet"), n_("The Garden"), n_("Le Parterre")}},
        {.id = 233, .gameclass = gameClass<KingAlbert>("KingAlbert"), .name = n_("King Albert"), .game_type = GT_RAGLAN | GT_OPEN,
         .decks = 1, .redeals = 0, .skill_level = SL_MOSTLY_SKILL,
         .altnames = {n_("Idiot's Delight")}},
        {.id = 232, .gameclass = gameClass<Raglan>("Raglan"), .name = n_("Raglan"), .game_type = GT_RAGLAN | GT_OPEN,
         .decks = 1, .redeals = 0, .skill_level = SL_MOSTLY_SKILL},
        {.id = 223, .gameclass = gameClass<Brigade>("Brigade"), .name = n_("Brigade"), .game_type = GT_RAGLAN | GT_OPEN,
         .decks = 1, .redeals = 0, .skill_level = SL_MOSTLY_SKILL},
        {.id = 230, .gameclass = gameClass<Jane>("Jane"), .name = n_("Jane"), .game_type = GT_RAGLAN,
         .decks = 1, .redeals = 0, .skill_level = SL_BALANCED},
        {.id = 236, .gameclass = gameClass<AgnesBernauer>("AgnesBernauer"), .name = n_("Agnes Bernauer"), .game_type = GT_RAGLAN,
         .decks = 1, .redeals = 0, .skill_level = SL_BALANCED},
        {.id = 263, .gameclass = gameClass<Phoenix>("Phoenix"), .name = n_("Phoenix"), .game_type = GT_RAGLAN | GT_OPEN,
         .decks = 1, .redeals = 0, .skill_level = SL_MOSTLY_SKILL},
        {.id = 326, .gameclass = gameClass<Lanes>("Lanes"), .name = n_("Lanes"), .game_type = GT_KLONDIKE,
         .decks = 1, .redeals = 1, .skill_level = SL_BALANCED},
        {.id = 327, .gameclass = gameClass<ThirtySix>("ThirtySix"), .name = n_("Thirty-Six"), .game_type = GT_KLONDIKE,
         .decks = 1, .redeals = 0, .skill_level = SL_BALANCED},
        {.id = 350, .gameclass = gameClass<Q_C_>("Q_C_"), .name = n_("Q.C."), .game_type = GT_KLONDIKE,
         .decks = 2, .redeals = 1, .skill_level = SL_BALANCED,
         .altnames = {n_("K.C.")}},
        {.id = 361, .gameclass = gameClass<NorthwestTerritory>("NorthwestTerritory"), .name = n_("Northwest Territory"), .game_type = GT_RAGLAN,
         .decks = 1, .redeals = 0, .skill_level = SL_BALANCED},
        {.id = 362, .gameclass = gameClass<Morehead>("Morehead"), .name = n_("Morehead"), .game_type = GT_BELEAGUERED_CASTLE | GT_OPEN,
         .decks = 1, .redeals = 0, .skill_level = SL_MOSTLY_SKILL},
        {.id = 388, .gameclass = gameClass<Senate>("Senate"), .name = n_("Senate"), .game_type = GT_RAGLAN,
         .decks = 2, .redeals = 0, .skill_level = SL_BALANCED},
        {.id = 389, .gameclass = gameClass<SenatePlus>("SenatePlus"), .name = n_("Senate +"), .game_type = GT_RAGLAN,
         .decks = 2, .redeals = 0, .skill_level = SL_BALANCED},
        {.id = 390, .gameclass = gameClass<Arizona>("Arizona"), .name = n_("Arizona"), .game_type = GT_RAGLAN | GT_OPEN,
         .decks = 1, .redeals = 0, .skill_level = SL_MOSTLY_SKILL},
        {.id = 407, .gameclass = gameClass<AuntMary>("AuntMary"), .name = n_("Aunt Mary"), .game_type = GT_KLONDIKE,
         .decks = 1, .redeals = 0, .skill_level = SL_BALANCED},
        {.id = 420, .gameclass = gameClass<DoubleDot>("DoubleDot"), .name = n_("Double Dot"), .game_type = GT_1DECK_TYPE,
         .decks = 1, .redeals = 0, .skill_level = SL_BALANCED},
        {.id = 434, .gameclass = gameClass<SevenDevils>("SevenDevils"), .name = n_("Seven Devils"), .game_type = GT_RAGLAN,
         .decks = 2, .redeals = 0, .skill_level = SL_MOSTLY_LUCK},
        {.id = 452, .gameclass = gameClass<DoubleEasthaven>("DoubleEasthaven"), .name = n_("Double Easthaven"), .game_type = GT_GYPSY,
         .decks = 2, .redeals = 0, .skill_level = SL_MOSTLY_SKILL},
        {.id = 453, .gameclass = gameClass<TripleEasthaven>("TripleEasthaven"), .name = n_("Triple Easthaven"), .game_type = GT_GYPSY,
         .decks = 3, .redeals = 0, .skill_level = SL_MOSTLY_SKILL},
        {.id = 470, .gameclass = gameClass<MovingLeft>("MovingLeft"), .name = n_("Moving Left"), .game_type = GT_KLONDIKE,
         .decks = 2, .redeals = 0, .skill_level = SL_MOSTLY_SKILL},
        {.id = 471, .gameclass = gameClass<Souter>("Souter"), .name = n_("Souter"), .game_type = GT_KLONDIKE,
         .decks = 2, .redeals = 1, .skill_level = SL_BALANCED},
        {.id = 473, .gameclass = gameClass<BigForty>("BigForty"), .name = n_("Big Forty"), .game_type = GT_KLONDIKE,
         .decks = 1, .redeals = UNLIMITED_REDEALS, .skill_level = SL_BALANCED},
        {.id = 474, .gameclass = gameClass<AliBaba>("AliBaba"), .name = n_("Ali Baba"), .game_type = GT_KLONDIKE,
         .decks = 1, .redeals = UNLIMITED_REDEALS, .skill_level = SL_BALANCED},
        {.id = 475, .gameclass = gameClass<Cassim>("Cassim"), .name = n_("Cassim"), .game_type = GT_KLONDIKE,
         .decks = 1, .redeals = UNLIMITED_REDEALS, .skill_level = SL_BALANCED},
        {.id = 479, .gameclass = gameClass<Saratoga>("Saratoga"), .name = n_("Saratoga"), .game_type = GT_KLONDIKE,
         .decks = 1, .redeals = UNLIMITED_REDEALS, .skill_level = SL_BALANCED,
         .altnames = {n_("Thoughtful")}},
        {.id = 491, .gameclass = gameClass<Whitehorse>("Whitehorse"), .name = n_("Whitehorse"), .game_type = GT_KLONDIKE,
         .decks = 1, .redeals = UNLIMITED_REDEALS, .skill_level = SL_BALANCED},
        {.id = 518, .gameclass = gameClass<Boost>("Boost"), .name = n_("Boost"), .game_type = GT_KLONDIKE | GT_ORIGINAL,
         .decks = 1, .redeals = 2, .skill_level = SL_BALANCED,
         .altnames = {n_("Klondike Mini")}},
        {.id = 522, .gameclass = gameClass<ArticGarden>("ArticGarden"), .name = n_("Artic Garden"), .game_type = GT_RAGLAN | GT_OPEN,
         .decks = 1, .redeals = 0, .skill_level = SL_MOSTLY_SKILL},
        {.id = 532, .gameclass = gameClass<GoldRush>("GoldRush"), .name = n_("Gold Rush"), .game_type = GT_KLONDIKE,
         .decks = 1, .redeals = 2, .skill_level = SL_BALANCED},
        {.id = 539, .gameclass = gameClass<Usk>("Usk"), .name = n_("Usk"), .game_type = GT_KLONDIKE | GT_OPEN,
         .decks = 1, .redeals = 1, .skill_level = SL_BALANCED},
        {.id = 541, .gameclass = gameClass<BatsfordAgain>("BatsfordAgain"), .name = n_("Batsford Again"), .game_type = GT_KLONDIKE,
         .decks = 2, .redeals = 1, .skill_level = SL_BALANCED},
        {.id = 572, .gameclass = gameClass<GoldMine>("GoldMine"), .name = n_("Gold Mine"), .game_type = GT_NUMERICA,
         .decks = 1, .redeals = 0, .skill_level = SL_MOSTLY_SKILL},
        {.id = 585, .gameclass = gameClass<LuckyThirteen>("LuckyThirteen"), .name = n_("Lucky Thirteen"), .game_type = GT_1DECK_TYPE,
         .decks = 1, .redeals = 0, .skill_level = SL_MOSTLY_LUCK},
        {.id = 586, .gameclass = gameClass<LuckyPiles>("LuckyPiles"), .name = n_("Lucky Piles"), .game_type = GT_FAN_TYPE | GT_OPEN,
         .decks = 1, .redeals = 0, .skill_level = SL_MOSTLY_SKILL},
        {.id = 601, .gameclass = solverGameClass<AmericanCanister>("AmericanCanister"), .name = n_("American Canister"), .game_type = GT_BELEAGUERED_CASTLE | GT_OPEN,
         .decks = 1, .redeals = 0, .skill_level = SL_MOSTLY_SKILL},
        {.id = 602, .gameclass = solverGameClass<BritishCanister>("BritishCanister"), .name = n_("British Canister"), .game_type = GT_BELEAGUERED_CASTLE | GT_OPEN,
         .decks = 1, .redeals = 0, .skill_level = SL_MOSTLY_SKILL},
        {.id = 607, .gameclass = gameClass<Legion>("Legion"), .name = n_("Legion"), .game_type = GT_KLONDIKE,
         .decks = 1, .redeals = 0, .skill_level = SL_BALANCED},
        {.id = 627, .gameclass = gameClass<QueenVictoria>("QueenVictoria"), .name = n_("Queen Victoria"), .game_type = GT_RAGLAN | GT_OPEN,
         .decks = 1, .redeals = 0, .skill_level = SL_MOSTLY_SKILL},
        {.id = 630, .gameclass = gameClass<BigBertha>("BigBertha"), .name = n_("Big Bertha"), .game_type = GT_RAGLAN | GT_OPEN,
         .decks = 2, .redeals = 0, .skill_level = SL_MOSTLY_SKILL},
        {.id = 633, .gameclass = gameClass<Athena>("Athena"), .name = n_("Athena"), .game_type = GT_KLONDIKE,
         .decks = 1, .redeals = UNLIMITED_REDEALS, .skill_level = SL_BALANCED},
        {.id = 634, .gameclass = gameClass<Chinaman>("Chinaman"), .name = n_("Chinaman"), .game_type = GT_KLONDIKE,
         .decks = 1, .redeals = 1, .skill_level = SL_BALANCED},
        {.id = 651, .gameclass = gameClass<EightByEight>("EightByEight"), .name = n_("Eight by Eight"), .game_type = GT_KLONDIKE,
         .decks = 2, .redeals = 2, .skill_level = SL_BALANCED},
        {.id = 667, .gameclass = gameClass<Kingsley>("Kingsley"), .name = n_("Kingsley"), .game_type = GT_KLONDIKE,
         .decks = 1, .redeals = 0, .skill_level = SL_MOSTLY_LUCK},
        {.id = 669, .gameclass = gameClass<Scarp>("Scarp"), .name = n_("Scarp"), .game_type = GT_GYPSY | GT_ORIGINAL,
         .decks = 3, .redeals = 0, .skill_level = SL_MOSTLY_SKILL},
        {.id = 726, .gameclass = gameClass<EightSages>("EightSages"), .name = n_("Eight Sages"), .game_type = GT_KLONDIKE,
         .decks = 2, .redeals = 1, .skill_level = SL_MOSTLY_LUCK},
        {.id = 821, .gameclass = gameClass<Trigon>("Trigon"), .name = n_("Trigon"), .game_type = GT_KLONDIKE,
         .decks = 1, .redeals = UNLIMITED_REDEALS, .skill_level = SL_BALANCED},
        {.id = 849, .gameclass = gameClass<RelaxedRaglan>("RelaxedRaglan"), .name = n_("Relaxed Raglan"), .game_type = GT_RAGLAN | GT_RELAXED | GT_OPEN,
         .decks = 1, .redeals = 0, .skill_level = SL_MOSTLY_SKILL},
        {.id = 855, .gameclass = gameClass<HalfKlondike>("HalfKlondike"), .name = n_("Half Klondike"), .game_type = GT_KLONDIKE | GT_STRIPPED,
         .decks = 1, .redeals = UNLIMITED_REDEALS, .skill_level = SL_BALANCED,
         .suits = std::vector<int>{1, 2}},
        {.id = 861, .gameclass = gameClass<Wildflower>("Wildflower"), .name = n_("Wildflower"), .game_type = GT_RAGLAN | GT_OPEN,
         .decks = 1, .redeals = 0, .skill_level = SL_MOSTLY_SKILL},
        {.id = 869, .gameclass = gameClass<Smokey>("Smokey"), .name = n_("Smokey"), .game_type = GT_KLONDIKE,
         .decks = 1, .redeals = 2, .skill_level = SL_BALANCED},
        {.id = 873, .gameclass = gameClass<AgnesTwo>("AgnesTwo"), .name = n_("Agnes Two"), .game_type = GT_RAGLAN,
         .decks = 2, .redeals = 0, .skill_level = SL_BALANCED},
        {.id = 888, .gameclass = gameClass<SixBySix>("SixBySix"), .name = n_("Six by Six"), .game_type = GT_1DECK_TYPE,
         .decks = 1, .redeals = 0, .skill_level = SL_BALANCED},
        {.id = 893, .gameclass = gameClass<TakingSilk>("TakingSilk"), .name = n_("Taking Silk"), .game_type = GT_KLONDIKE,
         .decks = 2, .redeals = 0, .skill_level = SL_BALANCED},
        {.id = 913, .gameclass = gameClass<NineAcross>("NineAcross"), .name = n_("Nine Across"), .game_type = GT_KLONDIKE,
         .decks = 1, .redeals = UNLIMITED_REDEALS, .skill_level = SL_BALANCED},
        {.id = 930, .gameclass = gameClass<KlondikeTerritory>("KlondikeTerritory"), .name = n_("Klondike Territory"), .game_type = GT_RAGLAN,
         .decks = 1, .redeals = 0, .skill_level = SL_BALANCED},
        {.id = 954, .gameclass = solverGameClass<Wildcards>("Wildcards"), .name = n_("Wildcards"), .game_type = GT_BELEAGUERED_CASTLE | GT_OPEN,
         .decks = 1, .redeals = 0, .skill_level = SL_MOSTLY_SKILL,
         .subcategory = GS_JOKER_DECK, .trumps = std::vector<int>{0, 1}},
        {.id = 956, .gameclass = gameClass<JokeKlon>("JokeKlon"), .name = n_("Joke Klon"), .game_type = GT_KLONDIKE,
         .decks = 1, .redeals = UNLIMITED_REDEALS, .skill_level = SL_BALANCED,
         .subcategory = GS_JOKER_DECK, .trumps = std::vector<int>{0, 1}},
        {.id = 957, .gameclass = gameClass<JokeKlonByThrees>("JokeKlonByThrees"), .name = n_("Joke Klon (Draw 3)"), .game_type = GT_KLONDIKE,
         .decks = 1, .redeals = UNLIMITED_REDEALS, .skill_level = SL_MOSTLY_LUCK,
         .subcategory = GS_JOKER_DECK, .trumps = std::vector<int>{0, 1}},
    });
}

}  // namespace tavro
