// Cat's Tail and its kin: two decks dealt into a few long rows that run down
// the table and then turn sideways, free cells above them and eight
// foundations in a block at the right. Every King opens a new row in Cat's
// Tail, Snake, Kings and Retinue; Deep deals evenly; Kentish builds by rank.
#include <algorithm>
#include <vector>

#include "engine/core/errors.h"
#include "engine/io/gamestate.h"
#include "engine/io/objfile.h"
#include "engine/host/canvas.h"
#include "engine/core/acard.h"
#include "engine/stacks/foundation.h"
#include "engine/core/game.h"
#include "engine/core/gamedb.h"
#include "engine/hint/hint.h"
#include "engine/view/layout.h"
#include "engine/view/closest.h"
#include "engine/core/mygettext.h"
#include "engine/stacks/rowstack.h"
#include "engine/solver/solver.h"
#include "engine/stacks/stackkinds.h"
#include "engine/stacks/talon.h"
#include "games/family.h"

namespace tavro {
namespace {

// Never empties a row or a free cell onto a row: an emptied row stays
// empty, so such a move only loses room.
struct DerKatzenschwanz_Hint : FreeCellType_Hint {
    using FreeCellType_Hint::FreeCellType_Hint;
    HintScore _getMovePileScore(double score, const std::string& color, Stack& r, Stack& t, const CardList& pile,
                                const CardList& rpile) override {
        const bool to_row_or_cell = contains(game.s.rows, &t) || contains(game.s.reserves, &t);
        if (to_row_or_cell && rpile.empty()) return {-1, color};
        return FreeCellType_Hint::_getMovePileScore(score, color, r, t, pile, rpile);
    }
};

// A row's cards run down four card steps, then turn to the right.
void longRowOffsets(Stack& row, const Layout& l) {
    const std::size_t down = static_cast<std::size_t>(4 * l.YS / std::max(1, l.YOFFSET));
    std::vector<double> xs(104), ys(104);
    for (std::size_t i = 0; i < 104; ++i) {
        xs[i] = i < down ? 0 : l.XOFFSET;
        ys[i] = i < down ? l.YOFFSET : 0;
    }
    row.CARD_XOFFSET = CardOffset::sequence(xs);
    row.CARD_YOFFSET = CardOffset::sequence(ys);
}

struct DerKatzenschwanzKnobs {
    int rows = 9;
    int reserves = 8;
    // The Salic Law games: the rank that heads a row, a deal of every card
    // at the start, the rows' height in cards, and (Xerxes and Zingara) the
    // highest rank their deal may play home.
    int row_base_rank = KING;
    bool deal_all = false;
    int height = 5;
    int auto_deal_rank = 8;
};

class DerKatzenschwanz : public Game {
public:
    explicit DerKatzenschwanz(const GameInfo& gi) : Game(gi) {
        RowStack_Class = stackKind<AC_RowStack>({.base_rank = NO_RANK});
        Foundation_Class = stackKind<SS_FoundationStack>();
        Hint_Class = hintKind<DerKatzenschwanz_Hint>();
        Solver_Class = OrbexWrapper{{.sm = "unlimited", .esf = "none"}};
        HighlightMatch_Rule = &Game::_shallHighlightMatch_AC;
    }
    void createGame() override {
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS;
        const int m = std::max(knobs.rows, knobs.reserves);
        setSize(XM + (m + 2) * XS, YM + 6 * YS);
        for (int i = 0; i < knobs.reserves; ++i)
            s.reserves.push_back(&addStack<ReserveStack>(XM + (m - knobs.reserves) * XS / 2 + i * XS, YM));
        setRegion(s.reserves, Rect{-999, -999, 999999, YM + YS - l.CH / 2});
        for (int i = 0; i < knobs.rows; ++i) {
            Stack& r = RowStack_Class(XM + (m - knobs.rows) * XS / 2 + i * XS, YM + YS, *this);
            longRowOffsets(r, l);
            s.rows.push_back(&r);
        }
        createFoundations(l, XM + m * XS);
        s.talon = &addStack<InitialDealTalonStack>(width - 3 * XS / 2, height - YS);
        l.defaultStackGroups();
    }
    // Every King that does not come to an empty row opens the next row.
    void startGame() override {
        startDealSample();
        std::size_t i = 0;
        while (!s.talon->cards.empty()) {
            if (s.talon->cards.back()->rank == KING && !s.rows[i]->cards.empty()) ++i;
            dealTo(*s.rows.at(i));
        }
    }
    // A dragged card goes to the stack whose top card is nearest.
    Stack* _getClosestStack(int cx, int cy, const StackList& stacks, const Stack* dragstack) override {
        return closestByTopCard(cx, cy, stacks, dragstack);
    }

protected:
    DerKatzenschwanzKnobs knobs;

