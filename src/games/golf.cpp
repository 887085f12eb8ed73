// The Golf family: Golf and the games that change a setting or two of it, and
// the open games around one foundation, Black Hole and All in a Row.
#include "games/golf.h"

#include <algorithm>
#include <memory>

#include "engine/core/acard.h"
#include "engine/core/gamedb.h"
#include "engine/core/mygettext.h"
#include "engine/solver/solver.h"
#include "engine/view/layout.h"
#include "games/family.h"

namespace tavro {

namespace {

// The suit index of jokers and other trumps.
constexpr int TRUMP_SUIT = 4;

// Ranks one apart modulo mod, either way.
bool neighbours(int a, int b, int mod) { return rankMod(a + 1, mod) == b || rankMod(b + 1, mod) == a; }

}  // namespace

// Offers every row whose top card can drop, scored 10000 plus the row's id, then 100 more for each
// non-empty drop stack that could turn a card or play onto the waste as it would look after the
// move. Example: row id 2, after whose move two other rows fit, scores 10000 + 2 + 200 = 10202.
void Golf_Hint::computeHints() {
    const StackList& foundations = game.s.foundations;
    for (Stack* r : game.sg.dropstacks) {
        // w is the stack that would take the card, null when none would.
        const auto [w, ncards] = r->canDropCards(foundations);
        if (!w) continue;
        CardList after = w->cards;
        after.push_back(r->cards.back());
        // A clone of w with the row's top card added stands for the waste after the move, so no
        // real stack changes.
        Stack& waste = ClonedStack(*w, std::move(after));
        const StackList target{&waste};
        double score = 10000 + r->id;
        for (Stack* t : game.sg.dropstacks) {
            if (t->cards.empty()) continue;
            Stack* probe = t;
            // The moving row itself is probed without its top card, so the card it would expose is
            // the one tested.
            if (t == r) probe = &ClonedStack(*r, CardList(r->cards.begin(), r->cards.end() - 1));
            if (probe->canFlipCard() || probe->canDropCards(target).first) score += 100;
        }
        addHint(score, 1, *r, w);
    }
}

// Once every row is clear, no more cards are dealt, even with cards left in the talon.
bool Golf_Talon::canDealCards() const { return WasteTalonStack::canDealCards() && !game->isGameWon(); }

// The waste takes any rank to start, lets no card leave with max_move 0, and takes one card at a
// time.
Golf_Waste::Golf_Waste(double x, double y, Game& game, const StackArgs& args)
    : WasteStack(x, y, game, args.filled({.base_rank = ANY_RANK, .max_move = 0, .max_accept = 1})) {}

bool Golf_Waste::acceptsCards(const Stack* from_stack, const CardList& cs) const {
    // Deals from the talon skip every rule, the King block of strictness 1 included.
    if (from_stack && from_stack == game->s.talon) return true;
    if (!basicAcceptsCards(from_stack, cs)) return false;
    // Only a deal ever lays the first card, but an empty waste must not be read.
    if (cards.empty()) return true;
    const AbstractCard* top = cards.back();
    const AbstractCard* card = cs.front();
    // A trump on either side matches anything.
    if (top->suit == TRUMP_SUIT || card->suit == TRUMP_SUIT) return true;
    // Strictness 1, which DeadKingGolf returns, makes a King a dead end.
    if (game->getStrictness() == 1 && top->rank == KING) return false;
    // With mod 13, which WrappingRanks sets, a King and an Ace count as neighbours.
    return neighbours(top->rank, card->rank, cap.mod);
}

std::string Golf_Waste::getHelp() const { return _("Waste. Build up or down regardless of suit."); }

Golf::Golf(const GameInfo& gi) : Game(gi) {
    Talon_Class = stackKind<Golf_Talon>();
    Waste_Class = stackKind<Golf_Waste>();
    Hint_Class = hintKind<Golf_Hint>();
    // Plain Golf's solver settings; DeadKingGolf, WrappingRanks and the games without a solver
    // replace them.
    Solver_Class = NadirWrapper{{.preset = "golf", .queens_on_kings = true, .base_rank = 0}};
    HighlightMatch_Rule = &Game::_shallHighlightMatch_RK;
}

void Golf::createGame() {
    Layout l(*this);
    const int columns = knobs.columns;
    const int decks = gameinfo.decks;
    // One card width more than the columns, since the rows start half a card in.
    const int w = (columns + 1) * l.XS + l.XM;
    // The waste spreads all the cards of the game; it must fit the table.
    if (2 * l.XS + 52 * decks * l.XOFFSET > w) l.XOFFSET = (w - 2 * l.XS) / (52 * decks);
    const int h = l.YM + 3 * l.YS + 4 * l.YOFFSET + l.TEXT_HEIGHT;
    setSize(w, h);

    for (int i = 0; i < columns; ++i) s.rows.push_back(&addStack<Golf_RowStack>(l.XM + l.XS / 2 + i * l.XS, l.YM));
    s.talon = &talonAt(*this, Talon_Class, l.XM, h - l.YS, {.max_rounds = knobs.rounds});
    l.createText(*s.talon, "n");
    Stack& waste = Waste_Class(l.XM + l.XS, h - l.YS, *this);
    s.waste = &waste;
    // Only a game that sets ReserveStack_Class, such as KingsWay, gets a reserve beside the waste,
    // and then the waste is not fanned.
    if (ReserveStack_Class) {
        Stack& reserve = ReserveStack_Class(l.XM + 2 * l.XS, h - l.YS, *this);
        s.reserves.push_back(&reserve);
        l.createText(reserve, "n");
    } else {
        waste.CARD_XOFFSET = l.XOFFSET;
    }
    l.createText(waste, "n");
    // The waste is also the only foundation, so rows drop their cards onto it.
    s.foundations = {&waste};

    // Groups are set by hand rather than by defaultStackGroups: only rows are drop stacks, so
    // Golf_Hint looks at them alone.
    sg.openstacks = {&waste};
    sg.openstacks.insert(sg.openstacks.end(), s.reserves.begin(), s.reserves.end());
    sg.talonstacks = {s.talon};
    sg.dropstacks = s.rows;
    sg.reservestacks = s.reserves;
}

// knobs.num_rows - 1 goes to the helper. Golf registers 7 * 5 = 35 row cards, one waste card and
// 16 for the talon, 52 in all.
void Golf::startGame() { _startDealNumRowsAndDealRowAndCards(knobs.num_rows - 1); }

bool Golf::isGameWon() const {
    // Won on empty rows alone; cards may remain in the talon.
    return std::all_of(s.rows.begin(), s.rows.end(), [](const Stack* r) { return r->cards.empty(); });
}

Game::AutoStacks Golf::getAutoStacks() const { return {s.rows, {}, {}}; }

Game::AutoStacks Golf::getAutoStacks(const Event* event) const {
    // With an event, the rows also fill the second list of AutoStacks; without one, the plain
    // overload answers.
    return event ? AutoStacks{s.rows, s.rows, {}} : getAutoStacks();
}

namespace {

// Nothing may be played on a King.
struct DeadKingGolf : Golf {
    explicit DeadKingGolf(const GameInfo& gi) : Golf(gi) {
        // The same golf preset, without queens_on_kings.
        Solver_Class = NadirWrapper{{.preset = "golf", .base_rank = 0}};
    }
    int getStrictness() const override { return 1; }
    bool shallHighlightMatch(const Stack& stack1, const AbstractCard& card1, const Stack& stack2,
                             const AbstractCard& card2) const override {
        // No pair whose first card is a King is highlighted, since nothing may go on it here.
        return card1.rank != KING && Golf::shallHighlightMatch(stack1, card1, stack2, card2);
    }
};

// King and Ace are neighbours.
template <class Base>
struct WrappingRanks : Base {
    explicit WrappingRanks(const GameInfo& gi) : Base(gi) {
        // mod 13 on the waste lets neighbours wrap so that King and Ace match; the RKW highlight
        // rule and the solver's wrap_ranks agree with it.
        this->Waste_Class = stackKind<Golf_Waste>({.mod = 13});
        this->HighlightMatch_Rule = &Game::_shallHighlightMatch_RKW;
        this->Solver_Class = NadirWrapper{{.preset = "golf", .wrap_ranks = true, .base_rank = 0}};
    }
};

struct RelaxedGolf : WrappingRanks<Golf> {
    using WrappingRanks<Golf>::WrappingRanks;
};

// Nine columns of seven, two decks.
struct DoubleGolf : Golf {
    // Assigning the whole knobs struct resets every knob not named here to its default.
    explicit DoubleGolf(const GameInfo& gi) : Golf(gi) { knobs = {.columns = 9, .num_rows = 7}; }
};

struct DoublePutt : WrappingRanks<DoubleGolf> {
    using WrappingRanks<DoubleGolf>::WrappingRanks;
};

// Golf with two jokers, which the waste's rule lets match anything; the
// solver is refused a board that shows one.
struct Thieves : Golf {
    using Golf::Golf;
};

}  // namespace

bool BlackHole_Foundation::acceptsCards(const Stack* from_stack, const CardList& cs) const {
    // The basic test from the stack's arguments runs first; the rank step is checked only on a
    // non-empty pile.
    if (!basicAcceptsCards(from_stack, cs)) return false;
    // On an empty foundation the base rank of the basic test has decided.
    return cards.empty() || neighbours(cards.back()->rank, cs.front()->rank, cap.mod);
}

std::string BlackHole_Foundation::getHelp() const { return _("Foundation. Build up or down regardless of suit."); }

std::string BlackHole_RowStack::getHelp() const { return _("Tableau. No building."); }

BlackHole::BlackHole(const GameInfo& gi) : Game(gi) {
    // max_accept 0: nothing can be put on a fan, so cards only leave.
    RowStack_Class = stackKind<BlackHole_RowStack>({.max_accept = 0, .max_cards = 3});
    Hint_Class = hintKind<Golf_Hint>();
    Solver_Class = NadirWrapper{{.preset = "black_hole"}};
    HighlightMatch_Rule = &Game::_shallHighlightMatch_RKW;
}

StackArgs BlackHole::foundationArgs() const {
    // max_move 0 keeps every card home; max_cards covers the whole game, 104 for BinaryStar's two
    // decks.
    return {.suit = ANY_SUIT, .dir = 0, .mod = 13, .max_move = 0, .max_cards = 52 * gameinfo.decks};
}

void BlackHole::createGame() {
    Layout l(*this);
    // w is one block: room for the foundations plus one card, or a fan of playcards cards,
    // whichever is wider.
    const int w = std::max((1 + knobs.foundations) * l.XS, l.XS + (knobs.playcards - 1) * l.XOFFSET);
    const int height = l.YM + 4 * l.YS;
    setSize(l.XM + 5 * w, height);

    const auto fan = [&](int x, int y) {
        Stack& r = RowStack_Class(x, y, *this);
        fanRight(r, l);
        s.rows.push_back(&r);
    };
    // Five fans on the top line, four on each middle line with the centre block (j = 2) kept for
    // the foundations, and four on the bottom line: 5 + 8 + 4 = 17 fans.
    for (int i = 0; i < 5; ++i) fan(l.XM + i * w, l.YM);
    for (int line = 1; line <= 2; ++line)
        for (int j : {0, 1, 3, 4}) fan(l.XM + j * w, l.YM + line * l.YS);
    for (int i = 0; i < 4; ++i) fan(l.XM + i * w, l.YM + 3 * l.YS);

    for (int i = 0; i < knobs.foundations; ++i) {
        // The foundations sit in the centre block, halfway down the two middle lines.
        Stack& f = addStack<BlackHole_Foundation>(l.XM + 2 * w + i * l.XS, l.YM + (3 * l.YS) / 2, foundationArgs());
        l.createText(f, "s");
        s.foundations.push_back(&f);
    }
    // The bottom line has only four fans, so the talon takes its fifth block.
    s.talon = &addStack<InitialDealTalonStack>(l.XM + 4 * w, height - l.YS);
    l.defaultStackGroups();
}

// The card with id 13 is taken out of the shuffled order and put at the bottom of the pack, keyed
// by suit.
CardList BlackHole::_shuffleHook(CardList cards) {
    return _shuffleHookMoveToBottom(
        cards, [](const AbstractCard& c) { return std::pair{c.id == 13, ShuffleKey{c.suit}}; }, 1);
}

// Black Hole registers 17 fans of 3 and one foundation card: 51 + 1 = 52.
void BlackHole::startGame() { _dealRoundsAndRest(s.foundations); }

Game::AutoStacks BlackHole::getAutoStacks() const { return {{}, {}, sg.dropstacks}; }

Game::AutoStacks BlackHole::getAutoStacks(const Event* event) const {
    return event ? AutoStacks{{}, sg.dropstacks, sg.dropstacks} : getAutoStacks();
}

namespace {

// Two decks in fans of six around two foundations, which start with the
// Ace of Spades and the King of Hearts. A click on a fan only turns cards.
struct BinaryStar : BlackHole {
    explicit BinaryStar(const GameInfo& gi) : BlackHole(gi) {
        // Fans take nothing and hold six: 17 * 6 = 102, plus one card on each of the two
        // foundations, makes the 104 cards of two decks.
        RowStack_Class = stackKind<ReserveStack>({.max_accept = 0, .max_cards = 6});
        Solver_Class = NadirWrapper{{.preset = "binary_star"}};
        // Two foundations; every other knob goes back to its default.
        knobs = {.foundations = 2};
    }
    CardList _shuffleHook(CardList cards) override {
        return _shuffleHookMoveToBottom(cards, [](const AbstractCard& c) {
            // Both cards, ids 13 and 38, go to the bottom, ordered by id.
            return std::pair{c.id == 13 || c.id == 38, ShuffleKey{c.id}};
        });
    }
};

// The All in a Row tables: seven columns over six, fanned downwards, above
// `lines` - 2 lines of the game's own piles and a bottom line.
struct RowTable {
    int width, height, line;  // line: the height of one line of columns
};

// Each line is a margin, a card and four fan steps. Row 0 holds seven columns and row 1 six, 13 in
// all, each fanned straight down.
RowTable rowColumns(Game& g, Layout& l, int lines, const StackFactory& column) {
    const int line = l.YM + l.YS + 4 * l.YOFFSET;
    // The height holds `lines` lines plus one card height. AllInARow passes 2; AllInARowII passes
    // 3 to make room for its reserve line.
    const RowTable t{l.XM + 7 * l.XS, 3 * l.YM + lines * line + l.YS, line};
    g.setSize(t.width, t.height);
    for (int row = 0; row < 2; ++row)
        for (int i = 0; i < 7 - row; ++i) {
            Stack& c = column(l.XM + i * l.XS, l.YM + row * line, g);
            // A zero x step and the layout's y step fan each column downwards.
            c.CARD_XOFFSET = 0;
            c.CARD_YOFFSET = l.YOFFSET;
            g.s.rows.push_back(&c);
        }
    return t;
}

// The spread of a pile that may hold the whole deck along the bottom line.
double deckSpread(const RowTable& t, const Layout& l) { return (t.width - l.XS) / 51; }

// Thirteen columns of four; the first card on the foundation may be any.
struct AllInARow : BlackHole {
    explicit AllInARow(const GameInfo& gi) : BlackHole(gi) { Solver_Class = NadirWrapper{{.preset = "all_in_a_row"}}; }
    void createGame() override {
        Layout l(*this);
        // Two lines: the columns, then the bottom line holding the foundation and the talon.
        const RowTable t = rowColumns(*this, l, 2, RowStack_Class);
        StackArgs args = foundationArgs();
        // Unlike Black Hole, any rank may start the foundation.
        args.base_rank = ANY_RANK;
        Stack& f = addStack<BlackHole_Foundation>(l.XM, t.height - l.YS, args);
        // Spread so that all 52 cards fit along the bottom line.
        f.CARD_XOFFSET = deckSpread(t, l);
        l.createText(f, "n");
        s.foundations.push_back(&f);
        s.talon = &addStack<InitialDealTalonStack>(t.width - l.XS, t.height - l.YS);
        l.defaultStackGroups();
    }
};

// A column whose click is the right-click action: its top card to the reserve.
struct AllInARowII_RowStack : BlackHole_RowStack {
    using BlackHole_RowStack::BlackHole_RowStack;
    int clickHandler(const Event* event) override { return OpenStack::rightclickHandler(event); }
};

// Builds up regardless of suit, King then Ace, from any card.
struct AllInARowII_Reserve : RK_RowStack {
    // Any rank starts the reserve; it builds up by one, wrapping at 13, and may hold all 52 cards.
    AllInARowII_Reserve(double x, double y, Game& game, const StackArgs& args = {})
        : RK_RowStack(x, y, game, args.filled({.base_rank = ANY_RANK, .dir = 1, .mod = 13, .max_cards = 52})) {}
    ImageRef getBottomImage() const override { return _getReserveBottomImage(); }
    std::string getHelp() const override { return _("Reserve. Build up regardless of suit."); }
};

// Takes the reserve's whole run of two or more cards at once, nothing else.
struct AllInARowII_Foundation : AbstractFoundationStack {
    using AbstractFoundationStack::AbstractFoundationStack;
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        // Only a reserve may give; cards from columns are refused outright, without the basic
        // test.
        if (!from_stack || !contains(game->s.reserves, from_stack)) return false;
        // Example: a reserve of five cards passes only as a five-card move, and a lone card never
        // passes.
        return cs.size() >= 2 && cs.size() == from_stack->cards.size();
    }
};

// All in a Row through a building pile: columns to the reserve, runs to the foundation.
struct AllInARowII : Game {
    using Game::Game;
    void createGame() override {
        Layout l(*this);
        // Three lines, one more than AllInARow, so the reserve fits above the foundation.
        const RowTable t =
            rowColumns(*this, l, 3, stackKind<AllInARowII_RowStack>({.max_accept = 0}));
        // Any rank and suit; max_move 0 keeps the runs home.
        Stack& f = addStack<AllInARowII_Foundation>(
            l.XM, t.height - l.YS,
            {.suit = ANY_SUIT, .base_rank = ANY_RANK, .dir = 0, .mod = 13, .max_move = 0, .max_cards = 52});
        l.createText(f, "se");
        s.foundations.push_back(&f);
        Stack& reserve = addStack<AllInARowII_Reserve>(l.XM, t.height - 2 * l.YS);
        // The reserve may hold the whole deck, so it spreads across the table like AllInARow's
        // foundation.
        reserve.CARD_XOFFSET = deckSpread(t, l);
        reserve.CARD_YOFFSET = 0;
        s.reserves.push_back(&reserve);
        s.talon = &addStack<InitialDealTalonStack>(t.width - l.XS, t.height - 2 * l.YS);
        l.defaultStackGroups();
    }
    // Registered as 13 columns of four, the whole deck.
    void startGame() override { _startDealNumRowsAndDealSingleRow(3); }
    // A run on the reserve can always go home.
    bool getStuck() override { return s.reserves.front()->cards.size() > 1 || Game::getStuck(); }
};

}  // namespace

