// The Canfield family: Canfield, the variants that turn its knobs, the
// relatives with tables of their own, and the family's registration table.
#include "games/canfield.h"

#include <algorithm>
#include <string>

#include "engine/acard.h"
#include "engine/canvas.h"
#include "engine/errors.h"
#include "engine/foundation.h"
#include "engine/gamedb.h"
#include "engine/gamestate.h"
#include "engine/layout.h"
#include "engine/mygettext.h"
#include "engine/objfile.h"
#include "engine/stackkinds.h"
#include "games/family.h"
#include "games/klondike.h"

namespace tavro {

namespace {

ShuffleSelector rankBySuit(int rank) {
    return [rank](const AbstractCard& c) { return std::pair<bool, ShuffleKey>{c.rank == rank, {c.suit}}; };
}

StackList firstStacks(const StackList& stacks, size_t n) {
    return StackList(stacks.begin(), stacks.begin() + static_cast<std::ptrdiff_t>(std::min(n, stacks.size())));
}

}  // namespace

// ---------------------------------------------------------- shared classes

HintScore Canfield_Hint::_getMoveWasteScore(Stack& r, Stack& t, const CardList& pile, const CardList& rpile) {
    const HintScore s = _getMovePileScore(0, {}, r, t, pile, rpile);
    return {s.score + 100000, s.color};
}

int CanfieldRush_Talon::dealCards(bool sound, bool shuffle) {
    num_deal = 4 - round;
    return WasteTalonStack::dealCards(sound, shuffle);
}

bool canfieldRowPileRule(const Stack& self, const Stack* from_stack, const CardList& cards) {
    if (!from_stack || !contains(self.game->s.rows, from_stack)) return true;
    return cards.size() == 1 || cards.size() == from_stack->cards.size();
}

// ---------------------------------------------------------------- Canfield

Canfield::Canfield(const GameInfo& gi) : Game(gi) {
    Talon_Class = stackKind<WasteTalonStack>();
    Waste_Class = stackKind<WasteStack>();
    Foundation_Class = stackKind<SS_FoundationStack>();
    RowStack_Class = StackWrapper{stackKind<Canfield_AC_RowStack>(), {.mod = 13}};
    ReserveStack_Class = stackKind<OpenStack>();
    Hint_Class = hintKind<Canfield_Hint>();
    HighlightMatch_Rule = &Game::_shallHighlightMatch_ACW;
}

std::unique_ptr<Layout> Canfield::createCanfieldTable() {
    auto l = std::make_unique<Layout>(*this);
    const CanfieldArgs& a = table;
    const int decks = gameinfo.decks;
    const int step = INITIAL_RESERVE_FACEUP ? l->YOFFSET : (INITIAL_RESERVE_CARDS > 30 ? 5 : 10);
    int h = std::max(3 * l->YS, l->YS + INITIAL_RESERVE_CARDS * step);
    if (a.round_text) h += l->TEXT_HEIGHT;
    setSize(l->XM + (2 + std::max(a.rows, 4 * decks)) * l->XS + l->XM, l->YM + l->YS + l->TEXT_HEIGHT + h);

    const int t = a.round_text ? l->TEXT_HEIGHT : 0;
    int x = l->XM;
    const int y = l->YM + t;
    s.talon = &talonAt(*this, Talon_Class, x, y, {.max_rounds = a.max_rounds, .num_deal = a.num_deal});
    l->createText(*s.talon, "s");
    if (a.round_text) l->createRoundText(*s.talon, "n");
    x += l->XS;
    s.waste = &Waste_Class(x, y, *this);
    l->createText(*s.waste, "s");
    x += l->XM + l->XS;
    if (SEPARATE_FOUNDATIONS) {
        for (int suit = 0; suit < 4; ++suit) {
            for (int d = 0; d < decks; ++d, x += l->XS)
                s.foundations.push_back(&Foundation_Class(x, y, *this, {.suit = suit, .mod = 13, .max_move = 0}));
        }
    } else {
        s.foundations.push_back(
            &Foundation_Class(2 * l->XM + (1 + a.rows) * l->XS, y, *this, {.suit = ANY_SUIT, .max_move = 0}));
    }
    if (a.text) {
        LayoutTextAttr at = l->getTextAttr(s.foundations.back(), a.rows > 4 * decks ? "se" : "s");
        if (a.rows > 4 * decks) at.x += l->XM;
        texts.info = l->createGameText(at);
    }
    Stack& reserve = ReserveStack_Class(l->XM, l->YM + l->YS + l->TEXT_HEIGHT + t, *this);
    reserve.CARD_XOFFSET = 0;
    reserve.CARD_YOFFSET = step;
    s.reserves.push_back(&reserve);
    x = l->XM + 2 * l->XS + l->XM;
    const int ry = l->YM + l->YS + t + (a.text ? l->TEXT_HEIGHT : 0);
    for (int i = 0; i < a.rows; ++i, x += l->XS) s.rows.push_back(&RowStack_Class(x, ry, *this, {.dir = a.dir}));
    l->defaultStackGroups();
    return l;
}

void Canfield::startGame() {
    startDealSample();
    setBaseCard(nullptr);
    updateText();
    if (SEPARATE_FOUNDATIONS && BASE_CARD) dealBaseCard();
    dealReserveRowsAndWaste();
}

size_t Canfield::baseCardFoundation(const AbstractCard& card) const {
    size_t n = ALIGN_FOUNDATIONS ? static_cast<size_t>(card.suit * gameinfo.decks) : 0;
    if (!s.foundations[n]->cards.empty()) ++n;
    return n;
}

void Canfield::dealBaseCard(int frames) {
    AbstractCard* c = s.talon->cards.back();
    setBaseCard(c);
    Stack& to = *s.foundations.at(baseCardFoundation(*c));
    flipMove(*s.talon);
    moveMove(1, *s.talon, to, frames);
    updateText();
}

void Canfield::setBaseCard(AbstractCard* card) {
    base_card = card;
    if (card)
        for (Stack* f : s.foundations) f->cap.base_rank = card->rank;
}

void Canfield::dealReserveRowsAndWaste() {
    Stack& reserve = *s.reserves.front();
    for (int i = 0; i < INITIAL_RESERVE_CARDS; ++i) {
        if (INITIAL_RESERVE_FACEUP) flipMove(*s.talon);
        moveMove(1, *s.talon, reserve, 4, 0);
    }
    if (reserve.canFlipCard()) flipMove(reserve);
    s.talon->dealRow({.reverse = 1});
    s.talon->dealCards();
}

void Canfield::fillStack(Stack& stack) {
    if (!FILL_EMPTY_ROWS || s.reserves.empty() || !stack.cards.empty() || !contains(s.rows, &stack)) return;
    Stack& reserve = *s.reserves.front();
    if (reserve.cards.empty()) return;
    if (!reserve.cards.back()->face_up) flipMove(reserve);
    reserve.moveMove(1, stack);
}

void Canfield::updateText() {
    if (preview > 1 || !texts.info || !SHOW_BASE_RANK) return;
    texts.info->config(base_card ? RANKS()[static_cast<size_t>(base_card->rank)] : std::string());
}

void Canfield::_saveGameHook(ObjectWriter& writer) {
    if (BASE_CARD) writer.dump(base_card ? Value(base_card->id) : Value());
}

void Canfield::_loadGameHook(ObjectReader& reader) {
    if (!BASE_CARD) return;
    Value v = reader.load();
    // A card id that the game does not have is damage, not a card to look up.
    if (!v.isNull() && (v.asInt() < 0 || v.asInt() >= gameinfo.ncards)) throw ReadError(damagedFileMessage());
    loadinfo.extra["base_card_id"] = std::move(v);
}

void Canfield::_restoreGameHook(Game& loaded) {
    if (!BASE_CARD) return;
    const auto it = loaded.loadinfo.extra.find("base_card_id");
    if (it == loaded.loadinfo.extra.end() || it->second.isNull()) return;
    setBaseCard(cards.at(static_cast<size_t>(it->second.asInt())).get());
}

// --------------------------------------------------- variants: knobs only

namespace {

class SuperiorCanfield : public Canfield {
public:
    explicit SuperiorCanfield(const GameInfo& gi) : Canfield(gi) {
        INITIAL_RESERVE_FACEUP = true;
        FILL_EMPTY_ROWS = false;
    }
};

class Rainfall : public Canfield {
public:
    explicit Rainfall(const GameInfo& gi) : Canfield(gi) {
        table = {.max_rounds = 3, .num_deal = 1, .round_text = true};
    }
};

class Rainbow : public Canfield {
public:
    explicit Rainbow(const GameInfo& gi) : Canfield(gi) {
        RowStack_Class = StackWrapper{stackKind<Canfield_RK_RowStack>(), {.mod = 13}};
        HighlightMatch_Rule = &Game::_shallHighlightMatch_RKW;
        table = {.max_rounds = 1, .num_deal = 1};
    }
};

class Chameleon : public Canfield {
public:
    explicit Chameleon(const GameInfo& gi) : Canfield(gi) {
        RowStack_Class = StackWrapper{stackKind<Canfield_RK_RowStack>(), {.mod = 13}};
        HighlightMatch_Rule = &Game::_shallHighlightMatch_RKW;
        table = {.rows = 3, .max_rounds = 1, .num_deal = 1};
        INITIAL_RESERVE_CARDS = 12;
    }
};

class DoubleCanfield : public Canfield {
public:
    explicit DoubleCanfield(const GameInfo& gi) : Canfield(gi) { table.rows = 5; }
};

class TripleCanfield : public Canfield {
public:
    explicit TripleCanfield(const GameInfo& gi) : Canfield(gi) {
        table.rows = 7;
        INITIAL_RESERVE_CARDS = 26;
    }
};

class QuadrupleCanfield : public Canfield {
public:
    explicit QuadrupleCanfield(const GameInfo& gi) : Canfield(gi) {
        table.rows = 8;
        INITIAL_RESERVE_CARDS = 39;
    }
};

class AmericanToad : public Canfield {
public:
    explicit AmericanToad(const GameInfo& gi) : Canfield(gi) {
        RowStack_Class = StackWrapper{stackKind<Canfield_SS_RowStack>(), {.mod = 13}};
        HighlightMatch_Rule = &Game::_shallHighlightMatch_SSW;
        table = {.rows = 8, .max_rounds = 2, .num_deal = 1, .round_text = true};
        INITIAL_RESERVE_CARDS = 20;
        INITIAL_RESERVE_FACEUP = true;
    }
};

class Demon : public Canfield {
public:
    explicit Demon(const GameInfo& gi) : Canfield(gi) {
        RowStack_Class = StackWrapper{stackKind<AC_RowStack>(), {.mod = 13}};
        table.rows = 8;
        INITIAL_RESERVE_CARDS = 40;
    }
};

class CanfieldRush : public Canfield {
public:
    explicit CanfieldRush(const GameInfo& gi) : Canfield(gi) {
        Talon_Class = stackKind<CanfieldRush_Talon>();
        table = {.max_rounds = 3, .num_deal = 3, .round_text = true};
    }
};

// ------------------------------------------- variants with rules of their own

// The Twos go to the top of the talon, clubs first: three start the
// foundations and the fourth is the base card.
class Storehouse : public Canfield {
public:
    explicit Storehouse(const GameInfo& gi) : Canfield(gi) {
        RowStack_Class = StackWrapper{stackKind<Canfield_SS_RowStack>(), {.mod = 13}};
        HighlightMatch_Rule = &Game::_shallHighlightMatch_SSW;
        table = {.max_rounds = 3, .num_deal = 1, .round_text = true};
        SHOW_BASE_RANK = false;
    }
    CardList _shuffleHook(CardList cards) override { return _shuffleHookMoveToTop(cards, rankBySuit(1)); }
    void startGame() override {
        startDealSample();
        s.talon->dealRow({.rows = firstStacks(s.foundations, 3)});
        Canfield::startGame();
    }
};

// Seven Aces start the foundations and the eighth is the base card.
class VariegatedCanfield : public Canfield {
public:
    explicit VariegatedCanfield(const GameInfo& gi) : Canfield(gi) {
        RowStack_Class = stackKind<Canfield_AC_RowStack>();
        HighlightMatch_Rule = &Game::_shallHighlightMatch_AC;
        table = {.rows = 5, .max_rounds = 3, .text = false, .round_text = true};
        INITIAL_RESERVE_FACEUP = true;
        SHOW_BASE_RANK = false;
    }
    CardList _shuffleHook(CardList cards) override { return _shuffleHookMoveToTop(cards, rankBySuit(ACE)); }
    void startGame() override {
        startDealSample();
        s.talon->dealRow({.rows = firstStacks(s.foundations, 7)});
        Canfield::startGame();
    }
};

// Scored as Vegas Klondike: the text shows the running balance.
class CasinoCanfield : public Canfield {
public:
    explicit CasinoCanfield(const GameInfo& gi) : Canfield(gi) {
        table = {.max_rounds = 1, .num_deal = 1};
        SHOW_BASE_RANK = false;
    }
    void createGame() override {
        const auto l = createCanfieldTable();
        texts.score = l->createGameText({8, height - 8, ANCHOR_SW}, "canvas_large");
    }
    std::optional<int> getGameScore() const override { return getGameScoreCasino(); }
    int getGameBalance() const override { return getGameScoreCasino(); }
    void updateText() override { showBalance(*this); }
};

// No base card: the foundations start from Aces and the rows get four cards.
class Minerva : public Canfield {
public:
    explicit Minerva(const GameInfo& gi) : Canfield(gi) {
        RowStack_Class = stackKind<KingAC_RowStack>();
        HighlightMatch_Rule = &Game::_shallHighlightMatch_AC;
        table = {.rows = 7, .max_rounds = 2, .num_deal = 1, .text = false, .round_text = true};
        INITIAL_RESERVE_CARDS = 11;
        FILL_EMPTY_ROWS = false;
        BASE_CARD = false;
    }
    void startGame() override {
        s.talon->dealRow({.flip = 0, .frames = 0});
        s.talon->dealRow({.frames = 0});
        s.talon->dealRow({.flip = 0, .frames = 0});
        startDealSample();
        s.talon->dealRow();
        Stack& reserve = *s.reserves.front();
        for (int i = 0; i < INITIAL_RESERVE_CARDS; ++i) moveMove(1, *s.talon, reserve, 4, 0);
        flipMove(reserve);
        s.talon->dealCards();
    }
};

class Munger : public Minerva {
public:
    explicit Munger(const GameInfo& gi) : Minerva(gi) {
        table = {.rows = 7, .max_rounds = 1, .num_deal = 1, .text = false};
        INITIAL_RESERVE_CARDS = 7;
    }
};

class Mystique : public Munger {
public:
    explicit Mystique(const GameInfo& gi) : Munger(gi) {
        RowStack_Class = stackKind<AC_RowStack>();
        INITIAL_RESERVE_CARDS = 9;
    }
};

// The Aces start the foundations; the rows move one card at a time.
class Acme : public Canfield {
public:
    explicit Acme(const GameInfo& gi) : Canfield(gi) {
        RowStack_Class = StackWrapper{stackKind<SS_RowStack>(), {.max_move = 1}};
        HighlightMatch_Rule = &Game::_shallHighlightMatch_SS;
        table = {.max_rounds = 2, .num_deal = 1, .round_text = true};
        BASE_CARD = false;
        SHOW_BASE_RANK = false;
    }
    CardList _shuffleHook(CardList cards) override { return _shuffleHookMoveToTop(cards, rankBySuit(ACE)); }
    void startGame() override {
        s.talon->dealRow({.rows = s.foundations, .frames = 0});
        startDealSample();
        dealReserveRowsAndWaste();
    }
};

// Four cards of one rank go to the single foundation together.
class Beehive_Foundation : public AbstractFoundationStack {
public:
    Beehive_Foundation(double x, double y, Game& game, const StackArgs& args = {})
        : AbstractFoundationStack(x, y, game, args.filled({.max_cards = 52})) {}
    bool acceptsCards(const Stack* from_stack, const CardList& cards) const override {
        if (cards.size() < 4) return false;
        return std::all_of(cards.begin(), cards.end(),
                           [&](const AbstractCard* c) { return c->face_up && c->rank == cards.front()->rank; });
    }
};

class Beehive_RowStack : public RK_RowStack {
public:
    using RK_RowStack::RK_RowStack;
    std::pair<Stack*, int> canDropCards(const StackList& stacks) const override {
        if (cards.size() < 4) return {nullptr, 0};
        const CardList pile(cards.end() - 4, cards.end());
        for (Stack* s : stacks)
            if (s != this && s->acceptsCards(this, pile)) return {s, 4};
        return {nullptr, 0};
    }
};

class Beehive : public Canfield {
public:
    explicit Beehive(const GameInfo& gi) : Canfield(gi) {
        Foundation_Class = stackKind<Beehive_Foundation>();
        RowStack_Class = stackKind<Beehive_RowStack>();
        table = {.rows = 6, .dir = 0};
        SEPARATE_FOUNDATIONS = false;
        BASE_CARD = false;
        SHOW_BASE_RANK = false;
    }
};

// An empty foundation waits until foundation 0 holds its 13 cards.
class ThePlot_Foundation : public RK_FoundationStack {
public:
    using RK_FoundationStack::RK_FoundationStack;
    bool acceptsCards(const Stack* from_stack, const CardList& cards) const override {
        if (this->cards.empty() && game->s.foundations.front()->cards.size() < 13) return false;
        return RK_FoundationStack::acceptsCards(from_stack, cards);
    }
};

// Empty rows are filled from the waste only; reserve cards go only to the foundations.
class ThePlot_RowStack : public RK_RowStack {
public:
    using RK_RowStack::RK_RowStack;
    bool acceptsCards(const Stack* from_stack, const CardList& cards) const override {
        const Stack& f0 = *game->s.foundations.front();
        if (this->cards.empty()) {
            if (f0.cards.size() < 13 && cards.front()->rank != f0.cap.base_rank) return false;
            if (from_stack != game->s.waste) return false;
        }
        if (contains(game->s.reserves, from_stack)) return false;
        return RK_RowStack::acceptsCards(from_stack, cards);
    }
};

class ThePlot : public Canfield {
public:
    explicit ThePlot(const GameInfo& gi) : Canfield(gi) {
        Foundation_Class = stackKind<ThePlot_Foundation>();
        RowStack_Class = StackWrapper{stackKind<ThePlot_RowStack>(), {.mod = 13, .max_move = 1}};
        table = {.rows = 12, .max_rounds = 1, .num_deal = 1};
        ALIGN_FOUNDATIONS = false;
        FILL_EMPTY_ROWS = false;
    }
};

// ----------------------------------------------- relatives: own tables

// The trunk keeps its cards face down; only its very last card may be turned.
class EagleWing_ReserveStack : public OpenStack {
public:
    using OpenStack::OpenStack;
    bool canFlipCard() const override { return cards.size() == 1 && !cards.back()->face_up; }
};

class EagleWing : public Canfield {
public:
    explicit EagleWing(const GameInfo& gi) : Canfield(gi) {
        RowStack_Class = StackWrapper{stackKind<SS_RowStack>(), {.mod = 13, .max_move = 1, .max_cards = 3}};
        ReserveStack_Class = stackKind<EagleWing_ReserveStack>();
        HighlightMatch_Rule = &Game::_shallHighlightMatch_SSW;
    }
    void createGame() override {
        Layout l(*this);
        setSize(l.XM + 9 * l.XS + l.XM, l.YM + 4 * l.YS);
        s.talon = &talonAt(*this, Talon_Class, l.XM, l.YM, {.max_rounds = 3, .num_deal = 1});
        l.createText(*s.talon, "s");
        l.createRoundText(*s.talon, "ne", l.XS);
        s.waste = &Waste_Class(l.XM + l.XS, l.YM, *this);
        l.createText(*s.waste, "s");
        for (int i = 0; i < 4; ++i)
            s.foundations.push_back(
                &Foundation_Class(l.XM + (i + 3) * l.XS, l.YM, *this, {.suit = i, .mod = 13, .max_move = 0}));
        LayoutTextAttr at = l.getTextAttr(s.foundations.back(), "se");
        at.x += l.XM;
        texts.info = l.createGameText(at);
        const double lift[] = {0.2, 0.4, 0.6, 0.4, 0.4, 0.6, 0.4, 0.2};
        for (int i = 0; i < 8; ++i) {
            const int col = i < 4 ? i : i + 1;
            s.rows.push_back(&RowStack_Class(l.XM + col * l.XS, l.YM + 2 * l.YS - lift[i] * l.CH, *this));
        }
        Stack& trunk = ReserveStack_Class(l.XM + 4 * l.XS, l.YM + 2 * l.YS, *this);
        trunk.CARD_XOFFSET = 0;
        trunk.CARD_YOFFSET = 0;
        l.createText(trunk, "s");
        s.reserves.push_back(&trunk);
        l.defaultStackGroups();
    }
};

// Skippy: sixteen fanned rows whose empty places take the rank below the base.
class Skippy : public Canfield {
public:
    explicit Skippy(const GameInfo& gi) : Canfield(gi) {
        RowStack_Class = StackWrapper{stackKind<RK_RowStack>(), {.mod = 13, .max_move = 1}};
        ReserveStack_Class = stackKind<ReserveStack>();
        HighlightMatch_Rule = &Game::_shallHighlightMatch_RKW;
        table = {.max_rounds = 1, .num_deal = 1};
        FILL_EMPTY_ROWS = false;
    }
    void createGame() override {
        Layout l(*this);
        const int w0 = l.XS + 8 * l.XOFFSET;
        const int w = l.XM + l.XS / 2 + std::max(10 * l.XS, l.XS + 4 * w0);
        setSize(w, l.YM + 5 * l.YS + l.TEXT_HEIGHT);
        s.talon = &talonAt(*this, Talon_Class, l.XM, l.YM, {.max_rounds = 1, .num_deal = 1});
        l.createText(*s.talon, "s");
        s.waste = &Waste_Class(l.XM + l.XS, l.YM, *this);
        l.createText(*s.waste, "s");
        for (int i = 0; i < 8; ++i)
            s.foundations.push_back(
                &Foundation_Class(w - (8 - i) * l.XS, l.YM, *this, {.suit = i % 4, .mod = 13, .max_move = 0}));
        texts.info = l.createGameText(l.getTextAttr(s.foundations.back(), "ss"));
        const int y0 = l.YM + l.YS + l.TEXT_HEIGHT;
        for (int i = 0; i < 4; ++i) s.reserves.push_back(&ReserveStack_Class(l.XM, y0 + i * l.YS, *this));
        for (int line = 0; line < 4; ++line) {
            for (int i = 0; i < 4; ++i) {
                Stack& r = RowStack_Class(l.XM + l.XS + l.XS / 2 + i * w0, y0 + line * l.YS, *this);
                fanRight(r, l);
                s.rows.push_back(&r);
            }
        }
        l.defaultStackGroups();
    }
    void startGame() override {
        setBaseCard(nullptr);
        updateText();
        dealBaseCard(0);
        for (int i = 0; i < 3; ++i) s.talon->dealRow({.frames = 0});
        startDealSample();
        s.talon->dealRow();
        s.talon->dealCards();
    }

protected:
    size_t baseCardFoundation(const AbstractCard& card) const override { return static_cast<size_t>(card.suit); }
    void setBaseCard(AbstractCard* card) override {
        Canfield::setBaseCard(card);
        if (card)
            for (Stack* r : s.rows) r->cap.base_rank = rankMod(card->rank - 1, 13);
    }
};

// ------------------------------------------ relatives derived from Game

// Gate and Little Gate: two reserves refill emptied rows, the fuller first,
// then the waste.
class Gate : public Game {
public:
    explicit Gate(const GameInfo& gi) : Game(gi) {
        Talon_Class = stackKind<WasteTalonStack>();
        Waste_Class = stackKind<WasteStack>();
        Foundation_Class = stackKind<SS_FoundationStack>();
        RowStack_Class = stackKind<AC_RowStack>();
        ReserveStack_Class = stackKind<OpenStack>();
        HighlightMatch_Rule = &Game::_shallHighlightMatch_AC;
    }
    void createGame() override {
        Layout l(*this);
        const int w = std::max(8 * l.XS, 6 * l.XS + 8 * l.XOFFSET);
        const int h = l.YM + 3 * l.YS + 12 * l.YOFFSET;
        setSize(w + l.XM, h);
        for (const int x : {l.XM, l.XM + w - l.XS - 4 * l.XOFFSET}) {
            Stack& r = ReserveStack_Class(x, l.YM, *this);
            fanRight(r, l);
            s.reserves.push_back(&r);
        }
        for (int i = 0; i < 4; ++i)
            s.foundations.push_back(&Foundation_Class(l.XM + (w - 4 * l.XS) / 2 + i * l.XS, l.YM, *this, {.suit = i}));
        for (int i = 0; i < 8; ++i)
            s.rows.push_back(&RowStack_Class(l.XM + (w - 8 * l.XS) / 2 + i * l.XS, l.YM + l.YS, *this));
        s.talon = &talonAt(*this, Talon_Class, l.XM, h - l.YS, {.max_rounds = 1, .num_deal = 1});
        l.createText(*s.talon, "n");
        s.waste = &Waste_Class(l.XM + l.XS, h - l.YS, *this);
        l.createText(*s.waste, "n");
        l.defaultStackGroups();
    }
    void startGame() override {
        for (int i = 0; i < 5; ++i) s.talon->dealRow({.rows = s.reserves, .frames = 0});
        startDealSample();
        s.talon->dealRow();
        s.talon->dealCards();
    }
    void fillStack(Stack& stack) override {
        if (!stack.cards.empty() || !contains(s.rows, &stack)) return;
        Stack& r0 = *s.reserves[0];
        Stack& r1 = *s.reserves[1];
        Stack* from = nullptr;
        if (!r0.cards.empty() || !r1.cards.empty())
            from = r1.cards.size() > r0.cards.size() ? &r1 : &r0;
        else if (s.waste && !s.waste->cards.empty())
            from = s.waste;
        if (from) from->moveMove(1, stack);
    }
};

class LittleGate : public Gate {
public:
    using Gate::Gate;
    void createGame() override { createLittleGate(4); }

protected:
    std::unique_ptr<Layout> createLittleGate(int rows, const StackArgs& left = {}, const StackArgs& right = {}) {
        auto l = std::make_unique<Layout>(*this);
        const int m = std::max(7, rows + 3);
        setSize(l->XM + m * l->XS, l->YM + 2 * l->YS + 12 * l->YOFFSET);
        const int y = l->YM + l->YS + l->TEXT_HEIGHT;
        Stack& r0 = ReserveStack_Class(l->XM, y, *this, left);
        Stack& r1 = ReserveStack_Class(l->XM + (m - 1) * l->XS, y, *this, right);
        for (Stack* r : {&r0, &r1}) {
            fanDown(*r, *l);
            s.reserves.push_back(r);
        }
        for (int i = 0; i < 4; ++i)
            s.foundations.push_back(&Foundation_Class(l->XM + (m - 4 + i) * l->XS, l->YM, *this, {.suit = i}));
        for (int i = 0; i < rows; ++i)
            s.rows.push_back(&RowStack_Class(l->XM + ((m - rows) * l->XS) / 2 + i * l->XS, y, *this));
        s.talon = &talonAt(*this, Talon_Class, l->XM, l->YM, {.max_rounds = 1, .num_deal = 1});
        l->createText(*s.talon, "s");
        s.waste = &Waste_Class(l->XM + l->XS, l->YM, *this);
        l->createText(*s.waste, "s");
        l->defaultStackGroups();
        return l;
    }
};

// Two labelled cells, one for a King and one for a Queen; no refill.
class Doorway : public LittleGate {
public:
    explicit Doorway(const GameInfo& gi) : LittleGate(gi) {
        RowStack_Class = StackWrapper{stackKind<RK_RowStack>(), {.max_move = 1}};
        ReserveStack_Class = stackKind<ReserveStack>();
        Hint_Class = hintKind<CautiousDefaultHint>();
        HighlightMatch_Rule = &Game::_shallHighlightMatch_RK;
    }
    void createGame() override {
        const auto l = createLittleGate(5, {.base_rank = KING}, {.base_rank = QUEEN});
        const char* labels[] = {n_("King"), n_("Queen")};
        for (int i = 0; i < 2; ++i) {
            Stack& r = *s.reserves[static_cast<size_t>(i)];
            r.texts.misc = l->createGameText(l->getTextAttr(&r, "s"));
            if (r.texts.misc) r.texts.misc->config(_(labels[i]));
        }
    }
    void startGame() override {
        startDealSample();
        s.talon->dealRow();
        s.talon->dealCards();
    }
    void fillStack(Stack&) override {}
};

class Duke : public Game {
public:
    explicit Duke(const GameInfo& gi) : Game(gi) {
        Talon_Class = stackKind<WasteTalonStack>();
        Waste_Class = stackKind<WasteStack>();
        Foundation_Class = stackKind<SS_FoundationStack>();
        RowStack_Class = stackKind<AC_RowStack>();
        ReserveStack_Class = stackKind<OpenStack>();
        HighlightMatch_Rule = &Game::_shallHighlightMatch_AC;
    }
    void createGame() override {
        Layout l(*this);
        setSize(l.XM + 6 * l.XS + 4 * l.XOFFSET, l.YM + l.TEXT_HEIGHT + 2 * l.YS + 12 * l.YOFFSET);
        s.talon = &talonAt(*this, Talon_Class, l.XM, l.YM, {.max_rounds = 3, .num_deal = 1});
        l.createText(*s.talon, "s");
        l.createRoundText(*s.talon, "ne", l.XS);
        s.waste = &Waste_Class(l.XM + l.XS, l.YM, *this);
        l.createText(*s.waste, "s");
        const int x0 = l.XM + 2 * l.XS + 4 * l.XOFFSET;
        for (int i = 0; i < 4; ++i) s.foundations.push_back(&Foundation_Class(x0 + i * l.XS, l.YM, *this, {.suit = i}));
        for (int col = 0; col < 2; ++col) {
            for (int row = 0; row < 2; ++row) {
                Stack& r = ReserveStack_Class(l.XM + col * (l.XS + 2 * l.XOFFSET),
                                              l.YM + l.YS + 2 * l.TEXT_HEIGHT + row * l.YS, *this);
                fanRight(r, l);
                s.reserves.push_back(&r);
            }
        }
        for (int i = 0; i < 4; ++i) s.rows.push_back(&RowStack_Class(x0 + i * l.XS, l.YM + l.YS, *this));
        l.defaultStackGroups();
    }
    void startGame() override {
        for (int i = 0; i < 3; ++i) s.talon->dealRow({.rows = s.reserves, .frames = 0});
        startDealSample();
        s.talon->dealRow();
        s.talon->dealCards();
    }
};

// A card from a top-line row never goes down to the two lower lines.
class Club_RowStack : public AC_RowStack {
public:
    using AC_RowStack::AC_RowStack;
    bool acceptsCards(const Stack* from_stack, const CardList& cards) const override {
        if (id > 2 && from_stack && from_stack->id < 3) return false;
        return AC_RowStack::acceptsCards(from_stack, cards);
    }
};

class Club : public Game {
public:
    explicit Club(const GameInfo& gi) : Game(gi) {
        Talon_Class = stackKind<WasteTalonStack>();
        Waste_Class = stackKind<WasteStack>();
        Foundation_Class = stackKind<SS_FoundationStack>();
        RowStack_Class = StackWrapper{stackKind<Club_RowStack>(), {.max_move = 1}};
    }
    void createGame() override {
        Layout l(*this);
        const int w0 = l.XS + 8 * l.XOFFSET;
        const int w = l.XM + l.XS / 2 + std::max(10 * l.XS, l.XS + 4 * w0);
        setSize(w, l.YM + 4 * l.YS + l.TEXT_HEIGHT);
        // The rows first, so that their stack ids are the row indices.
        const int x0 = l.XM + l.XS + l.XS / 2;
        int y = l.YM + l.YS + l.TEXT_HEIGHT;
        auto row = [&](int x, int ry) {
            Stack& r = RowStack_Class(x, ry, *this);
            fanRight(r, l);
            s.rows.push_back(&r);
        };
        for (int i = 0; i < 3; ++i) row(x0 + w0 / 2 + i * w0, y);
        for (int line = 0; line < 2; ++line) {
            y += l.YS;
            for (int i = 0; i < 4; ++i) row(x0 + i * w0, y);
        }
        s.talon = &talonAt(*this, Talon_Class, l.XM, l.YM, {.max_rounds = 1, .num_deal = 1});
        l.createText(*s.talon, "s");
        s.waste = &Waste_Class(l.XM + l.XS, l.YM, *this);
        l.createText(*s.waste, "s");
        for (int i = 0; i < 8; ++i)
            s.foundations.push_back(&Foundation_Class(w - (8 - i) * l.XS, l.YM, *this, {.suit = i % 4}));
        l.defaultStackGroups();
    }
    void startGame() override {
        startDealSample();
        s.talon->dealRow({.flip = 0, .frames = 0});
        s.talon->dealRow({.frames = 0});
        s.talon->dealRow();
        s.talon->dealCards();
    }
};

// Each suit has an Ace-up and a King-down foundation; empty rows take Sevens.
class Lafayette : public Game {
public:
    explicit Lafayette(const GameInfo& gi) : Game(gi) {
        Talon_Class = stackKind<WasteTalonStack>();
        Waste_Class = stackKind<WasteStack>();
        Foundation_Class = stackKind<SS_FoundationStack>();
        RowStack_Class = StackWrapper{stackKind<AC_RowStack>(), {.base_rank = 6}};
        ReserveStack_Class = stackKind<OpenStack>();
        HighlightMatch_Rule = &Game::_shallHighlightMatch_AC;
    }
    void createGame() override {
        Layout l(*this);
        setSize(l.XM + 8 * l.XS, l.YM + 2 * l.YS + 12 * l.YOFFSET);
        for (int i = 0; i < 4; ++i) {
            s.foundations.push_back(&Foundation_Class(l.XM + i * l.XS, l.YM, *this, {.suit = i}));
            s.foundations.push_back(
                &Foundation_Class(l.XM + (i + 4) * l.XS, l.YM, *this, {.suit = i, .base_rank = KING, .dir = -1}));
        }
        s.talon = &talonAt(*this, Talon_Class, l.XM, l.YM + l.YS, {.max_rounds = UNLIMITED_REDEALS, .num_deal = 3});
        l.createText(*s.talon, "ne");
        s.waste = &Waste_Class(l.XM, l.YM + 2 * l.YS, *this);
        l.createText(*s.waste, "ne");
        for (int i = 0; i < 4; ++i) s.rows.push_back(&RowStack_Class(l.XM + (i + 2) * l.XS, l.YM + l.YS, *this));
        Stack& reserve = ReserveStack_Class(l.XM + 7 * l.XS, l.YM + l.YS, *this);
        fanDown(reserve, l);
        s.reserves.push_back(&reserve);
        l.defaultStackGroups();
    }
    void startGame() override {
        Stack& reserve = *s.reserves.front();
        for (int i = 0; i < 13; ++i) {
            flipMove(*s.talon);
            moveMove(1, *s.talon, reserve, 0);
        }
        startDealSample();
        s.talon->dealRow();
        s.talon->dealCards();
    }
    void fillStack(Stack& stack) override {
        Stack& reserve = *s.reserves.front();
        if (!stack.cards.empty() || !contains(s.rows, &stack) || reserve.cards.empty()) return;
        StateScope state(*this, S_FILL);
        reserve.moveMove(1, stack);
    }
};

}  // namespace

void registerCanfieldGames(GameManager& gm) {
    using namespace GI;
    constexpr int U = UNLIMITED_REDEALS;
    registerTable(gm, {
        {.id = 105, .gameclass = gameClass<Canfield>("Canfield"), .name = n_("Canfield"),
         .game_type = GT_CANFIELD | GT_CONTRIB, .decks = 1, .redeals = U, .skill_level = SL_BALANCED},
        {.id = 101, .gameclass = gameClass<SuperiorCanfield>("SuperiorCanfield"), .name = n_("Superior Canfield"),
         .game_type = GT_CANFIELD, .decks = 1, .redeals = U, .skill_level = SL_BALANCED},
        {.id = 99, .gameclass = gameClass<Rainfall>("Rainfall"), .name = n_("Rainfall"),
         .game_type = GT_CANFIELD | GT_ORIGINAL, .decks = 1, .redeals = 2, .skill_level = SL_BALANCED},
        {.id = 108, .gameclass = gameClass<Rainbow>("Rainbow"), .name = n_("Rainbow"), .game_type = GT_CANFIELD,
         .decks = 1, .redeals = 0, .skill_level = SL_BALANCED},
        {.id = 100, .gameclass = gameClass<Storehouse>("Storehouse"), .name = n_("Storehouse"),
         .game_type = GT_CANFIELD, .decks = 1, .redeals = 2, .skill_level = SL_BALANCED,
         .altnames = {n_("Provisions"), n_("Straight Up"), n_("Thirteen Up"), n_("The Reserve")}},
        {.id = 43, .gameclass = gameClass<Chameleon>("Chameleon"), .name = n_("Chameleon"), .game_type = GT_CANFIELD,
         .decks = 1, .redeals = 0, .skill_level = SL_BALANCED, .altnames = {n_("Kansas")}},
        {.id = 106, .gameclass = gameClass<DoubleCanfield>("DoubleCanfield"), .name = n_("Double Canfield"),
         .game_type = GT_CANFIELD, .decks = 2, .redeals = U, .skill_level = SL_BALANCED},
        {.id = 103, .gameclass = gameClass<AmericanToad>("AmericanToad"), .name = n_("American Toad"),
         .game_type = GT_CANFIELD, .decks = 2, .redeals = 1, .skill_level = SL_BALANCED},
        {.id = 102, .gameclass = gameClass<VariegatedCanfield>("VariegatedCanfield"),
         .name = n_("Variegated Canfield"), .game_type = GT_CANFIELD, .decks = 2, .redeals = 2,
         .skill_level = SL_BALANCED},
        {.id = 112, .gameclass = gameClass<EagleWing>("EagleWing"), .name = n_("Eagle Wing"), .game_type = GT_CANFIELD,
         .decks = 1, .redeals = 2, .skill_level = SL_BALANCED, .altnames = {n_("Thirteen Down")}},
        {.id = 315, .gameclass = gameClass<Gate>("Gate"), .name = n_("Gate"), .game_type = GT_CANFIELD, .decks = 1,
         .redeals = 0, .skill_level = SL_BALANCED},
        {.id = 316, .gameclass = gameClass<LittleGate>("LittleGate"), .name = n_("Little Gate"),
         .game_type = GT_CANFIELD, .decks = 1, .redeals = 0, .skill_level = SL_BALANCED},
        {.id = 360, .gameclass = gameClass<Munger>("Munger"), .name = n_("Munger"), .game_type = GT_CANFIELD,
         .decks = 1, .redeals = 0, .skill_level = SL_BALANCED},
        {.id = 396, .gameclass = gameClass<TripleCanfield>("TripleCanfield"), .name = n_("Triple Canfield"),
         .game_type = GT_CANFIELD, .decks = 3, .redeals = U, .skill_level = SL_BALANCED},
        {.id = 403, .gameclass = gameClass<Acme>("Acme"), .name = n_("Acme"), .game_type = GT_CANFIELD, .decks = 1,
         .redeals = 1, .skill_level = SL_BALANCED},
        {.id = 413, .gameclass = gameClass<Duke>("Duke"), .name = n_("Duke"), .game_type = GT_CANFIELD, .decks = 1,
         .redeals = 2, .skill_level = SL_BALANCED},
        {.id = 422, .gameclass = gameClass<Minerva>("Minerva"), .name = n_("Minerva"), .game_type = GT_CANFIELD,
         .decks = 1, .redeals = 1, .skill_level = SL_BALANCED},
        {.id = 476, .gameclass = gameClass<Demon>("Demon"), .name = n_("Demon"), .game_type = GT_CANFIELD, .decks = 2,
         .redeals = U, .skill_level = SL_BALANCED},
        {.id = 494, .gameclass = gameClass<Mystique>("Mystique"), .name = n_("Mystique"), .game_type = GT_CANFIELD,
         .decks = 1, .redeals = 0, .skill_level = SL_BALANCED},
        {.id = 521, .gameclass = gameClass<CanfieldRush>("CanfieldRush"), .name = n_("Canfield Rush"),
         .game_type = GT_CANFIELD, .decks = 1, .redeals = 2, .skill_level = SL_BALANCED},
        {.id = 527, .gameclass = gameClass<Doorway>("Doorway"), .name = n_("Doorway"), .game_type = GT_KLONDIKE,
         .decks = 1, .redeals = 0, .skill_level = SL_BALANCED, .altnames = {n_("Solstice")}},
        {.id = 605, .gameclass = gameClass<Skippy>("Skippy"), .name = n_("Skippy"), .game_type = GT_FAN_TYPE,
         .decks = 2, .redeals = 0, .skill_level = SL_MOSTLY_SKILL},
        {.id = 642, .gameclass = gameClass<Lafayette>("Lafayette"), .name = n_("Lafayette"), .game_type = GT_CANFIELD,
         .decks = 1, .redeals = U, .skill_level = SL_BALANCED},
        {.id = 789, .gameclass = gameClass<Beehive>("Beehive"), .name = n_("Beehive"), .game_type = GT_CANFIELD,
         .decks = 1, .redeals = U, .skill_level = SL_BALANCED},
        {.id = 835, .gameclass = gameClass<CasinoCanfield>("CasinoCanfield"), .name = n_("Casino Canfield"),
         .game_type = GT_CANFIELD | GT_SCORE, .decks = 1, .redeals = 0, .skill_level = SL_BALANCED,
         .altnames = {n_("Reno")}},
        {.id = 896, .gameclass = gameClass<ThePlot>("ThePlot"), .name = n_("The Plot"), .game_type = GT_CANFIELD,
         .decks = 2, .redeals = 0, .skill_level = SL_BALANCED},
        {.id = 922, .gameclass = gameClass<QuadrupleCanfield>("QuadrupleCanfield"), .name = n_("Quadruple Canfield"),
         .game_type = GT_CANFIELD, .decks = 4, .redeals = U, .skill_level = SL_BALANCED},
        {.id = 947, .gameclass = gameClass<Club>("Club"), .name = n_("Club"), .game_type = GT_FAN_TYPE, .decks = 2,
         .redeals = 0, .skill_level = SL_BALANCED},
    });
}

}  // namespace tavro
