// The Montana family: a deck or two dealt into a grid of one-card cells with
// a few gaps, each gap filled with the card that continues its left
// neighbour, and redeals that keep every grid row's leading run.
#include "games/montana.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/acard.h"
#include "engine/core/gamedb.h"
#include "engine/core/mygettext.h"
#include "engine/core/tavrorandom.h"
#include "engine/stacks/stackkinds.h"
#include "engine/stacks/talon.h"
#include "engine/view/layout.h"
#include "games/family.h"

namespace tavro {

// The dynamic_cast on a reference throws std::bad_cast when the game is not a Montana, so only
// cells, talons and hints of Montana-derived games may call this.
const MontanaKnobs& montanaKnobsOf(const Game& game) {
    return dynamic_cast<const Montana&>(game).montanaKnobs();
}

namespace {

// Yields the top card, or nullptr for a null stack or an empty one, so callers can treat "no cell"
// and "gap" alike.
const AbstractCard* topOf(const Stack* s) { return s && !s->cards.empty() ? s->cards.back() : nullptr; }

}  // namespace

// ---------------------------------------------------------------------------
// The grid

const Stack* Montana_RowStack::leftNeighbour() const {
    // Treats a cell's id as its index in s.rows, so the cell to the left is id - 1. Column 0 has
    // no left neighbour, and a gap there can never be filled through fits.
    return column() > 0 ? game->s.rows.at(static_cast<std::size_t>(id - 1)) : nullptr;
}

// Column 0 takes only a card of the base rank rbase. Every other gap defers to fits, which the
// variant cells below override with their own following rule.
bool Montana_RowStack::acceptsCards(const Stack* from_stack, const CardList& cs) const {
    if (!BasicRowStack::acceptsCards(from_stack, cs)) return false;
    if (column() == 0) return cs.front()->rank == montanaKnobsOf(*game).rbase;
    return fits(*cs.front());
}

// Needs a card to the left: same suit, exactly one rank higher. For example, a left neighbour of
// rank 4 lets only the rank-5 card of its suit in. An empty left cell refuses everything.
bool Montana_RowStack::fits(const AbstractCard& card) const {
    const AbstractCard* left = topOf(leftNeighbour());
    return left && left->suit == card.suit && left->rank + 1 == card.rank;
}

// A click on a gap goes to quick play, so the click fills the gap instead of treating the empty
// cell as a source.
int Montana_RowStack::clickHandler(const Event* event) {
    if (cards.empty()) return quickPlayHandler(event);
    return BasicRowStack::clickHandler(event);
}

// Allows redeals until round reaches max_rounds, and none once the grid is already won.
bool Montana_Talon::canDealCards() const { return round != max_rounds && !game->isGameWon(); }

// The test for whether a card continues a grid row's run during a redeal. Paganini_Talon overrides
// it to compare mapped ranks.
bool Montana_Talon::_inSequence(const AbstractCard& card, int suit, int rank) const {
    return card.suit == suit && card.rank == rank;
}

// By default each grid row's gap is its first gathered cell, so gaps stay just after the kept run.
StackList Montana_Talon::getRedealSpaces(const StackList&, const StackList& gaps) { return gaps; }

// Walks each grid row from column 0 while the cells keep the run, which starts with a card of rank
// rbase and climbs by one in that suit. The first cell that breaks the run, and every cell after
// it, are gathered into the talon. The talon is then shuffled and the round advanced. Each
// gathered cell that is not a space gets one card back. Example: a run in columns 0 and 1 with a
// break at column 2 gathers columns 2 onward and makes column 2 that row's gap.
int Montana_Talon::dealCards(bool sound) {
    Game& g = *game;
    const MontanaKnobs& k = montanaKnobsOf(g);
    // For example, 104 cells in grid rows of 13 give 8 grid rows.
    const int grid_rows = k.rlen / k.rstep;
    // A grid row whose every cell continues the run pushes no cell, and its gaps entry stays
    // nullptr.
    StackList stacks, gaps(static_cast<std::size_t>(grid_rows), nullptr);
    int gathered = 0;
    for (int r = 0; r < grid_rows; ++r) {
        const int first = r * k.rstep;
        const AbstractCard* lead = topOf(g.s.rows[static_cast<std::size_t>(first)]);
        // Without a base card in column 0, nothing in this grid row is kept.
        bool in_sequence = lead && lead->rank == k.rbase;
        const int suit = in_sequence ? lead->suit : -1;
        for (int j = 0; j < k.rstep; ++j) {
            Stack& c = *g.s.rows[static_cast<std::size_t>(first + j)];
            if (in_sequence) {
                const AbstractCard* card = topOf(&c);
                // `j` counts from column 0, so the card in column j must have rank rbase + j to
                // stay.
                if (card && _inSequence(*card, suit, k.rbase + j)) continue;
                in_sequence = false;
            }
            stacks.push_back(&c);
            if (!gaps[static_cast<std::size_t>(r)]) gaps[static_cast<std::size_t>(r)] = &c;
            // Empty cells are gathered as places to refill, but they add no card to the count.
            if (!c.cards.empty()) {
                // Frames 0 makes the gathering instant; only the refill below is animated.
                g.moveMove(1, c, *this, 0);
                ++gathered;
            }
        }
    }
    // Nothing to gather: no sound is played and no round is used up.
    if (gathered == 0) return 0;
    if (sound) g.startDealSample();
    // The shuffle comes before the round is advanced, and both come only after every card has been
    // gathered.
    g.shuffleStackMove(*this);
    g.nextRoundMove(*this);
    // The refill takes one card per gathered cell that is not a space. The gathered cards are used
    // up exactly when the spaces are as many as the empty cells that were gathered.
    const StackList spaces = getRedealSpaces(stacks, gaps);
    for (Stack* c : stacks)
        if (!contains(spaces, c)) g.moveMove(1, *this, *c, 4);
    if (sound) g.stopSamples();
    return gathered;
}

// Lists every gap first, then offers each non-empty cell's top card to each gap that shallMovePile
// allows.
void Montana_Hint::computeHints() {
    const MontanaKnobs& k = montanaKnobsOf(game);
    const StackList& rows = game.s.rows;
    StackList free;
    for (Stack* r : rows)
        if (r->cards.empty()) free.push_back(r);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        Stack& r = *rows[i];
        if (r.cards.empty()) continue;
        const int column = static_cast<int>(i) % k.rstep;
        // A base card already heading its grid row is never proposed.
        if (column == 0 && r.cards.back()->rank == k.rbase) continue;
        const AbstractCard* left = column > 0 ? topOf(rows[i - 1]) : nullptr;
        const CardList pile{r.cards.back()};
        for (Stack* t : free) {
            if (!shallMovePile(r, *t, pile, {})) continue;
            // A card with nothing to its left (column 0, or an empty left cell) scores 50000.
            // Otherwise the score is 40000 + K minus the left card's rank, so a card beside a
            // lower left card ranks higher. For example, beside rank 3 it scores more than beside
            // rank 10.
            addHint(left ? 40000 + (K - left->rank) : 50000, 1, r, t);
        }
    }
}

