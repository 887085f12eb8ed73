// The main window's size and place within the screen's work area.
#include <gtest/gtest.h>

#include "app/winsystem.h"

namespace tavro {
namespace {

TEST(MainWindowGeometry, TheTableShowsWholeWhereItFitsAndScrollsWhereNot) {
    const Size around{40, 90};  // side toolbar; menu bar, toolbar and status bar
    const Size most{1278, 999};
    const Size bars{19, 19};
    struct Case {
        Size table;
        Size window;
    };
    for (const Case& c : std::vector<Case>{
             {{609, 606}, {649, 696}},      // fits: the table's own size
             {{1238, 909}, {1278, 999}},    // fits exactly: no bar's room
             {{800, 1236}, {859, 999}},     // too high: a vertical bar beside it
             {{1363, 600}, {1278, 709}},    // too wide: a horizontal bar below it
             {{1363, 1236}, {1278, 999}},   // both ways
             {{1230, 1236}, {1278, 999}},   // too high, and the vertical bar makes it too wide
             {{1363, 905}, {1278, 999}},    // too wide, and the horizontal bar makes it too high
         })
        EXPECT_EQ(mainWindowSize(c.table, around, most, bars), c.window)
            << c.table.width << "x" << c.table.height;
    EXPECT_EQ(mainWindowSize({0, 0}, {0, 0}, {800, 600}), (Size{1, 1}));
}

TEST(MainWindowGeometry, AFrameIsCentredInTheWorkAreaAndKeptWithinIt) {
    const ScreenRect work{0, 48, 1280, 976};
    EXPECT_EQ(centredIn({611, 717}, work), (Point{334, 177}));
    EXPECT_EQ(centredIn({1400, 1100}, work), (Point{0, 48})) << "larger: at the top-left corner";
    EXPECT_EQ(keptInside({900, 10, 611, 717}, work), (Point{669, 48}));
    EXPECT_EQ(keptInside({100, 200, 611, 717}, work), (Point{100, 200})) << "inside: it stays";
    EXPECT_EQ(keptInside({-30, 500, 1400, 717}, work), (Point{0, 307}));
}

}  // namespace
}  // namespace tavro
