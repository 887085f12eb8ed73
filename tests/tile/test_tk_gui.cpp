// The Tk front end under a display: timers, nested modal loops, dialogs
// ended by each of their ways, bindings that stop the event chain, the
// progress window's grab, the status bar and the self-hiding scroll bars.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "../support/gui.h"
#include "../support/wait.h"
#include "../support/xsession.h"
#include "engine/core/tavrorandom.h"
#include "frontend/headless/headless_app.h"
#include "tile/progressbar.h"
#include "tile/scrolledcanvas.h"
#include "tile/statusbar.h"
#include "tile/tkscale.h"
#include "tile/tkwidget.h"
#include "tile/tooltip.h"
#include "ui/tktile/tkroot.h"
#include "winsystems/winsystems.h"

namespace tavro {
namespace {

using testing_support::guiToolkit;
using testing_support::pumpUntil;
using tile::ButtonSpec;
using tile::DialogKw;
using tktile::Obj;

struct TkGui : ::testing::Test {
    tktile::Toolkit* tk = nullptr;
    void SetUp() override {
        TAVRO_REQUIRE_DISPLAY();
        tk = guiToolkit();
        tk->tk.call({"wm", "deiconify", "."});
        tk->tk.update();
    }
    // The running dialog's window: the newest top-level window.
    std::string dialogTop() {
        const auto children = tk->tk.call({"winfo", "children", "."}).elements();
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            if (tk->tk.str({"winfo", "class", *it}) == "Tavro") return it->str();
        return {};
    }
    // Does to the running dialog what `act` says, `ms` after the dialog starts.
    void later(int ms, std::function<void(const std::string&)> act) {
        tk->timers.after(ms, [this, act = std::move(act)] { act(dialogTop()); });
    }
    void key(const std::string& window, const std::string& sequence) {
        // Key events reach a window of the application that has the keyboard focus.
        std::string target = tk->tk.str({"focus", "-lastfor", window});
        if (target.empty()) target = window;
        tk->tk.call({"focus", "-force", target});
        tk->tk.call({"event", "generate", target, sequence});
    }
    // Alt with a letter; the Alt modifier is the first modifier bit of the server.
    void altKey(const std::string& window, const std::string& letter) {
        std::string target = tk->tk.str({"focus", "-lastfor", window});
        if (target.empty()) target = window;
        tk->tk.call({"focus", "-force", target});
        tk->tk.call({"event", "generate", target, "<KeyPress>", "-keysym", letter, "-state", 8});
    }
    void closeRequest(const std::string& window) {
        const Obj script = tk->tk.call({"wm", "protocol", window, "WM_DELETE_WINDOW"});
        tk->tk.call(script.elements());
    }
};

TEST_F(TkGui, TimersRunInOrderAndCancelledOnesNever) {
    std::vector<std::string> ran;
    bool done = false;
    tk->timers.after(60, [&] { ran.push_back("late"); done = true; });
    tk->timers.after(10, [&] { ran.push_back("early"); });
    const TimerId cancelled = tk->timers.after(20, [&] { ran.push_back("cancelled"); });
    tk->timers.after_idle([&] { ran.push_back("idle"); });
    tk->timers.after_cancel(cancelled);
    tk->tk.mainloop(&done);
    EXPECT_EQ(ran, (std::vector<std::string>{"idle", "early", "late"}));
    tk->timers.after_cancel(cancelled);  // cancelling again, or a timer that ran, does nothing
    tk->timers.after_cancel(0);
    EXPECT_EQ(tk->timers.pending(), 0u);
    // An exception from a timer is reported, never thrown through Tcl.
    std::string reported;
    tk->tk.on_error = [&](const std::string& m) { reported = m; };
    tk->timers.after(0, [] { throw std::runtime_error("broken timer"); });
    EXPECT_TRUE(pumpUntil(*tk, [&] { return !reported.empty(); }));
    EXPECT_EQ(reported, "broken timer");
    tk->tk.on_error = nullptr;
}

TEST_F(TkGui, ModalDialogsNestAndTimersKeepRunning) {
    std::vector<std::string> events;
    int ticks = 0;
    TimerId clock = 0;
    std::function<void()> tick = [&] {
        ++ticks;
        clock = tk->timers.after(20, tick);
    };
    clock = tk->timers.after(20, tick);
    tk->timers.after(50, [&] {
        DialogKw inner;
        inner.text = "inner";
        inner.timeout = 150;
        tile::QelMessageDialog d(*tk, ".", "Inner", inner);
        events.push_back("inner " + std::to_string(d.status));
    });
    DialogKw outer;
    outer.text = "outer";
    outer.timeout = 400;
    tile::QelMessageDialog d(*tk, ".", "Outer", outer);
    events.push_back("outer " + std::to_string(d.status));
    EXPECT_EQ(events, (std::vector<std::string>{"inner 2", "outer 2"}));
    EXPECT_GE(ticks, 5);  // the game's clock ran on through both loops
    EXPECT_EQ(d.top, "");  // the constructor returns with the dialog gone
    tk->timers.after_cancel(clock);
}

TEST_F(TkGui, GameQuitWaitsForTheDialogOpenOverItsLoop) {
    int status = -1;
    tk->timers.after(20, [&] {
        tk->timers.after(30, [&] { tk->tk.quit(); });  // the game quits while the dialog is open
        DialogKw kw;
        kw.timeout = 200;
        tile::QelMessageDialog d(*tk, ".", "Open", kw);
        status = d.status;
    });
    tk->tk.mainloop();  // the game's loop ends only after the dialog
    EXPECT_EQ(status, 2);
    // Asked while no game loop runs, the quit ends the next one at once.
    tk->tk.quit();
    tk->tk.mainloop();
}

TEST_F(TkGui, DialogEndsByEscapeButtonAcceleratorCloseAndTimeout) {
    DialogKw kw;
    kw.text = "Choose";
    kw.strings = {ButtonSpec::text("&Yes"), ButtonSpec::text("&No"), ButtonSpec::text("&Maybe")};
    kw.default_ = 1;
    {
        later(50, [&](const std::string& top) { key(top, "<Escape>"); });
        tile::QelMessageDialog d(*tk, ".", "Escape", kw);
        EXPECT_EQ(d.status, 1);
        EXPECT_EQ(d.button, 1);  // still the default id
    }
    {
        later(50, [&](const std::string& top) { tk->tk.call({top + ".bottom.b2", "invoke"}); });
        tile::QelMessageDialog d(*tk, ".", "Button", kw);
        EXPECT_EQ(d.status, 0);
        EXPECT_EQ(d.button, 2);
    }
    {
        later(50, [&](const std::string& top) { key(top, "<Return>"); });
        tile::QelMessageDialog d(*tk, ".", "Return", kw);
        EXPECT_EQ(d.status, 0);
        EXPECT_EQ(d.button, 1);
    }
    {
        later(50, [&](const std::string& top) { altKey(top, "y"); });
        tile::QelMessageDialog d(*tk, ".", "Accelerator", kw);
        EXPECT_EQ(d.status, 0);
        EXPECT_EQ(d.button, 0);
    }
    {
        later(50, [&](const std::string& top) { closeRequest(top); });
        tile::QelMessageDialog d(*tk, ".", "Closed", kw);
        EXPECT_EQ(d.status, 1);
    }
    {
        kw.timeout = 100;
        tile::QelMessageDialog d(*tk, ".", "Timeout", kw);
        EXPECT_EQ(d.status, 2);
        EXPECT_EQ(d.button, 1);
    }
}

// A box destroyed by another client (a window manager, `xdotool
// windowclose`) ends as closed, at once: its own clock, long here, would
// end a loop left waiting for it.
TEST_F(TkGui, ADialogDestroyedFromOutsideEndsAsClosed) {
    testing_support::XClient other;
    ASSERT_TRUE(other.ok());
    DialogKw kw;
    kw.text = "Going";
    kw.strings = {ButtonSpec::text("&Yes"), ButtonSpec::text("&No")};
    kw.timeout = 30000;
    later(50, [&](const std::string& top) {
        other.destroy(static_cast<unsigned long>(tk->tk.integer({"winfo", "id", top})));
    });
    tile::QelMessageDialog d(*tk, ".", "Destroyed", kw);
    EXPECT_EQ(d.status, 1);
    EXPECT_EQ(d.top, "");
    EXPECT_EQ(dialogTop(), "");
}

// Another client may destroy a window while Tk, which has not yet read
// that it went, still draws into it: the drawing's errors end nothing, and
// the window goes once Tk reads of it.
TEST_F(TkGui, DrawingIntoAWindowDestroyedFromOutsideIsNoError) {
    testing_support::XClient other;
    ASSERT_TRUE(other.ok());
    auto& t = tk->tk;
    t.call({"toplevel", ".gone"});
    t.call({"ttk::label", ".gone.text", "-text", "Before"});
    t.call({"pack", ".gone.text"});
    t.update();
    other.destroy(static_cast<unsigned long>(t.integer({"winfo", "id", ".gone"})));
    // Redrawn before the events are read.
    t.call({".gone.text", "configure", "-text", "After"});
    t.updateIdletasks();
    EXPECT_TRUE(pumpUntil(*tk, [&] { return t.integer({"winfo", "exists", ".gone"}) == 0; }));
}

// A box that closes itself counts its time from when it shows: on a busy
// machine a window manager may map it long after it was made. Here Tk's
// `wm deiconify` of a box runs 400 ms late, as such a window manager would.
TEST_F(TkGui, ABoxThatClosesItselfCountsItsTimeFromWhenItShows) {
    auto& t = tk->tk;
    t.call({"rename", "wm", "::tavro_test_wm"});
    struct Restore {
        tktile::Interp& t;
        ~Restore() {
            t.tryCall({"rename", "wm", ""});
            t.tryCall({"rename", "::tavro_test_wm", "wm"});
        }
    } restore{t};
    t.call({"proc", "wm", "args",
            "if {[lindex $args 0] eq {deiconify} && [lindex $args 1] ne {.}} {"
            "  after 400 [list ::tavro_test_wm {*}$args]; return"
            "}; ::tavro_test_wm {*}$args"});
    bool open_while_hidden = false;
    later(250, [&](const std::string& top) {
        open_while_hidden = !top.empty() && t.integer({"winfo", "exists", top}) != 0 &&
                            t.integer({"winfo", "ismapped", top}) == 0;
    });
    DialogKw kw;
    kw.text = "Shown late";
    kw.timeout = 100;
    tile::QelMessageDialog d(*tk, ".", "Late", kw);
    EXPECT_TRUE(open_while_hidden) << "its time ran out before anyone could see it";
    EXPECT_EQ(d.status, 2) << "once shown it closes by itself";
}

// The box for a game number of 300 digits: a line of the text wider than the
// screen breaks, so the box and its button stay on the screen.
TEST_F(TkGui, LongLinesOfAMessageBreakWithinTheScreen) {
    DialogKw kw;
    kw.text = "Invalid game number\n" + std::string(300, '8') + "\n\n" + gameNumberProblem(LongSeedError());
    kw.bitmap = "error";
    struct Seen {
        int screen_w = 0, screen_h = 0;
        int box_x = 0, box_w = 0;
        int button_x = 0, button_y = 0, button_w = 0, button_h = 0;
        bool button_viewable = false;
    } seen;
    later(100, [&](const std::string& top) {
        auto& t = tk->tk;
        t.update();
        const std::string button = top + ".bottom.b0";
        seen = {t.integer({"winfo", "screenwidth", top}), t.integer({"winfo", "screenheight", top}),
                t.integer({"winfo", "rootx", top}),       t.integer({"winfo", "width", top}),
                t.integer({"winfo", "rootx", button}),    t.integer({"winfo", "rooty", button}),
                t.integer({"winfo", "width", button}),    t.integer({"winfo", "height", button}),
                t.integer({"winfo", "viewable", button}) != 0};
        if (const char* shot = std::getenv("TAVRO_SCREENSHOT_DIR"))
            std::system(("import -window root '" + std::string(shot) + "/long_message.png'").c_str());
        t.call({button, "invoke"});
    });
    tile::QelMessageDialog d(*tk, ".", "Invalid game number", kw);
    EXPECT_EQ(d.status, 0);
    EXPECT_GT(seen.screen_w, 0);
    EXPECT_GE(seen.box_x, 0);
    EXPECT_LE(seen.box_x + seen.box_w, seen.screen_w);
    EXPECT_TRUE(seen.button_viewable);
    EXPECT_GE(seen.button_x, 0);
    EXPECT_LE(seen.button_x + seen.button_w, seen.screen_w);
    EXPECT_LE(seen.button_y + seen.button_h, seen.screen_h);
}

// The dialog base builds with either widget set, with the same button row and results.
TEST_F(TkGui, DialogBaseTakesTheWidgetSet) {
    DialogKw kw;
    kw.text = "Choose";
    kw.strings = {ButtonSpec::text("&Yes"), ButtonSpec::text("&No")};
    kw.default_ = 1;
    struct Case {
        const tktile::WidgetSet& widgets;
        const char* button_class;
        const char* separator_class;
    };
    const Case cases[] = {{tktile::themedWidgets(), "TButton", "TSeparator"},
                          {tktile::classicWidgets(), "Button", "Frame"}};
    for (const auto& c : cases) {
        std::string button_class, separator_class;
        later(50, [&](const std::string& top) {
            button_class = tk->tk.str({"winfo", "class", top + ".bottom.b0"});
            separator_class = tk->tk.str({"winfo", "class", top + ".sep"});
            key(top, "<Return>");
        });
        tile::QelMessageDialog d(*tk, ".", "Widgets", kw, c.widgets);
        EXPECT_EQ(button_class, c.button_class);
        EXPECT_EQ(separator_class, c.separator_class);
        EXPECT_EQ(d.status, 0);
        EXPECT_EQ(d.button, 1);
    }
}

TEST_F(TkGui, DisabledButtonIgnoresItsAccelerator) {
    DialogKw kw;
    kw.strings = {ButtonSpec::pair("&Never", -1), ButtonSpec::text("&OK")};
    kw.timeout = 300;
    later(50, [&](const std::string& top) { altKey(top, "n"); });
    tile::QelMessageDialog d(*tk, ".", "Disabled", kw);
    EXPECT_EQ(d.status, 2);
}

TEST_F(TkGui, EntryKeepsItsInitialValueOnEscape) {
    DialogKw kw;
    later(50, [&](const std::string& top) {
        const std::string entry = top + ".content.entry";
        tk->tk.call({entry, "delete", 0, "end"});
        tk->tk.call({entry, "insert", 0, "typed"});
        key(top, "<Escape>");
    });
    tile::QelSimpleEntry esc(*tk, ".", "Number", "Game number:", "123", kw);
    EXPECT_EQ(esc.status, 1);
    EXPECT_EQ(esc.value, "123");

    later(50, [&](const std::string& top) {
        const std::string entry = top + ".content.entry";
        tk->tk.call({entry, "delete", 0, "end"});
        tk->tk.call({entry, "insert", 0, "456"});
        key(top, "<Return>");
    });
    tile::QelSimpleEntry ok(*tk, ".", "Number", "Game number:", "123", kw);
    EXPECT_EQ(ok.status, 0);
    EXPECT_EQ(ok.button, 0);
    EXPECT_EQ(ok.value, "456");
}

TEST_F(TkGui, HandlerResultStopsTheEventChain) {
    auto& t = tk->tk;
    const std::string frame = tktile::childPath(".", "f");
    t.call({"frame", frame, "-width", 50, "-height", 50});
    t.call({"pack", frame});
    t.update();
    std::vector<std::string> ran;
    // The toplevel's bindings come after the widget's in the chain.
    tk->bindings.bind(".", "<<Poke>>", [&](const tktile::TkEvent&) { ran.push_back("toplevel"); return 0; });
    tk->bindings.bind(frame, "<<Poke>>", [&](const tktile::TkEvent&) { ran.push_back("first"); return 0; });
    tk->bindings.bind(frame, "<<Poke>>", [&](const tktile::TkEvent&) { ran.push_back("second"); return 0; }, true);
    t.call({"event", "generate", frame, "<<Poke>>"});
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "toplevel"}));

    ran.clear();
    tk->bindings.bind(frame, "<<Poke>>", [&](const tktile::TkEvent&) { ran.push_back("stop"); return 1; });
    tk->bindings.bind(frame, "<<Poke>>", [&](const tktile::TkEvent&) { ran.push_back("after"); return 0; }, true);
    t.call({"event", "generate", frame, "<<Poke>>"});
    EXPECT_EQ(ran, (std::vector<std::string>{"stop"}));

    ran.clear();
    tk->bindings.unbind_destroy(frame);
    t.call({"event", "generate", frame, "<<Poke>>"});
    EXPECT_EQ(ran, (std::vector<std::string>{"toplevel"}));
    tk->bindings.unbind_destroy(".");
    tk->bindings.unbind_destroy(frame);  // nothing left: harmless
    t.call({"destroy", frame});
}

