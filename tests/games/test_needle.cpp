// Needle, Haystack and Pitchfork on the headless front end: registrations,
// the V-shaped deal, the reserve's limits and quick play's preference.
#include <gtest/gtest.h>

#include <string>

#include "games_test_util.h"

namespace tavro {
void registerNeedleGames(GameManager& gm);

namespace test_needle {
namespace {

using gamestest::Dealt;

TEST(NeedleFamily, Registrations) {
    GameManager gm;
    registerNeedleGames(gm);
    const std::pair<int, const char*> rows[] = {{318, "Needle"}, {319, "Haystack"}, {367, "Pitchfork"}};
    ASSERT_EQ(gm.getAllGames().size(), std::size(rows));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const GameInfo* gi = gm.getAllGames()[i];
        EXPECT_EQ(gi->id, rows[i].first);
        EXPECT_EQ(gi->name, rows[i].second);
        EXPECT_EQ(gi->si.game_type, GI::GT_FREECELL);
        EXPECT_EQ(gi->si.game_flags & GI::GT_OPEN, GI::GT_OPEN);
        EXPECT_EQ(gi->decks, 1);
        EXPECT_EQ(gi->redeals, 0);
        EXPECT_EQ(gi->skill_level, GI::SL_MOSTLY_SKILL);
        EXPECT_FALSE(gi->gameclass.has_solver);
        EXPECT_TRUE(gamestest::hasRulesPage(*gi)) << "no rules page for " << gi->name;
    }
}

TEST(NeedleFamily, TheReserveTakesCardsUpToItsLimit) {
    struct Case {
        int id;
        int limit;  // cards the reserve may hold
    };
    for (const Case c : {Case{318, 18}, Case{319, 8}, Case{367, 8}}) {
        Dealt d(c.id);
        Stack& reserve = d.reserve();
        ASSERT_EQ(reserve.cards.size(), 8u);
        EXPECT_TRUE(d.row(4).cards.empty());
        // From empty, distinct cards one by one until the reserve refuses.
        d.clear();
        for (int n = 0; n < 52; ++n) {
            d.place(d.row(4), {{n % 4, n / 4}});
            if (!reserve.acceptsCards(&d.row(4), Dealt::top(d.row(4), 1))) break;
            d.g().startMoves();
            d.row(4).moveMove(1, reserve);
            d.g().finishMove();
        }
        EXPECT_EQ(static_cast<int>(reserve.cards.size()), c.id == 367 ? 0 : c.limit) << c.id;
    }
}

TEST(NeedleFamily, QuickPlayPrefersARowToTheReserve) {
    Dealt d(318);
    d.clear();
    d.place(d.row(0), {{CLUB, 9}});
    d.place(d.row(1), {{HEART, 8}});
    const Game& g = d.g();
    EXPECT_GT(g.getQuickPlayScore(1, d.row(1), d.row(0)), g.getQuickPlayScore(1, d.row(1), d.row(2)));
    EXPECT_GT(g.getQuickPlayScore(1, d.row(1), d.row(2)), g.getQuickPlayScore(1, d.row(1), d.reserve()));
}

// The reserve would always take its card back; the hint still offers to
// play it onto a row.
TEST(NeedleFamily, TheHintPlaysFromTheReserve) {
    Dealt d(318);
    d.clear();
    d.place(d.reserve(), {{SPADE, 3}, {HEART, 5}});
    d.place(d.row(0), {{CLUB, 6}});
    for (int i = 1; i < 9; ++i) d.place(d.row(i), {{DIAMOND, i}});
    const auto hints = d.g().getHints(1);
    ASSERT_TRUE(hints);
    bool offered = false;
    for (const Hint& h : *hints) offered = offered || (h.from_stack == &d.reserve() && h.to_stack == &d.row(0));
    EXPECT_TRUE(offered);
}

TEST(NeedleDemo, DISABLED_WinRates) { gamestest::printDemoWinRates("318 319 367"); }

}  // namespace
}  // namespace test_needle
}  // namespace tavro