    // Two foundations of each suit side by side, a line per suit.
    void createFoundations(Layout& l, int x) {
        for (int suit = 0; suit < 4; ++suit)
            for (int d = 0; d < 2; ++d)
                s.foundations.push_back(&Foundation_Class(x + d * l.XS, l.YM + suit * l.YS, *this, {.suit = suit}));
        setRegion(s.foundations, Rect{x - l.CW / 2, -999, 999999, l.YM + 4 * l.YS}, 1);
    }
    void dealTo(Stack& stack) { s.talon->dealRow({.rows = StackList{&stack}, .frames = 4}); }
};

// The King nearest the bottom of the talon goes on top: each King heads a row.
CardList kingOnTop(const Game& g, const CardList& cards) {
    return g._shuffleHookMoveToTop(
        cards, [](const AbstractCard& c) { return std::pair<bool, ShuffleKey>{c.rank == KING, {}}; }, 1);
}

// Piles the free cells alone allow; the Aces go home during the deal.
struct DieSchlange : DerKatzenschwanz {
    explicit DieSchlange(const GameInfo& gi) : DerKatzenschwanz(gi) {
        RowStack_Class = stackKind<FreeCell_AC_RowStack>({.base_rank = NO_RANK});
        Solver_Class = OrbexWrapper{{.esf = "none"}};
        knobs = {.reserves = 7};
    }
    void startGame() override {
        startDealSample();
        std::size_t i = 0;
        while (!s.talon->cards.empty()) {
            const AbstractCard* c = s.talon->cards.back();
            if (c->rank == ACE) {
                const auto first = static_cast<std::size_t>(2 * c->suit);
                dealTo(*s.foundations.at(s.foundations[first]->cards.empty() ? first : first + 1));
                continue;
            }
            if (c->rank == KING && !s.rows[i]->cards.empty()) ++i;
            dealTo(*s.rows.at(i));
        }
    }
};

struct Kings : DerKatzenschwanz {
    explicit Kings(const GameInfo& gi) : DerKatzenschwanz(gi) { knobs = {.rows = 8}; }
    CardList _shuffleHook(CardList cards) override { return kingOnTop(*this, cards); }
};

struct Retinue : DieSchlange {
    explicit Retinue(const GameInfo& gi) : DieSchlange(gi) { knobs = {.rows = 8, .reserves = 8}; }
    CardList _shuffleHook(CardList cards) override { return kingOnTop(*this, cards); }
};

// Thirteen cards to each of eight rows; an empty row takes any card.
struct Deep : DerKatzenschwanz {
    explicit Deep(const GameInfo& gi) : DerKatzenschwanz(gi) {
        RowStack_Class = stackKind<AC_RowStack>({.base_rank = ANY_RANK});
        Solver_Class = OrbexWrapper{{.sm = "unlimited"}};
        knobs = {.rows = 8};
    }
    void startGame() override { _startDealNumRowsAndDealSingleRow(12); }
};

// No free cells; rows and foundations by rank; every Ace ends a row.
struct Kentish : Kings {
    explicit Kentish(const GameInfo& gi) : Kings(gi) {
        RowStack_Class = stackKind<RK_RowStack>();
        Foundation_Class = stackKind<RK_FoundationStack>();
        Solver_Class = OrbexWrapper{{.sbb = "rank", .sm = "unlimited"}};
        HighlightMatch_Rule = &Game::_shallHighlightMatch_RK;
        knobs = {.rows = 8, .reserves = 0};
    }
    void createGame() override {
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS;
        setSize(XM + (knobs.rows + 2) * XS, YM + 5 * YS);
        for (int i = 0; i < knobs.rows; ++i) {
            Stack& r = RowStack_Class(XM + i * XS, YM, *this);
            longRowOffsets(r, l);
            s.rows.push_back(&r);
        }
        createFoundations(l, XM + knobs.rows * XS);
        s.talon = &addStack<InitialDealTalonStack>(width - 3 * XS / 2, height - YS);
        l.defaultStackGroups();
    }
    // The last card dealt is an Ace.
    CardList _shuffleHook(CardList cards) override {
        return _shuffleHookMoveToBottom(
            cards, [](const AbstractCard& c) { return std::pair<bool, ShuffleKey>{c.rank == ACE, {}}; }, 1);
    }
    void startGame() override {
        startDealSample();
        std::size_t i = 0;
        while (!s.talon->cards.empty()) {
            const bool ace = s.talon->cards.back()->rank == ACE;
            dealTo(*s.rows.at(i));
            if (ace) ++i;
        }
    }
};

// A drop from a long row scores by the row's length: the long rows go first.
struct SalicLaw_Hint : CautiousDefaultHint {
    using CautiousDefaultHint::CautiousDefaultHint;
    HintScore _getDropCardScore(Stack& r, Stack&, int) override { return {static_cast<double>(r.cards.size()), {}}; }
};

// Takes any card onto its heading card, and nothing more; never gives up
// its heading card.
struct SalicLaw_RowStack : OpenStack {
    using OpenStack::OpenStack;
    bool acceptsCards(const Stack*, const CardList&) const override { return cards.size() == 1; }
};

// Ace to Jack regardless of suit, from the rows only, while the row of its
// column (the stack eight places on) holds cards.
struct SalicLaw_Foundation : RK_FoundationStack {
    using RK_FoundationStack::RK_FoundationStack;
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        if (!RK_FoundationStack::acceptsCards(from_stack, cs) || !contains(game->s.rows, from_stack)) return false;
        return !game->allstacks.at(static_cast<std::size_t>(id + 8))->cards.empty();
    }
};

// Nothing onto the rows while the stock lasts; then any card onto a heading
// card and down by rank beyond it.
struct FaerieQueen_RowStack : RK_RowStack {
    using RK_RowStack::RK_RowStack;
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        if (!game->s.talon->cards.empty()) return false;
        if (cards.size() == 1) return basicAcceptsCards(from_stack, cs);
        return RK_RowStack::acceptsCards(from_stack, cs);
    }
};

