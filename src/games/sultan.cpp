// The Sultan family: games whose foundations are mostly laid out before play
// and fed from a waste and a few cells, Sultan to Catherine the Great; the
// dealt-pile games, Lady of the Manor to Khedive; and the building games,
// Picture Patience to Voracious.
#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/acard.h"
#include "engine/core/game.h"
#include "engine/core/gamedb.h"
#include "engine/core/mygettext.h"
#include "engine/core/options.h"
#include "engine/host/host.h"
#include "engine/hint/hint.h"
#include "engine/stacks/foundation.h"
#include "engine/stacks/openstack.h"
#include "engine/stacks/rowstack.h"
#include "engine/stacks/stackkinds.h"
#include "engine/stacks/talon.h"
#include "engine/view/layout.h"
#include "games/family.h"

namespace tavro {
namespace {

// Positions in card steps from the margins: (a, b) is XM + a·XS, YM + b·YS.
struct Grid {
    // A reference to the layout, so a Grid is used only while its Layout lives, inside createGame.
    const Layout& l;
    // Fractional steps are allowed. For example, x(2.5) is XM + 2.5·XS.
    double x(double a) const { return l.XM + a * l.XS; }
    double y(double b) const { return l.YM + b * l.YS; }
};

// Dereferences the waste, so only games that have one may use it. Games that use it as a win test
// count as won as soon as both are empty, whatever the foundations hold.
bool talonAndWasteEmpty(const Game& g) { return g.s.talon->cards.empty() && g.s.waste->cards.empty(); }

// A row whose cards lie squared, only the top one showing.
void addSquaredRow(Game& g, Stack& row) {
    squared(row);
    g.s.rows.push_back(&row);
}

// The cards matching `pick`, in the order of `key`.
ShuffleSelector select(bool (*pick)(const AbstractCard&), ShuffleKey (*key)(const AbstractCard&)) {
    // Both arguments are plain function pointers, so only lambdas without captures convert to
    // them. The pair says whether a card is picked and where it sorts.
    return [pick, key](const AbstractCard& c) { return std::pair<bool, ShuffleKey>{pick(c), key(c)}; };
}

// A waste talon and its waste, with their count texts.
void wasteTalon(Game& g, Layout& l, double tx, double ty, double wx, double wy, int max_rounds,
                const char* talon_text, const char* waste_text) {
    // Sets both s.talon and s.waste. The talon gets the round limit it is given.
    g.s.talon = &g.addStack<WasteTalonStack>(tx, ty, {.max_rounds = max_rounds});
    l.createText(*g.s.talon, talon_text);
    g.s.waste = &g.addStack<WasteStack>(wx, wy);
    l.createText(*g.s.waste, waste_text);
}

// An emptied row takes the waste's card, the talon first turning one up when
// the waste is empty.
void fillFromWaste(Game& g, Stack& stack) {
    // Does nothing for a stack that still has cards or is not one of the rows.
    if (!stack.cards.empty() || !contains(g.s.rows, &stack)) return;
    // An empty waste is fed one card from the talon first.
    if (g.s.waste->cards.empty() && !g.s.talon->cards.empty()) g.s.talon->dealCards();
    // When the talon was empty too, the row stays empty.
    if (!g.s.waste->cards.empty()) g.moveMove(1, *g.s.waste, stack);
}

// ---------------------------------------------------------------------------
// Waste games
// ---------------------------------------------------------------------------

struct SultanKnobs {
    // Split evenly between the two sides, reserves / 2 each. The default 6 gives three a side, and
    // SultanPlus's 8 gives four.
    int reserves = 6;
};

// Eight Kings and an Ace of hearts round a King of hearts that takes nothing.
class Sultan : public Game {
public:
    explicit Sultan(const GameInfo& gi) : Game(gi) {}
    void createGame() override {
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS;
        // Leaves room under the grid for the talon and waste with a count text below each and a
        // round text above the talon.
        setSize(3 * XM + 5 * XS, YM + 4 * YS + 2 * l.TEXT_HEIGHT + l.TEXT_MARGIN);
        struct F {
            // Grid column, grid row, suit, accept limit, card limit and base rank of one
            // foundation.
            int i, j, suit, max_accept, max_cards, base_rank;
        };
        // Nine foundations in a 3 by 3 grid. The centre King of hearts accepts nothing and keeps
        // its one card. The Ace of hearts above it holds at most 12 cards. The other seven Kings
        // hold a full 13. The table order is the order the foundation deal follows, the Ace of
        // hearts last.
        const F table[] = {
            {0, 0, CLUB, 1, 13, KING},   {2, 0, CLUB, 1, 13, KING},     {0, 1, SPADE, 1, 13, KING},
            {2, 1, SPADE, 1, 13, KING},  {1, 1, HEART, 0, 1, KING},     {1, 2, HEART, 1, 13, KING},
            {0, 2, DIAMOND, 1, 13, KING}, {2, 2, DIAMOND, 1, 13, KING}, {1, 0, HEART, 1, 12, ACE},
        };
        // mod 13 lets a King foundation go on from King to Ace. max_move 0 keeps every card there.
        for (const F& f : table)
            s.foundations.push_back(&addStack<SS_FoundationStack>(
                2 * XM + XS + f.i * XS, YM + f.j * YS,
                {.suit = f.suit, .base_rank = f.base_rank, .mod = 13, .max_move = 0, .max_accept = f.max_accept,
                 .max_cards = f.max_cards}));
        // One column of reserves at the left margin and one right of the grid, knobs.reserves / 2
        // per column.
        for (const int x : {XM, 3 * XM + 4 * XS})
            for (int k = 0; k < knobs.reserves / 2; ++k) s.rows.push_back(&addStack<ReserveStack>(x, YM + k * YS));
        // Centres the pair under the grid. ty leaves a text height above for the round text.
        const double tx = 2 * XM + 1.5 * XS, ty = YM + 3 * YS + l.TEXT_HEIGHT;
        // Three rounds give the two redeals registered for Sultan.
        wasteTalon(*this, l, tx, ty, tx + XS, ty, 3, "s", "s");
        l.createRoundText(*s.talon, "n");
        l.defaultStackGroups();
    }
    CardList _shuffleHook(CardList cards) override {
        // The Ace of hearts goes to the top first, and then every King goes above it. The Kings
        // come off first and the Ace right after them.
        cards = _shuffleHookMoveToTop(
            cards, select([](const AbstractCard& c) { return c.deck == 0 && c.suit == HEART && c.rank == ACE; },
                          [](const AbstractCard&) { return ShuffleKey{0}; }));
        return _shuffleHookMoveToTop(cards, cardsOfRank(KING));
    }
    void startGame() override {
        // One card to each of the nine foundations, then one to each reserve, then one to the
        // waste. For Sultan that is 9 + 6 = 15 dealt and 88 left in the talon.
        s.talon->dealRow({.rows = s.foundations, .frames = 0});
        startDealSample();
        s.talon->dealRow();
        s.talon->dealCards();
    }
    // Nothing goes home by itself.
    AutoStacks getAutoStacks() const override { return {sg.dropstacks, {}, sg.dropstacks}; }

protected:
    SultanKnobs knobs;
};

struct SultanPlus : Sultan {
    // Eight reserves, four a side, make the 17 cards registered as dealt.
    explicit SultanPlus(const GameInfo& gi) : Sultan(gi) { knobs.reserves = 8; }
};

// A cell that keeps one fixed card.
StackArgs courtCell(int suit, int rank) { return {.suit = suit, .base_rank = rank, .max_move = 0, .max_cards = 1}; }

// Queens and Jacks wait in cells between foundations up from the Ace and down from the Ten.
class Boudoir : public Game {
public:
    explicit Boudoir(const GameInfo& gi) : Game(gi) {}
    void createGame() override {
        Layout l(*this);
        const Grid p{l};
        // Five and a half card widths across: the talon column plus four suit columns that start
        // 1.5 steps in.
        setSize(l.XM + 5.5 * l.XS, l.YM + 4 * l.YS);
        // Talon in row 1 and waste in row 2 of column 0. Three rounds.
        wasteTalon(*this, l, p.x(0), p.y(1), p.x(0), p.y(2), 3, "ne", "ne");
        l.createRoundText(*s.talon, "nn");
        const auto x = [&](int i) { return l.XM + 1.5 * l.XS + i * l.XS; };
        // Foundations 0 to 3 build up by suit from the default base, each index its suit.
        for (int i = 0; i < 4; ++i) s.foundations.push_back(&addStack<SS_FoundationStack>(x(i), p.y(0), {.suit = i}));
        // Rows 0 to 3 are the Queen cells and rows 4 to 7 the Jack cells, both built with
        // courtCell. They sit in the rows list although they hold their cards for good.
        for (int i = 0; i < 4; ++i) s.rows.push_back(&addStack<AbstractFoundationStack>(x(i), p.y(1), courtCell(i, QUEEN)));
        for (int i = 0; i < 4; ++i) s.rows.push_back(&addStack<AbstractFoundationStack>(x(i), p.y(2), courtCell(i, JACK)));
        // Foundations 4 to 7 build down from the given base with wrapping, at most 11 cards each.
        for (int i = 0; i < 4; ++i)
            s.foundations.push_back(&addStack<SS_FoundationStack>(
                x(i), p.y(3), {.suit = i, .base_rank = 9, .dir = -1, .mod = 13, .max_cards = 11}));
        l.defaultStackGroups();
    }
    CardList _shuffleHook(CardList cards) override {
        // The first deck's four Queens, sorted by suit, so cell i receives the Queen of suit i.
        return _shuffleHookMoveToTop(
            cards, select([](const AbstractCard& c) { return c.deck == 0 && c.rank == QUEEN; },
                          [](const AbstractCard& c) { return ShuffleKey{c.suit}; }));
    }
    void startGame() override {
        startDealSample();
        // Only the Queen cells get a card. The Jack cells start empty, as the {1, 1, 1, 1, 0, 0,
        // 0, 0} registered for the rows says.
        s.talon->dealRow({.rows = slice(s.rows, 0, 4)});
        s.talon->dealCards();
    }
    // Won as soon as talon and waste are both used up.
    bool isGameWon() const override { return talonAndWasteEmpty(*this); }
};

// Queens held captive between foundations down from the Five and up from the Six.
class CaptiveQueens : public Game {
public:
    explicit CaptiveQueens(const GameInfo& gi) : Game(gi) {}
    void createGame() override {
        Layout l(*this);
        setSize(l.XM + 5.5 * l.XS, l.YM + 3 * l.YS);
        // Talon half a step down and waste one step below it. Three rounds.
        wasteTalon(*this, l, l.XM, l.YM + l.YS / 2, l.XM, l.YM + l.YS / 2 + l.YS, 3, "se", "se");
        l.createRoundText(*s.talon, "nn");
        const auto x = [&](int i) { return l.XM + 1.5 * l.XS + i * l.XS; };
        // Foundations 0 to 3 build down from the given base with wrapping, six cards each.
        for (int i = 0; i < 4; ++i)
            s.foundations.push_back(&addStack<SS_FoundationStack>(
                x(i), l.YM, {.suit = i, .base_rank = 4, .dir = -1, .mod = 13, .max_cards = 6}));
        // Foundations 4 to 7 are the Queen cells, kept here with the foundations rather than the
        // rows. No Queen is dealt to them, so they fill during play.
        for (int i = 0; i < 4; ++i)
            s.foundations.push_back(&addStack<AbstractFoundationStack>(x(i), l.YM + l.YS, courtCell(i, QUEEN)));
        // Foundations 8 to 11 build up, six cards each. Six down, the Queen and six up make 13 per
        // suit.
        for (int i = 0; i < 4; ++i)
            s.foundations.push_back(&addStack<SS_FoundationStack>(
                x(i), l.YM + 2 * l.YS, {.suit = i, .base_rank = 5, .mod = 13, .max_cards = 6}));
        l.defaultStackGroups();
    }
    void startGame() override {
        startDealSample();
        // Nothing is dealt to the foundations. One card goes to the waste and 51 stay in the
        // talon.
        s.talon->dealCards();
    }
    bool isGameWon() const override { return talonAndWasteEmpty(*this); }
};

// Fives and Sixes dealt out, the Fives built down and the Sixes up.
class Contradance : public Game {
public:
    explicit Contradance(const GameInfo& gi) : Game(gi) {}
    void createGame() override {
        Layout l(*this);
        const Grid p{l};
        setSize(l.XM + 8 * l.XS, l.YM + 4 * l.YS);
        // Foundations 0 to 7 fill the top line with suits i / 2, that is 0, 0, 1, 1, 2, 2, 3, 3:
        // two neighbouring piles per suit, six cards each, building down.
        for (int i = 0; i < 8; ++i)
            s.foundations.push_back(&addStack<SS_FoundationStack>(
                p.x(i), p.y(0), {.suit = i / 2, .base_rank = 4, .dir = -1, .mod = 13, .max_cards = 6}));
        // Foundations 8 to 15 below them build up with the same suits, seven cards each. 6 + 7
        // makes 13.
        for (int i = 0; i < 8; ++i)
            s.foundations.push_back(
                &addStack<SS_FoundationStack>(p.x(i), p.y(1), {.suit = i / 2, .base_rank = 5, .max_cards = 7}));
        // Two rounds, one redeal.
        wasteTalon(*this, l, p.x(3), p.y(3), p.x(4), p.y(3), 2, "sw", "se");
        l.createRoundText(*s.talon, "n");
        l.defaultStackGroups();
    }
    CardList _shuffleHook(CardList cards) override {
        // All sixteen cards of the two ranks, the lower rank first and each rank by suit. The
        // first eight, two of each suit in suit order, meet foundations 0 to 7, whose suits run i
        // / 2 in the same order.
        return _shuffleHookMoveToTop(cards, select([](const AbstractCard& c) { return c.rank == 4 || c.rank == 5; },
                                                   [](const AbstractCard& c) { return ShuffleKey{c.rank, c.suit}; }));
    }
    void startGame() override {
        startDealSample();
        // All sixteen foundations get their base card, and then one card goes to the waste.
        s.talon->dealRow({.rows = s.foundations});
        s.talon->dealCards();
    }
};

// Holds only the Ace of its suit, and shows a letter for it.
class IdleAces_AceFoundation : public AbstractFoundationStack {
public:
    using AbstractFoundationStack::AbstractFoundationStack;
    ImageRef getBottomImage() const override { return _getLetterImage(); }
    std::string getHelp() const override { return _("Foundation."); }
};

// Kings built down and Twos built up regardless of suit; the Aces idle apart.
class IdleAces : public Game {
public:
    explicit IdleAces(const GameInfo& gi) : Game(gi) {}
    void createGame() override {
        Layout l(*this);
        const Grid p{l};
        setSize(l.XM + 7 * l.XS, l.YM + 4 * l.YS);
        wasteTalon(*this, l, p.x(0), p.y(0), p.x(1), p.y(0), 3, "s", "s");
        // The round text sits one card width off the talon.
        l.createRoundText(*s.talon, "ne", l.XS);
        // Positions in card steps measured from column 2.
        const auto at = [&](double a, double b) { return std::pair{l.XM + 2 * l.XS + a * l.XS, l.YM + b * l.YS}; };
        // Foundations 0 to 3 are the King piles, at the four points of the outer diamond. They
        // build down regardless of suit and give nothing back.
        for (const auto& [a, b] : {std::pair{2.0, 0.0}, {0.0, 1.5}, {4.0, 1.5}, {2.0, 3.0}}) {
            const auto [x, y] = at(a, b);
            s.foundations.push_back(&addStack<RK_FoundationStack>(
                x, y, {.suit = ANY_SUIT, .base_rank = KING, .dir = -1, .max_move = 0}));
        }
        // Foundations 4 to 7 form the inner diamond. They build up regardless of suit from the
        // given base, at most 12 cards.
        for (const auto& [a, b] : {std::pair{2.0, 1.0}, {1.0, 1.5}, {3.0, 1.5}, {2.0, 2.0}}) {
            const auto [x, y] = at(a, b);
            s.foundations.push_back(
                &addStack<RK_FoundationStack>(x, y, {.suit = ANY_SUIT, .base_rank = 1, .max_move = 0, .max_cards = 12}));
        }
        int suit = 0;
        // Foundations 8 to 11 are the Ace holders, one card of suit 0, 1, 2 or 3 each.
        for (const auto& [a, b] : {std::pair{1.0, 0.2}, {3.0, 0.2}, {1.0, 2.8}, {3.0, 2.8}}) {
            const auto [x, y] = at(a, b);
            s.foundations.push_back(
                &addStack<IdleAces_AceFoundation>(x, y, {.suit = suit++, .max_move = 0, .max_cards = 1}));
        }
        l.defaultStackGroups();
    }
    CardList _shuffleHook(CardList cards) override {
        // The first deck's cards of the two ranks. The -c.rank key sorts the Kings first, so the
        // first four go to the King piles and the next four to the inner piles.
        return _shuffleHookMoveToTop(
            cards, select([](const AbstractCard& c) { return c.deck == 0 && (c.rank == 1 || c.rank == KING); },
                          [](const AbstractCard& c) { return ShuffleKey{-c.rank, c.suit}; }));
    }
    void startGame() override {
        startDealSample();
        // Only the first eight foundations are dealt to. The Ace holders start empty, as same(8,
        // 1) + same(4, 0) says.
        s.talon->dealRow({.rows = slice(s.foundations, 0, 8)});
        s.talon->dealCards();
    }
};

// Sevens built up and Sixes down, with nine cells.
class SixesAndSevens : public Game {
public:
    explicit SixesAndSevens(const GameInfo& gi) : Game(gi) {}
    void createGame() override {
        Layout l(*this);
        const Grid p{l};
        setSize(l.XM + 8 * l.XS, l.YM + 4 * l.YS);
        // Foundations 0 to 7 fill the upper two lines, suit j in column j, building up from the
        // given base, seven cards each.
        for (int i = 0; i < 2; ++i)
            for (int j = 0; j < 4; ++j)
                s.foundations.push_back(
                    &addStack<SS_FoundationStack>(p.x(j), p.y(i), {.suit = j, .base_rank = 6, .max_cards = 7}));
        // Foundations 8 to 15 fill the lower two lines, building down, six cards each.
        for (int i = 2; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                s.foundations.push_back(&addStack<SS_FoundationStack>(
                    p.x(j), p.y(i), {.suit = j, .base_rank = 5, .dir = -1, .max_cards = 6}));
        // A 3 by 3 block of cells in columns 5 to 7.
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) s.rows.push_back(&addStack<ReserveStack>(p.x(5 + j), p.y(i)));
        // A single pass, no redeal.
        wasteTalon(*this, l, p.x(5), p.y(3), p.x(6), p.y(3), 1, "sw", "se");
        l.defaultStackGroups();
    }
    CardList _shuffleHook(CardList cards) override {
        // Sorts the higher rank first, then deck 0 before deck 1, then suit. Deck 0's cards meet
        // foundations 0 to 3 and deck 1's meet 4 to 7, in suit order, and the lower rank does the
        // same for 8 to 15.
        return _shuffleHookMoveToTop(cards, select([](const AbstractCard& c) { return c.rank == 5 || c.rank == 6; },
                                                   [](const AbstractCard& c) {
                                                       return ShuffleKey{-c.rank, c.deck, c.suit};
                                                   }));
    }
    void startGame() override {
        // Sixteen foundations and nine cells make the 25 cards dealt. One more goes to the waste,
        // and 78 stay in the talon.
        s.talon->dealRow({.rows = s.foundations, .frames = 0});
        startDealSample();
        s.talon->dealRow();
        s.talon->dealCards();
    }
};

// Fifteen cells in a wedge between the foundations.
class Phalanx : public Game {
public:
    explicit Phalanx(const GameInfo& gi) : Game(gi) {}
    void createGame() override {
        Layout l(*this);
        const Grid p{l};
        setSize(l.XM + 8 * l.XS, l.YM + 5 * l.YS);
        for (int i = 0; i < 5; ++i) {
            // Line i holds i + 1 cells, centred. For example, i = 0 starts at XM + 4·XS for one
            // cell, and i = 4 starts at XM + 2·XS for five. Integer division drops half a pixel
            // when XS is odd and i is odd.
            const int x0 = l.XM + ((8 - i) * l.XS) / 2;
            // 1 + 2 + 3 + 4 + 5 = 15 cells in all.
            for (int j = 0; j <= i; ++j) s.rows.push_back(&addStack<ReserveStack>(x0 + j * l.XS, p.y(i)));
        }
        // Two foundations flank each side of the wedge.
        const std::pair<double, double> places[] = {{1.5, 1.5}, {1, 2.5}, {6.5, 1.5}, {7, 2.5}};
        for (int suit = 0; suit < 4; ++suit)
            s.foundations.push_back(
                &addStack<SS_FoundationStack>(p.x(places[suit].first), p.y(places[suit].second), {.suit = suit}));
        wasteTalon(*this, l, p.x(0), p.y(0), p.x(1), p.y(0), 1, "s", "s");
        l.defaultStackGroups();
    }
    void startGame() override {
        startDealSample();
        // One card to each of the fifteen cells and one to the waste leave 36 in the talon.
        s.talon->dealRow({.frames = 4});
        s.talon->dealCards();
    }
};

// Twenty-four cells that the talon heaps up; Aces to Tens are the goal.
class DesertIsland : public Game {
public:
    explicit DesertIsland(const GameInfo& gi) : Game(gi) {}
    void createGame() override {
        Layout l(*this);
        const Grid p{l};
        setSize(l.XM + 8 * l.XS, l.YM + 5 * l.YS);
        // Eight foundations, two per suit (suit i / 2), ten cards each.
        for (int i = 0; i < 8; ++i)
            s.foundations.push_back(&addStack<SS_FoundationStack>(p.x(i), p.y(0), {.suit = i / 2, .max_cards = 10}));
        // Three lines of eight cells, 24 in all, squared so that only the top card shows.
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 8; ++j)
                addSquaredRow(*this, addStack<ReserveStack>(p.x(j), p.y(1 + i)));
        // Bottom-right corner. This game has no waste.
        s.talon = &addStack<DealRowTalonStack>(width - l.XS, height - l.YS);
        l.createText(*s.talon, "sw");
        l.defaultStackGroups();
    }
    CardList _shuffleHook(CardList cards) override { return _shuffleHookMoveToTop(cards, cardsOfRank(ACE)); }
    void startGame() override {
        // The eight Aces moved to the talon's top go to the foundations, then one card goes to
        // each cell, leaving 72.
        s.talon->dealRow({.rows = s.foundations, .frames = 0});
        startDealSample();
        s.talon->dealRow();
    }
    bool isGameWon() const override {
        // Won at ten cards on every foundation, 80 in all, however many cards remain elsewhere.
        return std::all_of(s.foundations.begin(), s.foundations.end(),
                           [](const Stack* f) { return f->cards.size() == 10; });
    }
};

// Seven Queens built down and a King of hearts built up, fed by ten rows
// built up regardless of suit.
class CatherineTheGreat : public Game {
public:
    explicit CatherineTheGreat(const GameInfo& gi) : Game(gi) {
        Hint_Class = hintKind<CautiousDefaultHint>();
        HighlightMatch_Rule = &Game::_shallHighlightMatch_RKW;
    }
    void createGame() override {
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS;
        // Room for a column of five rows on each side of the 3 by 3 foundation grid.
        setSize(3 * XM + 5 * XS, YM + 5 * YS);
        struct F {
            // Grid column, grid row and suit of one foundation.
            int xx, yy, suit;
        };
        // Seven Queens: two clubs, two spades, one heart and two diamonds. The second heart place,
        // the centre, holds the King of hearts added below.
        const F queens[] = {{0, 2, CLUB}, {0, 1, CLUB}, {0, 0, SPADE}, {2, 0, SPADE},
                            {1, 0, HEART}, {2, 1, DIAMOND}, {2, 2, DIAMOND}};
        // Each foundation holds a full 13 cards, wraps at 13 and gives nothing back.
        const auto found = [&](const F& f, int base_rank, int dir) {
            s.foundations.push_back(&addStack<SS_FoundationStack>(
                2 * XM + XS + f.xx * XS, YM + f.yy * YS,
                {.suit = f.suit, .base_rank = base_rank, .dir = dir, .mod = 13, .max_move = 0, .max_cards = 13}));
        };
        for (const F& f : queens) found(f, QUEEN, -1);
        // The King of hearts at the centre is foundation 7, the last in the list.
        found({1, 1, HEART}, KING, 1);
        // Five rows in each side column, ten in all. They build up regardless of suit with
        // wrapping and move one card at a time.
        for (const int x : {XM, 3 * XM + 4 * XS})
            for (int k = 0; k < 5; ++k)
                addSquaredRow(*this, addStack<RK_RowStack>(
                                         x, YM + k * YS, {.base_rank = NO_RANK, .dir = 1, .mod = 13, .max_move = 1}));
        const double tx = 2 * XM + 1.5 * XS, ty = YM + 4 * YS;
        // A single pass, no redeal.
        wasteTalon(*this, l, tx, ty, tx + XS, ty, 1, "n", "n");
        l.defaultStackGroups();
    }
    CardList _shuffleHook(CardList cards) override {
        return _shuffleHookMoveToTop(
            cards, select(
                       [](const AbstractCard& c) {
                           // From the first deck's hearts only the King is picked, so that deck's
                           // Queen of hearts stays in the talon. From everything else every Queen
                           // is picked: seven Queens and one King.
                           if (c.deck == 0 && c.suit == HEART) return c.rank == KING;
                           return c.rank == QUEEN;
                       },
                       [](const AbstractCard& c) { return ShuffleKey{c.rank == KING ? 999 : c.suit}; }));
    }
    void startGame() override {
        // Eight foundations, ten rows and then one card for the waste: 18 dealt, 85 left in the
        // talon.
        s.talon->dealRow({.rows = s.foundations, .frames = 0});
        startDealSample();
        s.talon->dealRow();
        s.talon->dealCards();
    }
    void fillStack(Stack& stack) override {
        const StateScope fill(*this, S_FILL);
        fillFromWaste(*this, stack);
    }
};


// ---------------------------------------------------------------------------
// Dealt-pile games
// ---------------------------------------------------------------------------

// A single click does what a double click does elsewhere: turn the top card
// up, or send it home.
template <class Base>
class ClickSendsHome : public Base {
public:
    using Base::Base;
    // A single click is handed to the double-click rule of open stacks.
    int clickHandler(const Event* event) override { return openstack_rules::doubleclickHandler(*this, event); }
};
struct LadyOfTheManor_RowStack : ClickSendsHome<BasicRowStack> {
    using ClickSendsHome<BasicRowStack>::ClickSendsHome;
};
struct LadyOfTheManor_Reserve : ClickSendsHome<OpenStack> {
    using ClickSendsHome<OpenStack>::ClickSendsHome;
};

// Each deal turns the reserve piles over by one card: the bottom card comes to the top.
class Archway_Talon : public RedealTalonStack {
public:
    using RedealTalonStack::RedealTalonStack;
    // For each reserve of k ≥ 2 cards, the top k − 1 cards go one by one to the first scratch
    // stack, reversing them. The bottom card goes to the second. The k − 1 come back, restoring
    // their order, and the old bottom card is laid on top. Traced bottom to top, A B C D becomes B
    // C D A. The return value adds up k for each rotated reserve.
    int dealCards(bool sound = false) override {
        Game& g = *game;
        const StateScope state(g, S_DEAL);
        // The sample starts only when animations are on and the host and its options exist.
        if (sound && g.app && g.app->opt && g.app->opt->animations) g.startDealSample();
        // The two invisible stacks that Archway::createInternals adds, in that order.
        Stack& upper = *g.s.internals.at(0);
        Stack& bottom = *g.s.internals.at(1);
        int n = 0;
        for (Stack* r : g.s.reserves) {
            const int k = static_cast<int>(r->cards.size());
            // A pile of fewer than two cards has nothing to rotate.
            if (k < 2) continue;
            for (int i = 1; i < k; ++i) g.moveMove(1, *r, upper, 0);
            g.moveMove(1, *r, bottom, 0);
            for (int i = 1; i < k; ++i) g.moveMove(1, upper, *r, 0);
            g.moveMove(1, bottom, *r, 0);
            n += k;
        }
        // The round advances after every deal, even when nothing was rotated.
        g.nextRoundMove(*this);
        if (sound) g.stopSamples();
        return n;
    }
};

struct LadyOfTheManorKnobs {
    // The stack kind for foundations 4 to 7. Foundations 0 to 3 use Foundation_Class.
    StackFactory foundation_class_2;
    // Adds a ninth column and a thirteenth reserve, and sends the talon's cards to reserves by
    // their rank itself rather than rank − 1.
    bool ace_stack = false;
};

// Twelve reserve piles by rank feed foundations built up regardless of suit.
class LadyOfTheManor : public Game {
public:
    explicit LadyOfTheManor(const GameInfo& gi) : Game(gi) {
        Foundation_Class = stackKind<RK_FoundationStack>();
        Talon_Class = stackKind<InitialDealTalonStack>();
        // All eight foundations take the same kind until a subclass changes it.
        knobs.foundation_class_2 = stackKind<RK_FoundationStack>();
    }
    void createGame() override {
        Layout l(*this);
        const Grid p{l};
        // Eight columns, or nine with ace_stack.
        const int c = 8 + (knobs.ace_stack ? 1 : 0);
        // Tall enough for four card steps, or for three steps plus fourteen card offsets,
        // whichever is more.
        setSize(l.XM + c * l.XS, l.YM + std::max(4 * l.YS, 3 * l.YS + 14 * l.YOFFSET));
        const double fy = height - l.YS;
        for (int i = 0; i < 8; ++i)
            s.foundations.push_back(&(i < 4 ? Foundation_Class : knobs.foundation_class_2)(p.x(i), fy, *this, {.suit = i % 4}));
        // Shifts the four rows half a step right when the extra column makes the table wider,
        // keeping them centred.
        const double rx = knobs.ace_stack ? 2.5 : 2;
        for (int i = 0; i < 4; ++i)
            s.rows.push_back(&addStack<LadyOfTheManor_RowStack>(p.x(rx + i), p.y(1), {.max_accept = 0}));
        // An arch: up the left column from row 2, across the top line, then down the right column.
        // That is 2 + c + 2 places: 12 reserves, or 13 with ace_stack.
        std::vector<std::pair<int, int>> places{{0, 2}, {0, 1}};
        for (int i = 0; i < c; ++i) places.emplace_back(i, 0);
        places.emplace_back(c - 1, 1);
        places.emplace_back(c - 1, 2);
        for (const auto& [a, b] : places)
            s.reserves.push_back(&addStack<LadyOfTheManor_Reserve>(p.x(a), p.y(b), {.max_accept = 0}));
        // A negative redeals count in the game info gives an unlimited talon. Otherwise it gets
        // one round.
        s.talon = &talonAt(*this, Talon_Class, width - l.XS, height - l.YS, {.max_rounds = gameinfo.redeals < 0 ? -1 : 1});
        l.defaultAll();
        // Runs after the defaults, so scratch stacks a subclass adds stay outside the groups set
        // up above.
        createInternals();
    }
    // The eight Aces come off first for the foundations.
    CardList _shuffleHook(CardList cards) override { return _shuffleHookMoveToTop(cards, cardsOfRank(ACE)); }
    void startGame() override {
        // Foundations first, then eleven unanimated rows and one more, 12 cards on each of the
        // four rows. Archway passes flip 1 for the eleven, Lady of the Manor 0.
        s.talon->dealRow({.rows = s.foundations, .frames = 0});
        const int flip = knobs.ace_stack ? 1 : 0;
        for (int i = 0; i < 11; ++i) s.talon->dealRow({.flip = flip, .frames = 0});
        s.talon->dealRow({.frames = 0});
        startDealSample();
        // The 48 cards left are sorted out one by one by rank onto the reserves.
        while (!s.talon->cards.empty()) {
            // The talon's top card is the one moved next, so its rank picks its reserve.
            const int rank = s.talon->cards.back()->rank;
            flipMove(*s.talon);
            // In Lady of the Manor every Ace is already on a foundation, so the ranks left map to
            // indices 0 to 11 as rank − 1. With ace_stack the rank itself indexes 13 reserves, and
            // index 0 takes the Aces.
            moveMove(1, *s.talon, *s.reserves.at(static_cast<std::size_t>(knobs.ace_stack ? rank : rank - 1)), 4);
        }
    }

protected:
    LadyOfTheManorKnobs knobs;
    // Called at the end of createGame. The base adds nothing.
    virtual void createInternals() {}
};

// Thirteen reserve piles that the talon rotates, for foundations up from the
// Ace and down from the King by suit.
struct Archway : LadyOfTheManor {
    explicit Archway(const GameInfo& gi) : LadyOfTheManor(gi) {
        // Foundations 0 to 3 build up by suit.
        Foundation_Class = stackKind<SS_FoundationStack>();
        // Foundations 4 to 7 build down by suit. The extra column and the thirteenth reserve come
        // with ace_stack.
        knobs = {.foundation_class_2 = stackKind<SS_FoundationStack>({.dir = -1}), .ace_stack = true};
        Talon_Class = stackKind<Archway_Talon>();
    }
    CardList _shuffleHook(CardList cards) override {
        // The first deck's Aces and Kings, Aces before Kings and each by suit, so the Aces meet
        // foundations 0 to 3 and the Kings meet 4 to 7.
        return _shuffleHookMoveToTop(
            cards, select([](const AbstractCard& c) { return c.deck == 0 && (c.rank == ACE || c.rank == KING); },
                          [](const AbstractCard& c) { return ShuffleKey{c.rank, c.suit}; }));
    }

protected:
    // The first invisible stack holds the reversed upper cards and the second the bottom card
    // during each rotation.
    void createInternals() override {
        s.internals.push_back(&addStack<InvisibleStack>(0, 0));
        s.internals.push_back(&addStack<InvisibleStack>(0, 0));
    }
};

// Each redeal gathers one more row from the end, and deals the talon out again.
class Matrimony_Talon : public DealRowTalonStack {
public:
    using DealRowTalonStack::DealRowTalonStack;
    // Refuses only in the last round with an empty talon. Otherwise the talon acts unless the game
    // is won.
    bool canDealCards() const override {
        if (round == max_rounds && cards.empty()) return false;
        return !game->isGameWon();
    }
    // A talon with cards deals one card to each row. An empty talon instead gathers one row,
    // counted from the end by the current round, starts the next round and deals everything back
    // out at once.
    int dealCards(bool sound = false) override {
        Game& g = *game;
        const StateScope state(g, S_DEAL);
        const StackList& rows = g.s.rows;
        if (sound) g.startDealSample();
        int n = 0;
        if (cards.empty()) {
            // Round 1 gathers row 15, round 2 row 14, and so on.
            Stack& r = *rows.at(rows.size() - static_cast<std::size_t>(round));
            while (!r.cards.empty()) {
                g.moveMove(1, r, *this, 4, 0);
                // Each gathered card is turned face down if it arrived face up.
                if (cards.back()->face_up) g.flipMove(*this);
                ++n;
            }
            g.nextRoundMove(*this);
            // Read after nextRoundMove. With round raised from 1 to 2, the slice starts at row 15,
            // the row just gathered, so the deal resumes there. Whole rows then follow until the
            // talon is empty.
            n += dealRowAvail({.rows = slice(rows, rows.size() + 1 - static_cast<std::size_t>(round))});
            while (!cards.empty()) n += dealRowAvail();
        } else {
            // Between redeals each click is a plain deal of one card to each row.
            n += dealRowAvail();
        }
        if (sound) g.stopSamples();
        return n;
    }
};

// Jacks built down and Queens up, round the year through sixteen redeals.
class Matrimony : public Game {
public:
    explicit Matrimony(const GameInfo& gi) : Game(gi) {}
    void createGame() override {
        Layout l(*this);
        const Grid p{l};
        setSize(l.XM + 8 * l.XS, l.YM + 4 * l.YS);
        // Seventeen rounds give the sixteen redeals that are registered.
        s.talon = &addStack<Matrimony_Talon>(p.x(0), p.y(0), {.max_rounds = 17});
        l.createText(*s.talon, "se");
        l.createRoundText(*s.talon, "ne");
        // Foundations 0 to 3 build down from the Jack and foundations 4 to 7 up from the Queen,
        // both wrapping at 13.
        for (int i = 0; i < 4; ++i)
            s.foundations.push_back(
                &addStack<SS_FoundationStack>(p.x(2 + i), p.y(0), {.suit = i, .base_rank = JACK, .dir = -1, .mod = 13}));
        for (int i = 0; i < 4; ++i)
            s.foundations.push_back(
                &addStack<SS_FoundationStack>(p.x(2 + i), p.y(1), {.suit = i, .base_rank = QUEEN, .mod = 13}));
        // Two lines of eight rows that take nothing; a click sends their top card home.
        for (int i = 2; i < 4; ++i)
            for (int j = 0; j < 8; ++j)
                addSquaredRow(*this, addStack<LadyOfTheManor_RowStack>(p.x(j), p.y(i), {.max_accept = 0}));
        l.defaultStackGroups();
    }
    CardList _shuffleHook(CardList cards) override {
        // Only the first deck's diamond Jack and Queen are picked, the Jack first by rank.
        return _shuffleHookMoveToTop(
            cards, select(
                       [](const AbstractCard& c) {
                           return c.deck == 0 && c.suit == DIAMOND && (c.rank == JACK || c.rank == QUEEN);
                       },
                       [](const AbstractCard& c) { return ShuffleKey{c.rank, c.suit}; }));
    }
    void startGame() override {
        // Only foundations 3 and 7 get a card, the Jack and the Queen. The sixteen rows then take
        // one card each, leaving 86.
        s.talon->dealRow({.rows = StackList{s.foundations[3], s.foundations[7]}, .frames = 0});
        startDealSample();
        s.talon->dealRow();
    }
    // The same cards in another round are another position.
    std::string getSnapshotHash() const override { return Game::getSnapshotHash() + std::to_string(s.talon->round); }
};

// Squared rows, dealt and gathered again twice, between foundations up from
// the Ace and down from the King.
class Toni : public Game {
public:
    explicit Toni(const GameInfo& gi) : Game(gi) {}
    void createGame() override {
        Layout l(*this);
        const Grid p{l};
        setSize(l.XM + 8.5 * l.XS, l.YM + 4 * l.YS);
        int suit = 0;
        // Foundations 0 to 3 build up by suit along the top, in columns 2, 3, 5 and 6.
        for (const double a : {2, 3, 5, 6})
            s.foundations.push_back(&addStack<SS_FoundationStack>(p.x(a), p.y(0), {.suit = suit++}));
        // Foundations 4 to 7 build down from the King in column 4, one per line.
        for (int i = 0; i < 4; ++i)
            s.foundations.push_back(
                &addStack<SS_FoundationStack>(p.x(4), p.y(i), {.suit = i, .base_rank = KING, .dir = -1}));
        // Two lines of six rows, split three and three on either side of the King column.
        for (const int j : {0, 1})
            for (const int i : {0, 1, 2, 5, 6, 7}) squaredRow(p.x(0.5 + i), p.y(1.5 + j));
        // Three rounds, two redeals.
        s.talon = &addStack<DealRowRedealTalonStack>(p.x(0), p.y(0), {.max_rounds = 3});
        l.createText(*s.talon, "se");
        l.createRoundText(*s.talon, "ne");
        l.defaultStackGroups();
    }
    CardList _shuffleHook(CardList cards) override {
        // The first deck's Aces go first for foundations 0 to 3 and its Kings after them for 4 to
        // 7.
        return _shuffleHookMoveToTop(
            cards, select([](const AbstractCard& c) { return c.deck == 0 && (c.rank == ACE || c.rank == KING); },
                          [](const AbstractCard& c) { return ShuffleKey{c.rank, c.suit}; }));
    }
    void startGame() override {
        // Eight foundations and twelve rows, leaving 84 in the talon.
        s.talon->dealRow({.rows = s.foundations, .frames = 0});
        startDealSample();
        s.talon->dealRow();
    }

protected:
    // A squared row that takes nothing.
    void squaredRow(double x, double y) {
        addSquaredRow(*this, addStack<BasicRowStack>(x, y, {.max_accept = 0}));
    }
};

// Sevens built up round one ring, Sixes down round the other.
struct TwoRings : Toni {
    explicit TwoRings(const GameInfo& gi) : Toni(gi) {}
    void createGame() override {
        Layout l(*this);
        const Grid p{l};
        setSize(l.XM + 10 * l.XS, l.YM + 5 * l.YS);
        // Eight points around each ring, offsets in card steps from the ring's left edge.
        const std::pair<double, double> ring[] = {{1.5, 0}, {2.5, 0.3}, {3, 1.3}, {2.5, 2.3},
                                                  {1.5, 2.6}, {0.5, 2.3}, {0, 1.3}, {0.5, 0.3}};
        for (const double x0 : {1.0, 5.0})
            for (int k = 0; k < 8; ++k) {
                const double x = l.XM + x0 * l.XS + ring[k].first * l.XS, y = l.YM + ring[k].second * l.YS;
                // The left ring holds foundations 0 to 7, building up, seven cards each. The right
                // ring holds 8 to 15, building down, six cards each. Suit k / 2 gives two
                // neighbouring places per suit.
                s.foundations.push_back(&addStack<SS_FoundationStack>(
                    x, y,
                    x0 == 1.0 ? StackArgs{.suit = k / 2, .base_rank = 6, .max_cards = 7}
                              : StackArgs{.suit = k / 2, .base_rank = 5, .dir = -1, .max_cards = 6}));
            }
        // Eight rows along the bottom line.
        for (int i = 0; i < 8; ++i) squaredRow(p.x(i), p.y(4));
        // Two rounds, one redeal.
        s.talon = &addStack<DealRowRedealTalonStack>(p.x(9), p.y(4), {.max_rounds = 2});
        l.createText(*s.talon, "nw");
        l.createRoundText(*s.talon, "sw");
        l.defaultStackGroups();
    }
    CardList _shuffleHook(CardList cards) override {
        // The higher rank sorts first, each rank by suit, so the left ring gets the first eight
        // cards and the right ring the next eight. Toni's startGame deals them and then the eight
        // rows, leaving 80.
        return _shuffleHookMoveToTop(cards, select([](const AbstractCard& c) { return c.rank == 5 || c.rank == 6; },
                                                   [](const AbstractCard& c) { return ShuffleKey{-c.rank, c.suit}; }));
    }
};

// An empty row shows the reserve bottom and takes a King.
class RoyalAids_RowStack : public KingAC_RowStack {
public:
    using KingAC_RowStack::KingAC_RowStack;
    ImageRef getBottomImage() const override { return _getReserveBottomImage(); }
};

// Two diamonds of foundations by alternate colour, fed by four reserve piles,
// two King rows and a waste turned over without end.
class RoyalAids : public Game {
public:
    explicit RoyalAids(const GameInfo& gi) : Game(gi) {
        Hint_Class = hintKind<CautiousDefaultHint>();
        HighlightMatch_Rule = &Game::_shallHighlightMatch_AC;
    }
    void createGame() override {
        Layout l(*this);
        const Grid p{l};
        setSize(l.XM + 8 * l.XS, l.YM + 4 * l.YS + l.TEXT_HEIGHT);
        // Two diamonds of alternate-colour foundations. Each diamond runs suits 0 to 3 and starts
        // its count again.
        for (const double x0 : {1.5, 5.0}) {
            int suit = 0;
            for (const auto& [a, b] : {std::pair{1.0, 0.0}, {0.0, 0.5}, {2.0, 0.5}, {1.0, 1.0}})
                s.foundations.push_back(&addStack<AC_FoundationStack>(p.x(x0 + a), p.y(b), {.suit = suit++}));
        }
        // The waste can be turned over without limit.
        wasteTalon(*this, l, p.x(0), p.y(1), p.x(0), p.y(2), UNLIMITED_REDEALS, "se", "se");
        // Two King rows, one card moving at a time, starting empty.
        for (const double a : {3.75, 4.75})
            addSquaredRow(*this, addStack<RoyalAids_RowStack>(p.x(a), p.y(2), {.max_move = 1}));
        for (int i = 0; i < 4; ++i) {
            // Four squared reserves that take nothing, each with a count text.
            Stack& r = addStack<BasicRowStack>(p.x(2.75 + i), p.y(3), {.max_accept = 0});
            squared(r);
            l.createText(r, "s");
            s.reserves.push_back(&r);
        }
        l.defaultStackGroups();
    }
    CardList _shuffleHook(CardList cards) override {
        // The eight Aces, by deck and then by suit, come off first for the foundations.
        return _shuffleHookMoveToTop(cards, cardsOfRank(ACE, RankOrder::BY_DECK_AND_SUIT));
    }
    void startGame() override {
        s.talon->dealRow({.rows = s.foundations, .frames = 0});
        // Six unanimated rows and four animated ones put ten cards on each reserve. Then one card
        // goes to the waste: 8 + 40 + 1 dealt, 55 left.
        for (int i = 0; i < 6; ++i) s.talon->dealRow({.rows = s.reserves, .frames = 0});
        startDealSample();
        for (int i = 0; i < 4; ++i) s.talon->dealRow({.rows = s.reserves});
        s.talon->dealCards();
    }
};

// A triangle of single cards refilled from the waste.
class Khedive : public Game {
public:
    explicit Khedive(const GameInfo& gi) : Game(gi) {}
    void createGame() override {
        Layout l(*this);
        const Grid p{l};
        setSize(l.XM + 10 * l.XS, l.YM + 5 * l.YS);
        // Each suit gets foundation places in column i and column i + 6, so the list alternates
        // between the left and right groups.
        for (int i = 0; i < 4; ++i)
            for (const int a : {i, i + 6}) s.foundations.push_back(&addStack<SS_FoundationStack>(p.x(a), p.y(0), {.suit = i}));
        // Line i counts down from 5 to 1 and runs from column i to column 10 − i. That gives 1, 3,
        // 5, 7 and 9 cells, 25 in all, with the apex at the top between the two foundation groups.
        for (int i = 5; i >= 1; --i)
            for (int j = i; j <= 10 - i; ++j)
                s.rows.push_back(&addStack<BasicRowStack>(p.x(j - 0.5), p.y(5 - i), {.max_accept = 0}));
        // A single pass, no redeal.
        wasteTalon(*this, l, p.x(0), p.y(1.5), p.x(0), p.y(2.5), 1, "ne", "ne");
        l.defaultStackGroups();
    }
    void startGame() override {
        startDealSample();
        // One card to each of the 25 rows and one to the waste.
        s.talon->dealRow({.frames = 4});
        s.talon->dealCards();
    }
    void fillStack(Stack& stack) override {
        const StateScope fill(*this, S_FILL);
        fillFromWaste(*this, stack);
    }
};


// ---------------------------------------------------------------------------
// Building games
// ---------------------------------------------------------------------------

// An emptied row takes the talon's top card.
void fillFromTalon(Game& g, Stack& stack) {
    // Does nothing for a stack that has cards, for a non-row, or when the talon is empty.
    if (!stack.cards.empty() || !contains(g.s.rows, &stack) || g.s.talon->cards.empty()) return;
    const StateScope fill(g, S_FILL);
    // The talon's top card is turned up before it moves, so the row receives it face up.
    g.flipMove(*g.s.talon);
    g.moveMove(1, *g.s.talon, stack);
}

struct PicturePatienceKnobs {
    // More than one round also adds the round text and the room it needs.
    int max_rounds = 1;
};

// A square of single cards between foundations up from the Ace and down from the King.
class PicturePatience : public Game {
public:
    explicit PicturePatience(const GameInfo& gi) : Game(gi) {}
    void createGame() override {
        Layout l(*this);
        const int XM = l.XM, YM = l.YM, XS = l.XS, YS = l.YS;
        const bool rounds = knobs.max_rounds > 1;
        // Extra height for the count and round texts only when there are rounds.
        setSize(3 * XM + 5 * XS, YM + 4 * YS + (rounds ? 2 * l.TEXT_HEIGHT + l.TEXT_MARGIN : 0));
        // Foundations 0 to 3 build up by suit in the left column. Foundations 4 to 7 build down
        // from the King in the right column.
        for (int i = 0; i < 4; ++i) s.foundations.push_back(&addStack<SS_FoundationStack>(XM, YM + i * YS, {.suit = i}));
        for (int i = 0; i < 4; ++i)
            s.foundations.push_back(&addStack<SS_FoundationStack>(3 * XM + 4 * XS, YM + i * YS,
                                                                  {.suit = i, .base_rank = KING, .dir = -1}));
        // A 3 by 3 square of single-card rows.
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                s.rows.push_back(&addStack<BasicRowStack>(2 * XM + XS + j * XS, YM + i * YS, {.max_accept = 1, .max_cards = 1}));
        const double tx = 2 * XM + XS + XS / 2, ty = YM + 3 * YS + (rounds ? l.TEXT_HEIGHT : 0);
        // Without rounds the count texts go to the outer lower corners. With rounds they go below,
        // and the round text above.
        wasteTalon(*this, l, tx, ty, tx + XS, ty, knobs.max_rounds, rounds ? "s" : "sw", rounds ? "s" : "se");
        if (rounds) l.createRoundText(*s.talon, "n");
        l.defaultStackGroups();
    }
    void startGame() override {
        startDealSample();
        // One card to each of the nine rows, then one to the waste.
        s.talon->dealRow();
        s.talon->dealCards();
    }
    // Refilled within the move that emptied the row.
    void fillStack(Stack& stack) override { fillFromWaste(*this, stack); }

protected:
    PicturePatienceKnobs knobs;
};

struct Patriarchs : PicturePatience {
    // Two rounds, one redeal.
    explicit Patriarchs(const GameInfo& gi) : PicturePatience(gi) { knobs.max_rounds = 2; }
    CardList _shuffleHook(CardList cards) override {
        // The first deck's Aces and then Kings come off first for foundations 0 to 3 and 4 to 7.
        return _shuffleHookMoveToTop(
            cards, select([](const AbstractCard& c) { return c.deck == 0 && (c.rank == ACE || c.rank == KING); },
                          [](const AbstractCard& c) { return ShuffleKey{c.rank, c.suit}; }));
    }
    void startGame() override {
        // The foundations are dealt before the base deal, which then gives the nine rows and the
        // waste.
        s.talon->dealRow({.rows = s.foundations, .frames = 0});
        PicturePatience::startGame();
    }
};

// Built down regardless of suit; an empty row is filled from the waste only.
class CornerSuite_RowStack : public RK_RowStack {
public:
    using RK_RowStack::RK_RowStack;
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        // A row with cards builds down by rank from any source that the base rule allows.
        return RK_RowStack::acceptsCards(from_stack, cs) && (!cards.empty() || from_stack == game->s.waste);
    }
    ImageRef getBottomImage() const override { return _getReserveBottomImage(); }
    std::string getHelp() const override { return _("Tableau. Build down regardless of suit."); }
};