Montana::Montana(const GameInfo& gi) : Game(gi) {
    // Three rounds: the first deal plus two redeals.
    Talon_Class = stackKind<Montana_Talon>({.max_rounds = 3});
    RowStack_Class = stackKind<Montana_RowStack>();
    Hint_Class = hintKind<Montana_Hint>();
    HighlightMatch_Rule = &Game::_shallHighlightMatch_SS;
}

void Montana::createGame() {
    // Each grid row has rstep cells, and there are four grid rows per deck.
    Layout l(*this, {.card_x_space = 4});
    const int decks = gameinfo.decks;
    const int w = l.XM + knobs.rstep * l.XS;
    // The extra YS is a row below the grid for the talon and its round text.
    const int h = l.YM + 4 * decks * l.YS + (knobs.round_text ? l.YS : 0);
    setSize(w, h);
    for (int k = 0; k < decks; ++k)
        for (int i = 0; i < 4; ++i) {
            const int y = l.YM + (i + 4 * k) * l.YS;
            for (int j = 0; j < knobs.rstep; ++j)
                s.rows.push_back(&RowStack_Class(l.XM + j * l.XS, y, *this, {.max_accept = 1, .max_cards = 1}));
        }
    if (knobs.round_text) {
        // The talon sits centred under the grid, with the round count beside it.
        s.talon = &talonAt(*this, Talon_Class, l.XM + ((knobs.rstep - 1) * l.XS) / 2, h - l.YS);
        l.createRoundText(*s.talon, "se");
    } else {
        // Without round text the talon is placed off-screen.
        const auto [x, y] = getInvisibleCoords();
        s.talon = &talonAt(*this, Talon_Class, x, y);
    }
    // With a base rank other than the Ace, the Aces need somewhere to go. This internal stack
    // receives them in dealWithoutAces.
    if (knobs.rbase != 0) s.internals.push_back(&addStack<InvisibleStack>(0, 0));
    l.defaultStackGroups();
}