HintScore FourByFour_Hint::_getMovePileScore(double score, const std::string& color, Stack& r, Stack& t,
                                             const CardList&, const CardList&) {
    // An empty column is worth keeping: offered, but after every other move.
    if (t.cards.empty()) return {0, color};
    // Example: a move scored 500 from a source holding 3 cards gives 500 + 1000 - 3 = 1497, so
    // emptier sources rank higher.
    return {score + 1000 - static_cast<double>(r.cards.size()), color};
}

// Every drop gets the same fixed score, whatever the stacks or the count.
HintScore FourByFour_Hint::_getDropCardScore(Stack&, Stack&, int) { return {93000, ""}; }

bool FourLeafClovers_Foundation::acceptsCards(const Stack* from_stack, const CardList& cs) const {
    if (!basicAcceptsCards(from_stack, cs)) return false;
    // Up only, by one, reduced by cap.mod: with mod 13 the foundation passes from King back to
    // Ace, which the four climbs need.
    return cards.empty() || rankMod(cards.back()->rank + 1, cap.mod) == cs.front()->rank;
}

std::string FourLeafClovers_Foundation::getHelp() const { return _("Foundation. Build up regardless of suit."); }

namespace {

// Thirteen piles of four that build up or down; the foundation climbs from
// Ace to King four times over.
struct FourLeafClovers : Game {
    explicit FourLeafClovers(const GameInfo& gi) : Game(gi) {
        Hint_Class = hintKind<CautiousDefaultHint>();
        HighlightMatch_Rule = &Game::_shallHighlightMatch_RKW;
    }
    void createGame() override {
        Layout l(*this);
        // h is one line: a card plus six fan steps.
        const int h = l.YS + 6 * l.YOFFSET;
        const int width = l.XM + 7 * l.XS, height = l.YM + 2 * h;
        setSize(width, height);
        // Seven piles over six, 13 in all.
        for (int line = 0; line < 2; ++line)
            for (int i = 0; i < 7 - line; ++i)
                s.rows.push_back(
                    &addStack<UD_RK_RowStack>(l.XM + i * l.XS, l.YM + line * h, {.base_rank = NO_RANK, .mod = 13}));
        Stack& f = addStack<FourLeafClovers_Foundation>(
            l.XM + 6 * l.XS, height - l.YS, {.suit = ANY_SUIT, .dir = 0, .mod = 13, .max_move = 0, .max_cards = 52});
        l.createText(f, "n");
        s.foundations.push_back(&f);
        s.talon = &addStack<InitialDealTalonStack>(l.XM + 7 * l.XS, height - l.YS);
        l.defaultStackGroups();
    }
    // Four cards to each of the 13 piles, 52.
    void startGame() override { _startDealNumRowsAndDealSingleRow(3); }
};

// Columns that build up or down around one Black Hole foundation.
struct Flake : Game {
    explicit Flake(const GameInfo& gi) : Game(gi) {
        Hint_Class = hintKind<FourByFour_Hint>();
        HighlightMatch_Rule = &Game::_shallHighlightMatch_RKW;
    }
    // Six columns, with height for 18 fanned cards.
    void createGame() override { createFlake(6, 18); }
    // Every card goes to the columns: registered as 9, 9, 9, 9, 8, 8 = 52.
    void startGame() override { _dealRoundsAndRest(s.rows); }

protected:
    void createFlake(int rows, int playcards) {
        Layout l(*this);
        setSize(l.XM + rows * l.XS, l.YM + 2 * l.YS + playcards * l.XOFFSET);
        for (int i = 0; i < rows; ++i)
            s.rows.push_back(&addStack<UD_RK_RowStack>(l.XM + i * l.XS, l.YM + l.YS, {.mod = 13}));
        // The foundation is centred over the columns: with 6 rows its x is XM + 5 * XS / 2.
        Stack& f = addStack<BlackHole_Foundation>(
            l.XM + ((rows - 1) * l.XS) / 2, l.YM,
            {.suit = ANY_SUIT, .base_rank = ANY_RANK, .dir = 0, .mod = 13, .max_move = 0,
             .max_cards = 52 * gameinfo.decks});
        l.createText(f, "ne");
        s.foundations.push_back(&f);
        s.talon = &addStack<InitialDealTalonStack>(l.XM, l.YM);
        l.defaultStackGroups();
    }
};

struct Flake2Decks : Flake {
    using Flake::Flake;
    // Eight columns; registered as 8 * 13 = 104.
    void createGame() override { createFlake(8, 22); }
};

// Columns that do not build, helped by free cells.
struct Dolphin : Game {
    using Game::Game;
    void createGame() override { createDolphin(8, 4, 6); }
    void startGame() override { _dealRoundsAndRest(s.rows); }

protected:
    void createDolphin(int rows, int reserves, int playcards) {
        Layout l(*this);
        const int width = l.XM + rows * l.XS, height = l.YM + 3 * l.YS + playcards * l.YOFFSET;
        setSize(width, height);
        // dx splits the width left over by the cells and foundation into thirds. Example: 8 rows
        // and 4 cells leave 8 - 5 = 3 card widths, so dx is XS, the cells start at XM + XS and the
        // foundation at XM + 6 * XS.
        const int dx = (width - l.XM - (reserves + 1) * l.XS) / 3;
        for (int i = 0; i < reserves; ++i) s.reserves.push_back(&addStack<ReserveStack>(l.XM + dx + i * l.XS, l.YM));
        // Any rank starts the foundation, ranks wrap at 13, and it holds every card of the game.
        Stack& f = addStack<RK_FoundationStack>(l.XM + 2 * dx + reserves * l.XS, l.YM,
                                                 {.base_rank = ANY_RANK, .mod = 13, .max_cards = 52 * gameinfo.decks});
        l.createText(f, "ne");
        s.foundations.push_back(&f);
        for (int i = 0; i < rows; ++i) s.rows.push_back(&addStack<BasicRowStack>(l.XM + i * l.XS, l.YM + l.YS));
        s.talon = &addStack<InitialDealTalonStack>(l.XM, height - l.YS);
        l.defaultStackGroups();
    }
};

struct DoubleDolphin : Dolphin {
    using Dolphin::Dolphin;
    // Ten columns, five cells, room for ten fanned cards; registered as 4 * 11 + 6 * 10 = 104.
    void createGame() override { createDolphin(10, 5, 10); }
};

// Only refills emptied columns: a click on it deals nothing, so it must not
// count as a move left either.
struct Beacon_Talon : TalonStack {
    using TalonStack::TalonStack;
    bool canDealCards() const override { return false; }
};

// Columns building down regardless of suit, each refilled from the talon
// when it empties.
struct Beacon : Game {
    explicit Beacon(const GameInfo& gi) : Game(gi) { HighlightMatch_Rule = &Game::_shallHighlightMatch_RKW; }
    void createGame() override {
        const int rows = 8;
        Layout l(*this);
        const int height = l.YM + 3 * l.YS + 12 * l.YOFFSET;
        setSize(l.XM + rows * l.XS, height);
        // Centred above the eight columns, at XM + 7 * XS / 2.
        Stack& f = addStack<RK_FoundationStack>(l.XM + ((rows - 1) * l.XS) / 2, l.YM,
                                                 {.base_rank = ANY_RANK, .mod = 13, .max_cards = 52});
        l.createText(f, "ne");
        s.foundations.push_back(&f);
        for (int i = 0; i < rows; ++i)
            s.rows.push_back(&addStack<RK_RowStack>(l.XM + i * l.XS, l.YM + l.YS, {.base_rank = NO_RANK, .mod = 13}));
        s.talon = &addStack<Beacon_Talon>(l.XM, height - l.YS);
        l.createText(*s.talon, "se");
        l.defaultStackGroups();
    }
    // 8 * 4 = 32 cards to the columns, leaving 20 in the talon.
    void startGame() override { _startDealNumRowsAndDealSingleRow(3); }
    void fillStack(Stack& stack) override {
        // Only an empty column is refilled, and only while the talon has cards.
        if (!contains(s.rows, &stack) || !stack.cards.empty() || s.talon->cards.empty()) return;
        // The refill's moves run in the fill state, which ends with the scope.
        const StateScope fill(*this, S_FILL);
        // The top talon card is turned before it moves, so it arrives face up.
        flipMove(*s.talon);
        moveMove(1, *s.talon, stack);
    }
};

}  // namespace