// Nine rows filled from the waste, with a foundation in each corner.
class CornerSuite : public Game {
public:
    explicit CornerSuite(const GameInfo& gi) : Game(gi) {
        Hint_Class = hintKind<CautiousDefaultHint>();
        HighlightMatch_Rule = &Game::_shallHighlightMatch_RK;
    }
    void createGame() override {
        Layout l(*this);
        const Grid p{l};
        setSize(l.XM + 5 * l.XS, l.YM + 5 * l.YS);
        // Foundation suit 0 is top-left, 1 top-right, 2 bottom-left and 3 bottom-right.
        const std::pair<int, int> corners[] = {{0, 0}, {4, 0}, {0, 4}, {4, 4}};
        for (int suit = 0; suit < 4; ++suit)
            s.foundations.push_back(
                &addStack<SS_FoundationStack>(p.x(corners[suit].first), p.y(corners[suit].second), {.suit = suit}));
        // Talon and waste centred along the top line between the corner foundations.
        const double tx = l.XM + (3 * l.XS) / 2;
        wasteTalon(*this, l, tx, l.YM, tx + l.XS, l.YM, 1, "nw", "ne");
        // A 3 by 3 block of rows, one card moving at a time.
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                addSquaredRow(*this, addStack<CornerSuite_RowStack>(p.x(1 + j), p.y(1 + i), {.max_move = 1}));
        l.defaultStackGroups();
    }
    void startGame() override {
        startDealSample();
        // Only the waste gets a card. The nine rows start empty and fill from it, leaving 51 in
        // the talon.
        s.talon->dealCards();
    }
};