// The base game leaves the deal to dealWithoutAces, which gathers the Aces and leaves gaps where
// they fell.
void Montana::startGame() { dealWithoutAces(); }

void Montana::dealWithoutAces() {
    // One card per cell: step i either fills rows[i] or, for an Ace, sends it to the internal
    // stack and leaves rows[i] empty. So the Aces leave gaps where they fell.
    const int n = static_cast<int>(s.talon->cards.size());
    // Only the last quarter is animated. For example, with 52 cards, steps 39 onward use 4 frames.
    const double toprows = 0.75 * n;
    int frames = 0;
    for (int i = 0; i < n; ++i) {
        if (s.talon->cards.back()->rank == ACE) {
            s.talon->dealRow({.rows = StackList{s.internals.at(0)}, .frames = 0});
            continue;
        }
        // The frames == 0 test makes the sound start once, at the first non-Ace step past the
        // three-quarter mark.
        if (frames == 0 && i >= toprows) {
            startDealSample();
            frames = 4;
        }
        s.talon->dealRow({.rows = StackList{s.rows.at(static_cast<std::size_t>(i))}, .frames = frames});
    }
}

void Montana::dealAroundFirstColumn(bool move_aces) {
    int frames = 0;
    // Every cell except column 0 of each grid row gets one card. For example, 56 cells less 4 in
    // column 0 take exactly 52 cards.
    for (int i = 0; i < knobs.rlen; ++i) {
        // The deal sound and default animation begin at the last grid row.
        if (i == knobs.rlen - knobs.rstep) {
            startDealSample();
            frames = -1;
        }
        if (i % knobs.rstep == 0) continue;
        s.talon->dealRow({.rows = StackList{s.rows[static_cast<std::size_t>(i)]}, .frames = frames});
    }
    if (!move_aces) return;
    // Listed first, so that an Ace already moved to column 0 is not taken again.
    StackList aces;
    for (Stack* r : s.rows)
        if (!r->cards.empty() && r->cards.back()->rank == ACE) aces.push_back(r);
    // The j-th Ace found goes to column 0 of grid row j, and the cell it left becomes a gap. This
    // pairs one Ace with each grid row when the Aces are as many as the grid rows.
    for (std::size_t j = 0; j < aces.size(); ++j)
        moveMove(1, *aces[j], *s.rows.at(j * static_cast<std::size_t>(knobs.rstep)));
}

// Each grid row must hold, in columns 0 to rstep - 2, the lead card's suit at ranks rbase, rbase +
// 1, and so on. Example with 14 columns and rbase 0: Ace to King in columns 0 to 12.
bool Montana::isGameWon() const {
    // The last column holds the grid row's gap and is not looked at.
    for (int i = 0; i < knobs.rlen; i += knobs.rstep) {
        const AbstractCard* lead = topOf(s.rows[static_cast<std::size_t>(i)]);
        // A grid row with an empty column 0 can't be finished.
        if (!lead) return false;
        for (int j = 0; j < knobs.rstep - 1; ++j) {
            const AbstractCard* c = topOf(s.rows[static_cast<std::size_t>(i + j)]);
            // runRank lets Paganini compare its mapped ranks instead of raw ones.
            if (!c || c->suit != lead->suit || runRank(*c) != knobs.rbase + j) return false;
        }
    }
    return true;
}

int Montana::getQuickPlayScore(int, const Stack& from_stack, const Stack&) const {
    // A base card in its place never leaves it.
    const AbstractCard* c = topOf(&from_stack);
    // Only cells count: the card must sit in s.rows, in column 0, with rank rbase.
    if (c && contains(s.rows, &from_stack) && from_stack.id % knobs.rstep == 0 && c->rank == knobs.rbase) return -1;
    return 1;
}