TEST_F(TkGui, CanvasItemHandlerStopsTheItemsOtherTags) {
    auto& t = tk->tk;
    tktile::TkCanvas canvas(t, tk->bindings, tk->photos, tktile::childPath(".", "c"));
    canvas.setInitialSize(200, 200);
    t.call({"pack", canvas.path()});
    auto first = canvas.createGroup();
    auto second = canvas.createGroup();
    auto rect = canvas.createRectangle(0, 0, 50, 50, RectangleStyle{.fill = "red"}, first.get());
    rect->addtag(*second);
    std::vector<std::string> ran;
    first->bind(EventPattern::press(1), [&](const Event&) { ran.push_back("first"); return EVENT_HANDLED; });
    second->bind(EventPattern::press(1), [&](const Event&) { ran.push_back("second"); return EVENT_PROPAGATE; });
    canvas.bind(EventPattern::press(1), [&](const Event& e) {
        ran.push_back("canvas " + std::to_string(e.x) + " " + std::to_string(e.y));
        return EVENT_PROPAGATE;
    });
    t.update();
    t.call({"event", "generate", canvas.path(), "<ButtonPress-1>", "-x", 20, "-y", 30});
    t.call({"event", "generate", canvas.path(), "<ButtonRelease-1>", "-x", 20, "-y", 30});
    // The first group's handler stops the item's other tag; the canvas's own binding still runs.
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "canvas 20 30"}));
    t.call({"destroy", canvas.path()});
}

