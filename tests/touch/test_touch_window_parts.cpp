// Parts of the touch windows without the program: the statistics figures,
// the help viewer's page text and labels, and the hold button's timing.
#include <gtest/gtest.h>

#include <filesystem>

#include "../support/tempdir.h"
#include "touch/fullpicture.h"
#include "touch/lapp.h"
#include "touch/tkhtml.h"
#include "touch/tkstats.h"
#include "touch/toast.h"
#include "touch/toolbar.h"
#include "touch_fixture.h"

namespace tavro {
namespace {

using namespace touch;

// Each case pairs won and lost counts with the rounded percentages expected: 1 won and 7 lost make
// 12.5% and 87.5%, which round to the even 12 and to 88; 2 won and 1 lost make 66.7% and 33.3%, so
// 67 and 33; with no games at all both read 0.
TEST(TouchStatsTexts, PercentagesAreRoundedHalvesToEvenAndNeverReadAsCertain) {
    struct Case {
        int won, lost;
        int pwon, plost;
    } cases[] = {{1, 7, 12, 88}, {0, 0, 0, 0}, {5, 0, 100, 0}, {0, 3, 0, 100}, {1, 1, 50, 50}, {2, 1, 67, 33}};
    for (const Case& c : cases) {
        const auto [pw, pl] = _getPwon(c.won, c.lost);
        EXPECT_EQ(percentOf(pw), c.pwon) << c.won << "/" << c.lost;
        EXPECT_EQ(percentOf(pl), c.plost) << c.won << "/" << c.lost;
    }
    // The total text ends with a blank line and the session text with a single newline, so the
    // session part can follow the total directly.
    EXPECT_EQ(totalStatsText(1, 7), "Total:\n   won: 1 ... 12%\n   lost: 7 ... 88%\n\n");
    EXPECT_EQ(sessionStatsText(0, 0), "Current Session:\n   won: 0 ... 0%\n   lost: 0 ... 0%\n");
}

// The column counts tested: 36 pieces fit 6 columns, 40 need a seventh, and a single piece takes
// one column.
TEST(TouchFullPicture, PiecesKeepTheirProportionsAndFillTheWidthOrTheHeight) {
    EXPECT_EQ(FullPictureDialog::columnsFor(36), 6);
    EXPECT_EQ(FullPictureDialog::columnsFor(40), 7);
    EXPECT_EQ(FullPictureDialog::columnsFor(1), 1);
    ImageStacker st;
    st.set_matrix(7, 7);
    st.set_aspect(0.5);
    for (int i = 0; i < 40; ++i) st.add(std::make_unique<touchkit::Widget>());
    // In the 140 by 700 box the 7 columns fill the width at 20 pixels each, so an aspect of 0.5
    // makes each piece 40 high; 40 pieces fill five rows of 7 and leave 5 in the sixth row, whose
    // last piece sits in column 4 (x 80) and row 5 (y 200).
    st.setBox({0, 0, 140, 700});  // tall: full width
    const auto& last = st.children().back();
    EXPECT_DOUBLE_EQ(st.children()[6]->x() + st.children()[6]->width(), 140);
    EXPECT_DOUBLE_EQ(last->x(), 4 * 20.0) << "the last row holds 5 pieces";
    EXPECT_DOUBLE_EQ(last->y(), 5 * 40.0);
    EXPECT_DOUBLE_EQ(last->width() / last->height(), 0.5);
    // In the 700 by 140 box the 7 rows fill the height at 20 pixels each, so the pieces are 10
    // wide; piece 35 opens the sixth row, so its bottom lies at 6 × 20 = 120, that is 140 × 6/7.
    st.setBox({0, 0, 700, 140});  // wide: full height
    EXPECT_DOUBLE_EQ(st.children()[35]->y() + st.children()[35]->height(), 140 * 6.0 / 7);
    EXPECT_DOUBLE_EQ(st.children()[0]->height(), 20);
    EXPECT_DOUBLE_EQ(st.children()[0]->width(), 10);
}

struct HelpPane : touchtest::Headless {
    LMainWindow* mw = nullptr;
    testing_support::TempDir pages;
    std::unique_ptr<TouchHTMLViewer> viewer;
    // The viewer is built on a main window that already holds the "playground" work, and its root
    // is the temporary folder, so the relative links in the pages written below resolve inside
    // that folder; the short advance lets the loop lay out the new widgets.
    void SetUp() override {
        Headless::SetUp();
        mw = loop->root()->add(std::make_unique<LMainWindow>());
        mw->setBox({0, 0, 800, 600});
        mw->pushWork("playground", std::make_unique<touchkit::Widget>());
        viewer = std::make_unique<TouchHTMLViewer>(*mw, nullptr, std::nullopt);
        viewer->root = pages.path.string();
        advance(0.05);
    }
    void TearDown() override {
        viewer.reset();
        Headless::TearDown();
    }
    // Puts a "|" after each label's text, so a search can find a piece of text in any label of the
    // page.
    std::string shown() const {
        std::string all;
        for (const auto& t : viewer->text->labelTexts()) all += t + "|";
        return all;
    }
};

TEST_F(HelpPane, PagesBecomeMarkupWithListsLinksAndEscapedBrackets) {
    std::filesystem::create_directories(pages.path / "sub");
    pages.write("sub/index.html", "<html><title>Sub</title><body>Inside</body></html>");
    const std::string index = pages.write("index.html",
        "<html><title>Start</title><body><p>A [b]plain[/b] text</p>"
        "<ul><li>one<ul><li>two</li></ul></li></ul><ol><li>first</li></ol>"
        "<a href=\"sub/\">folder</a> <a href=\"index.html\">self</a></body></html>");
    ASSERT_TRUE(viewer->display(index));
    const std::string page = shown();
    // Square brackets in the page text come out as &bl; and &br;, so they are not read as the
    // label's own bracket markup.
    EXPECT_NE(page.find("A &bl;b&br;plain&bl;/b&br; text"), std::string::npos) << "page brackets are not markup: " << page;
    // Lists indent four spaces per level of nesting, with "*" for bullets and the item's number
    // for ordered lists.
    EXPECT_NE(page.find("    * one"), std::string::npos) << page;
    EXPECT_NE(page.find("        * two"), std::string::npos) << page;
    EXPECT_NE(page.find("    1. first"), std::string::npos) << page;
    EXPECT_NE(page.find("[ref=sub/][color=0000cc][i]folder[/i][/color][/ref]"), std::string::npos) << page;
    EXPECT_NE(page.find("[ref=index.html][color=660099][i]self"), std::string::npos) << "the page shown is visited";
    EXPECT_EQ(viewer->window->titleline->text(), "Start");

    // A link to the page shown adds no entry; one to a folder shows its index page.
    viewer->refpress("index.html");
    // Following a link to the page already shown leaves the history at its single entry.
    EXPECT_EQ(viewer->index, 1);
    viewer->refpress("sub/");
    EXPECT_EQ(viewer->index, 2);
    // The folder link "sub/" resolves to that folder's index.html, with the path normalised.
    EXPECT_EQ(*viewer->url, (pages.path / "sub" / "index.html").lexically_normal().string());
    EXPECT_NE(shown().find("Inside"), std::string::npos);
}

TEST_F(HelpPane, LongTextIsSplitIntoLabelsAtLineEndsOnly) {
    // A 2500-character line with no newline stays in one label, because labels break only at line
    // ends.
    const std::string one_line(2500, 'x');
    viewer->text->textbuffer = one_line;
    viewer->text->applyBuffer();
    EXPECT_EQ(viewer->text->labelTexts().size(), 1u) << "a line is never split";

    const std::string a(600, 'a'), b(600, 'b'), c(10, 'c');
    viewer->text->textbuffer = a + "\n" + b + "\n" + c;
    viewer->text->applyBuffer();
    // The first label holds 600 + 1 + 600 = 1201 characters: the b line goes into it because that
    // line is what takes it past 1000, and the short c line then starts a new label.
    EXPECT_EQ(viewer->text->labelTexts(), (std::vector<std::string>{a + "\n" + b, c}))
        << "a label ends with the line that takes it past a thousand characters";
    viewer->text->textbuffer = "";
    viewer->text->applyBuffer();
    // An empty buffer still gives one label, holding a single space.
    EXPECT_EQ(viewer->text->labelTexts(), std::vector<std::string>{" "});
}

TEST_F(HelpPane, TheBackKeyGoesBackThenClosesAndTheViewerIsSpent) {
    const std::string p1 = pages.write("a.html", "<a href=\"b.html\">b</a>");
    pages.write("b.html", "<p>b</p>");
    ASSERT_TRUE(viewer->display(p1));
    viewer->refpress("b.html");
    ASSERT_EQ(viewer->index, 2);
    // With two pages in the history, the back key steps back to the first one and the viewer stays
    // alive.
    EXPECT_TRUE(mw->processAndroidBack());
    EXPECT_EQ(viewer->index, 1);
    EXPECT_TRUE(viewer->alive());
    EXPECT_TRUE(mw->processAndroidBack());
    // On the first page the back key closes the "Browser" work and spends the viewer, whose
    // history is then empty.
    EXPECT_EQ(mw->getWork("Browser"), nullptr);
    EXPECT_FALSE(viewer->alive()) << "the shell then makes a new viewer";
    EXPECT_TRUE(viewer->history.empty());
}

struct HoldButton : touchtest::Headless {
    int runs = 0;
    // The button's action only counts its runs, so the test can tell when a release ran it.
    std::unique_ptr<MyWaitButton> b = std::make_unique<MyWaitButton>("hold", [this] { ++runs; }, nullptr);
    void SetUp() override {
        Headless::SetUp();
        // The toasts go on the root.
        auto& reg = touchkit::Registry::instance();
        // Registering the loop's root as "baseWindow" under "LAppCache" gives the toasts a parent;
        // the no-op deleter leaves the root to the loop that owns it.
        reg.registerCategory("LAppCache", 10);
        reg.append("LAppCache", "baseWindow", std::shared_ptr<void>(loop->root(), [](void*) {}));
    }
    void TearDown() override {
        // The button is dropped before the registry is cleared and the loop torn down.
        b.reset();
        touchkit::Registry::instance().clear();
        Headless::TearDown();
    }
    std::vector<std::string> toasts() const {
        std::vector<std::string> out;
        for (const auto& c : loop->root()->children())
            if (auto* t = dynamic_cast<Toast*>(c.get())) out.push_back(t->text());
        return out;
    }
};

TEST_F(HoldButton, RunsOnlyWhenReleasedAfterItsTime) {
    // A press shows the waiting toast at once; a release after 0.5 s, before the button's time,
    // runs nothing and takes the toast away.
    b->on_press();
    EXPECT_EQ(toasts(), std::vector<std::string>{"hold on ..."});
    advance(0.5);
    b->on_release();
    advance(0.05);
    EXPECT_EQ(runs, 0) << "released before its time";
    EXPECT_TRUE(toasts().empty());
    b->on_press();
    // After 1.05 s the time has passed and ok is set, and a release now runs the action once.
    advance(1.05);
    EXPECT_TRUE(b->ok);
    EXPECT_TRUE(toasts().empty()) << "the hold toast goes at the end of the time";
    b->on_release();
    EXPECT_EQ(runs, 1) << "released in the 0.1 s after its time";
    advance(0.5);
    EXPECT_TRUE(toasts().empty()) << "\"ok to release\" came after the release and would stay";
    b->on_press();
    // Held for 1.5 s the button shows "ok to release", and a release still runs the action and
    // clears the toast.
    advance(1.5);
    EXPECT_EQ(toasts(), std::vector<std::string>{"ok to release"});
    b->on_release();
    advance(0.05);
    EXPECT_EQ(runs, 2);
    EXPECT_TRUE(toasts().empty());
}

}  // namespace
}  // namespace tavro