namespace {

// ---------------------------------------------------------------------------
// Other redeals

// The four gaps after a redeal fall anywhere among the gathered cells.
struct Spaces_Talon : Montana_Talon {
    using Montana_Talon::Montana_Talon;
    // Draws with repetition until it holds four distinct cells. The loop ends only if the gathered
    // cells number at least four.
    StackList getRedealSpaces(const StackList& stacks, const StackList&) override {
        StackList spaces;
        while (spaces.size() < 4) {
            Stack* c = game->random->choice(stacks);
            if (!contains(spaces, c)) spaces.push_back(c);
        }
        return spaces;
    }
};

// The gaps after a redeal are the grid rows' last cells.
struct Station_Talon : Montana_Talon {
    using Montana_Talon::Montana_Talon;
    // Indices 12, 25, 38 and 51 are column 12 of grid rows 0 to 3 in a 13-wide grid, for example 3
    // * 13 + 12 = 51. The gathered cells are not consulted.
    StackList getRedealSpaces(const StackList&, const StackList&) override {
        const StackList& rows = game->s.rows;
        return {rows.at(12), rows.at(25), rows.at(38), rows.at(51)};
    }
};

// In a deck of Ace and Six to King the Six follows the Ace.
int paganiniRank(const AbstractCard& card) { return card.rank >= 5 ? card.rank - 4 : card.rank; }

struct Paganini_Talon : Montana_Talon {
    using Montana_Talon::Montana_Talon;
    // Mapped ranks let a redeal keep a run such as Ace, Six, Seven.
    bool _inSequence(const AbstractCard& card, int suit, int rank) const override {
        return card.suit == suit && paganiniRank(card) == rank;
    }
};

// ---------------------------------------------------------------------------
// Other cells

// A gap also takes the card just below its right neighbour, that right
// neighbour being the next cell in the grid, across the end of a grid row.
struct Galary_RowStack : Montana_RowStack {
    using Montana_RowStack::Montana_RowStack;
    bool fits(const AbstractCard& card) const override {
        // The left-neighbour rule still applies; this adds a second way in.
        if (Montana_RowStack::fits(card)) return true;
        const StackList& rows = game->s.rows;
        const auto next = static_cast<std::size_t>(id + 1);
        // The bounds check covers only the very last cell. The last cell of a grid row looks at
        // the first cell of the next grid row.
        const AbstractCard* right = next < rows.size() ? topOf(rows[next]) : nullptr;
        // For example, a right neighbour of rank 8 lets in the rank-7 card of its suit.
        return right && right->suit == card.suit && right->rank == card.rank + 1;
    }
};

// Any suit follows; only the ranks must climb.
struct Jungle_RowStack : Montana_RowStack {
    using Montana_RowStack::Montana_RowStack;
    bool fits(const AbstractCard& card) const override {
        const AbstractCard* left = topOf(leftNeighbour());
        // For example, a left card of rank 4 in any suit lets in any rank-5 card.
        return left && left->rank + 1 == card.rank;
    }
};

// Any higher card of the suit follows.
struct SpacesAndAces_RowStack : Montana_RowStack {
    using Montana_RowStack::Montana_RowStack;
    bool fits(const AbstractCard& card) const override {
        const AbstractCard* left = topOf(leftNeighbour());
        // For example, a left card of rank 3 lets in any card of rank 4 to King in that suit.
        return left && left->suit == card.suit && left->rank < card.rank;
    }
};

struct Paganini_RowStack : Montana_RowStack {
    using Montana_RowStack::Montana_RowStack;
    bool fits(const AbstractCard& card) const override {
        const AbstractCard* left = topOf(leftNeighbour());
        if (!left || left->suit != card.suit) return false;
        // Ace is followed by rank 5 (the Six) because ranks 1 to 4 are stripped. After that, ranks
        // climb by one.
        return card.rank == (left->rank == ACE ? 5 : left->rank + 1);
    }
};

// Proposes no card that could go straight back: one already joined to its
// neighbour.
struct Galary_Hint : Montana_Hint {
    using Montana_Hint::Montana_Hint;
    bool shallMovePile(Stack& from_stack, Stack& to_stack, const CardList& pile, const CardList& rpile) override {
        return cautiousShallMovePile(from_stack, to_stack, pile, rpile);
    }
};

// ---------------------------------------------------------------------------
// The games

struct Spaces : Montana {
    // Only the talon changes: the spaces after a redeal are drawn at random.
    explicit Spaces(const GameInfo& gi) : Montana(gi) { Talon_Class = stackKind<Spaces_Talon>({.max_rounds = 3}); }
};

struct Station : Montana {
    // Only the talon changes: the spaces after a redeal are fixed cells.
    explicit Station(const GameInfo& gi) : Montana(gi) { Talon_Class = stackKind<Station_Talon>({.max_rounds = 3}); }
};

// Fourteen columns: the Aces head the grid rows and the Kings end them.
struct BlueMoon : Montana {
    // Fourteen columns with the Ace as base. The 56 cells less 4 in column 0 take all 52 cards.
    explicit BlueMoon(const GameInfo& gi) : Montana(gi) { knobs = {.rlen = 56, .rstep = 14, .rbase = 0}; }
    // Deals around column 0, then moves the Aces into it.
    void startGame() override { dealAroundFirstColumn(true); }
};

// The Aces start in column 0 and column 1 is every grid row's gap.
struct RedMoon : BlueMoon {
    using BlueMoon::BlueMoon;
    // Putting the Aces on top means the first dealRow below hands them to column 0.
    CardList _shuffleHook(CardList cards) override { return _shuffleHookMoveToTop(cards, cardsOfRank(ACE)); }
    void startGame() override {
        const int grid_rows = knobs.rlen / knobs.rstep;
        StackList first_column;
        for (int i = 0; i < grid_rows; ++i) first_column.push_back(s.rows[static_cast<std::size_t>(i * knobs.rstep)]);
        // This deals to column 0 of every grid row; with the hook above, these are the Aces.
        s.talon->dealRow({.rows = first_column, .frames = 0});
        for (int i = 0; i < grid_rows; ++i) {
            int frames = 0;
            if (i == grid_rows - 1) {
                startDealSample();
                frames = 4;
            }
            const auto first = static_cast<std::size_t>(i * knobs.rstep);
            // Columns 2 onward of each grid row get cards, leaving column 1 empty. For example, 4
            // Aces plus 4 × 12 cards use all 52. Only the last grid row is animated.
            s.talon->dealRow({.rows = slice(s.rows, first + 2, first + static_cast<std::size_t>(knobs.rstep)),
                              .frames = frames});
        }
    }
};

struct Galary : RedMoon {
    explicit Galary(const GameInfo& gi) : RedMoon(gi) {
        // Red Moon's deal with Galary cells, which also take the card below their right neighbour,
        // and cautious hints.
        RowStack_Class = stackKind<Galary_RowStack>();
        Hint_Class = hintKind<Galary_Hint>();
    }
};

struct FreeParking : Montana {
    explicit FreeParking(const GameInfo& gi) : Montana(gi) {
        // Montana's deal without Aces, combined with Galary cells and hints.
        RowStack_Class = stackKind<Galary_RowStack>();
        Hint_Class = hintKind<Galary_Hint>();
    }
};

struct Jungle : BlueMoon {
    explicit Jungle(const GameInfo& gi) : BlueMoon(gi) {
        // Blue Moon's deal with only two rounds, and cells that ignore suit.
        Talon_Class = stackKind<Montana_Talon>({.max_rounds = 2});
        RowStack_Class = stackKind<Jungle_RowStack>();
        Hint_Class = hintKind<Galary_Hint>();
    }
};

// No redeal, and the Aces stay where they fell: column 0 is every gap.
struct SpacesAndAces : BlueMoon {
    explicit SpacesAndAces(const GameInfo& gi) : BlueMoon(gi) {
        // This talon gives no redeal. Turning off round_text puts it off-screen.
        Talon_Class = stackKind<InitialDealTalonStack>();
        RowStack_Class = stackKind<SpacesAndAces_RowStack>();
        Hint_Class = hintKind<Galary_Hint>();
        knobs.round_text = false;
    }
    // Passing false leaves column 0 empty and keeps each Ace where it was dealt.
    void startGame() override { dealAroundFirstColumn(false); }
};

struct Paganini : BlueMoon {
    explicit Paganini(const GameInfo& gi) : BlueMoon(gi) {
        // Two rounds, with the talon and cells both following the Ace, Six order.
        Talon_Class = stackKind<Paganini_Talon>({.max_rounds = 2});
        RowStack_Class = stackKind<Paganini_RowStack>();
        // Forty cells of ten. The deck's 36 cards fill every cell except column 0, then the Aces
        // are moved there.
        knobs = {.rlen = 40, .rstep = 10, .rbase = 0};
    }

protected:
    // Makes isGameWon expect Ace, Six to King as mapped ranks 0 to 8.
    int runRank(const AbstractCard& card) const override { return paganiniRank(card); }
};

struct DoubleMontana : Montana {
    // Two decks: eight grid rows of thirteen, based on rank 1, with the Aces removed by
    // dealWithoutAces.
    explicit DoubleMontana(const GameInfo& gi) : Montana(gi) { knobs = {.rlen = 104, .rstep = 13, .rbase = 1}; }
};

struct PaganiniII : DoubleMontana {
    explicit PaganiniII(const GameInfo& gi) : DoubleMontana(gi) {
        Talon_Class = stackKind<InitialDealTalonStack>();
        Hint_Class = hintKind<Galary_Hint>();
        // Eight grid rows of fourteen. With column 0 skipped, 112 - 8 = 104 cells take both decks.
        // There is no redeal, and the Aces stay where they fell.
        knobs = {.rlen = 112, .rstep = 14, .rbase = 0, .round_text = false};
    }
    void startGame() override { dealAroundFirstColumn(false); }
};

struct DoubleBlueMoon : BlueMoon {
    explicit DoubleBlueMoon(const GameInfo& gi) : BlueMoon(gi) {
        Hint_Class = hintKind<Galary_Hint>();
        // Eight grid rows of fourteen for two decks, dealt as in Blue Moon.
        knobs = {.rlen = 112, .rstep = 14, .rbase = 0};
    }
};

struct DoubleRedMoon : RedMoon {
    explicit DoubleRedMoon(const GameInfo& gi) : RedMoon(gi) {
        Hint_Class = hintKind<Galary_Hint>();
        // Eight grid rows of fourteen, with eight Aces heading them as in Red Moon.
        knobs = {.rlen = 112, .rstep = 14, .rbase = 0};
    }
};

struct HouseOfCommons : Montana {
    explicit HouseOfCommons(const GameInfo& gi) : Montana(gi) {
        Talon_Class = stackKind<Montana_Talon>({.max_rounds = 2});
        // Forty cells of ten for a deck of ranks 0 to 9. The four Aces leave four gaps, and there
        // are two rounds.
        knobs = {.rlen = 40, .rstep = 10, .rbase = 1};
    }
};

struct Pretzel : Montana {
    explicit Pretzel(const GameInfo& gi) : Montana(gi) {
        Talon_Class = stackKind<InitialDealTalonStack>();
        // Twenty cells of five for ranks 0 to 4, with no redeal.
        knobs = {.rlen = 20, .rstep = 5, .rbase = 1, .round_text = false};
    }
};


// ---------------------------------------------------------------------------
// Spoilt: a grid of face-down cards whose places are fixed by rank and suit,
// filled by swapping each card into its place.

struct SpoiltKnobs {
    // Eight columns: Seven to King in columns 0 to 6, and the Ace in column 7.
    int rstep = 8;
    int rbase = 6;  // the Seven heads every grid row
};
constexpr SpoiltKnobs SPOILT;

// The card at the bottom of a cell, when it shows its face.
const AbstractCard* shownCard(const Stack* cell) {
    // The bottom card is checked, not the top, because a cell's first card decides whether it is
    // finished.
    return cell->cards.empty() || !cell->cards.front()->face_up ? nullptr : cell->cards.front();
}

// A cell: its column is fixed by the card's rank (the Ace last), its grid
// row by the suit of the first card turned in it. Its card never leaves.
struct Spoilt_RowStack : BasicRowStack {
    using BasicRowStack::BasicRowStack;
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        // A cell showing its card is finished: a deck has no second one.
        if (from_stack == this || cs.size() != 1 || shownCard(this)) return false;
        const AbstractCard& card = *cs.front();
        const int column = id % SPOILT.rstep;
        // For example, a Nine (rank 8) needs column 2, since 8 - 6 = 2. An Ace needs column 7.
        if (column != (card.rank == ACE ? SPOILT.rstep - 1 : card.rank - SPOILT.rbase)) return false;
        const StackList& rows = game->s.rows;
        const int first = id - column;
        // The first shown card in the grid row fixes its suit, and the result comes from that card
        // alone.
        for (int j = 0; j < SPOILT.rstep; ++j)
            if (const AbstractCard* shown = shownCard(rows[static_cast<std::size_t>(first + j)]))
                return shown->suit == card.suit;
        // A suit that owns another grid row already stays there.
        return std::none_of(rows.begin(), rows.end(), [&](const Stack* c) {
            const AbstractCard* shown = shownCard(c);
            return shown && shown->suit == card.suit;
        });
    }
};