// One card onto the heading card, once the stock is gone.
struct Intrigue_RowStack : OpenStack {
    using OpenStack::OpenStack;
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        return game->s.talon->cards.empty() && cards.size() == 1 && basicAcceptsCards(from_stack, cs);
    }
};

// The row of a foundation's column: its place among the foundations, mod 8.
const Stack& rowOfColumn(const Stack& foundation) {
    const StackList& fs = foundation.game->s.foundations;
    const auto i = static_cast<std::size_t>(std::find(fs.begin(), fs.end(), &foundation) - fs.begin());
    return *foundation.game->s.rows.at(i % 8);
}

// A Five or a Six starts a line only while the row of its column holds cards.
struct LaggardLady_Foundation : RK_FoundationStack {
    using RK_FoundationStack::RK_FoundationStack;
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        if (!RK_FoundationStack::acceptsCards(from_stack, cs)) return false;
        const int rank = cs.front()->rank;
        return (rank != 4 && rank != 5) || startsLine(cs);
    }
    virtual bool startsLine(const CardList&) const { return !rowOfColumn(*this).cards.empty(); }
};

// ... and it must have the suit of the Queen that heads that row.
struct Glencoe_Foundation : LaggardLady_Foundation {
    using LaggardLady_Foundation::LaggardLady_Foundation;
    bool startsLine(const CardList& cs) const override {
        const Stack& row = rowOfColumn(*this);
        return !row.cards.empty() && row.cards.front()->suit == cs.front()->suit;
    }
};

