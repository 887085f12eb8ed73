/*
 * Checks three settings helpers against case tables: reading the two debug environment values into
 * BuildSettings, the rank, suit and color name tables, and the image file extensions chosen by
 * platform, picture reader and library presence. Each table test runs every case through the
 * helper and streams the case's inputs into the failure message. The last checks tie
 * IMAGE_EXTENSIONS() to the one cached list that imageExtensionsFor gives for a non-Windows run
 * with the settings' picture reader and no library.
 */
#include <gtest/gtest.h>

#include "engine/core/cards.h"
#include "engine/core/settings.h"
#include "engine/io/imagefiles.h"

namespace tavro {
namespace {

TEST(Settings, DebugEnvironment) {
    // debug and check are the two environment values, with null meaning unset; level and checks
    // are the expected DEBUG and CHECK_GAMES. Any set debug value turns checks on, and an empty or
    // non-integer one gives level 1. A check value, even an empty one, turns checks on without
    // raising the level.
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
        // A null debug value is printed as "null", because streaming a null char pointer is
        // undefined.
        EXPECT_EQ(s.DEBUG, c.level) << (c.debug ? c.debug : "null");
        EXPECT_EQ(s.CHECK_GAMES, c.checks) << (c.debug ? c.debug : "null");
    }
}

TEST(Util, RankNames) {
    ASSERT_EQ(RANKS().size(), 13u);
    EXPECT_EQ(RANKS()[9], "10");
    EXPECT_EQ(RANKS()[ACE], "Ace");
    EXPECT_EQ(SUITS()[DIAMOND], "Diamond");
    // Suits pair up two to a color, so halving the suit value picks the color entry.
    EXPECT_EQ(COLORS()[HEART / 2], "red");
}

TEST(Util, ImageExtensionsByPlatform) {
    using V = std::vector<std::string>;
    using R = PictureReader;
    // windows, reader and library are the inputs; ext is the exact ordered list expected, so both
    // order and membership are checked.
    struct Case { bool windows; R reader; bool library; V ext; };
    const Case cases[] = {
        {false, R::ImageLibrary, false, {".gif", ".ppm", ".png"}},
        {false, R::Toolkit, true, {".gif", ".ppm", ".png"}},
        {true, R::ImageLibrary, false, {".png", ".gif", ".ppm", ".jpg", ".jpeg"}},  // no ".bmp"
        {true, R::Toolkit, true, {".png", ".gif", ".ppm", ".jpg", ".jpeg"}},
        {false, R::ImageLibrary, true, {".png", ".gif", ".jpg", ".jpeg", ".ppm", ".bmp"}},
        {true, R::ImageLibrary, true, {".png", ".gif", ".jpg", ".jpeg", ".ppm", ".bmp"}},
        {true, R::Texture, false, {".png", ".bmp", ".ppm", ".jpg", ".jpeg", ".tif", ".tiff"}},
        {false, R::Texture, true, {".png", ".bmp", ".ppm", ".jpg", ".jpeg", ".tif", ".tiff"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(imageExtensionsFor(c.windows, c.reader, c.library), c.ext)
            << c.windows << " " << static_cast<int>(c.reader) << " " << c.library;
    // Decided once, from the settings of the run.
    EXPECT_EQ(&IMAGE_EXTENSIONS(), &IMAGE_EXTENSIONS());
    EXPECT_EQ(IMAGE_EXTENSIONS(), imageExtensionsFor(false, settings().CAPS.pictures, false));
}

}  // namespace
}  // namespace tavro