// The card in hand: onto a face-down card it trades places with it, and the
// card turned up is the next in hand.
struct Spoilt_Waste : WasteStack {
    using WasteStack::WasteStack;
    // An empty cell (column 0 at the deal) just takes the card. A face-down cell trades places
    // with it.
    void moveMove(int ncards, Stack& to_stack, int frames = -1, int shadow = -1) override {
        if (to_stack.cards.empty()) {
            WasteStack::moveMove(ncards, to_stack, frames, shadow);
            return;
        }
        // The shadow is forced to 0 for the swap.
        _swapPairMove(ncards, to_stack, frames, 0);
    }
    void _swapPairMove(int, Stack& other, int frames = -1, int shadow = -1) {
        Game& g = *game;
        // All four moves run under the S_FILL state.
        const StateScope state(g, S_FILL);
        Stack& swap = *g.s.internals.at(0);
        // The cell's card is turned face up before it comes into hand, so the next card in hand
        // shows.
        g.flipMove(other);
        // The hand card is parked in the internal stack first, so the waste is empty when the
        // cell's card arrives.
        g.moveMove(1, *this, swap, 0);
        g.moveMove(1, other, *this, frames, shadow);
        // The card now in the cell is face up, so shownCard marks that cell finished.
        g.moveMove(1, swap, other, 0);
    }
};