// Takes a card only when empty.
struct Xerxes_RowStack : OpenStack {
    using OpenStack::OpenStack;
    bool acceptsCards(const Stack*, const CardList&) const override { return cards.empty(); }
};

// Deals one card per click: a card of the heading rank starts the next
// row, any other goes onto the newest row.
struct SalicLaw_Talon : TalonStack {
    using TalonStack::TalonStack;
    int row_base_rank = KING;
    int dealCards(bool sound = false) override {
        if (cards.empty()) return 0;
        const auto k = static_cast<std::size_t>(std::count_if(
            game->s.rows.begin(), game->s.rows.end(), [](const Stack* r) { return !r->cards.empty(); }));
        const bool opens = cards.back()->rank == row_base_rank;
        Stack& to = *game->s.rows.at(opens ? k : k - 1);
        if (sound && !game->demo) game->playSample("dealwaste");
        game->flipMove(*this);
        game->moveMove(1, *this, to);
        if (sound) game->stopSamples();
        return 1;
    }
};

class SalicLaw : public DerKatzenschwanz {
public:
    explicit SalicLaw(const GameInfo& gi) : DerKatzenschwanz(gi) {
        Hint_Class = hintKind<SalicLaw_Hint>();
        Solver_Class = {};
        Talon_Class = stackKind<SalicLaw_Talon>();
        Foundation_Classes = {
            stackKind<AbstractFoundationStack>({.suit = ANY_SUIT, .base_rank = QUEEN, .max_move = 0, .max_cards = 1}),
            stackKind<SalicLaw_Foundation>({.suit = ANY_SUIT, .max_move = 0, .max_cards = 11})};
        RowStack_Class = stackKind<SalicLaw_RowStack>({.max_move = 1, .max_accept = UNLIMITED_ACCEPTS, .min_cards = 1});
    }
    void createGame() override {
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS;
        const int lines = static_cast<int>(Foundation_Classes.size());
        setSize(XM + (knobs.deal_all ? 8 : 10) * XS, YM + (knobs.height + lines) * YS);
        for (int line = 0; line < lines; ++line)
            for (int i = 0; i < 8; ++i)
                s.foundations.push_back(
                    &Foundation_Classes[static_cast<std::size_t>(line)](XM + i * XS, YM + line * YS, *this));
        const int y = YM + lines * YS;
        setRegion(s.foundations, Rect{-999, -999, 999999, y - XM / 2});
        for (int i = 0; i < 8; ++i) {
            Stack& r = RowStack_Class(XM + i * XS, y, *this);
            longRowOffsets(r, l);
            s.rows.push_back(&r);
        }
        if (knobs.deal_all) {
            const auto [ix, iy] = getInvisibleCoords();
            s.talon = &talonAt(*this, Talon_Class, ix, iy);
        } else {
            s.talon = &talonAt(*this, Talon_Class, XM + 9 * XS, YM);
            l.createText(*s.talon, "s");
            if (auto* t = dynamic_cast<SalicLaw_Talon*>(s.talon)) t->row_base_rank = knobs.row_base_rank;
        }
        l.defaultStackGroups();
    }
    // The King nearest the bottom on top, and the eight Queens above it.
    CardList _shuffleHook(CardList cards) override {
        cards = openingCardOnTop(cards);
        return _shuffleHookMoveToTop(
            cards, [](const AbstractCard& c) { return std::pair<bool, ShuffleKey>{c.rank == QUEEN, {}}; });
    }
    void startGame() override {
        startDealSample();
        s.talon->dealRow({.rows = slice(s.foundations, 0, 8)});
        s.talon->dealRow({.rows = slice(s.rows, 0, 1)});
    }
    // The Kings stay in the rows and the Queens on the first line.
    bool isGameWon() const override {
        return std::all_of(s.foundations.begin() + 8, s.foundations.end(),
                           [](const Stack* f) { return f->cards.size() == 11; });
    }

protected:
    std::vector<StackFactory> Foundation_Classes;

