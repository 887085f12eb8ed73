#include <gtest/gtest.h>

#include "engine/settings.h"
#include "engine/util.h"

namespace tavro {
namespace {

TEST(Settings, DebugEnvironment) {
    struct Case { const char* debug; const char* check; int level; bool checks; };
    const Case cases[] = {
        {nullptr, nullptr, 0, false},
        {nullptr, "", 0, true},
        {"3", nullptr, 3, true},
        {"yes", nullptr, 1, true},   // not an integer: level 1, checks on
        {"", nullptr, 1, true},
    };
    for (const auto& c : cases) {
        BuildSettings s;
        applyDebugEnvironment(s, c.debug, c.check);
        EXPECT_EQ(s.DEBUG, c.level) << (c.debug ? c.debug : "null");
        EXPECT_EQ(s.CHECK_GAMES, c.checks) << (c.debug ? c.debug : "null");
    }
}

TEST(Util, RankNames) {
    ASSERT_EQ(RANKS().size(), 13u);
    EXPECT_EQ(RANKS()[9], "10");
    EXPECT_EQ(RANKS()[ACE], "Ace");
    EXPECT_EQ(SUITS()[DIAMOND], "Diamond");
    EXPECT_EQ(COLORS()[HEART / 2], "red");
}

}  // namespace
}  // namespace tavro