// ------------------------------------------------------------ Elevator and King's Way

namespace {

// One cell of the pyramid: free only when the whole triangle of cells below
// it is empty. The cells are the game's first stacks, so a cell's id is its
// number, row by row from the apex.
struct Elevator_RowStack : Golf_RowStack {
    using Golf_RowStack::Golf_RowStack;
    // For each cell above the bottom row, the length of its own row.
    static constexpr int STEP[21] = {1, 2, 2, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 5, 6, 6, 6, 6, 6, 6};
    // Walks one row down at a time: adding STEP[i], the length of cell i's row, reaches the cell
    // below-left, and the n cells from there are the triangle's share of that row. Example: cell 4
    // checks 7-8, 11-13, 16-19, then 22-26. A bottom-row cell (id 21 or more) never enters the
    // loop and is always free.
    bool basicIsBlocked() const override {
        int i = id, n = 1;
        while (i < 21) {
            i += STEP[i];
            ++n;
            for (int j = i; j < i + n; ++j)
                if (!game->allstacks[static_cast<size_t>(j)]->cards.empty()) return true;
        }
        return false;
    }
};

// Relaxed Golf on a pyramid of 28 cells, the upper ones dealt face down.
// The solver is not offered: its board has no covering, so its answers
// would play cells that are not yet free.
struct Elevator : WrappingRanks<Golf> {
    // WrappingRanks sets a solver, which is then cleared.
    explicit Elevator(const GameInfo& gi) : WrappingRanks<Golf>(gi) { Solver_Class = {}; }
    void createGame() override {
        Layout l(*this);
        // Nine card widths by four card heights; the rows overlap by half a card.
        setSize(9 * l.XS + l.XM, 4 * l.YS + l.YM);
        // Row r has r + 1 cells, each row shifted half a card so a cell sits between the two below
        // it: 28 cells, ids 0 to 27 in the order STEP expects.
        for (int r = 0; r < 7; ++r)
            for (int i = 0; i <= r; ++i)
                s.rows.push_back(&addStack<Elevator_RowStack>(l.XM + ((8 - r) * l.XS) / 2 + i * l.XS,
                                                              l.YM + (r * l.YS) / 2));
        // One round, no redeal.
        s.talon = &addStack<Golf_Talon>(l.XM, l.YM, {.max_rounds = 1});
        l.createText(*s.talon, "s");
        Stack& waste = Waste_Class(l.XM + l.XS, l.YM, *this);
        s.waste = &waste;
        l.createText(waste, "s");
        s.foundations = {&waste};
        sg.openstacks = {&waste};
        sg.talonstacks = {s.talon};
        sg.dropstacks = s.rows;
    }
    void startGame() override {
        startDealSample();
        // Cells 0 to 20 face down, the bottom seven (21 to 27) face up, then one card to the
        // waste: 29 cards, with 23 left in the talon.
        s.talon->dealRow({.rows = slice(s.rows, 0, 21), .flip = 0});
        s.talon->dealRow({.rows = slice(s.rows, 21, 28)});
        s.talon->dealCards();
    }
};

// Elevator dealt all face up.
struct Escalator : StartDealRowAndCards<Elevator> {
    using StartDealRowAndCards<Elevator>::StartDealRowAndCards;
};

// Deals one card at a time; once, in the first round, an empty talon is
// made again from as many of the waste's bottom cards as there are Aces set
// aside.
struct KingsWay_Talon : Golf_Talon {
    using Golf_Talon::Golf_Talon;
    // A win ends dealing, and a talon with cards deals. An empty talon can be rebuilt only in
    // round 1 and only when at least one Ace is set aside, since that count sets the new talon's
    // size.
    bool canDealCards() const override {
        if (game->isGameWon()) return false;
        return !cards.empty() || (round == 1 && !game->s.reserves.front()->cards.empty());
    }
    int dealCards(bool sound = false) override {
        // A talon with cards deals as Golf's does; the rebuild is only for an empty one.
        if (!cards.empty()) return Golf_Talon::dealCards(sound);
        if (!canDealCards()) return 0;
        if (sound) game->startDealSample();
        const int n = redeal();
        if (sound) game->stopSamples();
        return n;
    }

private:
    // Example: the waste holds W1 to W10 from the bottom, with two Aces set aside. The waste goes
    // card by card onto the Aces, leaving W1 on top. The next two moves give the talon W1 and then
    // W2. W3 to W10 go back to the waste in their first order. The round then advances and one
    // card is dealt.
    int redeal() {
        Game& g = *game;
        Stack& waste = *g.s.waste;
        Stack& reserve = *g.s.reserves.front();
        // n is read before the waste is piled on, so it counts only the Aces.
        const size_t n = reserve.cards.size();
        while (!waste.cards.empty()) g.moveMove(1, waste, reserve, 0);
        for (size_t i = 0; i < n; ++i) {
            g.moveMove(1, reserve, *this, 0);
            // Cards come face up from the waste, so each one is turned down in the talon.
            if (cards.back()->face_up) g.flipMove(*this);
        }
        while (reserve.cards.size() > n) g.moveMove(1, reserve, waste, 0);
        g.nextRoundMove(*this);
        // The sound was handled by the caller, so this deal is silent.
        return Golf_Talon::dealCards(false);
    }
};

// Builds up or down by alternate colour, never a King; its top card may
// leave, and the talon then turns the next card onto it.
struct KingsWay_Waste : Golf_Waste {
    // max_move 1 lets the top card leave, unlike plain Golf's waste.
    KingsWay_Waste(double x, double y, Game& game, const StackArgs& args = {})
        : Golf_Waste(x, y, game, args.filled({.max_move = 1})) {}
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        // Talon deals skip the colour and King tests.
        if (from_stack && from_stack == game->s.talon) return true;
        // A card of the top card's colour is refused at once; an empty waste skips the colour
        // test.
        if (!cards.empty() && cs.front()->color == cards.back()->color) return false;
        if (cs.front()->rank == KING) return false;
        // Golf_Waste's neighbour test decides the rest.
        return Golf_Waste::acceptsCards(from_stack, cs);
    }
    // Runs the normal move first, then the refill, whenever this waste gives up a card.
    void moveMove(int ncards, Stack& to_stack, int frames = -1, int shadow = -1) override {
        Golf_Waste::moveMove(ncards, to_stack, frames, shadow);
        // An empty talon is redealt only when the player asks for it.
        if (!game->s.talon->cards.empty()) game->s.talon->dealCards(false);
    }
    int rightclickHandler(const Event*) override {
        // Only an Ace on top can be set aside; otherwise the click does nothing and returns 0.
        if (cards.empty() || cards.back()->rank != ACE) return 0;
        playMoveMove(1, *game->s.reserves.front());
        return 1;
    }
    std::string getHelp() const override { return _("Waste. Build up or down by alternate color."); }
};