    CardList openingCardOnTop(const CardList& cards) const {
        const int rank = knobs.row_base_rank;
        return _shuffleHookMoveToTop(
            cards, [rank](const AbstractCard& c) { return std::pair<bool, ShuffleKey>{c.rank == rank, {}}; }, 1);
    }
    // The heading card of the first row; the stock waits for the player.
    void dealFirstRow() {
        startDealSample();
        s.talon->dealRow({.rows = slice(s.rows, 0, 1)});
    }
    bool everyFoundationHolds(std::size_t n) const {
        return s.talon->cards.empty() &&
               std::all_of(s.foundations.begin(), s.foundations.end(),
                           [n](const Stack* f) { return f->cards.size() == n; });
    }
};

struct FaerieQueen : SalicLaw {
    explicit FaerieQueen(const GameInfo& gi) : SalicLaw(gi) {
        Foundation_Classes = {stackKind<RK_FoundationStack>({.suit = ANY_SUIT, .max_move = 0, .max_cards = 12})};
        RowStack_Class = stackKind<FaerieQueen_RowStack>({.max_move = 1, .min_cards = 1});
        HighlightMatch_Rule = &Game::_shallHighlightMatch_RK;
    }
    CardList _shuffleHook(CardList cards) override { return openingCardOnTop(cards); }
    void startGame() override { dealFirstRow(); }
    bool isGameWon() const override { return everyFoundationHolds(12); }
    int getQuickPlayScore(int, const Stack&, const Stack& to_stack) const override {
        return to_stack.cards.size() > 1 ? 1 : 0;
    }
};

// Queens head the rows; one line builds Six to Jack, the other Five down to
// Ace and on to the King.
struct Intrigue : SalicLaw {
    explicit Intrigue(const GameInfo& gi) : SalicLaw(gi) {
        setLines<RK_FoundationStack>();
        RowStack_Class = stackKind<Intrigue_RowStack>({.max_accept = 1, .min_cards = 1});
        knobs.row_base_rank = QUEEN;
    }
    CardList _shuffleHook(CardList cards) override { return openingCardOnTop(cards); }
    void startGame() override { dealFirstRow(); }
    bool isGameWon() const override { return everyFoundationHolds(6); }

protected:
    template <class F>
    void setLines() {
        Foundation_Classes = {
            stackKind<F>({.suit = ANY_SUIT, .base_rank = 5, .max_move = 0, .max_cards = 6}),
            stackKind<F>({.suit = ANY_SUIT, .base_rank = 4, .dir = -1, .mod = 13, .max_move = 0, .max_cards = 6})};
    }
};

struct LaggardLady : Intrigue {
    explicit LaggardLady(const GameInfo& gi) : Intrigue(gi) { setLines<LaggardLady_Foundation>(); }
};

struct Glencoe : Intrigue {
    explicit Glencoe(const GameInfo& gi) : Intrigue(gi) { setLines<Glencoe_Foundation>(); }
};

// Stripped decks dealt out at once: each Nine starts a foundation and the
// cards after it go to its row, or home when they fit.
struct Xerxes : SalicLaw {
    explicit Xerxes(const GameInfo& gi) : SalicLaw(gi) {
        Talon_Class = stackKind<InitialDealTalonStack>();
        // max_accept 1: an empty row is a place a dragged card may land.
        RowStack_Class = stackKind<Xerxes_RowStack>({.max_move = 1, .max_accept = 1});
        setOpening(8, 6);
        knobs.deal_all = true, knobs.height = 4, knobs.auto_deal_rank = 8;
    }
    CardList _shuffleHook(CardList cards) override { return openingCardOnTop(cards); }
    void startGame() override {
        startDealSample();
        int i = -1;
        while (!s.talon->cards.empty()) {
            const AbstractCard* c = s.talon->cards.back();
            Stack* to = nullptr;
            if (c->rank == knobs.row_base_rank) {
                to = s.foundations.at(static_cast<std::size_t>(++i));
            } else if (c->rank <= knobs.auto_deal_rank) {
                for (int f = 0; f <= i && !to; ++f) {
                    Stack* found = s.foundations[static_cast<std::size_t>(f)];
                    if (found->cards.back()->rank + 1 == c->rank) to = found;
                }
            }
            if (!to) to = s.rows.at(static_cast<std::size_t>(std::max(i, 0)));
            s.talon->dealRow({.rows = StackList{to}, .frames = 4});
        }
    }
    bool isGameWon() const override { return Game::isGameWon(); }
    AutoStacks getAutoStacks() const override { return {{}, {}, sg.dropstacks}; }

protected:
    void setOpening(int rank, int cards) {
        knobs.row_base_rank = rank;
        Foundation_Classes = {stackKind<RK_FoundationStack>(
            {.suit = ANY_SUIT, .base_rank = rank, .mod = 13, .max_move = 0, .max_cards = cards})};
    }
};