// Every drop to a foundation scores alike: the first drop stack that has one gives the hint.
using Marshal_Hint = EqualDrops_Hint<93000>;

// Twenty-four squared rows built up or down by suit, refilled from the talon.
class Marshal : public Game {
public:
    explicit Marshal(const GameInfo& gi) : Game(gi) {
        Hint_Class = hintKind<Marshal_Hint>();
        HighlightMatch_Rule = &Game::_shallHighlightMatch_SS;
    }
    void createGame() override {
        Layout l(*this);
        const Grid p{l};
        setSize(l.XM + 9 * l.XS, l.YM + 5 * l.YS);
        // Foundations 0 to 3 build up on the left. Foundations 4 to 7 build down from the King on
        // the right edge.
        for (int i = 0; i < 4; ++i) s.foundations.push_back(&addStack<SS_FoundationStack>(p.x(0), p.y(i), {.suit = i}));
        for (int i = 0; i < 4; ++i)
            s.foundations.push_back(
                &addStack<SS_FoundationStack>(width - l.XS, p.y(i), {.suit = i, .base_rank = KING, .dir = -1}));
        // Centred at the bottom.
        s.talon = &addStack<DealRowTalonStack>((width - l.XS) / 2, height - l.YS);
        l.createText(*s.talon, "se");
        // Four lines of six rows that build up or down by suit.
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 6; ++j)
                addSquaredRow(*this, addStack<UD_SS_RowStack>(l.XM + (3 * l.XS) / 2 + j * l.XS, p.y(i),
                                                              {.base_rank = NO_RANK}));
        l.defaultStackGroups();
    }
    void startGame() override {
        startDealSample();
        // One card to each of the 24 rows, leaving 80.
        s.talon->dealRow();
    }
    // Here the state scope is taken inside fillFromTalon.
    void fillStack(Stack& stack) override { fillFromTalon(*this, stack); }
};

