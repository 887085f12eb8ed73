// The themed help viewer's window under a display: links drawn and bound,
// the status bar while pointing at one, the navigation buttons, the layout
// when the window grows, an unreadable page's error box, and Escape.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../support/gui.h"
#include "../support/tempdir.h"
#include "tile/htmlviewer.h"
#include "tile/statusbar.h"

namespace tavro {
namespace {

namespace fs = std::filesystem;
using testing_support::guiToolkit;
using testing_support::pumpUntil;
using testing_support::TempDir;
using tktile::Obj;

// Each test gets a new 640x480 toplevel titled "Help" holding a viewer whose root is a temporary
// directory with only a.html and b.html, so c.html is a link to a page that does not exist.
struct HtmlViewerTk : ::testing::Test {
    tktile::Toolkit* tk = nullptr;
    TempDir data;
    std::string top;
    std::unique_ptr<tile::HTMLViewer> viewer;

    void SetUp() override {
        TAVRO_REQUIRE_DISPLAY();
        tk = guiToolkit();
        // The img points at a.html itself, which is no picture, and the list item is never closed;
        // the test below expects no text where the picture would be.
        data.write("a.html",
                   "<title>Page A</title><h1>A</h1><p>To <a href=\"b.html\">B</a>, <a href=\"c.html\">C</a>"
                   " and a picture that is none: <img src=\"a.html\"></p><ul><li>one</ul>");
        data.write("b.html", "<title>Page B</title><p>Back to <a href=\"a.html\">A</a></p>");
        top = tktile::makeToplevel(tk->tk, ".", "Help");
        tk->tk.call({"wm", "geometry", top, "640x480"});
        viewer = std::make_unique<tile::HTMLViewer>(*tk, top);
        viewer->root = data.path.string();
        // The update lets the toplevel take its geometry before any test measures widths.
        tk->tk.update();
    }
    void TearDown() override {
        // The viewer is destroyed first, while the toplevel its widgets live in still exists;
        // tryCall then covers a toplevel that may already be gone.
        viewer.reset();
        if (tk) tk->tk.tryCall({"destroy", top});
    }
    // Tk's "end" index includes the text's final newline, so tests search this string rather than
    // compare it.
    std::string text() { return tk->tk.str({viewer->text, "get", "1.0", "end"}); }
    // Each link is a text tag named href_ followed by its href; its foreground is blue before the
    // page is visited and #660099 after.
    std::string tagColour(const std::string& href) {
        return tk->tk.str({viewer->text, "tag", "cget", "href_" + href, "-foreground"});
    }
    // "instate disabled" gives 1 for a disabled button, hence the negation.
    bool enabled(const std::string& button) { return !tk->tk.integer({button, "instate", "disabled"}); }
    // Runs the tag's binding for the event as Tk would.
    void fire(const std::string& href, const std::string& event) {
        // A tag bind given no script returns the bound script; its words are then called as one
        // command, without the %-substitutions Tk would make.
        const Obj script = tk->tk.call({viewer->text, "tag", "bind", "href_" + href, event});
        try {
            tk->tk.call(script.elements());
        } catch (const tktile::TclError&) {
            // A press stops the event's other bindings with a "break".
        }
    }
    // Closes the first dialog that opens over the help window, as Escape would.
    void escapeBox(std::string& title) {
        // The box opens inside display(), which does not return while it is up, so this timer
        // callback runs within the box's own wait.
        tk->timers.after(100, [this, &title] {
            for (const auto& w : tk->tk.call({"winfo", "children", top}).elements()) {
                // Only a toplevel is its own toplevel; plain child widgets are skipped.
                if (tk->tk.str({"winfo", "toplevel", w}) != w.str()) continue;
                title = tk->tk.str({"wm", "title", w});
                tk->tk.call({"focus", "-force", w});
                tk->tk.call({"event", "generate", w, "<Escape>"});
                return;
            }
            // No dialog yet: the search runs again 100 ms later, and keeps doing so until one
            // opens.
            escapeBox(title);
        });
    }
};

TEST_F(HtmlViewerTk, LinksAreDrawnBoundAndFollowed) {
    ASSERT_TRUE(viewer->display(data.file("a.html")));
    EXPECT_FALSE(enabled(viewer->backButton));
    EXPECT_FALSE(enabled(viewer->forwardButton));
    EXPECT_NE(text().find("To B, C and a picture that is none:"), std::string::npos) << text();
    EXPECT_EQ(tk->tk.str({"wm", "title", top}), "Page A");
    EXPECT_EQ(tagColour("b.html"), "blue");
    EXPECT_EQ(tk->tk.str({viewer->text, "get", "href_b.html.first", "href_b.html.last"}), "B");

    fire("b.html", "<Enter>");
    const std::string url = tk->tk.str({viewer->statusbar->bar.label("url"), "cget", "-text"});
    EXPECT_EQ(url, "file://" + (data.path / "b.html").lexically_normal().string());
    EXPECT_EQ(tk->tk.str({viewer->text, "cget", "-cursor"}), "hand2");
    fire("b.html", "<Leave>");
    EXPECT_EQ(tk->tk.str({viewer->statusbar->bar.label("url"), "cget", "-text"}), "");

    fire("b.html", "<1>");
    EXPECT_EQ(tk->tk.str({"wm", "title", top}), "Page B");
    EXPECT_TRUE(enabled(viewer->backButton));
    tk->tk.call({viewer->backButton, "invoke"});
    EXPECT_EQ(tk->tk.str({"wm", "title", top}), "Page A");
    EXPECT_TRUE(enabled(viewer->forwardButton));
    // Going back redraws page A, so b.html's link is now the visited colour while c.html's stays
    // blue.
    EXPECT_EQ(tagColour("b.html"), "#660099") << "a visited page's link";
    EXPECT_EQ(tagColour("c.html"), "blue");
    EXPECT_EQ(tk->tk.str({viewer->text, "cget", "-state"}), "disabled") << "the page is read-only";
}

TEST_F(HtmlViewerTk, ThePageGrowsWithTheWindowAndCloseStaysRight) {
    ASSERT_TRUE(viewer->display(data.file("a.html")));
    tk->tk.update();
    const int text_before = tk->tk.integer({"winfo", "width", viewer->text});
    tk->tk.call({"wm", "geometry", top, "900x600"});
    // The window manager applies the new geometry later, so events are pumped until the width is
    // 900.
    ASSERT_TRUE(pumpUntil(*tk, [&] { return tk->tk.integer({"winfo", "width", top}) == 900; }));
    tk->tk.update();
    EXPECT_GT(tk->tk.integer({"winfo", "width", viewer->text}), text_before + 200);
    const int close_right = tk->tk.integer({"winfo", "x", viewer->closeButton}) +
                            tk->tk.integer({"winfo", "width", viewer->closeButton});
    // A 4-pixel slack allows for the border and padding at the window's right edge.
    EXPECT_GE(close_right, 900 - 4);
}

TEST_F(HtmlViewerTk, AnUnreadablePageGivesItsBoxAndKeepsThePage) {
    ASSERT_TRUE(viewer->display(data.file("a.html")));
    std::string box_title;
    escapeBox(box_title);
    // This path reaches outside the data directory: display() fails, the error box opens, and page
    // A stays the only page in the history.
    EXPECT_FALSE(viewer->display("../../../../etc/passwd"));
    EXPECT_EQ(box_title, "Tavro HTML Problem");
    EXPECT_EQ(tk->tk.str({"wm", "title", top}), "Page A");
    EXPECT_EQ(viewer->history.size(), 1u);

    tk->tk.call({"focus", "-force", top});
    tk->tk.call({"event", "generate", top, "<Escape>"});
    EXPECT_FALSE(viewer->alive()) << "Escape closes the viewer";
}

}  // namespace
}  // namespace tavro