struct Zingara : Xerxes {
    explicit Zingara(const GameInfo& gi) : Xerxes(gi) { setOpening(6, 8); }
};

class StepUp;

// Up by suit from the base rank, round the corner; a card from a row (or
// elsewhere but a free cell or the waste) only while a free cell is empty.
struct StepUp_Foundation : SS_FoundationStack {
    using SS_FoundationStack::SS_FoundationStack;
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        if (!SS_FoundationStack::acceptsCards(from_stack, cs)) return false;
        if (contains(game->s.reserves, from_stack) || from_stack == game->s.waste) return true;
        return std::any_of(game->s.reserves.begin(), game->s.reserves.end(),
                           [](const Stack* r) { return r->cards.empty(); });
    }
};

// No card from a free cell or a foundation.
struct StepUp_RowStack : AC_RowStack {
    using AC_RowStack::AC_RowStack;
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        if (contains(game->s.reserves, from_stack) || contains(game->s.foundations, from_stack)) return false;
        return AC_RowStack::acceptsCards(from_stack, cs);
    }
};

// After three deals in a row made with a free cell empty, the stock waits
// until every free cell is filled.
struct StepUp_Talon : WasteTalonStack {
    using WasteTalonStack::WasteTalonStack;
    bool canDealCards() const override;
    int dealCards(bool sound, bool shuffle) override;
    using WasteTalonStack::dealCards;
};

class StepUp : public Game {
public:
    explicit StepUp(const GameInfo& gi) : Game(gi) {
        GAME_VERSION = 2;
        Hint_Class = hintKind<CautiousDefaultHint>();
        HighlightMatch_Rule = &Game::_shallHighlightMatch_ACW;
    }

    int base_rank = ANY_RANK;
    int draws_with_open = 0;