// The Aces set aside, any number of them.
struct KingsWay_Reserve : ReserveStack {
    // base_rank is ACE, but acceptsCards below decides on its own.
    KingsWay_Reserve(double x, double y, Game& game, const StackArgs& args = {})
        : ReserveStack(x, y, game, args.filled({.base_rank = ACE})) {}
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        // Only an Ace from the waste is taken, with no limit on their number over the game.
        return from_stack && from_stack == game->s.waste && !cs.empty() && cs.front()->rank == ACE;
    }
    ImageRef getBottomImage() const override { return _getLetterImage(); }
};

// Two decks in eight columns headed by the Kings; won when only the Kings are left.
struct KingsWay : Golf {
    explicit KingsWay(const GameInfo& gi) : Golf(gi) {
        // No solver.
        Solver_Class = {};
        Talon_Class = stackKind<KingsWay_Talon>();
        Waste_Class = stackKind<KingsWay_Waste>();
        // Setting ReserveStack_Class makes Golf::createGame add the Ace pile beside the waste.
        ReserveStack_Class = stackKind<KingsWay_Reserve>({.max_accept = 1});
        // Eight columns and two rounds; the other knobs go back to their defaults.
        knobs = {.columns = 8, .rounds = 2};
    }
    CardList _shuffleHook(CardList cards) override {
        // Every King gets the same key, 0, so this key sets no order among them.
        return _shuffleHookMoveToTop(cards, [](const AbstractCard& c) { return std::pair{c.rank == KING, ShuffleKey{0}}; });
    }
    void startGame() override {
        // With the eight Kings on top of the pack, the first row puts one King at the head of each
        // column; the next row is dealt face down.
        s.talon->dealRow({.frames = 0});
        s.talon->dealRow({.flip = 0, .frames = 0});
        // Per column that makes 1 + 1 + 2 + 2 = 6 cards, 48 in all; one more goes to the waste,
        // leaving 104 - 49 = 55.
        _dealNumRows(2);
        startDealSample();
        s.talon->dealRow();
        s.talon->dealRow();
        s.talon->dealCards();
    }
    bool isGameWon() const override {
        // The waste refuses Kings except from the talon, so the King at the head of a column
        // stays, and one card per column means only the Kings remain.
        return std::all_of(s.rows.begin(), s.rows.end(), [](const Stack* r) { return r->cards.size() == 1; });
    }
};

}  // namespace

// ------------------------------------------------------------ the fir-tree games

