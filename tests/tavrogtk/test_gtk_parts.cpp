// The GTK front end's parts in this process, on the display the tests run
// under: the table canvas (stacking, bounds, bindings), events, timers and
// loops, the dialogs, the card-set selector, the bars and the help window.
#include <gtest/gtest.h>

#include <gdk/gdkkeysyms.h>
#include <gtk/gtk.h>
#include <libgnomecanvas/libgnomecanvas.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../support/paths.h"
#include "app/picture.h"
#include "app/pictureimage.h"
#include "app/resource.h"
#include "app/resourceselectors.h"
#include "tavrogtk/dialogbase.h"
#include "tavrogtk/selectcardset.h"
#include "tavrogtk/progressbar.h"
#include "tavrogtk/statusbar.h"
#include "tavrogtk/tkcanvas.h"
#include "tavrogtk/tkhtml.h"
#include "tavrogtk/toolbar.h"
#include "tavrogtk/tkutil.h"
#include "tavrogtk/tkwidget.h"
#include "tavrogtk/tkwrap.h"

namespace tavro::gtk {
namespace {

namespace fs = std::filesystem;

struct GtkParts : ::testing::Test {
    void SetUp() override {
        try {
            initGtk();
        } catch (const GtkInitError&) {
            GTEST_SKIP() << "no display: GTK test skipped";
        }
    }
    // Runs the loop until the condition holds or the time is up.
    static bool until(const std::function<bool()>& done, double seconds = 30) {
        const gint64 end = g_get_monotonic_time() + static_cast<gint64>(seconds * 1e6);
        while (!done() && g_get_monotonic_time() < end) {
            processPending();
            g_usleep(5000);
        }
        return done();
    }
    static ImageRef solid(int w, int h, Rgba colour) {
        return std::make_shared<PictureImage>(std::make_shared<Picture>(w, h, colour));
    }
    // A help window on the program's own pages, without an application.
    static std::unique_ptr<HTMLViewer> helpWindow() {
        auto v = std::make_unique<HTMLViewer>(nullptr, std::nullopt, "help");
        v->root = testing_support::sourceDir() + "/data";
        return v;
    }
    // A button event on a canvas item as the canvas hands it on.
    static GdkEvent press(int button, GdkEventType type = GDK_BUTTON_PRESS, unsigned state = 0) {
        GdkEvent e{};
        e.type = type;
        e.button.button = static_cast<guint>(button);
        e.button.state = state;
        return e;
    }
};

// A canvas drawn in a window off the screen, sized for pixel checks: the
// tests share their display, and another test's window may lie anywhere.
struct ShownCanvas {
    GtkWidget* window = gtk_offscreen_window_new();
    QelCanvas canvas;
    ShownCanvas() {
        canvas.preview = 1;  // no margins: canvas and window coordinates agree
        canvas.setInitialSize(200, 150);
        canvas.backend().setBackground("#ffffff");
        gtk_container_add(GTK_CONTAINER(window), canvas.widget());
        gtk_widget_show(canvas.widget());
        gtk_widget_show(window);
    }
    ~ShownCanvas() {
        gtk_container_remove(GTK_CONTAINER(window), canvas.widget());
        gtk_widget_destroy(window);
    }
};

TEST_F(GtkParts, LoweringAnItemShowsWhatLayBelowIt) {
    ShownCanvas s;
    auto blue = s.canvas.createRectangle(10, 10, 110, 110, {1, "#0000ff", ""});
    auto red = s.canvas.createRectangle(50, 50, 150, 140, {1, "#ff0000", ""});
    ASSERT_TRUE(until([&] { return GTK_WIDGET_MAPPED(s.canvas.widget()) && s.canvas.pixelAt(70, 70) == "#ff0000"; }));
    red->lower();
    EXPECT_TRUE(until([&] { return s.canvas.pixelAt(70, 70) == "#0000ff"; })) << s.canvas.pixelAt(70, 70);
    const auto order = s.canvas.backend().stacking();
    EXPECT_EQ(order.front(), s.canvas.idOf(*red));
    // Below a given item, and back above it.
    red->tkraise();
    EXPECT_TRUE(until([&] { return s.canvas.pixelAt(70, 70) == "#ff0000"; }));
    red->lower(blue.get());
    EXPECT_TRUE(until([&] { return s.canvas.pixelAt(70, 70) == "#0000ff"; }));
    // Outside the overlap each keeps its colour.
    EXPECT_EQ(s.canvas.pixelAt(140, 130), "#ff0000");
}

TEST_F(GtkParts, BoundsAndHitsFollowTheItemsAsDrawn) {
    ShownCanvas s;
    auto& g = s.canvas.gnome();
    auto nw = s.canvas.createImage(10, 20, solid(71, 96, {0, 128, 0, 255}));
    auto centred = s.canvas.createImage(150, 100, solid(20, 10, {0, 0, 0, 255}), ANCHOR_CENTER);
    const int a = s.canvas.idOf(*nw);
    const int b = s.canvas.idOf(*centred);
    EXPECT_EQ(g.bbox(a), (std::array<int, 4>{10, 20, 81, 116}));
    EXPECT_EQ(g.bbox(b), (std::array<int, 4>{140, 95, 160, 105}));
    nw->move(5, -5);
    EXPECT_EQ(g.bbox(a), (std::array<int, 4>{15, 15, 86, 111}));
    EXPECT_EQ(g.overlapping(20, 20), std::vector<int>{a});
    EXPECT_TRUE(g.overlapping(120, 60).empty());
    nw->hide();
    EXPECT_TRUE(g.overlapping(20, 20).empty()) << "a hidden item is not hit";
}

TEST_F(GtkParts, BindingsBelongToTheGroupNotToAnAddress) {
    QelCanvas canvas;
    auto& g = canvas.gnome();
    std::vector<std::string> fired;
    // Items are made and deleted many times over: freed items' addresses come back.
    std::vector<GnomeCanvasItem*> seen;
    for (int round = 0; round < 50; ++round) {
        auto group = canvas.createGroup();
        auto item = canvas.createImage(0, 0, solid(10, 10, {1, 2, 3, 255}), ANCHOR_NW, group.get());
        const std::string name = "round" + std::to_string(round);
        group->bind(EventPattern::press(1), [&fired, name](const Event&) {
            fired.push_back(name);
            return EVENT_HANDLED;
        });
        GnomeCanvasItem* drawn = g.itemOf(canvas.idOf(*item));
        GdkEvent e = press(1);
        g.deliver(drawn, &e);
        ASSERT_EQ(fired.back(), name);
        ASSERT_EQ(fired.size(), static_cast<std::size_t>(round + 1)) << "an earlier group's handler ran too";
        seen.push_back(drawn);
        // Every other round the group's handle goes without unbinding first.
        if (round % 2 == 0) group->unbind_destroy();
        item.reset();
        group.reset();
    }
    std::sort(seen.begin(), seen.end());
    const bool reused = std::adjacent_find(seen.begin(), seen.end()) != seen.end();
    RecordProperty("addresses_reused", reused ? "yes" : "no");
}

TEST_F(GtkParts, EventsMatchTheirPatterns) {
    struct Case {
        EventPattern pattern;
        GdkEvent event;
        bool accepted;
    };
    GdkEvent motion{};
    motion.type = GDK_MOTION_NOTIFY;
    GdkEvent drag = motion;
    drag.motion.state = GDK_BUTTON1_MASK;
    const Case cases[] = {
        {EventPattern::press(1), press(1), true},
        {EventPattern::press(1), press(1, GDK_BUTTON_PRESS, GDK_CONTROL_MASK), false},
        {EventPattern::press(1, MOD_CONTROL), press(1, GDK_BUTTON_PRESS, GDK_CONTROL_MASK), true},
        {EventPattern::press(1, MOD_SHIFT), press(1, GDK_BUTTON_PRESS, GDK_SHIFT_MASK | GDK_CONTROL_MASK), true},
        {EventPattern::press(2), press(2, GDK_BUTTON_PRESS, GDK_SHIFT_MASK), true},
        {EventPattern::press(3), press(3, GDK_BUTTON_PRESS, GDK_SHIFT_MASK), false},
        {EventPattern::press(1), press(1, GDK_2BUTTON_PRESS), false},
        {EventPattern::doublePress(1), press(1, GDK_2BUTTON_PRESS), true},
        {EventPattern::release(1), press(1, GDK_BUTTON_RELEASE), true},
        {EventPattern::release(1), press(3, GDK_BUTTON_RELEASE), false},
        {EventPattern::motion(), motion, false},
        {EventPattern::motion(), drag, true},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(accepts(cases[i].pattern, &cases[i].event), cases[i].accepted) << "case " << i;
}

TEST_F(GtkParts, ConversionsOfAnchorsAndColours) {
    EXPECT_EQ(anchor_tk2gtk(std::string("NW")), 2);
    EXPECT_EQ(anchor_tk2gtk(std::string("center")), 0);
    EXPECT_EQ(anchor_tk2gtk(std::string("se")), 6);
    EXPECT_FALSE(anchor_tk2gtk(std::string("middle")));
    const auto c = color_tk2gtk("#ff8000");
    ASSERT_TRUE(c);
    EXPECT_DOUBLE_EQ((*c)[1], 128 / 255.0);
    EXPECT_FALSE(color_tk2gtk("orange"));
    EXPECT_EQ(color_gtk2tk(1.0, 0.5, 0.0), "#ff8000");
}

TEST_F(GtkParts, TimersRunOnceAndCancelledOnesNever) {
    GtkTimers t;
    std::vector<int> ran;
    t.after(10, [&] { ran.push_back(1); });
    const TimerId cancelled = t.after(10, [&] { ran.push_back(2); });
    t.after_idle([&] { ran.push_back(3); });
    // Due after the cancelled one: once it has run, that one would have too.
    bool later = false;
    t.after(30, [&] { later = true; });
    t.after_cancel(cancelled);
    t.after_cancel(cancelled);  // twice, and an unknown id, are ignored
    t.after_cancel(999);
    ASSERT_TRUE(until([&] { return ran.size() >= 2 && later; }));
    std::sort(ran.begin(), ran.end());
    EXPECT_EQ(ran, (std::vector<int>{1, 3}));
    EXPECT_EQ(t.pending(), 0u);
}

// Closing the help window left the game's loop: the window's destruction
// quit whatever loop ran innermost. Now the help window runs in the game's
// loop and ends nothing; the game's quit still ends the game's loop.
TEST_F(GtkParts, ClosingTheHelpWindowLeavesTheGamesLoopRunning) {
    QelRoot root;
    GtkTimers t;
    const std::string index = testing_support::sourceDir() + "/data/html/index.html";
    std::unique_ptr<HTMLViewer> viewer;
    bool ran_after_close = false;
    t.after(20, [&] {
        viewer = helpWindow();
        viewer->display(index);
    });
    // The window manager's close box destroys the window.
    t.after(150, [&] { gtk_widget_destroy(viewer->window()->window()); });
    t.after(400, [&] {
        ran_after_close = true;
        root.mainquit();
    });
    t.after(5000, [&] { root.mainquit(); });  // a bound, should the loop not end
    root.mainloop();
    EXPECT_TRUE(ran_after_close) << "the game's loop ended with the help window";
    ASSERT_TRUE(viewer);
    EXPECT_FALSE(viewer->alive());

    // With the help window open, the game's quit ends the game's loop.
    viewer = helpWindow();
    viewer->display(index);
    bool bound_hit = false;
    t.after(50, [&] { root.mainquit(); });
    const TimerId bound = t.after(3000, [&] {
        bound_hit = true;
        root.mainquit();
    });
    root.mainloop();
    t.after_cancel(bound);
    EXPECT_FALSE(bound_hit) << "the game's quit did not end the game's loop";
    EXPECT_TRUE(viewer->alive());
    EXPECT_EQ(root.loopDepth(), 0);
}

// A page's scroll position is set at the next idle moment, once the page is
// laid out; a help window the window manager closed before then is left alone.
TEST_F(GtkParts, AHelpWindowClosedBeforeItsPageIsLaidOutIsLeftAlone) {
    auto viewer = helpWindow();
    viewer->display(testing_support::sourceDir() + "/data/html/index.html");
    gtk_widget_destroy(viewer->window()->window());
    processPending();
    EXPECT_FALSE(viewer->alive());
    EXPECT_EQ(viewer->textView(), nullptr) << "the widgets went with the window";
}

TEST_F(GtkParts, HelpLinksHistoryAndVisitedColour) {
    const std::string html = testing_support::sourceDir() + "/data/html";
    auto viewer = helpWindow();
    HTMLViewer& v = *viewer;
    ASSERT_TRUE(v.display(html + "/index.html"));
    EXPECT_NE(v.pageText().find("Tavro help"), std::string::npos);
    EXPECT_FALSE(GTK_WIDGET_IS_SENSITIVE(v.backButton()));
    EXPECT_EQ(v.linkColor("howtoplay.html"), "#0000ff");
    // Following a link shows its page and enables Back.
    ASSERT_TRUE(v.clickLink("How to use Tavro")) << v.pageText();
    EXPECT_EQ(*v.url, html + "/howtoplay.html");
    EXPECT_EQ(v.history.size(), 2u);
    EXPECT_TRUE(GTK_WIDGET_IS_SENSITIVE(v.backButton()));
    // Back again: the link is drawn as visited, and Forward leads on.
    v.goBack();
    EXPECT_EQ(*v.url, html + "/index.html");
    EXPECT_EQ(v.linkColor("howtoplay.html"), "#660099");
    EXPECT_EQ(v.linkColor("news.html"), "#0000ff");
    EXPECT_TRUE(GTK_WIDGET_IS_SENSITIVE(v.forwardButton()));
    // A new link after Back drops what Forward would have reached.
    ASSERT_TRUE(v.clickLink("Credits"));
    EXPECT_EQ(v.history.size(), 2u);
    EXPECT_FALSE(GTK_WIDGET_IS_SENSITIVE(v.forwardButton()));
}

TEST_F(GtkParts, DialogButtonsAndTheirAnswers) {
    EXPECT_EQ(buttonSpecs({std::string("&OK"), std::nullopt, std::string("&Cancel")}),
              (std::vector<ButtonSpec>{{"_OK", 0}, {"_Cancel", 2}}));
    EXPECT_EQ(mnemonicLabel("C&lear"), "C_lear");
    EXPECT_EQ(mnemonicLabel("Save_as && go"), "Save__as & go");

    GtkTimers t;
    MessageDialogArgs a;
    a.title = "Question";
    a.text = "Go on?";
    a.strings = {std::string("&Yes"), std::string("&No")};
    t.after(100, [] { clickDialogButton(1); });
    EXPECT_EQ(messageDialog(nullptr, a), (DialogResult{DIALOG_BUTTON, 1}));
    // Escape cancels.
    t.after(100, [] {
        GtkWidget* d = currentDialog();
        GdkEvent* e = gdk_event_new(GDK_KEY_PRESS);
        e->key.window = GDK_WINDOW(g_object_ref(d->window));
        e->key.keyval = GDK_Escape;
        gtk_main_do_event(e);
        gdk_event_free(e);
    });
    EXPECT_EQ(messageDialog(nullptr, a), (DialogResult{DIALOG_CANCELLED, -1}));
    a.timeout = 50;
    EXPECT_EQ(messageDialog(nullptr, a).status, DIALOG_TIMEOUT);
}

// Load on a set that does not suit the game says why and the selector stays
// open; Load on one that does ends it with that set.
TEST_F(GtkParts, TheCardsetSelectorLoadsOnlyASetThatSuitsTheGame) {
    CardsetManager sets;
    const auto add = [&](const std::string& name, int type, int ncards) {
        auto cs = std::make_unique<Cardset>();
        cs->name = cs->ident = name;
        cs->type = type;
        cs->ncards = ncards;
        cs->backnames = {"back01.png"};
        return sets.registerResource(std::move(cs));
    };
    add("First", CSI::TYPE_FRENCH, 52);
    const Cardset* french = add("French", CSI::TYPE_FRENCH, 52);
    const Cardset* tiles = add("Tiles", CSI::TYPE_MAHJONGG, 42);
    SelectorTreeData tree = buildCardsetTree(sets);
    SelectCardsetDialogWithPreview::Args a;
    a.data = &tree;
    a.incompatible = [](const Cardset& cs) -> std::optional<std::string> {
        if (cs.type == CSI::TYPE_MAHJONGG) return std::nullopt;
        return "not for a Mahjongg game";
    };
    GtkTimers t;
    std::string told;
    bool stayed = false;
    std::function<void()> look = [&] {
        auto* d = dynamic_cast<SelectCardsetDialogWithPreview*>(ModalDialog::current());
        if (d == nullptr || !GTK_WIDGET_MAPPED(d->window())) {
            t.after(20, look);
            return;
        }
        ASSERT_TRUE(d->select(french->index));
        t.after(20, [&] {
            if (GtkWidget* box = currentDialog()) told = gtk_window_get_title(GTK_WINDOW(box));
            clickDialogButton(0);
        });
        d->done(0);
        stayed = ModalDialog::current() == d;
        ASSERT_TRUE(d->select(tiles->index));
        d->done(0);
    };
    t.after(20, look);
    SelectCardsetDialogWithPreview d(nullptr, "Select cardset", sets, french->index, std::move(a));
    EXPECT_EQ(told, "Incompatible cardset");
    EXPECT_TRUE(stayed) << "the selector closed on a set that does not suit the game";
    EXPECT_EQ(d.result().status, 0);
    EXPECT_EQ(d.result().button, 0);
    EXPECT_EQ(d.result().key, tiles->index);
}

TEST_F(GtkParts, TheEntryBoxAnswersTheTypedTextOrTheValueItHad) {
    GtkTimers t;
    const auto type = [&](const char* text, int button) {
        t.after(100, [text, button] {
            GtkWidget* d = currentDialog();
            ASSERT_NE(d, nullptr);
            // The entry is the one editable child of the box.
            std::function<GtkWidget*(GtkWidget*)> entry = [&](GtkWidget* w) -> GtkWidget* {
                if (GTK_IS_ENTRY(w)) return w;
                if (!GTK_IS_CONTAINER(w)) return nullptr;
                GList* kids = gtk_container_get_children(GTK_CONTAINER(w));
                GtkWidget* found = nullptr;
                for (GList* l = kids; l != nullptr && found == nullptr; l = l->next) found = entry(GTK_WIDGET(l->data));
                g_list_free(kids);
                return found;
            };
            gtk_entry_set_text(GTK_ENTRY(entry(d)), text);
            clickDialogButton(button);
        });
    };
    type("12345", 0);
    EXPECT_EQ(entryDialog(nullptr, "Number", "Enter", "#1", "&Next"), (std::pair<int, std::string>{0, "12345"}));
    type("99", 1);
    EXPECT_EQ(entryDialog(nullptr, "Number", "Enter", "#1", "&Next").first, 1);
    type("typed but cancelled", -1);
    EXPECT_EQ(entryDialog(nullptr, "Number", "Enter", "#1", "&Next"), (std::pair<int, std::string>{-1, "#1"}));
}

TEST_F(GtkParts, TheCloseBoxBetweenGamesLeavesTheMainWindowOpen) {
    QelRoot root;
    int asked = 0;
    root.quit_command = [&](App&) { ++asked; };
    GdkEvent* e = gdk_event_new(GDK_DELETE);
    e->any.window = GDK_WINDOW(g_object_ref(root.window()->window));
    gtk_main_do_event(e);
    gdk_event_free(e);
    processPending();
    EXPECT_TRUE(root.alive()) << "the close request never destroys the window";
    EXPECT_EQ(asked, 0) << "no application: nothing to quit";
}

TEST_F(GtkParts, StatusBarAndProgressWindow) {
    Toplevel top;
    TavroStatusbar bar(top);
    bar.updateText("time", "1:23");
    bar.updateText("time", "0:05");
    EXPECT_EQ(bar.text("time"), "0:05");
    // The stuck mark and the help text have no cell of their own: they share the info cell.
    bar.updateText("info", "52 cards");
    bar.updateText("help", "Foundation");
    EXPECT_EQ(bar.text("info"), "Foundation");
    bar.updateText("help", "");
    bar.updateText("stuck", "x");
    EXPECT_EQ(bar.text("info"), "x  52 cards");

    ProgressArgs args;
    args.title = "Welcome";
    args.norm = 2.0;
    TavroProgressBar p(nullptr, args);
    for (int i = 0; i < 10; ++i) p.update(1);
    EXPECT_EQ(p.text(), "5%");
    p.update(40.0, 1);
    p.update(30.0, 1);
    EXPECT_DOUBLE_EQ(p.percent(), 40.0);
    p.update(250.0, 0);
    EXPECT_EQ(p.text(), "100%");
}

TEST_F(GtkParts, TheToolbarMovesBetweenTheSidesOfTheTable) {
    Toplevel top;
    TavroToolbarTk bar(top, nullptr, "");
    const auto cell = [&] {
        guint left = 0, top_row = 0;
        gtk_container_child_get(GTK_CONTAINER(top.table()), bar.widget(), "left-attach", &left, "top-attach",
                                &top_row, nullptr);
        return std::pair<guint, guint>{left, top_row};
    };
    EXPECT_EQ(bar.showSide(1), 1);
    EXPECT_EQ(cell(), (std::pair<guint, guint>{1, 1}));
    EXPECT_EQ(bar.showSide(2), 1);
    EXPECT_EQ(cell(), (std::pair<guint, guint>{1, 3})) << "below the table";
    EXPECT_EQ(bar.showSide(2), 0);
    EXPECT_EQ(bar.showSide(3), 1);
    EXPECT_EQ(cell(), (std::pair<guint, guint>{0, 2}));
    EXPECT_EQ(gtk_toolbar_get_orientation(GTK_TOOLBAR(bar.widget())), GTK_ORIENTATION_VERTICAL);
    EXPECT_EQ(bar.showSide(0), 1);
    EXPECT_FALSE(GTK_WIDGET_VISIBLE(bar.widget()));
    EXPECT_EQ(bar.showSide(1), 1);
    EXPECT_TRUE(GTK_WIDGET_VISIBLE(bar.widget()));
    // Without a game the buttons do nothing; a greyed one cannot be pressed.
    bar.setEnabled("undo", false);
    EXPECT_FALSE(GTK_WIDGET_IS_SENSITIVE(bar.button("undo")));
    bar.click("undo");
}

}  // namespace
}  // namespace tavro::gtk
