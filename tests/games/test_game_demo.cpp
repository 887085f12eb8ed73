// The demonstration on Klondike deals, headless: each deal ends won or with
// the demo's message, and the hints it plays are Klondike's own.
#include <gtest/gtest.h>

#include <string>

#include "engine/hint/hint.h"
#include "games_test_util.h"

namespace tavro {
namespace {

using gamestest::Played;

TEST(KlondikeDemo, PlaysDealsToAWinOrItsEndMessage) {
    int won = 0;
    for (const char* number : {"1", "2", "3", "4", "5", "6", "7", "8", "11982", "123456789"}) {
        SCOPED_TRACE(number);
        Played p(2);
        p.deal(number);
        Game& g = *p.game;
        EXPECT_EQ(g.getHintClass().name(), "KlondikeType_Hint");
        g.startDemo(0);
        p.app.loop.runPending();
        EXPECT_FALSE(g.demo);
        ASSERT_EQ(p.app.dialog_script.shown.size(), 1u);
        const MessageDialogArgs& end = p.app.dialog_script.shown[0].args;
        EXPECT_EQ(end.title, "Tavro Autopilot");
        if (g.isGameWon()) {
            ++won;
            EXPECT_EQ(end.text, "\nGame solved in " + std::to_string(g.moves.index) + " moves.\n");
        } else {
            EXPECT_EQ(end.text, "\nThis won't come out...\n");
        }
        EXPECT_EQ(g.stats.player_moves, 0);
        EXPECT_GT(g.stats.demo_moves, 0);
    }
    RecordProperty("won", won);
}

}  // namespace
}  // namespace tavro