class Spoilt : public Game {
public:
    explicit Spoilt(const GameInfo& gi) : Game(gi) {}
    void createGame() override {
        Layout l(*this);
        const int w = l.XM + SPOILT.rstep * l.XS;
        // Four grid rows plus 1.5 row heights for the talon and waste below.
        const double h = l.YM + 5.5 * l.YS;
        setSize(w, h);
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < SPOILT.rstep; ++j)
                s.rows.push_back(&addStack<Spoilt_RowStack>(l.XM + j * l.XS, l.YM + i * l.YS,
                                                            {.max_accept = 1, .max_cards = 2, .min_cards = 1}));
        // height is read here, after setSize has been given the computed h.
        const int x = w / 2 - l.XS, y = height - l.YS;
        s.talon = &addStack<WasteTalonStack>(x, y, {.max_rounds = 1});
        l.createText(*s.talon, "n");
        s.waste = &addStack<Spoilt_Waste>(x + l.XS, y, {.max_cards = 1});
        // This internal stack is the parking place used by _swapPairMove.
        s.internals.push_back(&addStack<InvisibleStack>(0, 0));
        l.defaultStackGroups();
    }
    void startGame() override {
        startDealSample();
        for (int i = 0; i < 4; ++i) {
            const auto first = static_cast<std::size_t>(i * SPOILT.rstep);
            // Columns 1 to 7 of each grid row are dealt face down, and column 0 stays empty. That
            // is 28 of the 32 cards.
            s.talon->dealRow({.rows = slice(s.rows, first + 1, first + SPOILT.rstep), .flip = 0, .frames = 4});
        }
        // The first of the 4 remaining cards goes into hand, leaving 3 in the talon. This matches
        // the registered counts.
        s.talon->dealCards();
    }
    bool isGameWon() const override {
        // The game is won when every one of the 32 cells shows its card.
        return std::all_of(s.rows.begin(), s.rows.end(), [](const Stack* c) { return shownCard(c) != nullptr; });
    }
    // No piles are highlighted.
    std::vector<std::pair<StackList, int>> getHighlightPilesStacks() const override { return {}; }
    // No moves are made automatically.
    AutoStacks getAutoStacks() const override { return {}; }
};

}  // namespace

