// Rules of the Tk front end that need no window: the dialogs' button row,
// the placement of windows, geometry texts, the minimum window size and the
// error box's text.
#include <gtest/gtest.h>

#include "tile/tkwidget.h"
#include "ui/tktile/tkutil.h"
#include "winsystems/winsystems.h"

namespace tavro {
namespace {

using tile::ButtonSpec;

TEST(DialogButtons, SkipEntriesKeepTheNumbering) {
    const auto row = tile::layoutButtons({ButtonSpec::text("&OK"), ButtonSpec::skip(), ButtonSpec::text("&Cancel")}, 0);
    ASSERT_EQ(row.buttons.size(), 2u);
    EXPECT_EQ(row.buttons[0].id, 0);
    EXPECT_EQ(row.buttons[1].id, 2);
    EXPECT_TRUE(row.buttons[0].is_default);
    EXPECT_EQ(row.stretch_column, 0);  // without "sep" the row sits at the right
}

TEST(DialogButtons, SeparatorSplitsLeftAndRightGroups) {
    const auto row = tile::layoutButtons(
        {ButtonSpec::text("C&lear"), ButtonSpec::sep(), ButtonSpec::text("&OK"), ButtonSpec::text("&Cancel")}, 1);
    ASSERT_EQ(row.buttons.size(), 3u);
    EXPECT_EQ(row.stretch_column, 1);
    EXPECT_EQ(row.buttons[0].column, 0);  // Clear at the left
    EXPECT_EQ(row.buttons[1].column, 2);
    EXPECT_EQ(row.buttons[2].column, 3);
    EXPECT_EQ(row.buttons[0].accel, "l");
    EXPECT_EQ(row.buttons[0].underline, 1);
    EXPECT_EQ(row.buttons[0].shown, "Clear");
    EXPECT_TRUE(row.buttons[1].is_default);
    EXPECT_FALSE(row.buttons[0].is_default);
}

TEST(DialogButtons, PairsAndDisabledButtons) {
    const auto row = tile::layoutButtons({ButtonSpec::pair("&Play this game", 401), ButtonSpec::sep(),
                                          ButtonSpec::text("&OK"), ButtonSpec::pair("&Never", -1)},
                                         -1);
    ASSERT_EQ(row.buttons.size(), 3u);
    EXPECT_EQ(row.buttons[0].id, 401);
    EXPECT_EQ(row.buttons[1].id, 0);  // labels after the pair count from 0
    EXPECT_TRUE(row.buttons[2].disabled);
    EXPECT_FALSE(row.buttons[2].is_default);  // never the default, even when asked for
    // Left of the stretch column a long label keeps its own width.
    EXPECT_EQ(row.buttons[0].width, 14);
    EXPECT_EQ(row.buttons[1].width, 8);
}

TEST(DialogButtons, CommonWidthByLongestLabel) {
    struct Case {
        int len;
        bool x11;
        int width;
    };
    for (const Case c : {Case{13, true, 13}, Case{13, false, 14}, Case{10, true, 11}, Case{7, true, 9},
                         Case{6, true, 8}, Case{1, false, 8}})
        EXPECT_EQ(tile::commonButtonWidth(c.len, c.x11), c.width) << c.len << " " << c.x11;
}

TEST(WindowPlacement, CentredAtThreeTenthsAndPulledFromTheEdges) {
    using tktile::Area;
    // Over a mapped main window at (100, 50) of 1000 x 800 on a 1920 x 1080 screen.
    EXPECT_EQ(tktile::placeWindow({400, 300}, {1920, 1080}, Area{100, 50, 1000, 800}), (Point{400, 200}));
    // No parent, 1024 x 768 screen.
    EXPECT_EQ(tktile::placeWindow({400, 300}, {1024, 768}, std::nullopt), (Point{312, 140}));
    // A 1000 x 700 window placed at x 900 would come within 32 pixels of the edge: centred.
    EXPECT_EQ(tktile::placeWindow({1000, 700}, {1920, 1080}, Area{900, 0, 1000, 700}, 0.0, 0.0).x, 460);
    // The progress window sits in the middle of the screen.
    EXPECT_EQ(tktile::placeWindow({300, 40}, {1280, 1024}, std::nullopt, 0.5, 0.5), (Point{490, 492}));
    // Negative parent origins count as 0.
    EXPECT_EQ(tktile::placeWindow({100, 100}, {1920, 1080}, Area{-8, -8, 300, 300}, 0.0, 0.0), (Point{0, 0}));
}

TEST(WindowGeometry, ParsesSizeAndSignedPosition) {
    EXPECT_EQ(tktile::parseGeometry("800x600+-8+-8"), (std::array<int, 4>{800, 600, -8, -8}));
    EXPECT_EQ(tktile::parseGeometry("1x1+0+0"), (std::array<int, 4>{1, 1, 0, 0}));
    try {
        tktile::parseGeometry("800x600");
        FAIL() << "no error";
    } catch (const tktile::TclError& e) {
        EXPECT_STREQ(e.what(), "invalid geometry 800x600");
    }
}

TEST(WindowSystem, MinimumSizeByScreen) {
    EXPECT_EQ(tktile::minimumWindowSize({600, 800}), (Size{400, 300}));  // the width alone decides
    EXPECT_EQ(tktile::minimumWindowSize({1024, 400}), (Size{400, 300}));
    EXPECT_EQ(tktile::minimumWindowSize({640, 480}), (Size{520, 360}));
}

TEST(ErrorBox, TextThenEmptyLineThenDescription) {
    EXPECT_EQ(tile::QelExceptionDialog::composeText("Error while writing to file",
                                                    "[Errno 2] No such file or directory:\n'x'"),
              "Error while writing to file\n\n[Errno 2] No such file or directory:\n'x'");
    EXPECT_EQ(tile::QelExceptionDialog::composeText("Two lines\n", "e"), "Two lines\n\ne");
}

}  // namespace
}  // namespace tavro