namespace {

// One cell of a fir tree: one card, free once the cells below it are empty.
struct ThreeFirTrees_RowStack : Golf_RowStack {
    // One card each and no fan, so a cell shows only its card.
    ThreeFirTrees_RowStack(double x, double y, Game& game, const StackArgs& args = {})
        : Golf_RowStack(x, y, game, args.filled({.max_accept = 0, .max_cards = 1})) {
        CARD_YOFFSET = 0;
    }
    StackList blockmap;  // the cells that cover this one
    // A cell with an empty blockmap, such as the bottom cell of each tree, is never blocked, since
    // any_of over an empty list is false.
    bool basicIsBlocked() const override {
        return std::any_of(blockmap.begin(), blockmap.end(), [](const Stack* s) { return !s->cards.empty(); });
    }
    ImageRef getBottomImage() const override { return _getNoneBottomImage(); }
};

// Sixteen cells on eleven levels, one and two cells in turn, played from the
// bottom up: a lone cell waits for the pair below it, each cell of a pair
// for the lone cell below.
StackList createFirTree(Game& g, const Layout& l, int x0, int y0) {
    std::vector<ThreeFirTrees_RowStack*> cells;
    for (int i = 0; i < 11; ++i) {
        // Levels step down a quarter card, so they overlap.
        const int y = y0 + (i * l.YS) / 4;
        // Even levels hold one centred cell and odd levels a pair: 6 single cells and 5 pairs, 16
        // cells.
        if (i % 2 == 0) {
            cells.push_back(&g.addStack<ThreeFirTrees_RowStack>(x0 + l.XS / 2, y));
        } else {
            cells.push_back(&g.addStack<ThreeFirTrees_RowStack>(x0, y));
            cells.push_back(&g.addStack<ThreeFirTrees_RowStack>(x0 + l.XS, y));
        }
    }
    // n walks the cells in creation order, one level per pass; the last level, 10, gets no
    // blockmap.
    size_t n = 0;
    for (int i = 0; i < 10; ++i) {
        if (i % 2 == 0) {
            // The single cell at n is covered by the pair after it, n + 1 and n + 2. Example: cell
            // 0 by cells 1 and 2.
            cells[n]->blockmap = {cells[n + 1], cells[n + 2]};
            n += 1;
        } else {
            // Each cell of the pair at n and n + 1 is covered by the single cell after them, n +
            // 2. Example: cells 1 and 2 by cell 3.
            cells[n]->blockmap = {cells[n + 2]};
            cells[n + 1]->blockmap = {cells[n + 2]};
            n += 2;
        }
    }
    return StackList(cells.begin(), cells.end());
}

// Golf on three fir trees of two decks. The solver is not offered: its board
// has no covering.
struct ThreeFirTrees : Golf {
    explicit ThreeFirTrees(const GameInfo& gi) : Golf(gi) {
        Hint_Class = hintKind<CautiousDefaultHint>();
        Solver_Class = {};
    }
    void createGame() override {
        Layout l(*this);
        // Wide enough for seven cards, or for the waste's fan of 26 steps past two cards,
        // whichever is more.
        const int w = l.XM + std::max(7 * l.XS, 2 * l.XS + 26 * l.XOFFSET);
        const int h = l.YM + 5 * l.YS;
        setSize(w, h);
        // x0 centres seven card widths; the three trees, each two cards wide, start at x0, x0 +
        // 2.5 widths and x0 + 5 widths.
        const int x0 = (w - 7 * l.XS) / 2;
        for (const int x : {x0, x0 + (5 * l.XS) / 2, x0 + 5 * l.XS}) {
            const StackList tree = createFirTree(*this, l, x, l.YM);
            s.rows.insert(s.rows.end(), tree.begin(), tree.end());
        }
        s.talon = &addStack<Golf_Talon>(l.XM, h - l.YS, {.max_rounds = 1});
        l.createText(*s.talon, "n");
        Stack& waste = Waste_Class(l.XM + l.XS, h - l.YS, *this);
        // A quarter step keeps the two decks' waste fan short.
        waste.CARD_XOFFSET = l.XOFFSET / 4;
        s.waste = &waste;
        l.createText(waste, "n");
        s.foundations = {&waste};
        sg.openstacks = {&waste};
        sg.talonstacks = {s.talon};
        sg.dropstacks = s.rows;
    }
    void startGame() override {
        startDealSample();
        // One card to each of the 48 cells, then one to the waste; 55 stay in the talon.
        s.talon->dealRow({.frames = 4});
        s.talon->dealCards();
    }
};

struct RelaxedThreeFirTrees : ThreeFirTrees {
    explicit RelaxedThreeFirTrees(const GameInfo& gi) : ThreeFirTrees(gi) {
        // Wrapping ranks on the waste, as WrappingRanks gives Golf.
        Waste_Class = stackKind<Golf_Waste>({.mod = 13});
    }
};

// The Napoleon tables: eight foundations over two groups of four columns
// with a fir tree between them as the reserves.
struct NapoleonTable {
    int height;
};

// Four columns on each side, at card columns 0 to 3 and 6 to 9, with the tree in columns 4 and 5;
// the tree's 16 cells replace the reserve list.
NapoleonTable napoleonColumnsAndTree(Game& g, Layout& l, const StackFactory& column) {
    const int height = l.YM + 3 * l.YS + 15 * l.YOFFSET + l.TEXT_HEIGHT;
    for (int j = 0; j < 4; ++j) g.s.rows.push_back(&column(l.XM + j * l.XS, l.YM + l.YS, g));
    for (int j = 0; j < 4; ++j) g.s.rows.push_back(&column(l.XM + (6 + j) * l.XS, l.YM + l.YS, g));
    g.s.reserves = createFirTree(g, l, l.XM + 4 * l.XS, l.YM + l.YS);
    return {height};
}

struct NapoleonTakesMoscowKnobs {
    int column_rows = 4;  // the cards each column is dealt
};

// Eight columns building down by suit, a tree reserve, three rounds.
struct NapoleonTakesMoscow : Game {
    explicit NapoleonTakesMoscow(const GameInfo& gi) : Game(gi) {
        // base_rank KING, and one card moves at a time.
        RowStack_Class = stackKind<SS_RowStack>({.base_rank = KING, .max_move = 1});
        Hint_Class = hintKind<CautiousDefaultHint>();
        HighlightMatch_Rule = &Game::_shallHighlightMatch_SS;
    }
    void createGame() override {
        Layout l(*this);
        const int height = l.YM + 3 * l.YS + 15 * l.YOFFSET + l.TEXT_HEIGHT;
        setSize(l.XM + 10 * l.XS, height);
        for (int i = 0; i < 8; ++i)
            s.foundations.push_back(&addStack<SS_FoundationStack>(l.XM + l.XS + i * l.XS, l.YM, {.suit = i / 2}));
        napoleonColumnsAndTree(*this, l, RowStack_Class);
        const int y = height - l.YS - l.TEXT_HEIGHT;
        // Three rounds, matching the two registered redeals.
        s.talon = &addStack<WasteTalonStack>(l.XM, y, {.max_rounds = 3});
        l.createText(*s.talon, "s");
        l.createRoundText(*s.talon, "n");
        s.waste = &addStack<WasteStack>(l.XM + l.XS, y);
        l.createText(*s.waste, "s");
        l.defaultStackGroups();
    }
    void startGame() override {
        // One card to each of the 16 tree cells before the columns.
        s.talon->dealRow({.rows = s.reserves, .frames = 0});
        // The registered totals come to 16 + 8 * 4 + 1 = 49 cards, leaving 55 for the talon.
        _startDealNumRowsAndDealSingleRow(knobs.column_rows - 1);
        s.talon->dealCards();
    }

protected:
    NapoleonTakesMoscowKnobs knobs;
};

// Five-card columns whose same-suit runs move together.
struct NapoleonLeavesMoscow : NapoleonTakesMoscow {
    explicit NapoleonLeavesMoscow(const GameInfo& gi) : NapoleonTakesMoscow(gi) {
        // No max_move, so same-suit runs move as a whole.
        RowStack_Class = stackKind<SS_RowStack>({.base_rank = KING});
        Hint_Class = hintKind<DefaultHint>();
        // 16 + 8 * 5 + 1 = 57 cards dealt, leaving 47.
        knobs.column_rows = 5;
    }
};

// Open: four foundations up from the Aces and four down from the Kings; the
// deal plays every column top card that fits as it goes.
struct Carcassonne : Game {
    using Game::Game;
    void createGame() override {
        Layout l(*this);
        const int height = l.YM + 3 * l.YS + 15 * l.YOFFSET + l.TEXT_HEIGHT;
        setSize(l.XM + 10 * l.XS, height);
        // Four foundations up by suit, suits 0 to 3.
        for (int i = 0; i < 4; ++i)
            s.foundations.push_back(&addStack<SS_FoundationStack>(l.XM + l.XS + i * l.XS, l.YM, {.suit = i}));
        // Then four down from the King, in the same suit order.
        for (int i = 0; i < 4; ++i)
            s.foundations.push_back(&addStack<SS_FoundationStack>(
                l.XM + l.XS + (4 + i) * l.XS, l.YM, {.suit = i, .base_rank = KING, .dir = -1}));
        // The columns build up or down by rank, with NO_RANK as their base.
        napoleonColumnsAndTree(*this, l, stackKind<UD_RK_RowStack>({.base_rank = NO_RANK}));
        s.talon = &addStack<InitialDealTalonStack>(l.XM, height - l.YS - l.TEXT_HEIGHT);
        l.defaultStackGroups();
    }
    // By deck, then the Aces before the Kings, then by suit.
    CardList _shuffleHook(CardList cards) override {
        return _shuffleHookMoveToTop(cards, [](const AbstractCard& c) {
            return std::pair{c.rank == ACE || c.rank == KING, ShuffleKey{c.deck, c.rank == KING ? 1 : 0, c.suit}};
        });
    }
    void startGame() override {
        // The first row goes to the eight foundations, before any column.
        s.talon->dealRow({.rows = s.foundations, .frames = 0});
        s.talon->dealRow({.frames = 0});
        startDealSample();
        s.talon->dealRow({.rows = s.reserves, .frames = 0});
        // Nine rows of eight follow: 8 + 8 + 16 + 9 * 8 = 104, so the talon ends empty. After each
        // row, _fillOne runs until it moves nothing, so every top card that fits is played.
        for (int i = 0; i < 9; ++i) {
            s.talon->dealRow({.frames = 3});
            while (_fillOne()) {
            }
        }
        s.talon->dealCards();
    }

private:
    // Returns after the first move, so each call rescans from the first column: the move may
    // uncover a card that fits, or make another top card fit the pile it just built.
    int _fillOne() {
        for (Stack* r : s.rows) {
            if (r->cards.empty()) continue;
            const CardList top{r->cards.back()};
            for (Stack* f : s.foundations) {
                // Each foundation's own acceptsCards decides, so the up and down piles keep their
                // own rules.
                if (f->acceptsCards(r, top)) {
                    moveMove(1, *r, *f, 3, 0);
                    return 1;
                }
            }
        }
        return 0;
    }
};

}  // namespace

// ------------------------------------------------------------ Robert and Uintah

namespace {

// Up or down by one rank within the foundation's colour, King and Ace neighbours.
struct Uintah_Foundation : AbstractFoundationStack {
    using AbstractFoundationStack::AbstractFoundationStack;
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        if (!basicAcceptsCards(from_stack, cs)) return false;
        // An empty foundation takes any card that passed the basic test.
        if (cards.empty()) return true;
        // The colour must match the top card; neighbours then allows one step either way, wrapping
        // by cap.mod.
        if (cs.front()->color != cards.back()->color) return false;
        return neighbours(cards.back()->rank, cs.front()->rank, cap.mod);
    }
    std::string getHelp() const override { return _("Foundation. Build up or down by same color."); }
};

// Robert's knobs; a variant sets those it changes in its constructor.
struct RobertKnobs {
    // Rounds passed to the talon; createGame shows a round text only when this is above 0.
    int max_rounds = 3;
    // Cards turned per deal.
    int num_deal = 1;
    // Foundations on the top line.
    int num_foundations = 1;
};

// No tableau: the waste's top card plays on a foundation one rank up or down.
struct Robert : Game {
    // The foundations take one step up or down from their top card, as in Black Hole.
    explicit Robert(const GameInfo& gi) : Game(gi) { Foundation_Class = stackKind<BlackHole_Foundation>(); }
    void createGame() override {
        Layout l(*this);
        const int nf = knobs.num_foundations;
        // At least four card widths, more when there are more foundations.
        setSize(l.XM + std::max(4, nf) * l.XS, l.YM + l.TEXT_HEIGHT + 2 * l.YS);
        // One foundation starts at 1.5 widths and two at one width, centring them in four; four or
        // eight foundations start at the margin.
        const int x0 = nf == 1 ? l.XM + (3 * l.XS) / 2 : nf == 2 ? l.XM + l.XS : l.XM;
        for (int i = 0; i < nf; ++i) {
            Stack& f = Foundation_Class(x0 + i * l.XS, l.YM, *this,
                                        {.suit = ANY_SUIT, .base_rank = ANY_RANK, .dir = 0, .mod = 13, .max_move = 0,
                                         .max_cards = 52});
            l.createText(f, "s");
            s.foundations.push_back(&f);
        }
        // The talon's column is nf / 2 - 1, but at least 1: column 1 for one, two or four
        // foundations, column 3 for eight.
        const int x = l.XM + l.XS * std::max(nf / 2 - 1, 1);
        const int y = l.YM + l.YS + l.TEXT_HEIGHT;
        s.talon = &addStack<WasteTalonStack>(x, y, {.max_rounds = knobs.max_rounds, .num_deal = knobs.num_deal});
        l.createText(*s.talon, "nw");
        if (knobs.max_rounds > 0) l.createRoundText(*s.talon, "se", l.XS);
        s.waste = &addStack<WasteStack>(x + l.XS, y);
        l.createText(*s.waste, "ne");
        l.defaultStackGroups();
    }
    void startGame() override {
        startDealSample();
        // One card to each foundation, then the first deal to the waste.
        s.talon->dealRow({.rows = s.foundations});
        s.talon->dealCards();
    }

protected:
    RobertKnobs knobs;
};

// Two foundations; the second starts empty and takes any card.
struct Bobby : Robert {
    // Two foundations; the other knobs stay as Robert's.
    explicit Bobby(const GameInfo& gi) : Robert(gi) { knobs.num_foundations = 2; }
    void startGame() override {
        startDealSample();
        // Only the first foundation is dealt to; the second starts empty.
        s.talon->dealRow({.rows = StackList{s.foundations.front()}});
        s.talon->dealCards();
    }
};

struct Wasatch : Robert {
    // Unlimited rounds and three cards per deal; assigning the whole struct returns
    // num_foundations to its default of 1.
    explicit Wasatch(const GameInfo& gi) : Robert(gi) { knobs = {.max_rounds = UNLIMITED_REDEALS, .num_deal = 3}; }
};