// A ring of eight rows that is itself the goal.
class CircleEight : public Game {
public:
    explicit CircleEight(const GameInfo& gi) : Game(gi) { HighlightMatch_Rule = &Game::_shallHighlightMatch_RKW; }
    void createGame() override {
        Layout l(*this);
        const Grid p{l};
        setSize(l.XM + 5 * l.XS, l.YM + 4 * l.YS);
        // Eight places around a ring 5 steps wide and 4 tall.
        const std::pair<double, double> ring[] = {{1, 0}, {2, 0}, {3, 0}, {4, 1.5}, {3, 3}, {2, 3}, {1, 3}, {0, 1.5}};
        for (const auto& [a, b] : ring)
            addSquaredRow(*this, addStack<RK_RowStack>(p.x(a), p.y(b), {.dir = 1, .mod = 13, .max_move = 0}));
        // Two rounds, one redeal.
        wasteTalon(*this, l, p.x(1.5), p.y(1.5), p.x(2.5), p.y(1.5), 2, "nw", "ne");
        l.createRoundText(*s.talon, "nn");
        l.defaultStackGroups();
    }
    void startGame() override {
        startDealSample();
        s.talon->dealRow();
        s.talon->dealCards();
    }
    // Won once every card has left talon and waste.
    bool isGameWon() const override { return talonAndWasteEmpty(*this); }
};

