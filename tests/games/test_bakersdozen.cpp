// The Baker's Dozen family on the headless front end: its registrations,
// deals, row and foundation rules, the redealing talon of Cruel and its kin,
// and its solver settings against the real orbex.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/stacks/talon.h"
#include "games_test_util.h"

namespace tavro {
void registerBakersDozenGames(GameManager& gm);

namespace test_bakersdozen {
namespace {

using gamestest::Dealt;
using testing_cards::C;

CardList all(const Stack& s) { return CardList(s.cards.begin(), s.cards.end()); }

TEST(BakersDozenFamily, Registrations) {
    GameManager gm;
    registerBakersDozenGames(gm);
    using namespace GI;
    constexpr int U = UNLIMITED_REDEALS;
    struct Row {
        int id;
        const char* name;
        int flags;
        int decks;
        int redeals;
        int skill;
        bool solver;
    };
    const Row rows[] = {
        {83, "Castles in Spain", 0, 1, 0, SL_BALANCED, true},
        {84, "Martha", 0, 1, 0, SL_BALANCED, false},
        {907, "Stewart", 0, 1, 0, SL_BALANCED, false},
        {31, "Baker's Dozen", GT_OPEN, 1, 0, SL_MOSTLY_SKILL, true},
        {860, "Baker's Dozen (2 Decks)", GT_OPEN, 2, 0, SL_MOSTLY_SKILL, true},
        {85, "Spanish Patience", GT_OPEN, 1, 0, SL_MOSTLY_SKILL, false},
        {308, "Portuguese Solitaire", GT_OPEN, 1, 0, SL_MOSTLY_SKILL, true},
        {664, "Spanish Patience II", GT_OPEN, 1, 0, SL_MOSTLY_SKILL, true},
        {86, "Good Measure", GT_OPEN, 1, 0, SL_MOSTLY_SKILL, true},
        {876, "Vineyard", GT_OPEN, 1, 0, SL_MOSTLY_SKILL, true},
        {104, "Cruel", GT_OPEN, 1, U, SL_BALANCED, false},
        {823, "Unusual", GT_OPEN, 2, U, SL_BALANCED, false},
        {291, "Royal Family", GT_OPEN, 1, 1, SL_MOSTLY_SKILL, false},
        {515, "Indefatigable", GT_OPEN, 1, 2, SL_MOSTLY_SKILL, false},
        {404, "Perseverance", GT_OPEN, 1, 2, SL_BALANCED, false},
        {369, "Ripple Fan", GT_OPEN, 1, U, SL_MOSTLY_SKILL, false},
    };
    ASSERT_EQ(gm.getAllGames().size(), std::size(rows));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const Row& r = rows[i];
        const GameInfo* gi = gm.getAllGames()[i];
        EXPECT_EQ(gi->id, r.id);
        EXPECT_EQ(gi->name, r.name);
        EXPECT_EQ(gi->si.game_type, GT_BAKERS_DOZEN) << r.name;
        EXPECT_EQ(gi->si.game_flags & GT_OPEN, r.flags) << r.name;
        EXPECT_EQ(gi->decks, r.decks) << r.name;
        EXPECT_EQ(gi->redeals, r.redeals) << r.name;
        EXPECT_EQ(gi->skill_level, r.skill) << r.name;
        EXPECT_EQ(gi->gameclass.has_solver, r.solver) << r.name;
        EXPECT_TRUE(gamestest::hasRulesPage(*gi)) << "no rules page for " << r.name;
        gamestest::Played p(*gi);
        EXPECT_EQ(p.game->gameVersion(), 2) << r.name;
    }
}

TEST(BakersDozenFamily, KingsLieUnderEveryOtherCardOfTheirRow) {
    for (const int id : {31, 860, 85, 86})
        for (const char* number : {"1", "2", "31999", "123456"}) {
            Dealt d(id, number);
            for (const Stack* r : d.g().s.rows) {
                bool other = false;
                for (const AbstractCard* c : r->cards) {
                    other = other || c->rank != KING;
                    EXPECT_FALSE(other && c->rank == KING) << id << " #" << number << " " << r->str();
                }
            }
        }
    // Portuguese Solitaire leaves the deal as it falls.
    int kings_above = 0;
    for (const char* number : {"1", "2", "3", "4", "5"}) {
        Dealt d(308, number);
        for (const Stack* r : d.g().s.rows)
            for (std::size_t i = 1; i < r->cards.size(); ++i) kings_above += r->cards[i]->rank == KING;
    }
    EXPECT_GT(kings_above, 0);
}

TEST(BakersDozenFamily, GoodMeasureSendsTwoAcesHome) {
    for (const char* number : {"1", "2", "31999", "123456"}) {
        Dealt d(86, number);
        int aces = 0;
        for (const Stack* f : d.g().s.foundations) aces += f->cards.size() == 1 && f->cards.front()->rank == ACE;
        EXPECT_EQ(aces, 2) << number;
    }
}

// What a row of each game takes: a pile onto a card, or into an empty row.
TEST(BakersDozenFamily, RowRules) {
    struct Case {
        int id;
        bool empty_target;
        int empty_rows;  // besides an empty target
        int pile;        // cards in an alternate-colour (or one-suit) run from a red Nine down
        bool accepted;
    };
    const Case cases[] = {
        {83, false, 2, 4, true},  {83, false, 2, 5, false}, {83, true, 1, 2, true},  {83, true, 1, 3, false},
        {84, true, 0, 2, false},  {84, true, 0, 1, true},   {84, false, 0, 6, true},  // Martha
        {907, false, 0, 2, false}, {907, true, 0, 2, false}, {907, false, 0, 1, true}, // Stewart
        {31, true, 0, 1, false},  {31, false, 0, 2, false}, {31, false, 0, 1, true},  // Baker's Dozen
        {308, true, 0, 1, false}, {664, true, 0, 1, true},                            // Portuguese, Spanish II
        {404, true, 0, 1, false}, {404, false, 0, 5, true},                           // Perseverance
    };
    for (const auto& c : cases) {
        Dealt d(c.id);
        d.clear();
        const int n = static_cast<int>(d.g().s.rows.size());
        const bool by_suit = c.id == 404;
        for (int i = 2; i < n - c.empty_rows; ++i) d.place(d.row(i), {{DIAMOND, i % 13}});
        std::vector<C> run;
        for (int k = 0; k < c.pile; ++k) run.push_back({by_suit || k % 2 == 0 ? HEART : SPADE, 8 - k});
        d.place(d.row(0), run);
        if (!c.empty_target) d.place(d.row(1), {{by_suit ? HEART : CLUB, 9}});
        const CardList pile = all(d.row(0));
        const bool moves = d.row(0).canMoveCards(pile) && d.row(1).acceptsCards(&d.row(0), pile);
        EXPECT_EQ(moves, c.accepted) << d.g().gameinfo.name << ": " << c.pile
                                     << (c.empty_target ? " cards into an empty row" : " cards onto a card");
    }
    // An empty King-only row takes a King.
    Dealt d(308);
    d.clear();
    d.place(d.row(0), {{SPADE, KING}});
    EXPECT_TRUE(d.row(1).acceptsCards(&d.row(0), all(d.row(0))));
}

TEST(BakersDozenFamily, FoundationRules) {
    // Spanish Patience: the Ace of the suit first, then alternate colours.
    Dealt sp(85);
    sp.clear();
    Stack& hearts = sp.foundation(HEART);
    sp.place(sp.row(0), {{DIAMOND, ACE}});
    EXPECT_FALSE(hearts.acceptsCards(&sp.row(0), all(sp.row(0))));
    sp.place(hearts, {{HEART, ACE}});
    sp.place(sp.row(0), {{SPADE, 1}});
    EXPECT_TRUE(hearts.acceptsCards(&sp.row(0), Dealt::top(sp.row(0), 1)));
    sp.place(sp.row(1), {{DIAMOND, 1}});
    EXPECT_FALSE(hearts.acceptsCards(&sp.row(1), all(sp.row(1))));
    // Royal Family: down from the King.
    Dealt rf(291);
    for (int suit = 0; suit < 4; ++suit) EXPECT_EQ(rf.foundation(suit).cards.front()->rank, KING);
    // Indefatigable: a card home stays home.
    Dealt in(515);
    EXPECT_FALSE(in.foundation(0).canMoveCards(all(in.foundation(0))));
}

// The rows as (suit, rank) lists, bottom first.
std::vector<std::vector<std::pair<int, int>>> rowsOf(Dealt& d) {
    std::vector<std::vector<std::pair<int, int>>> out;
    for (const Stack* r : d.g().s.rows) {
        out.emplace_back();
        for (const AbstractCard* c : r->cards) out.back().emplace_back(c->suit, c->rank);
    }
    return out;
}

int redeal(Dealt& d) { return d.g().dealCards(false); }

// Every card out of the rows and the talon, so that a test lays out the rows.
void clearRows(Dealt& d) {
    d.clear();
    Stack& aside = d.foundation(0);
    while (!d.talon().cards.empty()) aside.addCard(d.talon().removeCard());
}

TEST(CruelTalon, GathersTheRowsAndDealsThemOutInFours) {
    // Every row of four gets its own cards back; only the round changes.
    Dealt d(104);
    const auto before = rowsOf(d);
    ASSERT_TRUE(d.talon().canDealCards());
    EXPECT_EQ(redeal(d), 48);
    EXPECT_EQ(rowsOf(d), before);
    EXPECT_EQ(d.talon().round, 2);
    EXPECT_TRUE(d.talon().cards.empty());
    EXPECT_TRUE(d.g().s.internals.front()->cards.empty());
    d.g().undo();
    EXPECT_EQ(d.talon().round, 1);
    EXPECT_EQ(rowsOf(d), before);

    // Two rows, a b c and e f g h i: the groups of four, each reversed.
    Dealt two(104);
    clearRows(two);
    two.place(two.row(0), {{CLUB, 4}, {CLUB, 5}, {CLUB, 6}});
    two.place(two.row(1), {{HEART, 4}, {HEART, 5}, {HEART, 6}, {HEART, 7}, {HEART, 8}});
    EXPECT_EQ(redeal(two), 8);
    const auto rows = rowsOf(two);
    EXPECT_EQ(rows[0], (std::vector<std::pair<int, int>>{{HEART, 8}, {CLUB, 4}, {CLUB, 5}, {CLUB, 6}}));
    EXPECT_EQ(rows[1], (std::vector<std::pair<int, int>>{{HEART, 4}, {HEART, 5}, {HEART, 6}, {HEART, 7}}));
    for (std::size_t i = 2; i < rows.size(); ++i) EXPECT_TRUE(rows[i].empty());

    // Two cards more than four a row: the first two rows get five.
    Dealt more(104);
    more.place(more.row(5), {{more.foundation(0).cards.back()->suit, ACE}});
    more.place(more.row(7), {{more.foundation(1).cards.back()->suit, ACE}});
    EXPECT_EQ(redeal(more), 50);
    std::vector<std::size_t> counts;
    for (const Stack* r : more.g().s.rows) counts.push_back(r->cards.size());
    EXPECT_EQ(counts, (std::vector<std::size_t>{5, 5, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4}));

    // Nothing in the rows: nothing dealt, no round counted.
    Dealt none(104);
    clearRows(none);
    EXPECT_EQ(none.talon().dealCards(), 0);
    EXPECT_EQ(none.talon().round, 1);
}

TEST(CruelTalon, RoundsEndTheRedeals) {
    Dealt d(291);  // Royal Family: one redeal
    ASSERT_TRUE(d.talon().canDealCards());
    redeal(d);
    EXPECT_EQ(d.talon().round, 2);
    EXPECT_FALSE(d.talon().canDealCards());
    EXPECT_EQ(redeal(d), 0);
    EXPECT_EQ(d.text(d.talon().texts.rounds), "Round 2");
    Dealt cruel(104);
    for (int i = 0; i < 5; ++i) redeal(cruel);
    EXPECT_EQ(cruel.talon().round, 6);
    EXPECT_TRUE(cruel.talon().canDealCards());
    EXPECT_EQ(cruel.text(cruel.talon().texts.rounds), "<none>");
}

TEST(BakersDozenWithOrbex, SolutionsReplayToAWonGame) {
    gamestest::expectSolvedAndWon({{83, "1"}, {83, "2"}, {31, "1"}, {31, "2"}, {860, "1"}, {308, "1"}, {308, "2"},
                                   {664, "1"}, {664, "2"}, {86, "2"}, {86, "3"}, {876, "3"}, {876, "5"}});
}

TEST(BakersDozenDemo, DISABLED_WinRates) {
    gamestest::printDemoWinRates("83 84 907 31 860 85 308 664 86 876 104 823 291 515 404 369");
}

}  // namespace
}  // namespace test_bakersdozen
}  // namespace tavro