// Four foundations by colour, started with a Club, a Spade, a Heart and a
// Diamond from left to right.
struct Uintah : Robert {
    explicit Uintah(const GameInfo& gi) : Robert(gi) {
        Foundation_Class = stackKind<Uintah_Foundation>();
        // Four foundations with Uintah_Foundation's colour rule.
        knobs = {.max_rounds = UNLIMITED_REDEALS, .num_deal = 3, .num_foundations = 4};
    }
    // One pass: one card of each suit goes on top, one for each of the four foundations.
    CardList _shuffleHook(CardList cards) override { return suitsOnTop(std::move(cards), 1); }

protected:
    // `passes` times, the first card of each suit met from the bottom; they go
    // on top by suit, Clubs topmost, a later pass's card above an earlier one.
    static CardList suitsOnTop(CardList cards, int passes) {
        // picked[s] collects the cards taken for suit s, in the order the passes take them.
        std::vector<CardList> picked(4);
        for (int pass = 0; pass < passes; ++pass) {
            // found is reset each pass, so each pass takes one more card per suit.
            std::vector<bool> found(4, false);
            for (auto it = cards.begin(); it != cards.end();) {
                const int suit = (*it)->suit;
                // Trumps (suit 4 and above) are passed over.
                if (suit < 4 && !found[static_cast<size_t>(suit)]) {
                    found[static_cast<size_t>(suit)] = true;
                    picked[static_cast<size_t>(suit)].push_back(*it);
                    // erase returns the next position, so no card is skipped after a removal.
                    it = cards.erase(it);
                } else {
                    ++it;
                }
            }
        }
        // Suit 3's cards are appended first and suit 0's last, so suit 0 ends at the back of the
        // list.
        for (int suit = 3; suit >= 0; --suit)
            for (AbstractCard* c : picked[static_cast<size_t>(suit)]) cards.push_back(c);
        return cards;
    }
};

struct DoubleUintah : Uintah {
    // Eight foundations; two passes take two cards of each suit, eight in all.
    explicit DoubleUintah(const GameInfo& gi) : Uintah(gi) { knobs.num_foundations = 8; }
    CardList _shuffleHook(CardList cards) override { return suitsOnTop(std::move(cards), 2); }
};

}  // namespace

// ------------------------------------------------------------ Vague to Diamond Mine

namespace {

// A cell or column that only gives: a click plays its card to a foundation.
struct Vague_RowStack : BasicRowStack {
    using BasicRowStack::BasicRowStack;
    int clickHandler(const Event* event) override { return doubleclickHandler(event); }
};

// Vague's knobs; a variant sets those it changes in its constructor.
struct VagueKnobs {
    // Lines of cells.
    int rows = 3;
    // Cells per line.
    int columns = 6;
    bool separate_foundations = true;  // four by suit per class, else one of any suit
    // With one foundation, fan it across the table.
    bool spread_foundation = false;
};

// A grid of single cards that go only home; an emptied cell takes the talon's next card.
struct Vague : Game {
    explicit Vague(const GameInfo& gi) : Game(gi) {
        // One class: four suit foundations with any base rank, wrapping at 13.
        Foundation_Classes = {stackKind<SS_FoundationStack>({.base_rank = ANY_RANK, .mod = 13})};
    }
    void createGame() override {
        Layout l(*this);
        // maxrows is the wider of the grid and the foundation line, which starts two cards in. One
        // deck: max(6, 2 + 4) = 6; ThirtyTwoCards: max(8, 2 + 8) = 10.
        const int maxrows = std::max(knobs.columns, 2 + 4 * gameinfo.decks);
        setSize(l.XM + maxrows * l.XS, l.YM + (knobs.rows + 1) * l.YS);
        s.talon = &addStack<AutoDealTalonStack>(l.XM, l.YM);
        l.createText(*s.talon, "ne");
        int x = l.XM + 2 * l.XS;
        // Each class adds either four foundations by suit or one foundation of any suit, moving x
        // along; ThirtyTwoCards' two classes give eight.
        for (const StackFactory& kind : Foundation_Classes) {
            if (knobs.separate_foundations) {
                for (int suit = 0; suit < 4; ++suit, x += l.XS)
                    s.foundations.push_back(&kind(x, l.YM, *this, {.suit = suit}));
            } else {
                Stack& f = kind(x, l.YM, *this, {.suit = ANY_SUIT});
                if (knobs.spread_foundation) {
                    const int n = gameinfo.ncards;
                    // The fan of n cards, starting two cards in, must fit within six card widths
                    // plus a margin; otherwise the step shrinks to (4 * XS + XM) / n. Example:
                    // Sticko's 32 cards with XS 80 and XM 10 need 160 + 32 * XOFFSET within 490,
                    // so a step above 10 becomes 330 / 32 = 10.
                    if (2 * l.XS + n * l.XOFFSET > 6 * l.XS + l.XM) l.XOFFSET = (4 * l.XS + l.XM) / n;
                    f.CARD_XOFFSET = l.XOFFSET;
                }
                s.foundations.push_back(&f);
                x += l.XS;
            }
        }
        // The grid is centred in maxrows widths: Vague's six columns sit at offset 0,
        // ThirtyTwoCards' eight at one card width.
        for (int r = 0; r < knobs.rows; ++r)
            for (int c = 0; c < knobs.columns; ++c)
                s.rows.push_back(&addStack<Vague_RowStack>(l.XM + ((maxrows - knobs.columns) * l.XS) / 2 + c * l.XS,
                                                           l.YM + l.YS + r * l.YS));
        l.defaultStackGroups();
    }
    void startGame() override {
        startDealSample();
        // One card to each cell: Vague's 18, leaving 34.
        s.talon->dealRow();
        // The talon's top card is turned face up after the deal.
        flipMove(*s.talon);
    }
    void fillStack(Stack& stack) override {
        // Only an emptied cell is refilled, with one card, while the talon lasts.
        if (!contains(s.rows, &stack) || !stack.cards.empty() || s.talon->cards.empty()) return;
        const StateScope fill(*this, S_FILL);
        // ThirtyTwoCards does not turn its talon at the start, so the card may still be face down
        // here.
        if (!s.talon->cards.back()->face_up) flipMove(*s.talon);
        moveMove(1, *s.talon, stack);
    }
    // Only a click or quick play moves a card.
    AutoStacks getAutoStacks() const override { return {{}, {}, sg.dropstacks}; }
    AutoStacks getAutoStacks(const Event* event) const override {
        // With an event, the drop stacks also fill the second list of AutoStacks.
        return event ? AutoStacks{{}, sg.dropstacks, sg.dropstacks} : getAutoStacks();
    }

protected:
    // Each factory adds a group of foundations in createGame; subclasses replace the list.
    std::vector<StackFactory> Foundation_Classes;
    VagueKnobs knobs;
};

// Two decks on 32 cells; four foundations up from the Aces, four down from the Kings.
struct ThirtyTwoCards : Vague {
    explicit ThirtyTwoCards(const GameInfo& gi) : Vague(gi) {
        // Up from the default base and down from the King, four by suit each.
        Foundation_Classes = {stackKind<SS_FoundationStack>(), stackKind<SS_FoundationStack>({.base_rank = KING, .dir = -1})};
        // 4 * 8 = 32 cells; registered as 32 + 72 = 104.
        knobs.rows = 4;
        knobs.columns = 8;
    }
    void startGame() override {
        startDealSample();
        // The talon is not turned here; fillStack turns each card as it moves.
        s.talon->dealRow();
    }
};

// The 32-card deck runs Ace, 7, 8 ... King, Ace.
bool sticko_follows(int lower, int higher) {
    // The three cases fit the ranks registered for Sticko, {0, 6, 7, ..., 12}: plain succession,
    // the wrap from KING to ACE, and the jump from ACE to 6.
    return higher == lower + 1 || (higher == ACE && lower == KING) || (higher == 6 && lower == ACE);
}

// Up in suit, down in the other suit of the colour, or the same rank in the other colour.
struct Sticko_Foundation : AbstractFoundationStack {
    using AbstractFoundationStack::AbstractFoundationStack;
    bool acceptsCards(const Stack*, const CardList& cs) const override {
        // An empty foundation takes anything; a non-empty one takes only single cards.
        if (cards.empty() || cs.size() != 1) return cards.empty();
        const AbstractCard& t = *cards.back();
        const AbstractCard& c = *cs.front();
        // Up by one in the same suit.
        if (c.suit == t.suit && sticko_follows(t.rank, c.rank)) return true;
        // Down by one in the other suit of the same colour: the top card must follow the new card.
        if (c.suit != t.suit && c.color == t.color && sticko_follows(c.rank, t.rank)) return true;
        // Otherwise only the same rank in the opposite colour.
        return c.rank == t.rank && c.color != t.color;
    }
};

struct Sticko : Vague {
    explicit Sticko(const GameInfo& gi) : Vague(gi) {
        // A single foundation of 32 cards.
        Foundation_Classes = {stackKind<Sticko_Foundation>({.max_cards = 32})};
        // Two lines of eight cells and one spread foundation of any suit.
        knobs = {.rows = 2, .columns = 8, .separate_foundations = false, .spread_foundation = true};
    }
    void startGame() override {
        startDealSample();
        s.talon->dealRow();
        flipMove(*s.talon);
        // The talon's top card starts the foundation: 16 + 1 cards dealt, leaving 15.
        moveMove(1, *s.talon, *s.foundations.front());
    }
};

// A circular run of 13 whose first card is one above the reserve's top card.
struct DevilsSolitaire_Foundation : RK_FoundationStack {
    using RK_FoundationStack::RK_FoundationStack;
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        // The RK test runs first; a run already in progress needs nothing more.
        if (!RK_FoundationStack::acceptsCards(from_stack, cs)) return false;
        if (!cards.empty()) return true;
        const Stack& reserve = *game->s.reserves.front();
        // An empty run must start one rank above the reserve's top card, wrapping at 13; once the
        // reserve is gone, any card may start it.
        return reserve.cards.empty() || cs.front()->rank == rankMod(reserve.cards.back()->rank + 1, 13);
    }
};

struct DevilsSolitaire_WasteStack : WasteStack {
    using WasteStack::WasteStack;
    int clickHandler(const Event* event) override { return doubleclickHandler(event); }
};