// A Queen or King goes home once the Jack foundation of its column has a card.
class Adela_Foundation : public SS_FoundationStack {
public:
    using SS_FoundationStack::SS_FoundationStack;
    bool acceptsCards(const Stack* from_stack, const CardList& cs) const override {
        if (!SS_FoundationStack::acceptsCards(from_stack, cs)) return false;
        const StackList& fs = game->s.foundations;
        // Foundations 0 to 7 are the Jack piles, 8 to 15 the Queens and 16 to 23 the Kings. Index
        // % 8 gives the column's Jack pile: for example, 13, a Queen in column 5, checks
        // foundation 5.
        const auto me = std::find(fs.begin(), fs.end(), this);
        // A stack not found in the foundations list accepts nothing.
        return me != fs.end() && !fs[static_cast<std::size_t>(me - fs.begin()) % 8]->cards.empty();
    }
    std::string getHelp() const override { return _("Foundation. Build up by suit."); }
};

// Jacks built down to the Ace, and the Queens and Kings above them, from nine
// rows built up by suit.
class Adela : public Game {
public:
    explicit Adela(const GameInfo& gi) : Game(gi) {
        Hint_Class = hintKind<CautiousDefaultHint>();
        HighlightMatch_Rule = &Game::_shallHighlightMatch_SS;
    }
    void createGame() override {
        Layout l(*this);
        const Grid p{l};
        setSize(l.XM + 9.5 * l.XS, l.YM + 4 * l.YS);
        // Foundations 0 to 7 build down from the Jack, suits i % 4, eleven cards each: Jack down
        // to Ace.
        for (int i = 0; i < 8; ++i)
            s.foundations.push_back(&addStack<SS_FoundationStack>(
                p.x(1 + i), p.y(0), {.suit = i % 4, .base_rank = JACK, .dir = -1, .max_cards = 11}));
        // Two more lines of eight, Queens (8 to 15) and then Kings (16 to 23), one card each.
        for (const auto& [line, rank] : {std::pair{1, QUEEN}, {2, KING}})
            for (int i = 0; i < 8; ++i)
                s.foundations.push_back(
                    &addStack<Adela_Foundation>(p.x(1 + i), p.y(line), {.suit = i % 4, .base_rank = rank, .max_cards = 1}));
        // The talon sits left of the Queen line.
        s.talon = &addStack<DealRowTalonStack>(p.x(0), p.y(1));
        l.createText(*s.talon, "n");
        // Nine rows on the bottom line, building up by suit, half a step in.
        for (int i = 0; i < 9; ++i)
            addSquaredRow(*this, addStack<SS_RowStack>(l.XM + l.XS / 2 + i * l.XS, p.y(3), {.dir = 1, .max_move = 1}));
        l.defaultStackGroups();
    }
    void startGame() override {
        startDealSample();
        // One card to each of the nine rows, leaving 95.
        s.talon->dealRow();
    }
    void fillStack(Stack& stack) override { fillFromTalon(*this, stack); }
};