TEST_F(TkGui, ProgressWindowHoldsTheGrabAndCountsInSteps) {
    auto& t = tk->tk;
    tile::TavroProgressBar bar(*tk, ".", "Loading cardset Standard...", {}, 2.0);
    EXPECT_TRUE(pumpUntil(*tk, [&] {
        bar.update(std::nullopt, 0);
        return bar.grabbed();
    }));
    // Input meant for the main window goes to the grab window while a card set loads.
    EXPECT_EQ(t.str({"grab", "current"}), bar.top());
    closeRequest(bar.top());  // a close request leaves it open
    EXPECT_EQ(t.integer({"winfo", "exists", bar.top()}), 1);
    for (int i = 0; i < 100; ++i) bar.update(1);
    EXPECT_DOUBLE_EQ(bar.percent(), 50.0);
    bar.update(std::optional<double>(60));
    bar.update(std::optional<double>(40));  // not larger: nothing changes
    EXPECT_DOUBLE_EQ(bar.percent(), 60.0);
    bar.update(std::optional<double>(130));
    EXPECT_DOUBLE_EQ(bar.percent(), 100.0);
    bar.reset(0);
    bar.update(2);
    EXPECT_DOUBLE_EQ(bar.percent(), 1.0);
    const std::string top = bar.top();
    bar.destroy();
    bar.destroy();  // a second call does nothing
    bar.update(5);  // nor does an update after it
    EXPECT_EQ(t.str({"grab", "current"}), "");
    EXPECT_EQ(t.integer({"winfo", "exists", top}), 0);
}