// Runs of 13 built from a reserve's base, moved aside as each completes.
struct DevilsSolitaire : Game {
    using Game::Game;
    void createGame() override {
        Layout l(*this);
        const int w = l.XM + 9 * l.XS;
        const int h = l.YM + 3 * l.YS + 7 * l.YOFFSET + 2 * l.TEXT_HEIGHT;
        setSize(w, h);
        // The run sits in the centre column, the finished runs at the right edge.
        Stack& run = addStack<DevilsSolitaire_Foundation>(
            l.XM + 4 * l.XS, l.YM, {.suit = ANY_SUIT, .base_rank = ANY_RANK, .mod = 13, .max_cards = 13});
        run.texts.misc = l.createGameText(l.getTextAttr(&run, "nw"));
        s.foundations.push_back(&run);
        // max_accept 0: the player cannot drop here, and only fillStack moves runs in, up to 104
        // cards.
        Stack& done = addStack<AbstractFoundationStack>(
            w - l.XS, l.YM,
            {.suit = ANY_SUIT, .base_rank = ANY_RANK, .max_move = 0, .max_accept = 0, .max_cards = 104});
        l.createText(done, "nw");
        s.foundations.push_back(&done);
        for (int i = 0; i < 4; ++i) s.rows.push_back(&addStack<Vague_RowStack>(l.XM + i * l.XS, l.YM + l.YS));
        for (int i = 0; i < 4; ++i)
            s.rows.push_back(&addStack<Vague_RowStack>(l.XM + (5 + i) * l.XS, l.YM + l.YS));
        // The reserve sits under the run, between the two groups of four cells, fanned down.
        Stack& reserve = addStack<OpenStack>(l.XM + 4 * l.XS, l.YM + l.YS, {.max_accept = 0});
        reserve.CARD_YOFFSET = l.YOFFSET;
        s.reserves.push_back(&reserve);
        const int y = h - l.YS;
        // Three rounds.
        s.talon = &addStack<WasteTalonStack>(l.XM + (9 * l.XS) / 2, y, {.max_rounds = 3});
        l.createText(*s.talon, "se");
        l.createRoundText(*s.talon, "n");
        s.waste = &addStack<DevilsSolitaire_WasteStack>(l.XM + (7 * l.XS) / 2, y);
        l.createText(*s.waste, "sw");
        l.defaultStackGroups();
    }
    void startGame() override {
        // Eight cards to the reserve, one to each of the eight cells, one to the waste: 87 remain.
        for (int i = 0; i < 8; ++i) s.talon->dealRow({.rows = s.reserves, .frames = 0});
        startDealSample();
        s.talon->dealRow();
        s.talon->dealCards();
    }
    void fillStack(Stack& stack) override {
        // The scope covers every move below, refills and run moves alike.
        const StateScope fill(*this, S_FILL);
        if (contains(s.rows, &stack) && stack.cards.empty()) {
            // The talon's own one-card deal, kept inside the player's move.
            if (s.waste->cards.empty() && !s.talon->cards.empty()) {
                if (!s.talon->cards.back()->face_up) flipMove(*s.talon);
                moveMove(1, *s.talon, *s.waste);
            }
            // An emptied cell is filled from the waste; if the waste is empty too, the talon's
            // next card is laid there first.
            if (!s.waste->cards.empty()) moveMove(1, *s.waste, stack);
        }
        Stack& run = *s.foundations[0];
        Stack& reserve = *s.reserves.front();
        // At 12 cards the reserve's top card goes onto the run directly, without acceptsCards,
        // completing it.
        if (run.cards.size() == 12 && !reserve.cards.empty()) moveMove(1, reserve, run, 4);
        // A run the player finished without the reserve goes aside as well.
        if (run.cards.size() == 13)
            for (int i = 0; i < 13; ++i) moveMove(1, run, *s.foundations[1], 4);
    }
    void updateText() override {
        Stack& run = *s.foundations[0];
        // Nothing is shown in a preview above 1 or when there is no label.
        if (preview > 1 || !run.texts.misc) return;
        const Stack& reserve = *s.reserves.front();
        // The label names the rank the next run must start with, one above the reserve's top card;
        // it is empty once the reserve is gone, when any rank may start.
        run.texts.misc->config(reserve.cards.empty()
                                   ? std::string()
                                   : RANKS()[static_cast<size_t>(rankMod(reserve.cards.back()->rank + 1, 13))]);
    }
};

// One foundation through both decks: Clubs, Spades, Hearts, Diamonds, Ace to King, twice.
struct Waterfall_Foundation : AbstractFoundationStack {
    using AbstractFoundationStack::AbstractFoundationStack;
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        if (!basicAcceptsCards(from_stack, cs)) return false;
        const AbstractCard& c = *cs.front();
        // The very first card must be the Club Ace.
        if (cards.empty()) return c.suit == CLUB && c.rank == ACE;
        const AbstractCard& t = *cards.back();
        // After a King comes the Ace of the next suit, (suit + 1) % 4, so the last suit wraps to
        // suit 0 for the second deck's pass.
        if (t.rank == KING) return c.rank == ACE && c.suit == (t.suit + 1) % 4;
        // Otherwise the next rank of the same suit.
        return c.suit == t.suit && c.rank == t.rank + 1;
    }
};

struct Waterfall : Game {
    explicit Waterfall(const GameInfo& gi) : Game(gi) { HighlightMatch_Rule = &Game::_shallHighlightMatch_RK; }
    void createGame() override {
        Layout l(*this);
        const int w = l.XM + 8 * l.XS, h = l.YM + 2 * l.YS + 30 * l.YOFFSET;
        setSize(w, h);
        for (int i = 0; i < 8; ++i) s.rows.push_back(&addStack<RK_RowStack>(l.XM + i * l.XS, l.YM));
        // One foundation for all 104 cards.
        Stack& f = addStack<Waterfall_Foundation>(l.XM + (7 * l.XS) / 2, h - l.YS, {.suit = ANY_SUIT, .max_cards = 104});
        f.texts.misc = l.createGameText(l.getTextAttr(&f, "se"));
        s.foundations.push_back(&f);
        s.talon = &addStack<DealRowTalonStack>(w - l.XS, h - l.YS);
        l.createText(*s.talon, "sw");
        l.defaultStackGroups();
    }
    // Four cards per column: 32, leaving 72 for the talon.
    void startGame() override { _startDealNumRowsAndDealSingleRow(3); }
    // The label names the suit needed next: SUITS()[0] when empty, the next suit after a King as
    // acceptsCards wraps it, and nothing once all 104 cards are home.
    void updateText() override {
        Stack& f = *s.foundations.front();
        if (preview > 1 || !f.texts.misc) return;
        std::string text;
        if (f.cards.empty()) {
            text = SUITS()[0];
        } else if (f.cards.size() < 104) {
            const AbstractCard& t = *f.cards.back();
            text = SUITS()[static_cast<size_t>(t.rank == KING ? (t.suit + 1) % 4 : t.suit)];
        }
        f.texts.misc->config(text);
    }
};

// Down regardless of suit, but no Diamond goes on a column or has a card put on it.
struct DiamondMine_RowStack : RK_RowStack {
    using RK_RowStack::RK_RowStack;
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        if (!RK_RowStack::acceptsCards(from_stack, cs)) return false;
        // A Diamond may neither arrive on a column nor be covered there, so Diamonds can only go
        // home.
        return cs.front()->suit != DIAMOND && (cards.empty() || cards.back()->suit != DIAMOND);
    }
};

// The Diamonds home, the other suits sorted in the columns.
struct DiamondMine : Game {
    explicit DiamondMine(const GameInfo& gi) : Game(gi) { HighlightMatch_Rule = &Game::_shallHighlightMatch_RK; }
    void createGame() override {
        Layout l(*this);
        const int h = l.YM + 2 * l.YS + 15 * l.YOFFSET;
        setSize(l.XM + 13 * l.XS, h);
        // Any Diamond may start the foundation, wrapping at 13.
        s.foundations.push_back(&addStack<SS_FoundationStack>(l.XM + 6 * l.XS, l.YM,
                                                               {.suit = DIAMOND, .base_rank = ANY_RANK, .mod = 13}));
        for (int i = 0; i < 13; ++i) s.rows.push_back(&addStack<DiamondMine_RowStack>(l.XM + i * l.XS, l.YM + l.YS));
        s.talon = &addStack<InitialDealTalonStack>(l.XM, h - l.YS);
        l.defaultStackGroups();
    }
    // Four cards per column, only the top one face up as registered: 13 * 4 = 52.
    void startGame() override { _startDealNumRowsAndDealSingleRow(3, 0); }
    bool isGameWon() const override {
        // All 13 Diamonds must be home first.
        if (s.foundations.front()->cards.size() != 13) return false;
        return std::all_of(s.rows.begin(), s.rows.end(), [](const Stack* r) {
            if (r->cards.empty()) return true;
            // A non-empty column must hold exactly 13 cards with a King at the bottom.
            if (r->cards.size() != 13 || r->cards.front()->rank != KING) return false;
            for (size_t i = 0; i < 13; ++i) {
                const AbstractCard& c = *r->cards[i];
                // Card i must be face up, of the bottom card's suit, and of rank KING - i; index
                // 12 is the lowest, KING - 12.
                if (!c.face_up || c.suit != r->cards[0]->suit || c.rank != KING - static_cast<int>(i)) return false;
            }
            return true;
        });
    }
};

}  // namespace