struct GrandeeKnobs {
    // Adds a waste left of the talon.
    bool waste = false;
    // Rows in all, split evenly over two lines.
    int rows = 14;
};

// Two lines of squared rows built down by suit, dealt to from the talon.
class Grandee : public Game {
public:
    explicit Grandee(const GameInfo& gi) : Game(gi) {
        Hint_Class = hintKind<CautiousDefaultHint>();
        HighlightMatch_Rule = &Game::_shallHighlightMatch_SS;
        Talon_Class = stackKind<DealRowTalonStack>();
        RowStack_Class = stackKind<SS_RowStack>();
    }
    void createGame() override {
        Layout l(*this);
        const int d = gameinfo.decks, half = knobs.rows / 2;
        // The wider of the foundation line (four per deck) and a row line. Grandee: max(8, 7) = 8.
        // Turncoats: max(4, 6) = 6.
        const int w = std::max(4 * d, half);
        setSize(l.XM + w * l.XS, l.YM + 5 * l.YS);
        // Centres the foundations. Each suit's foundations lie next to each other, one per deck.
        int x = l.XM + ((w - 4 * d) * l.XS) / 2;
        for (int suit = 0; suit < 4; ++suit)
            for (int i = 0; i < d; ++i, x += l.XS)
                s.foundations.push_back(&addStack<SS_FoundationStack>(x, l.YM, {.suit = suit}));
        for (const double line : {1.5, 2.5}) {
            // Centres each row line. Grandee's seven rows in eight columns start half a step in.
            x = l.XM + ((w - half) * l.XS) / 2;
            for (int i = 0; i < half; ++i, x += l.XS)
                addSquaredRow(*this, RowStack_Class(x, l.YM + line * l.YS, *this, {.max_move = 1}));
        }
        s.talon = &talonAt(*this, Talon_Class, width - l.XS, height - l.YS);
        // With a waste, both count texts go above the two stacks.
        if (knobs.waste) {
            l.createText(*s.talon, "n");
            s.waste = &addStack<WasteStack>(width - 2 * l.XS, height - l.YS);
            l.createText(*s.waste, "n");
        } else {
            l.createText(*s.talon, "sw");
        }
        l.defaultStackGroups();
    }
    void startGame() override {
        startDealSample();
        // One card to each row: 14 for Grandee, leaving 90.
        s.talon->dealRow();
    }

protected:
    GrandeeKnobs knobs;
};