    void createGame() override {
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS;
        setSize(XM + 13 * XS, YM + 7 * YS);
        base_rank = ANY_RANK;
        draws_with_open = 0;
        for (int i = 0; i < 8; ++i)
            s.foundations.push_back(
                &addStack<StepUp_Foundation>(XM + 2.5 * XS + i * XS, YM, {.suit = i % 4, .base_rank = ANY_RANK, .mod = 13}));
        texts.info = l.createGameText(l.getTextAttr(s.foundations.front(), "sw"));
        for (int i = 0; i < 13; ++i) s.reserves.push_back(&addStack<ReserveStack>(XM + i * XS, YM + YS));
        for (int i = 0; i < 9; ++i)
            s.rows.push_back(&addStack<StepUp_RowStack>(XM + (2 + i) * XS, YM + 2 * YS, {.mod = 13, .max_move = 1}));
        s.talon = &addStack<StepUp_Talon>(XM, YM + 2.5 * YS, {.max_rounds = 1});
        l.createText(*s.talon, "se");
        s.waste = &addStack<WasteStack>(XM, YM + 3.5 * YS);
        l.createText(*s.waste, "se");
        l.defaultStackGroups();
    }
    void startGame() override {
        AbstractCard* c = s.talon->cards.back();
        base_rank = c->rank;
        draws_with_open = 0;
        flipMove(*s.talon);
        moveMove(1, *s.talon, *s.foundations.at(static_cast<std::size_t>(c->suit)), 0);
        setBaseRanks();
        s.talon->dealRow({.rows = s.reserves, .frames = 0});
        startDealSample();
        s.talon->dealRow();
        s.talon->dealCards();
        updateText();
    }
    bool freeCellOpen() const {
        return std::any_of(s.reserves.begin(), s.reserves.end(), [](const Stack* r) { return r->cards.empty(); });
    }
    Value getState() const override { return Value(Value::List{Value(draws_with_open)}); }
    void setState(const Value& state) override { draws_with_open = static_cast<int>(state.asList().at(0).asInt()); }
    void updateText() override {
        if (preview > 1 || !texts.info) return;
        texts.info->config(base_rank == ANY_RANK ? std::string() : RANKS()[static_cast<std::size_t>(base_rank)]);
    }
    void _saveGameHook(ObjectWriter& writer) override {
        writer.dump(Value(Value::Map{{"BaseRank", Value(base_rank)}, {"DrawsWithOpen", Value(draws_with_open)}}));
    }
    void _loadGameHook(ObjectReader& reader) override {
        Value v = reader.load();
        const auto entry = [&](const char* key) -> const Value* {
            if (!v.isMap()) return nullptr;
            for (const auto& [k, e] : v.asMap())
                if (k == key) return e.isInteger() ? &e : nullptr;
            return nullptr;
        };
        const Value* rank = entry("BaseRank");
        const Value* draws = entry("DrawsWithOpen");
        if (!rank || !draws || rank->asInt() < ANY_RANK || rank->asInt() > KING || draws->asInt() < 0 ||
            draws->asInt() > 1000)
            throw ReadError(damagedFileMessage());
        loadinfo.extra["dval"] = std::move(v);
    }
    void _restoreGameHook(Game& loaded) override {
        const auto it = loaded.loadinfo.extra.find("dval");
        if (it == loaded.loadinfo.extra.end()) return;
        for (const auto& [k, e] : it->second.asMap()) {
            if (k == "BaseRank") base_rank = static_cast<int>(e.asInt());
            if (k == "DrawsWithOpen") draws_with_open = static_cast<int>(e.asInt());
        }
        setBaseRanks();
        updateText();
    }

private:
    void setBaseRanks() {
        for (Stack* f : s.foundations) f->cap.base_rank = base_rank;
    }
};

bool StepUp_Talon::canDealCards() const {
    if (!WasteTalonStack::canDealCards()) return false;
    const auto& g = static_cast<const StepUp&>(*game);
    return g.draws_with_open < 3 || !g.freeCellOpen();
}

int StepUp_Talon::dealCards(bool sound, bool shuffle) {
    auto& g = static_cast<StepUp&>(*game);
    {
        StateScope state(g, S_FILL);
        g.saveStateMove(2 | 16);
        g.draws_with_open = g.freeCellOpen() ? g.draws_with_open + 1 : 0;
        g.saveStateMove(1 | 16);
    }
    return WasteTalonStack::dealCards(sound, shuffle);
}

}  // namespace