void registerGolfGames(GameManager& gm) {
    using namespace GI;
    using namespace dealt;
    // Golf's waste is its only foundation; the open games deal fans.
    const auto golf = [](int columns, int cards, int talon) {
        // Counts for Golf-type games. The waste and foundation entries both count the one waste
        // card, since the waste is the foundation. Example: golf(7, 5, 16) is 35 + 1 + 16 = 52,
        // and golf(9, 7, 40) is 63 + 1 + 40 = 104.
        return DealtCounts{.talon = talon, .waste = 1, .foundations = 1, .rows = same(columns, cards)};
    };
    // Counts for the open games: foundation cards, fans of equal size and optional reserves. Black
    // Hole's fans(1, 17, 3) is 1 + 51 = 52.
    const auto fans = [](DealtStacks foundations, int fans, int cards, DealtStacks reserves = {}) {
        return DealtCounts{.foundations = std::move(foundations), .rows = same(fans, cards),
                           .reserves = std::move(reserves)};
    };
    // Thieves' 35 + 1 + 18 = 54 includes the two trumps.
    registerTable(gm, {
        game<Golf>({.id = 36, .name = n_("Golf"), .game_type = GT_GOLF, .decks = 1, .redeals = 0,
            .skill_level = SL_BALANCED, .altnames = {n_("One Foundation")}, .dealt = golf(7, 5, 16)}),
        game<DeadKingGolf>({.id = 259, .name = n_("Dead King Golf"), .game_type = GT_GOLF, .decks = 1, .redeals = 0,
            .skill_level = SL_BALANCED, .dealt = golf(7, 5, 16)}),
        game<RelaxedGolf>({.id = 260, .name = n_("Relaxed Golf"), .game_type = GT_GOLF | GT_RELAXED, .decks = 1,
            .redeals = 0, .skill_level = SL_BALANCED, .altnames = {n_("Putt Putt")}, .dealt = golf(7, 5, 16)}),
        game<DoubleGolf>({.id = 777, .name = n_("Double Golf"), .game_type = GT_GOLF, .decks = 2, .redeals = 0,
            .skill_level = SL_BALANCED, .dealt = golf(9, 7, 40)}),
        game<DoublePutt>({.id = 892, .name = n_("Double Putt"), .game_type = GT_GOLF, .decks = 2, .redeals = 0,
            .skill_level = SL_BALANCED, .dealt = golf(9, 7, 40)}),
        game<Thieves>({.id = 906, .name = n_("Thieves"), .game_type = GT_GOLF, .decks = 1, .redeals = 0,
            .skill_level = SL_BALANCED, .subcategory = GS_JOKER_DECK, .trumps = {{0, 1}}, .dealt = golf(7, 5, 18)}),

        game<BlackHole>({.id = 98, .name = n_("Black Hole"), .game_type = GT_GOLF | GT_OPEN, .decks = 1, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL, .dealt = fans(1, 17, 3)}),
        game<BinaryStar>({.id = 941, .name = n_("Binary Star"), .game_type = GT_GOLF | GT_OPEN, .decks = 2,
            .redeals = 0, .skill_level = SL_MOSTLY_SKILL, .altnames = {n_("Black Holes")},
            .dealt = fans({1, 1}, 17, 6)}),
        game<AllInARow>({.id = 405, .name = n_("All in a Row"), .game_type = GT_GOLF | GT_OPEN, .decks = 1,
            .redeals = 0, .skill_level = SL_MOSTLY_SKILL, .altnames = {n_("Quasar")}, .dealt = fans(0, 13, 4)}),
        game<AllInARowII>({.id = 891, .name = n_("All in a Row II"), .game_type = GT_GOLF | GT_OPEN, .decks = 1,
            .redeals = 0, .skill_level = SL_MOSTLY_SKILL, .dealt = fans(0, 13, 4, 0)}),

        game<FourLeafClovers>({.id = 267, .name = n_("Four Leaf Clovers"), .game_type = GT_GOLF | GT_OPEN, .decks = 1,
            .redeals = 0, .skill_level = SL_MOSTLY_SKILL, .dealt = fans(0, 13, 4)}),
        game<Flake>({.id = 749, .name = n_("Flake"), .game_type = GT_GOLF | GT_OPEN | GT_ORIGINAL, .decks = 1,
            .redeals = 0, .skill_level = SL_MOSTLY_SKILL,
            .dealt = {.foundations = 0, .rows = {9, 9, 9, 9, 8, 8}}}),
        game<Flake2Decks>({.id = 750, .name = n_("Flake (2 Decks)"), .game_type = GT_GOLF | GT_OPEN | GT_ORIGINAL,
            .decks = 2, .redeals = 0, .skill_level = SL_MOSTLY_SKILL, .dealt = fans(0, 8, 13)}),
        game<Dolphin>({.id = 661, .name = n_("Dolphin"), .game_type = GT_GOLF | GT_OPEN | GT_ORIGINAL, .decks = 1,
            .redeals = 0, .skill_level = SL_MOSTLY_SKILL,
            .dealt = {.foundations = 0, .rows = {7, 7, 7, 7, 6, 6, 6, 6}, .reserves = same(4, 0)}}),
        game<DoubleDolphin>({.id = 662, .name = n_("Double Dolphin"), .game_type = GT_GOLF | GT_OPEN | GT_ORIGINAL,
            .decks = 2, .redeals = 0, .skill_level = SL_MOSTLY_SKILL,
            .dealt = {.foundations = 0, .rows = same(4, 11) + same(6, 10), .reserves = same(5, 0)}}),
        game<Beacon>({.id = 764, .name = n_("Beacon"), .game_type = GT_1DECK_TYPE | GT_ORIGINAL, .decks = 1,
            .redeals = 0, .skill_level = SL_MOSTLY_SKILL, .dealt = {.talon = 20, .foundations = 0, .rows = same(8, 4)}}),

        game<Elevator>({.id = 40, .name = n_("Elevator"), .game_type = GT_GOLF, .decks = 1, .redeals = 0,
            .skill_level = SL_BALANCED, .altnames = {n_("Egyptian Solitaire"), n_("Pyramid Golf")},
            .dealt = {.talon = 23, .waste = 1, .foundations = 1, .rows = same(28, 1), .rows_face_up = same(21, 0) + same(7, 1)}}),
        game<Escalator>({.id = 281, .name = n_("Escalator"), .game_type = GT_GOLF, .decks = 1, .redeals = 0,
            .skill_level = SL_BALANCED, .dealt = golf(28, 1, 23)}),
        game<KingsWay>({.id = 965, .name = n_("King's Way"), .game_type = GT_GOLF, .decks = 2, .redeals = 1,
            .skill_level = SL_MOSTLY_LUCK, .dealt = {.talon = 55, .waste = 1, .foundations = 1, .rows = same(8, 6),
            .rows_face_up = same(8, 5), .reserves = 0}}),
        game<ThreeFirTrees>({.id = 731, .name = n_("Three Fir-trees"), .game_type = GT_GOLF, .decks = 2, .redeals = 0,
            .skill_level = SL_BALANCED, .dealt = golf(48, 1, 55)}),
        game<RelaxedThreeFirTrees>({.id = 768, .name = n_("Relaxed Three Fir-trees"), .game_type = GT_GOLF | GT_RELAXED,
            .decks = 2, .redeals = 0, .skill_level = SL_BALANCED, .dealt = golf(48, 1, 55)}),
        game<NapoleonTakesMoscow>({.id = 733, .name = n_("Napoleon Takes Moscow"), .game_type = GT_NAPOLEON, .decks = 2,
            .redeals = 2, .skill_level = SL_BALANCED, .dealt = {.talon = 55, .waste = 1, .foundations = same(8, 0),
            .rows = same(8, 4), .reserves = same(16, 1)}}),
        game<NapoleonLeavesMoscow>({.id = 734, .name = n_("Napoleon Leaves Moscow"), .game_type = GT_NAPOLEON,
            .decks = 2, .redeals = 2, .skill_level = SL_BALANCED, .altnames = {n_("Napoleon at Friedland")},
            .dealt = {.talon = 47, .waste = 1, .foundations = same(8, 0), .rows = same(8, 5),
            .reserves = same(16, 1)}}),
        game<Carcassonne>({.id = 880, .name = n_("Carcassonne"), .game_type = GT_NAPOLEON | GT_OPEN, .decks = 2,
            .redeals = 0, .skill_level = SL_BALANCED, .dealt = {.foundations = anyCounts(8), .rows = anyCounts(8),
            .reserves = same(16, 1)}}),
        game<Robert>({.id = 432, .name = n_("Robert"), .game_type = GT_GOLF, .decks = 1, .redeals = 2,
            .skill_level = SL_LUCK, .dealt = {.talon = 50, .waste = 1, .foundations = 1}}),
        game<Bobby>({.id = 868, .name = n_("Bobby"), .game_type = GT_GOLF, .decks = 1, .redeals = 2,
            .skill_level = SL_LUCK, .dealt = {.talon = 50, .waste = 1, .foundations = {1, 0}}}),
        game<Wasatch>({.id = 763, .name = n_("Wasatch"), .game_type = GT_GOLF, .decks = 1,
            .redeals = UNLIMITED_REDEALS, .skill_level = SL_MOSTLY_LUCK,
            .dealt = {.talon = 48, .waste = 3, .foundations = 1}}),
        game<Uintah>({.id = 783, .name = n_("Uintah"), .game_type = GT_GOLF, .decks = 1,
            .redeals = UNLIMITED_REDEALS, .skill_level = SL_MOSTLY_LUCK,
            .dealt = {.talon = 45, .waste = 3, .foundations = same(4, 1)}}),
        game<DoubleUintah>({.id = 959, .name = n_("Double Uintah"), .game_type = GT_GOLF, .decks = 2,
            .redeals = UNLIMITED_REDEALS, .skill_level = SL_MOSTLY_LUCK,
            .dealt = {.talon = 93, .waste = 3, .foundations = same(8, 1)}}),
        game<Vague>({.id = 720, .name = n_("Vague"), .game_type = GT_1DECK_TYPE, .decks = 1, .redeals = 0,
            .skill_level = SL_MOSTLY_LUCK, .dealt = {.talon = 34, .foundations = same(4, 0), .rows = same(18, 1)}}),
        game<ThirtyTwoCards>({.id = 728, .name = n_("Thirty-Two Cards"), .game_type = GT_2DECK_TYPE, .decks = 2,
            .redeals = 0, .skill_level = SL_LUCK, .dealt = {.talon = 72, .foundations = same(8, 0), .rows = same(32, 1)}}),
        game<Sticko>({.id = 812, .name = n_("Sticko"), .game_type = GT_1DECK_TYPE | GT_STRIPPED, .decks = 1,
            .redeals = 0, .skill_level = SL_BALANCED, .ranks = std::vector<int>{0, 6, 7, 8, 9, 10, 11, 12},
            .dealt = {.talon = 15, .foundations = 1, .rows = same(16, 1)}}),
        game<DevilsSolitaire>({.id = 723, .name = n_("Devil's Solitaire"), .game_type = GT_2DECK_TYPE, .decks = 2,
            .redeals = 2, .skill_level = SL_BALANCED, .altnames = {n_("Banner")},
            .dealt = {.talon = 87, .waste = 1, .foundations = {0, 0}, .rows = same(8, 1), .reserves = 8}}),
        game<Waterfall>({.id = 709, .name = n_("Waterfall"), .game_type = GT_2DECK_TYPE | GT_ORIGINAL, .decks = 2,
            .redeals = 0, .skill_level = SL_MOSTLY_SKILL, .dealt = {.talon = 72, .foundations = 0, .rows = same(8, 4)}}),
        game<DiamondMine>({.id = 551, .name = n_("Diamond Mine"), .game_type = GT_1DECK_TYPE, .decks = 1, .redeals = 0,
            .skill_level = SL_BALANCED, .dealt = {.foundations = 0, .rows = same(13, 4), .rows_face_up = same(13, 1)}}),
    });
}

}  // namespace tavro