// Up or down by alternate colour; the talon only refills the rows.
struct Turncoats : Grandee {
    explicit Turncoats(const GameInfo& gi) : Grandee(gi) {
        HighlightMatch_Rule = &Game::_shallHighlightMatch_AC;
        // Rows build up or down by alternate colour, and 12 rows replace the default 14.
        Talon_Class = stackKind<AutoDealTalonStack>();
        RowStack_Class = stackKind<UD_AC_RowStack>({.base_rank = NO_RANK});
        knobs.rows = 12;
    }
    // Here the state scope is taken inside fillFromTalon.
    void fillStack(Stack& stack) override { fillFromTalon(*this, stack); }
};

// Down by suit, refilled from the waste.
struct Voracious : Grandee {
    explicit Voracious(const GameInfo& gi) : Grandee(gi) {
        // A single pass through a waste, with 12 rows built down by suit.
        Talon_Class = stackKind<WasteTalonStack>({.max_rounds = 1});
        RowStack_Class = stackKind<SS_RowStack>({.base_rank = NO_RANK});
        knobs = {.waste = true, .rows = 12};
    }
    void startGame() override {
        // A row of twelve, then one card to the waste.
        Grandee::startGame();
        s.talon->dealCards();
    }
    void fillStack(Stack& stack) override {
        const StateScope fill(*this, S_FILL);
        fillFromWaste(*this, stack);
    }
};

}  // namespace