void registerKatzenschwanzGames(GameManager& gm) {
    using namespace GI;
    using namespace dealt;
    constexpr int FREECELL = GT_FREECELL | GT_OPEN;
    const auto kings = [](int rows, int reserves) {
        return DealtCounts{.foundations = same(8, 0), .rows = spread(rows, 104), .reserves = same(reserves, 0)};
    };
    const auto snake = [](int rows, int reserves) {
        return DealtCounts{.foundations = same(8, 1), .rows = spread(rows, 96), .reserves = same(reserves, 0)};
    };
    // The stock waits for the player once the first row's heading card is out.
    const auto stock = [](int foundations) {
        return DealtCounts{.talon = 103, .foundations = same(foundations, 0), .rows = same(1, 1) + same(7, 0)};
    };
    registerTable(gm, {
        game<DerKatzenschwanz>({.id = 141, .name = n_("Cat's Tail"), .game_type = FREECELL, .decks = 2,
            .redeals = NO_REDEAL, .skill_level = SL_MOSTLY_SKILL, .altnames = {n_("Der Katzenschwanz")},
            .dealt = kings(9, 8)}),
        game<DieSchlange>({.id = 142, .name = n_("Snake"), .game_type = FREECELL, .decks = 2, .redeals = NO_REDEAL,
            .skill_level = SL_MOSTLY_SKILL, .altnames = {n_("Die Schlange")}, .dealt = snake(9, 7)}),
        game<Kings>({.id = 279, .name = n_("Kings"), .game_type = FREECELL, .decks = 2, .redeals = NO_REDEAL,
            .skill_level = SL_MOSTLY_SKILL, .altnames = {n_("Retinue of Kings"), n_("King's Plume")},
            .dealt = kings(8, 8)}),
        game<Retinue>({.id = 286, .name = n_("Retinue"), .game_type = FREECELL | GT_ORIGINAL, .decks = 2,
            .redeals = NO_REDEAL, .skill_level = SL_MOSTLY_SKILL, .dealt = snake(8, 8)}),
        game<Deep>({.id = 442, .name = n_("Deep"), .game_type = FREECELL | GT_ORIGINAL, .decks = 2,
            .redeals = NO_REDEAL, .skill_level = SL_MOSTLY_SKILL,
            .dealt = {.foundations = same(8, 0), .rows = same(8, 13), .reserves = same(8, 0)}}),
        game<Kentish>({.id = 766, .name = n_("Kentish"), .game_type = GT_2DECK_TYPE | GT_OPEN | GT_ORIGINAL,
            .decks = 2, .redeals = NO_REDEAL, .skill_level = SL_MOSTLY_SKILL,
            .dealt = {.foundations = same(8, 0), .rows = spread(8, 104)}}),
        // Salic Law and its kin.
        game<SalicLaw>({.id = 299, .name = n_("Salic Law"), .game_type = GT_2DECK_TYPE, .decks = 2,
            .redeals = NO_REDEAL, .skill_level = SL_MOSTLY_LUCK,
            .dealt = {.talon = 95, .foundations = same(8, 1) + same(8, 0), .rows = same(1, 1) + same(7, 0)}}),
        game<FaerieQueen>({.id = 611, .name = n_("Faerie Queen"), .game_type = GT_2DECK_TYPE, .decks = 2,
            .redeals = NO_REDEAL, .skill_level = SL_BALANCED, .dealt = stock(8)}),
        game<Intrigue>({.id = 523, .name = n_("Intrigue"), .game_type = GT_2DECK_TYPE, .decks = 2,
            .redeals = NO_REDEAL, .skill_level = SL_BALANCED, .dealt = stock(16)}),
        game<LaggardLady>({.id = 616, .name = n_("Laggard Lady"), .game_type = GT_2DECK_TYPE, .decks = 2,
            .redeals = NO_REDEAL, .skill_level = SL_BALANCED, .dealt = stock(16)}),
        game<Glencoe>({.id = 612, .name = n_("Glencoe"), .game_type = GT_2DECK_TYPE, .decks = 2,
            .redeals = NO_REDEAL, .skill_level = SL_BALANCED, .dealt = stock(16)}),
        game<Xerxes>({.id = 967, .name = n_("Xerxes"), .game_type = GT_2DECK_TYPE | GT_OPEN | GT_STRIPPED, .decks = 2,
            .redeals = NO_REDEAL, .skill_level = SL_BALANCED, .ranks = std::vector<int>{0, 8, 9, 10, 11, 12},
            .dealt = {.foundations = same(8, 1), .rows = spread(8, 40)}}),
        game<Zingara>({.id = 968, .name = n_("Zingara"), .game_type = GT_2DECK_TYPE | GT_OPEN | GT_STRIPPED,
            .decks = 2, .redeals = NO_REDEAL, .skill_level = SL_BALANCED,
            .ranks = std::vector<int>{0, 6, 7, 8, 9, 10, 11, 12},
            .dealt = {.foundations = anyCounts(8), .rows = anyCounts(8)}}),
        game<StepUp>({.id = 624, .name = n_("Step-Up"), .game_type = GT_2DECK_TYPE, .decks = 2, .redeals = NO_REDEAL,
            .skill_level = SL_BALANCED,
            .dealt = {.talon = 80, .waste = 1, .foundations = spread(8, 1), .rows = same(9, 1), .reserves = same(13, 1)}}),
    });
}

}  // namespace tavro
