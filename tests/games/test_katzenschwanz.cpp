// Cat's Tail and its kin on the headless front end: registrations, the deals
// that open rows with Kings or close them with Aces, the hint that never
// empties a row, the drop target by top card, and the solver settings
// against the real orbex.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/errors.h"
#include "engine/hint/hint.h"
#include "games_test_util.h"

namespace tavro {
// Declared here and called by the registration test, which fills a fresh GameManager with this
// family alone.
void registerKatzenschwanzGames(GameManager& gm);

namespace test_katzenschwanz {
namespace {

using gamestest::Dealt;

// Copies a stack's cards, bottom first, into a CardList, so acceptsCards can be asked about a
// whole row as one pile.
CardList all(const Stack& s) { return CardList(s.cards.begin(), s.cards.end()); }
// Deal numbers that the layout tests loop over, each passed to Dealt as the game number.
const char* const NUMBERS[] = {"1", "2", "3", "31999", "123456"};

TEST(KatzenschwanzFamily, Registrations) {
    GameManager gm;
    registerKatzenschwanzGames(gm);
    using namespace GI;
    struct Row {
        int id;
        const char* name;
        int type;
        int flags;
    };
    // The order matters: the loop pairs rows[i] with getAllGames()[i], and every entry from index
    // 6 on is taken to be of the Salic Law kin.
    const Row rows[] = {
        {141, "Cat's Tail", GT_FREECELL, GT_OPEN},       {142, "Snake", GT_FREECELL, GT_OPEN},
        {279, "Kings", GT_FREECELL, GT_OPEN},            {286, "Retinue", GT_FREECELL, GT_OPEN | GT_ORIGINAL},
        {442, "Deep", GT_FREECELL, GT_OPEN | GT_ORIGINAL}, {766, "Kentish", GT_2DECK_TYPE, GT_OPEN | GT_ORIGINAL},
        {299, "Salic Law", GT_2DECK_TYPE, 0},            {611, "Faerie Queen", GT_2DECK_TYPE, 0},
        {523, "Intrigue", GT_2DECK_TYPE, 0},             {616, "Laggard Lady", GT_2DECK_TYPE, 0},
        {612, "Glencoe", GT_2DECK_TYPE, 0},              {967, "Xerxes", GT_2DECK_TYPE, GT_OPEN | GT_STRIPPED},
        {968, "Zingara", GT_2DECK_TYPE, GT_OPEN | GT_STRIPPED}, {624, "Step-Up", GT_2DECK_TYPE, 0},
    };
    // Fails at once when the count differs, since the loop below indexes both lists by the same i.
    ASSERT_EQ(gm.getAllGames().size(), std::size(rows));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const Row& r = rows[i];
        const GameInfo* gi = gm.getAllGames()[i];
        EXPECT_EQ(gi->id, r.id);
        EXPECT_EQ(gi->name, r.name);
        EXPECT_EQ(gi->si.game_type, r.type) << r.name;
        // Only the GT_OPEN, GT_ORIGINAL and GT_STRIPPED bits are compared; any other flag bit is
        // masked out.
        EXPECT_EQ(gi->si.game_flags & (GT_OPEN | GT_ORIGINAL | GT_STRIPPED), r.flags) << r.name;
        EXPECT_EQ(gi->decks, 2) << r.name;
        EXPECT_EQ(gi->redeals, 0) << r.name;
        // Derived from the index, so a row inserted before index 6 would shift which games count
        // as Salic Law kin.
        const bool salic = i >= 6;
        // Cat's Tail and its kin are mostly skill, Salic Law itself (299) mostly luck, and its
        // other kin balanced.
        EXPECT_EQ(gi->skill_level, !salic ? SL_MOSTLY_SKILL : r.id == 299 ? SL_MOSTLY_LUCK : SL_BALANCED) << r.name;
        // Played builds the game so that its gameVersion can be read; only Step-Up (624) reports
        // version 2.
        gamestest::Played p(*gi);
        EXPECT_EQ(p.game->gameVersion(), r.id == 624 ? 2 : 1) << r.name;
        // A solver class is expected for exactly the first six games, the same ones the solver
        // test at the end replays.
        EXPECT_EQ(gi->gameclass.has_solver, !salic) << r.name;
        EXPECT_TRUE(gamestest::hasRulesPage(*gi)) << "no rules page for " << r.name;
    }
    EXPECT_EQ(gm.get(141)->altnames, std::vector<std::string>{"Der Katzenschwanz"});
    EXPECT_EQ(gm.get(279)->altnames, (std::vector<std::string>{"King's Plume", "Retinue of Kings"}));
    // Ranks count from the Ace at 0, so 8 to 12 are Nine to King.
    EXPECT_EQ(gm.get(967)->ranks, (std::vector<int>{0, 8, 9, 10, 11, 12}));
    EXPECT_EQ(gm.get(968)->ranks, (std::vector<int>{0, 6, 7, 8, 9, 10, 11, 12}));
}

TEST(KatzenschwanzFamily, KingsOpenTheRows) {
    for (const int id : {141, 142, 279, 286})
        for (const char* number : NUMBERS) {
            Dealt d(id, number);
            const auto& rows = d.g().s.rows;
            // Whether row 0 itself opens with a King; this decides how many rows are expected to
            // hold cards.
            const bool king_first = rows[0]->cards.front()->rank == KING;
            std::size_t used = 0;
            for (std::size_t i = 0; i < rows.size(); ++i) {
                if (rows[i]->cards.empty()) continue;
                ++used;
                if (i > 0) {
                    // Row 0 is skipped here because it may start with the cards dealt before the
                    // first King.
                    EXPECT_EQ(rows[i]->cards.front()->rank, KING) << id << " #" << number << " row " << i;
                }
                // Snake and Retinue: the Aces went home.
                if (id == 142 || id == 286) {
                    for (const AbstractCard* c : rows[i]->cards) EXPECT_NE(c->rank, ACE) << id << " #" << number;
                }
            }
            // Two decks hold eight Kings: with a King first, 8 rows hold cards; otherwise the
            // cards before the first King take one more row, 9, or every row when there are fewer
            // than 9.
            EXPECT_EQ(used, king_first ? 8u : std::min<std::size_t>(9, rows.size())) << id << " #" << number;
            if (id == 279 || id == 286) {
                // Kings and Retinue always open row 0 with a King.
                EXPECT_TRUE(king_first);
            }
            if (id == 142 || id == 286) {
                // Two foundations per suit: foundations 0 and 1 hold an Ace of suit 0, 2 and 3 of
                // suit 1, and so on.
                for (int f = 0; f < 8; ++f) EXPECT_EQ(d.foundation(f).cards.front()->suit, f / 2);
            }
        }
}

TEST(KatzenschwanzFamily, KentishEndsEveryRowWithAnAce) {
    for (const char* number : NUMBERS) {
        Dealt d(766, number);
        for (const Stack* r : d.g().s.rows) {
            ASSERT_FALSE(r->cards.empty());
            // The last card of a row is its top card.
            EXPECT_EQ(r->cards.back()->rank, ACE) << number;
        }
    }
}

TEST(KatzenschwanzFamily, AnEmptiedRowStaysEmptyAndTheHintNeverEmptiesOne) {
    Dealt d(141);
    d.clear();
    d.place(d.row(0), {{HEART, 5}});
    d.place(d.row(1), {{SPADE, 6}});
    d.place(d.reserve(0), {{CLUB, 4}});
    // Row 2 is empty after clear, and it refuses even the whole of row 0.
    EXPECT_FALSE(d.row(2).acceptsCards(&d.row(0), all(d.row(0)))) << "an empty row takes nothing";
    // The only moves empty a row or the free cell onto a row: none is proposed.
    for (const int id : {141, 442}) {
        Dealt h(id);
        h.clear();
        h.place(h.row(0), {{HEART, 5}});
        h.place(h.row(1), {{SPADE, 6}});
        h.place(h.reserve(0), {{CLUB, 4}});
        // Hints are read at level 1; a null result means no hints and is skipped.
        const auto hints = h.g().getHints(1);
        if (!hints) continue;
        for (const Hint& hint : *hints) {
            // A hint that moves all of its source's cards leaves that stack empty.
            const bool empties = hint.from_stack->cards.size() == static_cast<std::size_t>(hint.ncards);
            // Both rows and reserves count as destinations here, so moving the lone free-cell card
            // onto a row counts as emptying.
            const bool to_row = contains(h.g().s.rows, hint.to_stack) || contains(h.g().s.reserves, hint.to_stack);
            EXPECT_FALSE(empties && to_row) << id << " " << hint.from_stack->str() << " -> " << hint.to_stack->str();
        }
    }
}

TEST(KatzenschwanzFamily, ADraggedCardGoesToTheNearestTopCard) {
    Dealt d(141);
    // The longest row is chosen so that its top card lies far from the row's own origin.
    Stack& longest = **std::max_element(d.g().s.rows.begin(), d.g().s.rows.end(),
                                        [](const Stack* a, const Stack* b) { return a->cards.size() < b->cards.size(); });
    // More than 20 cards makes the distance between the row's first and last card large.
    ASSERT_GT(longest.cards.size(), 20u);
    const auto [x, y] = longest.getPositionFor(longest.cards.back());
    // Near the end of the long row, which lies far from its own first card.
    EXPECT_EQ(d.g()._getClosestStack(x + 2, y + 2, d.g().s.rows, nullptr), &longest);
}

// ------------------------------------------------------ Salic Law and its kin

// A card of the deck's second copy where the first lies elsewhere.
AbstractCard* copyOf(Dealt& d, int suit, int rank, int deck) {
    // Scans every card of the game for the one with this suit, rank and deck index; nullptr when
    // there is none.
    for (const auto& c : d.g().cards)
        if (c->suit == suit && c->rank == rank && c->deck == deck) return c.get();
    return nullptr;
}

// Takes the card out of whichever stack holds it, turns it face down and puts it on top of the
// talon, so the next deal plays it.
void putOnTalon(Dealt& d, AbstractCard* c) {
    for (Stack* st : d.g().allstacks)
        if (std::find(st->cards.begin(), st->cards.end(), c) != st->cards.end()) st->removeCard(c);
    c->showBack();
    d.talon().addCard(c);
}

TEST(SalicLawFamily, TheStockOpensRowsWithKings) {
    Dealt d(299);
    const auto used = [&] {
        int n = 0;
        for (const Stack* r : d.g().s.rows) n += !r->cards.empty();
        return n;
    };
    // Salic Law starts with a single row, headed by a King.
    ASSERT_EQ(used(), 1);
    ASSERT_EQ(d.row(0).cards.front()->rank, KING);
    // All eight foundations start with a Queen.
    for (int q = 0; q < 8; ++q) EXPECT_EQ(d.foundation(q).cards.front()->rank, QUEEN);
    putOnTalon(d, copyOf(d, HEART, 4, 0));
    d.g().dealCards(false);
    // A card other than a King goes onto the last row in use, so no row opens.
    EXPECT_EQ(used(), 1);
    EXPECT_EQ(d.row(0).cards.back()->rank, 4);
    // Picks the spade King copy that does not already head row 0; dealing it opens row 1.
    AbstractCard* king = d.row(0).cards.front() == copyOf(d, SPADE, KING, 0) ? copyOf(d, SPADE, KING, 1)
                                                                              : copyOf(d, SPADE, KING, 0);
    putOnTalon(d, king);
    d.g().dealCards(false);
    EXPECT_EQ(used(), 2);
    EXPECT_EQ(d.row(1).cards.front(), king);
}

TEST(SalicLawFamily, RowsAndFoundationsOfSalicLaw) {
    Dealt d(299);
    d.clear();
    // Index 8 + 2 is the second line of foundations, column 2; it serves row 2.
    Stack& below = d.foundation(8 + 2);  // the second line, column 2
    d.place(d.row(0), {{CLUB, ACE}});
    EXPECT_FALSE(below.acceptsCards(&d.row(0), Dealt::top(d.row(0), 1))) << "row 2 is empty";
    d.place(d.row(2), {{SPADE, KING}, {HEART, ACE}});
    EXPECT_TRUE(below.acceptsCards(&d.row(2), Dealt::top(d.row(2), 1)));
    // Once row 2 holds cards, this foundation takes the top card of any row.
    EXPECT_TRUE(below.acceptsCards(&d.row(0), Dealt::top(d.row(0), 1))) << "any row's card, while row 2 holds cards";
    d.place(d.foundation(9), {{DIAMOND, ACE}});
    EXPECT_FALSE(below.acceptsCards(&d.foundation(9), Dealt::top(d.foundation(9), 1))) << "from a foundation";
    // A row holding only its King takes any card, then nothing; the King stays.
    d.place(d.row(3), {{CLUB, KING}});
    d.place(d.row(4), {{DIAMOND, 7}});
    // A row's heading King cannot be moved.
    EXPECT_FALSE(d.row(3).canMoveCards(Dealt::top(d.row(3), 1)));
    EXPECT_TRUE(d.row(3).acceptsCards(&d.row(4), Dealt::top(d.row(4), 1)));
    d.place(d.row(3), {{DIAMOND, 7}});
    d.place(d.row(4), {{CLUB, 6}});
    // After the King has received one card, the row refuses the Six of clubs.
    EXPECT_FALSE(d.row(3).acceptsCards(&d.row(4), Dealt::top(d.row(4), 1)));
}

TEST(SalicLawFamily, FaerieQueenRowsOpenWhenTheStockIsGone) {
    Dealt d(611);
    d.place(d.row(1), {{SPADE, JACK}});
    d.place(d.row(2), {{CLUB, QUEEN}, {HEART, JACK}});
    d.place(d.row(3), {{DIAMOND, 9}});
    // The Nine of diamonds onto the Jack is refused while the talon still holds cards.
    EXPECT_FALSE(d.row(2).acceptsCards(&d.row(3), Dealt::top(d.row(3), 1))) << "while the stock lasts";
    Stack& aside = d.foundation(0);
    while (!d.talon().cards.empty()) aside.addCard(d.talon().removeCard());
    // Rank 9 is a Ten, because ranks count from the Ace at 0.
    EXPECT_TRUE(d.row(2).acceptsCards(&d.row(3), Dealt::top(d.row(3), 1))) << "a Ten on any Jack";
    // Row 1 holds only a Jack, and it then takes any card.
    EXPECT_TRUE(d.row(1).acceptsCards(&d.row(3), Dealt::top(d.row(3), 1))) << "any card on a heading card";
}

TEST(SalicLawFamily, GlencoeLinesStartWithTheSuitOfTheirRowsQueen) {
    Dealt d(612);
    d.clear();
    // Foundation 3 of the upper line serves row 3, whose Queen sets the suit it starts with.
    Stack& upper = d.foundation(3);
    d.place(d.row(0), {{HEART, 5}});
    d.place(d.row(1), {{CLUB, 5}});
    EXPECT_FALSE(upper.acceptsCards(&d.row(0), Dealt::top(d.row(0), 1))) << "row 3 is empty";
    d.place(d.row(3), {{CLUB, QUEEN}});
    // A heart is refused because row 3 is headed by a club Queen.
    EXPECT_FALSE(upper.acceptsCards(&d.row(0), Dealt::top(d.row(0), 1))) << "a heart under a club Queen";
    EXPECT_TRUE(upper.acceptsCards(&d.row(1), Dealt::top(d.row(1), 1)));
    // Laggard Lady asks only that the row hold cards.
    Dealt l(616);
    l.clear();
    l.place(l.row(0), {{HEART, 5}});
    l.place(l.row(3), {{CLUB, QUEEN}});
    // In Laggard Lady, the same heart is taken once row 3 holds a card.
    EXPECT_TRUE(l.foundation(3).acceptsCards(&l.row(0), Dealt::top(l.row(0), 1)));
}

TEST(SalicLawFamily, XerxesDealsTheNinesHomeAndPlaysNothingItself) {
    for (const char* number : NUMBERS) {
        Dealt d(967, number);
        for (int i = 0; i < 8; ++i) {
            ASSERT_EQ(d.foundation(i).cards.size(), 1u);
            // Rank 8 is a Nine; each of the eight foundations is dealt exactly one.
            EXPECT_EQ(d.foundation(i).cards.front()->rank, 8);
        }
        // There are no stacks for automatic drops or flips, so the game plays no card by itself.
        EXPECT_TRUE(d.g().getAutoStacks().drop.empty());
        EXPECT_TRUE(d.g().getAutoStacks().flip.empty());
    }
    Dealt z(968, "5");
    // Zingara's foundations start at rank 6, a Seven.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(z.foundation(i).cards.front()->rank, 6);
}

// ------------------------------------------------------------------ Step-Up

void fillCells(Dealt& d, int open) {
    // Cards from the stock into the cells, leaving `open` of them empty.
    const int n = static_cast<int>(d.g().s.reserves.size());
    // Cells below index `open` are emptied back onto the talon, and the rest are filled face up
    // from the talon's top when empty.
    for (int i = 0; i < n; ++i) {
        Stack& cell = d.reserve(i);
        if (i < open) {
            while (!cell.cards.empty()) d.talon().addCard(cell.removeCard());
        } else if (cell.cards.empty()) {
            AbstractCard* c = d.talon().removeCard();
            c->showFace();
            cell.addCard(c);
        }
    }
}

// The first item of the game state is the count of deals made while a cell was open.
int drawsWithOpen(Dealt& d) { return static_cast<int>(d.g().getState().asList().at(0).asInt()); }

TEST(StepUpGame, ThreeDealsWithAnOpenCellStopTheStock) {
    Dealt d(624);
    // 80 cards remain in the talon after the opening deal.
    ASSERT_EQ(d.talon().cards.size(), 80u);
    EXPECT_EQ(drawsWithOpen(d), 0);
    fillCells(d, 1);
    // Each deal made with a cell open raises the count by one: 1, 2, 3.
    for (int i = 1; i <= 3; ++i) {
        ASSERT_TRUE(d.talon().canDealCards());
        d.g().dealCards(false);
        EXPECT_EQ(drawsWithOpen(d), i);
    }
    // After three such deals the talon refuses to deal.
    EXPECT_FALSE(d.talon().canDealCards());
    // The count follows undo and redo, from 3 to 2 and back to 3.
    d.g().undo();
    EXPECT_EQ(drawsWithOpen(d), 2);
    d.g().redo();
    EXPECT_EQ(drawsWithOpen(d), 3);
    fillCells(d, 0);
    ASSERT_TRUE(d.talon().canDealCards());
    d.g().dealCards(false);
    // A deal made with every cell full resets the count to 0.
    EXPECT_EQ(drawsWithOpen(d), 0);
}

TEST(StepUpGame, WhatGoesWhere) {
    Dealt d(624);
    d.clear();
    // Every foundation is set to base Jack, so a suit goes Jack, Queen, King and then the Ace.
    for (Stack* f : d.g().s.foundations) f->cap.base_rank = JACK;
    Stack& spades = d.foundation(SPADE);
    d.place(spades, {{SPADE, JACK}, {SPADE, QUEEN}, {SPADE, KING}});
    d.place(d.row(0), {{SPADE, ACE}});
    fillCells(d, 0);
    // With every cell full, a row's card may not go home.
    EXPECT_FALSE(spades.acceptsCards(&d.row(0), Dealt::top(d.row(0), 1))) << "from a row with every cell full";
    d.place(d.waste(), {{SPADE, ACE}});
    EXPECT_TRUE(spades.acceptsCards(&d.waste(), Dealt::top(d.waste(), 1))) << "the Ace after the King, from the waste";
    d.place(d.reserve(0), {{SPADE, ACE}});
    EXPECT_TRUE(spades.acceptsCards(&d.reserve(0), Dealt::top(d.reserve(0), 1))) << "from a free cell";
    d.place(d.row(1), {{CLUB, 2}});
    d.place(d.reserve(1), {{HEART, 1}});
    // A free cell's card may not go onto a row.
    EXPECT_FALSE(d.row(1).acceptsCards(&d.reserve(1), Dealt::top(d.reserve(1), 1))) << "a free cell's card onto a row";
    d.place(d.row(2), {{DIAMOND, 1}});
    // A row's card may: rank 1 of diamonds goes onto rank 2 of clubs.
    EXPECT_TRUE(d.row(1).acceptsCards(&d.row(2), Dealt::top(d.row(2), 1)));
}

TEST(StepUpGame, ASavedGameKeepsItsBaseRankAndCount) {
    Dealt d(624, "4321");
    // The base rank picked by this deal is kept to compare after the load into a different deal.
    const int base = d.foundation(0).cap.base_rank;
    // Two cells are left open, so both deals below count, and the count becomes 2.
    fillCells(d, 2);
    d.g().dealCards(false);
    d.g().dealCards(false);
    const std::string file = testing::TempDir() + "/stepup.tvo";
    d.g()._saveGame(file);
    std::shared_ptr<Game> loaded = d.g()._loadGame(file);
    Dealt other(624, "1");
    other.g().restoreGame(*loaded);
    for (const Stack* f : other.g().s.foundations) EXPECT_EQ(f->cap.base_rank, base);
    EXPECT_EQ(drawsWithOpen(other), 2);
    // The info text shows the name of the base rank.
    EXPECT_EQ(other.text(other.g().texts.info), RANKS()[static_cast<std::size_t>(base)]);
    // A BaseRank of 99 in the saved state makes the load throw a ReadError.
    gamestest::replaceLastSavedValue(file, Value(Value::Map{{"BaseRank", Value(99)}, {"DrawsWithOpen", Value(0)}}));
    EXPECT_THROW(d.g()._loadGame(file), ReadError);
}

TEST(KatzenschwanzWithOrbex, SolutionsReplayToAWonGame) {
    // Pairs of game id and deal number; each solver solution must replay to a won game.
    gamestest::expectSolvedAndWon({{141, "1"}, {141, "2"}, {142, "1"}, {142, "2"}, {279, "1"}, {279, "2"},
                                   {286, "1"}, {286, "2"}, {442, "1"}, {442, "2"}, {766, "1"}, {766, "8"}});
}

TEST(KatzenschwanzDemo, DISABLED_WinRates) {
    // Disabled by default; when run, it prints the demo win rates of all fourteen games.
    gamestest::printDemoWinRates("141 142 279 286 442 766 299 611 523 616 612 967 968 624");
}

}  // namespace
}  // namespace test_katzenschwanz
}  // namespace tavro