TEST_F(TkGui, StatusBarCellsWidenAndTheBarShowsOnce) {
    auto& t = tk->tk;
    const std::string top = tktile::makeToplevel(t, ".", "Status");
    tile::TavroStatusbar status(*tk, top);
    EXPECT_EQ(status.bar.width("gamenumber"), 26);
    const std::string number(30, '7');
    status.updateText("gamenumber", number);
    EXPECT_EQ(status.bar.width("gamenumber"), 30);
    status.updateText("gamenumber", "1");
    EXPECT_EQ(status.bar.width("gamenumber"), 30);  // cells never shrink back
    EXPECT_EQ(t.str({status.bar.label("gamenumber"), "cget", "-text"}), "1");
    status.configLabel("stuck", "x", "red");
    EXPECT_EQ(t.str({status.bar.label("stuck"), "cget", "-foreground"}), "red");
    EXPECT_TRUE(status.bar.show(false));
    EXPECT_FALSE(status.bar.show(false));
    EXPECT_TRUE(status.bar.show(true));
    EXPECT_THROW(status.bar.updateText("nosuchcell", "x"), std::logic_error);
    status.showItem("nosuchcell", false);  // options may name cells of other front ends
    t.call({"destroy", top});
}

// The clock writes its cell five times a second; a label is redrawn each
// time it is configured, so only a new text may reach it.
TEST_F(TkGui, StatusBarCellsAreRedrawnOnlyForANewText) {
    auto& t = tk->tk;
    const std::string top = tktile::makeToplevel(t, ".", "Status");
    tile::TavroStatusbar status(*tk, top);
    const auto configured = [&](const std::string& cell, const std::function<void()>& act) {
        t.call({"set", "::tavro_label_calls", ""});
        const std::string label = status.bar.label(cell);
        t.call({"trace", "add", "execution", label, "enter", Obj::list({"lappend", "::tavro_label_calls"})});
        act();
        t.call({"trace", "remove", "execution", label, "enter", Obj::list({"lappend", "::tavro_label_calls"})});
        return t.call({"set", "::tavro_label_calls"}).elements().size() / 2;  // command, "enter"
    };
    status.updateText("time", "0:00:01");
    EXPECT_EQ(configured("time", [&] {
                  for (int tick = 0; tick < 4; ++tick) status.updateText("time", "0:00:01");
              }),
              0u);
    EXPECT_EQ(configured("time", [&] { status.updateText("time", "0:00:02"); }), 1u);
    EXPECT_EQ(t.str({status.bar.label("time"), "cget", "-text"}), "0:00:02");
    // A hint's score is written around the bar's own texts and is cleared by them.
    status.updateText("info", "5 cards");
    status.configLabel("info", "Score     42", "red");
    EXPECT_EQ(configured("info", [&] { status.updateText("info", "5 cards"); }), 1u);
    EXPECT_EQ(t.str({status.bar.label("info"), "cget", "-text"}), "5 cards");
    t.call({"destroy", top});
}