void registerSultanGames(GameManager& gm) {
    using namespace GI;
    using namespace dealt;
    // Every game built with it has one waste card. The talon keeps the rest: 52 · decks − dealt −
    // 1, for Sultan 104 − 15 − 1 = 88.
    const auto waste = [](int decks, DealtStacks foundations, DealtStacks rows, int dealt) {
        return DealtCounts{.talon = 52 * decks - dealt - 1, .waste = 1, .foundations = std::move(foundations),
                           .rows = std::move(rows)};
    };
    registerTable(gm, {
        game<Sultan>({.id = 330, .name = n_("Sultan"), .game_type = GT_2DECK_TYPE, .decks = 2, .redeals = 2,
            .skill_level = SL_MOSTLY_LUCK, .altnames = {n_("Sultan of Turkey"), n_("Emperor of Germany")},
            .dealt = waste(2, same(9, 1), same(6, 1), 15)}),
        game<SultanPlus>({.id = 331, .name = n_("Sultan +"), .game_type = GT_2DECK_TYPE, .decks = 2, .redeals = 2,
            .skill_level = SL_MOSTLY_LUCK, .dealt = waste(2, same(9, 1), same(8, 1), 17)}),
        game<Boudoir>({.id = 354, .name = n_("Boudoir"), .game_type = GT_2DECK_TYPE, .decks = 2, .redeals = 2,
            .skill_level = SL_MOSTLY_LUCK, .dealt = waste(2, same(8, 0), {1, 1, 1, 1, 0, 0, 0, 0}, 4)}),
        game<CaptiveQueens>({.id = 410, .name = n_("Captive Queens"), .game_type = GT_1DECK_TYPE, .decks = 1,
            .redeals = 2, .skill_level = SL_LUCK,
            .altnames = {n_("Quadrille"), n_("La Francaise"), n_("Partners")}, .dealt = waste(1, same(12, 0), {}, 0)}),
        game<Contradance>({.id = 418, .name = n_("Contradance"), .game_type = GT_2DECK_TYPE, .decks = 2,
            .redeals = 1, .skill_level = SL_LUCK, .altnames = {n_("Cotillion")},
            .dealt = waste(2, same(16, 1), {}, 16)}),
        game<IdleAces>({.id = 419, .name = n_("Idle Aces"), .game_type = GT_2DECK_TYPE, .decks = 2, .redeals = 2,
            .skill_level = SL_MOSTLY_LUCK, .dealt = waste(2, same(8, 1) + same(4, 0), {}, 8)}),
        game<SixesAndSevens>({.id = 438, .name = n_("Sixes and Sevens"), .game_type = GT_2DECK_TYPE, .decks = 2,
            .redeals = 0, .skill_level = SL_MOSTLY_LUCK, .dealt = waste(2, same(16, 1), same(9, 1), 25)}),
        game<Phalanx>({.id = 730, .name = n_("Phalanx"), .game_type = GT_1DECK_TYPE, .decks = 1, .redeals = 0,
            .skill_level = SL_MOSTLY_LUCK, .dealt = waste(1, same(4, 0), same(15, 1), 15)}),
        game<DesertIsland>({.id = 745, .name = n_("Desert Island"), .game_type = GT_2DECK_TYPE | GT_ORIGINAL,
            .decks = 2, .redeals = 0, .skill_level = SL_BALANCED,
            .dealt = {.talon = 72, .foundations = same(8, 1), .rows = same(24, 1)}}),
        game<CatherineTheGreat>({.id = 761, .name = n_("Catherine the Great"), .game_type = GT_2DECK_TYPE,
            .decks = 2, .redeals = 0, .skill_level = SL_BALANCED, .dealt = waste(2, same(8, 1), same(10, 1), 18)}),
        game<LadyOfTheManor>({.id = 423, .name = n_("Lady of the Manor"), .game_type = GT_2DECK_TYPE, .decks = 2,
            .redeals = 0, .skill_level = SL_MOSTLY_LUCK, .altnames = {n_("Vassal"), n_("La Chatelaine")},
            .dealt = {.foundations = same(8, 1), .rows = same(4, 12), .rows_face_up = same(4, 1),
                      .reserves = spread(12, 48)}}),
        game<Archway>({.id = 844, .name = n_("Archway"), .game_type = GT_2DECK_TYPE, .decks = 2,
            .redeals = UNLIMITED_REDEALS, .skill_level = SL_MOSTLY_LUCK,
            .dealt = {.foundations = same(8, 1), .rows = same(4, 12), .reserves = spread(13, 48)}}),
        game<Matrimony>({.id = 424, .name = n_("Matrimony"), .game_type = GT_2DECK_TYPE, .decks = 2, .redeals = 16,
            .skill_level = SL_MOSTLY_LUCK,
            .dealt = {.talon = 86, .foundations = {0, 0, 0, 1, 0, 0, 0, 1}, .rows = same(16, 1)}}),
        game<Toni>({.id = 660, .name = n_("Toni"), .game_type = GT_2DECK_TYPE, .decks = 2, .redeals = 2,
            .skill_level = SL_MOSTLY_LUCK, .dealt = {.talon = 84, .foundations = same(8, 1), .rows = same(12, 1)}}),
        game<TwoRings>({.id = 729, .name = n_("Two Rings"), .game_type = GT_2DECK_TYPE, .decks = 2, .redeals = 1,
            .skill_level = SL_MOSTLY_LUCK, .dealt = {.talon = 80, .foundations = same(16, 1), .rows = same(8, 1)}}),
        game<RoyalAids>({.id = 565, .name = n_("Royal Aids"), .game_type = GT_2DECK_TYPE, .decks = 2,
            .redeals = UNLIMITED_REDEALS, .skill_level = SL_BALANCED,
            .dealt = {.talon = 55, .waste = 1, .foundations = same(8, 1), .rows = same(2, 0), .reserves = same(4, 10)}}),
        game<Khedive>({.id = 691, .name = n_("Khedive"), .game_type = GT_2DECK_TYPE, .decks = 2, .redeals = 0,
            .skill_level = SL_MOSTLY_LUCK, .dealt = waste(2, same(8, 0), same(25, 1), 25)}),
        game<PicturePatience>({.id = 598, .name = n_("Picture Patience"), .game_type = GT_2DECK_TYPE, .decks = 2,
            .redeals = 0, .skill_level = SL_MOSTLY_LUCK, .dealt = waste(2, same(8, 0), same(9, 1), 9)}),
        game<Patriarchs>({.id = 429, .name = n_("Patriarchs"), .game_type = GT_2DECK_TYPE, .decks = 2, .redeals = 1,
            .skill_level = SL_MOSTLY_LUCK, .dealt = waste(2, same(8, 1), same(9, 1), 17)}),
        game<CornerSuite>({.id = 477, .name = n_("Corner Suite"), .game_type = GT_1DECK_TYPE, .decks = 1,
            .redeals = 0, .skill_level = SL_MOSTLY_LUCK, .dealt = waste(1, same(4, 0), same(9, 0), 0)}),
        game<Marshal>({.id = 559, .name = n_("Marshal"), .game_type = GT_2DECK_TYPE, .decks = 2, .redeals = 0,
            .skill_level = SL_BALANCED, .dealt = {.talon = 80, .foundations = same(8, 0), .rows = same(24, 1)}}),
        game<CircleEight>({.id = 635, .name = n_("Circle Eight"), .game_type = GT_1DECK_TYPE, .decks = 1,
            .redeals = 1, .skill_level = SL_MOSTLY_LUCK, .dealt = waste(1, {}, same(8, 1), 8)}),
        game<Adela>({.id = 646, .name = n_("Adela"), .game_type = GT_2DECK_TYPE, .decks = 2, .redeals = 0,
            .skill_level = SL_MOSTLY_LUCK, .dealt = {.talon = 95, .foundations = same(24, 0), .rows = same(9, 1)}}),
        game<Grandee>({.id = 742, .name = n_("Grandee"), .game_type = GT_2DECK_TYPE, .decks = 2, .redeals = 0,
            .skill_level = SL_BALANCED, .dealt = {.talon = 90, .foundations = same(8, 0), .rows = same(14, 1)}}),
        game<Turncoats>({.id = 743, .name = n_("Turncoats"), .game_type = GT_1DECK_TYPE, .decks = 1, .redeals = 0,
            .skill_level = SL_BALANCED, .dealt = {.talon = 40, .foundations = same(4, 0), .rows = same(12, 1)}}),
        game<Voracious>({.id = 744, .name = n_("Voracious"), .game_type = GT_2DECK_TYPE, .decks = 2, .redeals = 0,
            .skill_level = SL_BALANCED, .dealt = waste(2, same(8, 0), same(12, 1), 12)}),
    });
}

}  // namespace tavro