void registerMontanaGames(GameManager& gm) {
    using namespace GI;
    using namespace dealt;
    // Every Montana game is open except Spoilt, which is registered with its own type.
    const int type = GT_MONTANA | GT_OPEN;
    // The removed Aces leave gaps where they fell.
    const auto withoutAces = [](int cells, int cards) { return DealtCounts{.rows = spread(cells, cards)}; };
    // An Ace heads each grid row and column 1 is its gap.
    const auto redMoon = [](int grid_rows) {
        DealtStacks rows;
        for (int i = 0; i < grid_rows; ++i) {
            // Each grid row is 14 entries: an Ace in column 0, the gap in column 1, then twelve
            // single cards. That makes 13 cards per grid row.
            rows.each.insert(rows.each.end(), {1, 0});
            rows.each.insert(rows.each.end(), 12, 1);
        }
        return DealtCounts{.rows = rows};
    };
    // Column 0 of every grid row left empty, the rest face down.
    DealtStacks spoilt_rows, spoilt_up;
    for (int i = 0; i < 4; ++i) {
        // Each block of eight matches one grid row: column 0 empty and seven cards. spoilt_up
        // marks all 32 cells as showing no face-up card.
        spoilt_rows.each.insert(spoilt_rows.each.end(), {0, 1, 1, 1, 1, 1, 1, 1});
        spoilt_up.each.insert(spoilt_up.each.end(), 8, 0);
    }
    // Three cards stay in the talon and one is in hand, matching startGame.
    const DealtCounts spoilt{.talon = 3, .waste = 1, .rows = spoilt_rows, .rows_face_up = spoilt_up};
    registerTable(gm, {
        game<Montana>({.id = 53, .name = n_("Montana"), .game_type = type, .decks = 1, .redeals = 2,
            .skill_level = SL_MOSTLY_SKILL, .si = {.ncards = 48}, .altnames = {n_("Gaps"), n_("Vacancies")},
            .dealt = withoutAces(52, 48)}),
        game<Spaces>({.id = 116, .name = n_("Spaces"), .game_type = type, .decks = 1, .redeals = 2,
            .skill_level = SL_MOSTLY_SKILL, .si = {.ncards = 48}, .altnames = {n_("Addiction")},
            .dealt = withoutAces(52, 48)}),
        game<BlueMoon>({.id = 63, .name = n_("Blue Moon"), .game_type = type, .decks = 1, .redeals = 2,
            .skill_level = SL_MOSTLY_SKILL, .altnames = {n_("Rangoon")}, .dealt = {.rows = spread(56, 52)}}),
        game<RedMoon>({.id = 117, .name = n_("Red Moon"), .game_type = type, .decks = 1, .redeals = 2,
            .skill_level = SL_MOSTLY_SKILL, .dealt = redMoon(4)}),
        game<Galary>({.id = 275, .name = n_("Galary"), .game_type = type | GT_ORIGINAL, .decks = 1, .redeals = 2,
            .skill_level = SL_MOSTLY_SKILL, .dealt = redMoon(4)}),
        game<FreeParking>({.id = 276, .name = n_("Free Parking"), .game_type = type, .decks = 1, .redeals = 2,
            .skill_level = SL_MOSTLY_SKILL, .si = {.ncards = 48},
            .altnames = {n_("Moonlight"), n_("Park and Ride")}, .dealt = withoutAces(52, 48)}),
        game<Jungle>({.id = 380, .name = n_("Jungle"), .game_type = type, .decks = 1, .redeals = 1,
            .skill_level = SL_MOSTLY_SKILL, .dealt = {.rows = spread(56, 52)}}),
        game<SpacesAndAces>({.id = 381, .name = n_("Spaces and Aces"), .game_type = type, .decks = 1, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL, .dealt = {.rows = spread(56, 52)}}),
        game<Paganini>({.id = 706, .name = n_("Paganini"), .game_type = type | GT_STRIPPED, .decks = 1,
            .redeals = 1, .skill_level = SL_MOSTLY_SKILL, .altnames = {n_("Long Trip")},
            .ranks = std::vector<int>{0, 5, 6, 7, 8, 9, 10, 11, 12}, .dealt = {.rows = spread(40, 36)}}),
        game<PaganiniII>({.id = 759, .name = n_("Paganini II"), .game_type = type, .decks = 2, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL, .dealt = {.rows = spread(112, 104)}}),
        game<DoubleBlueMoon>({.id = 770, .name = n_("Double Blue Moon"), .game_type = type, .decks = 2,
            .redeals = 2, .skill_level = SL_MOSTLY_SKILL, .dealt = {.rows = spread(112, 104)}}),
        game<DoubleRedMoon>({.id = 771, .name = n_("Double Red Moon"), .game_type = type, .decks = 2,
            .redeals = 2, .skill_level = SL_MOSTLY_SKILL, .dealt = redMoon(8)}),
        game<HouseOfCommons>({.id = 794, .name = n_("House of Commons"), .game_type = type | GT_STRIPPED,
            .decks = 1, .redeals = 1, .skill_level = SL_MOSTLY_SKILL, .si = {.ncards = 36},
            .ranks = std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, .dealt = withoutAces(40, 36)}),
        game<Pretzel>({.id = 795, .name = n_("Pretzel"), .game_type = type | GT_STRIPPED, .decks = 1, .redeals = 0,
            .skill_level = SL_MOSTLY_SKILL, .si = {.ncards = 16}, .ranks = std::vector<int>{0, 1, 2, 3, 4},
            .dealt = withoutAces(20, 16)}),
        game<Station>({.id = 858, .name = n_("Station"), .game_type = type, .decks = 1, .redeals = 2,
            .skill_level = SL_MOSTLY_SKILL, .si = {.ncards = 48}, .dealt = withoutAces(52, 48)}),
        game<DoubleMontana>({.id = 877, .name = n_("Double Montana"), .game_type = type, .decks = 2, .redeals = 2,
            .skill_level = SL_MOSTLY_SKILL, .si = {.ncards = 96}, .dealt = withoutAces(104, 96)}),
        game<Spoilt>({.id = 736, .name = n_("Spoilt"), .game_type = GT_MONTANA | GT_STRIPPED, .decks = 1,
            .redeals = 0, .skill_level = SL_MOSTLY_LUCK, .ranks = std::vector<int>{0, 6, 7, 8, 9, 10, 11, 12},
            .dealt = spoilt}),
    });
}

}  // namespace tavro