TEST_F(TkGui, ScrollBarsShowOnlyWhilePartOfTheTableIsHidden) {
    auto& t = tk->tk;
    const std::string top = tktile::makeToplevel(t, ".", "Scroll");
    tile::QelScrolledCanvas sc(*tk, top, {.width = 300, .height = 200});
    sc.pack();
    t.call({"wm", "deiconify", top});
    ASSERT_TRUE(pumpUntil(*tk, [&] { return t.integer({"winfo", "ismapped", sc.path()}) != 0; }));
    sc.report(false, 0.0, 0.995);
    EXPECT_FALSE(sc.vbarShown());
    const double before = sc.yview();
    sc.page_down();  // the bar is hidden: nothing scrolls
    EXPECT_DOUBLE_EQ(sc.yview(), before);
    sc.report(false, 0.0, 0.98);
    EXPECT_TRUE(sc.vbarShown());
    sc.busy = true;  // while a game builds its table the bars stay as they are
    sc.report(false, 0.0, 1.0);
    EXPECT_TRUE(sc.vbarShown());
    sc.busy = false;
    sc.report(false, 0.0, 1.0);
    EXPECT_FALSE(sc.vbarShown());
    t.call({"destroy", top});
}

TEST_F(TkGui, TooltipsShowAfterTheDelayAndAtOnceRightAfterAnother) {
    auto& t = tk->tk;
    const std::string label = tktile::childPath(".", "l");
    t.call({"ttk::label", label, "-text", "cell"});
    t.call({"pack", label});
    tile::QelTooltip silent(*tk, label);
    silent.enter();
    silent.showtip();
    EXPECT_FALSE(silent.shown());  // no text, no tip
    silent.destroy();

    tile::QelTooltip tip(*tk, label);
    tip.setText("Playing time");
    tile::QelTooltip::last_leave_time = 0;
    tip.enter();
    EXPECT_TRUE(tip.waiting());
    EXPECT_FALSE(tip.shown());
    tip.leave();  // a press or leaving cancels the waiting tip
    EXPECT_FALSE(tip.waiting());
    tip.enter();
    EXPECT_TRUE(pumpUntil(*tk, [&] { return tip.shown(); }, 30.0));
    tip.leave();
    tip.enter();  // within 400 ms of the last tip closing: at once
    EXPECT_TRUE(tip.shown());
    tip.destroy();
    t.call({"destroy", label});
}

}  // namespace
}  // namespace tavro

