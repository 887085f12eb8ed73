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

TEST(Util, ImageExtensionsByPlatform) {
    using V = std::vector<std::string>;
    struct Case { bool windows; const char* toolkit; bool library; V ext; };
    const Case cases[] = {
        {false, "tk", false, {".gif", ".ppm", ".png"}},
        {false, "gtk", true, {".gif", ".ppm", ".png"}},
        {true, "tk", false, {".png", ".gif", ".ppm", ".jpg", ".jpeg"}},  // no ".bmp"
        {true, "gtk", true, {".png", ".gif", ".ppm", ".jpg", ".jpeg"}},
        {false, "tk", true, {".png", ".gif", ".jpg", ".jpeg", ".ppm", ".bmp"}},
        {true, "tk", true, {".png", ".gif", ".jpg", ".jpeg", ".ppm", ".bmp"}},
        {true, "touch", false, {".png", ".bmp", ".ppm", ".jpg", ".jpeg", ".tif", ".tiff"}},
        {false, "touch", true, {".png", ".bmp", ".ppm", ".jpg", ".jpeg", ".tif", ".tiff"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(imageExtensionsFor(c.windows, c.toolkit, c.library), c.ext)
            << c.windows << " " << c.toolkit << " " << c.library;
    // Decided once, from the settings of the run.
    EXPECT_EQ(&IMAGE_EXTENSIONS(), &IMAGE_EXTENSIONS());
    EXPECT_EQ(IMAGE_EXTENSIONS(), imageExtensionsFor(false, settings().TOOLKIT, false));
}

}  // namespace
}  // namespace tavro