namespace tavro {
namespace {

struct TkWidgets : ::testing::Test {
    tktile::Toolkit* tk = nullptr;
    void SetUp() override {
        TAVRO_REQUIRE_DISPLAY();
        tk = testing_support::guiToolkit();
    }
};

TEST_F(TkWidgets, ScaleStepsByItsResolution) {
    struct Case {
        double from, to, resolution;
        double steps_from, steps_to;
        const char* right_end;
    };
    for (const Case c : {Case{0.2, 9.9, 0.1, 2, 99, "9.9"}, Case{0.5, 4.0, 0.1, 5, 40, "4.0"}}) {
        int calls = 0;
        tile::TavroScale scale(*tk, ".", {.resolution = c.resolution, .value = c.from,
                                          .command = [&](double) { ++calls; }, .from = c.from, .to = c.to});
        EXPECT_EQ(scale.range(), std::make_pair(c.steps_from, c.steps_to));
        EXPECT_EQ(calls, 0);  // not called while it is built
        scale.set(c.to);      // an outside write moves the slider and the label
        EXPECT_EQ(scale.labelText(), c.right_end);
        double position = -1;
        tk->tk.call({scale.scale(), "get"}).toDouble(position);
        EXPECT_DOUBLE_EQ(position, c.steps_to);
    }
    double heard = -1;
    tile::TavroScale labelled(*tk, ".", {.value = 3, .command = [&](double p) { heard = p; }, .label = "Volume",
                                         .from = 0, .to = 10});
    EXPECT_EQ(labelled.labelText(), "Volume 3");
    tk->tk.call({labelled.scale(), "configure", "-value", 6.4});
    const tktile::Obj cmd = tk->tk.call({labelled.scale(), "cget", "-command"});
    auto words = cmd.elements();
    words.emplace_back(6.4);
    tk->tk.call(words);  // the slider moved by the player to 6.4
    EXPECT_DOUBLE_EQ(heard, 6.4);
    EXPECT_DOUBLE_EQ(labelled.get(), 6);  // snapped to the whole step
    EXPECT_EQ(labelled.labelText(), "Volume 6");
}

TEST_F(TkWidgets, ClosingAWindowWhoseHandlerWasRemovedDoesNothing) {
    auto& t = tk->tk;
    const std::string top = tktile::makeToplevel(t, ".", "Closing");
    bool closed = false;
    tk->bindings.bind(top, "WM_DELETE_WINDOW", [&](const tktile::TkEvent&) {
        closed = true;
        return 0;
    });
    tk->bindings.unbind_destroy(top);
    const tktile::Obj script = t.call({"wm", "protocol", top, "WM_DELETE_WINDOW"});
    t.call(script.elements());
    EXPECT_FALSE(closed);
    EXPECT_EQ(t.integer({"winfo", "exists", top}), 1);  // an empty handler: the window stays
    t.call({"destroy", top});
}

}  // namespace
}  // namespace tavro

namespace tavro {
namespace {

TEST_F(TkWidgets, RootWindowQuitsThroughTheCommandLayerOnlyDuringAGame) {
    tktile::QelRoot root(tk->tk, tk->bindings);
    int quits = 0;
    root.quit_command = [&](App&) { ++quits; };
    const auto close = [&] {
        const tktile::Obj script = tk->tk.call({"wm", "protocol", ".", "WM_DELETE_WINDOW"});
        tk->tk.call(script.elements());
    };
    close();  // between games: ignored
    EXPECT_EQ(quits, 0);
    HeadlessApp app;
    root.connectApp(&app);
    close();  // during a game: the quit command, as the menu's Quit
    EXPECT_EQ(quits, 1);
    app.menubar = nullptr;
    close();  // no menu bar: nothing
    EXPECT_EQ(quits, 1);
    root.connectApp(nullptr);

    const double start = tk->timers.now();
    root.sleep(0.0004);  // blocks for int(0.4) = 0 ms
    EXPECT_LT(tk->timers.now() - start, 0.02);
    root.sleep(0.05);
    EXPECT_GE(tk->timers.now() - start, 0.05);
}

// A window at (100, 100) with a canvas of 200 x 150 whose own background is
// red: whatever else shows there, the program drew.
std::string redTable(tktile::Toolkit& tk) {
    auto& t = tk.tk;
    const std::string top = tktile::makeToplevel(t, ".", "Table");
    const std::string canvas = top + ".table";
    t.call({"canvas", canvas, "-width", 200, "-height", 150, "-background", "#ff0000", "-highlightthickness", 0});
    t.call({"pack", canvas});
    t.call({"wm", "geometry", top, "+100+100"});
    t.call({"wm", "deiconify", top});
    pumpUntil(tk, [&] { return t.integer({"winfo", "ismapped", canvas}) != 0; });
    t.update();
    return canvas;
}

// A hint's arrow is drawn by the idle redraw: it is on the screen when that
// returns, even though the program then waits.
TEST_F(TkWidgets, UpdateIdletasksPutsTheDrawingOnTheScreen) {
    auto& t = tk->tk;
    const std::string canvas = redTable(*tk);
    const int x = t.integer({"winfo", "rootx", canvas}) + 40, y = t.integer({"winfo", "rooty", canvas}) + 30;
    const testing_support::XClient other;
    ASSERT_TRUE(other.ok());
    ASSERT_EQ(other.pixel(x, y), 0xff0000UL);
    t.call({canvas, "create", "line", 0, 0, 200, 150, "-width", 7, "-fill", "#ffff00"});
    t.updateIdletasks();
    EXPECT_EQ(other.pixel(x, y), 0xffff00UL);
    t.call({"destroy", t.str({"winfo", "toplevel", canvas})});
}

// While the game waits with something on the table, a window that goes away
// from over the table must not leave a hole: the table is drawn again. The
// player's input and the timers wait until after.
TEST_F(TkWidgets, RootSleepRedrawsUncoveredWindowsAndHoldsInputAndTimers) {
    auto& t = tk->tk;
    tktile::QelRoot root(t, tk->bindings);
    const std::string canvas = redTable(*tk);
    t.call({canvas, "create", "rectangle", 50, 40, 150, 110, "-fill", "#00ff00", "-outline", ""});
    const std::string over = tktile::makeToplevel(t, ".", "Over");
    t.call({"frame", over + ".f", "-width", 400, "-height", 300, "-background", "#0000ff"});
    t.call({"pack", over + ".f"});
    t.call({"wm", "geometry", over, "+50+50"});
    t.call({"wm", "deiconify", over});
    ASSERT_TRUE(pumpUntil(*tk, [&] { return t.integer({"winfo", "ismapped", over + ".f"}) != 0; }));
    t.call({"raise", over});
    t.update();
    const int x = t.integer({"winfo", "rootx", canvas}) + 100, y = t.integer({"winfo", "rooty", canvas}) + 75;
    const unsigned long frame = std::stoul(t.str({"winfo", "id", over}), nullptr, 16);

    const testing_support::XClient other;
    ASSERT_TRUE(other.ok());
    ASSERT_EQ(other.pixel(x, y), 0x0000ffUL);  // covered
    bool pressed = false;
    int fired = 0;
    tk->bindings.bind(canvas, "<ButtonPress-1>", [&](const tktile::TkEvent&) {
        pressed = true;
        return 0;
    });
    tk->timers.after(10, [&] { ++fired; });
    t.call({"event", "generate", canvas, "<ButtonPress-1>", "-x", 10, "-y", 10, "-when", "tail"});
    // The other client takes the window away once the program sleeps, and
    // looks until the table is drawn there again (or its time is up). The
    // program sleeps in short waits until then, as long as a slow machine needs.
    std::atomic<bool> sleeping{false}, seen{false};
    std::atomic<unsigned long> uncovered{0};
    std::thread other_client([&] {
        testing_support::waitUntil([&] { return sleeping.load(); });
        other.unmap(frame);
        testing_support::waitUntil([&] { return (uncovered = other.pixel(x, y)) == 0x00ff00UL; });
        seen = true;
    });
    sleeping = true;
    while (!seen) root.sleep(0.1);
    other_client.join();
    EXPECT_EQ(uncovered.load(), 0x00ff00UL) << std::hex << "the uncovered table showed " << uncovered.load();
    EXPECT_FALSE(pressed);
    EXPECT_EQ(fired, 0);
    // Held, not lost.
    EXPECT_TRUE(pumpUntil(*tk, [&] { return pressed && fired == 1; }));
    tk->bindings.unbind_destroy(canvas);
    t.call({"destroy", t.str({"winfo", "toplevel", canvas})});
    t.call({"destroy", over});
}

// Input methods wait while the main window is built and shown, and are
// taken up again once the table is first drawn with something on it.
TEST_F(TkGui, InputMethodsAreHeldUntilTheTableIsFirstDrawn) {
    auto& t = tk->tk;
    if (t.str({"tk", "useinputmethods"}) != "1") GTEST_SKIP() << "the display has no input method";
    tk->holdInputMethods();
    EXPECT_EQ(t.str({"tk", "useinputmethods"}), "0");
    const std::string table = ".imtable";
    t.call({"canvas", table, "-width", 120, "-height", 80});
    t.call({"pack", table});
    bool drawn = false;
    std::function<void()> first_draw = [&] { drawn = true; };
    tk->watchFirstTable(table, [&] { return !t.call({table, "find", "all"}).elements().empty(); }, first_draw);
    // Shown empty: still held.
    t.update();
    t.call({"event", "generate", table, "<Expose>"});
    t.update();
    EXPECT_EQ(t.str({"tk", "useinputmethods"}), "0");
    EXPECT_FALSE(drawn);
    t.call({table, "create", "rectangle", 10, 10, 50, 50, "-fill", "red"});
    t.call({"event", "generate", table, "<Expose>"});
    EXPECT_TRUE(pumpUntil(*tk, [&] { return drawn && t.str({"tk", "useinputmethods"}) == "1"; }));
    t.call({"destroy", table});
}

// The palette set from a theme's background is the toolkit's own
// tk_setPalette's, colour for colour, in the option database too: light
// and dark backgrounds, and ones whose lighter active colour reaches white.
TEST(Palette, TheSameColoursAsTheToolkitsOwn) {
    TAVRO_REQUIRE_DISPLAY();
    for (const char* bg : {"#dcdad5", "#d9d9d9", "#33393b", "#f0f0f0", "white"}) {
        SCOPED_TRACE(bg);
        tktile::Interp mine("PaletteMine");
        tktile::setPalette(mine, bg);
        tktile::Interp theirs("PaletteTheirs");
        theirs.call({"tk_setPalette", bg});
        const auto palette = [](tktile::Interp& t) {
            return t.call({"lsort", "-stride", 2, t.call({"array", "get", "::tk::Palette"})}).str();
        };
        EXPECT_EQ(palette(mine), palette(theirs));
        for (const auto& [name, cls] : {std::pair{"background", "Background"}, {"activeBackground", "Foreground"},
                                        {"troughColor", "Background"}, {"disabledForeground", "DisabledForeground"}}) {
            EXPECT_EQ(mine.str({"option", "get", ".", name, cls}), theirs.str({"option", "get", ".", name, cls}))
                << name;
        }
        EXPECT_EQ(mine.str({".", "cget", "-background"}), theirs.str({".", "cget", "-background"}));
    }
}

}  // namespace
}  // namespace tavro
