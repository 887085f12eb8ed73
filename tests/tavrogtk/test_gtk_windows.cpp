// The GTK option, statistics and status windows in this process, driven by
// keys sent to their widgets: what they hand back on OK, Apply, Cancel and
// Escape, the sound settings put back in place, the statistics pages and the
// log's row limit, and the conversions of colours, fonts and pie angles.
#include <gtest/gtest.h>

#include <gdk/gdkkeysyms.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../app/shell_fixture.h"
#include "app/audioclient.h"
#include "app/optiondialogs.h"
#include "engine/core/options.h"
#include "tavrogtk/dialogbase.h"
#include "tavrogtk/optiondialogs.h"
#include "tavrogtk/tkstats.h"
#include "tavrogtk/tkutil.h"

namespace tavro::gtk {
namespace {

// Every widget of the type below the widget, in tree order.
std::vector<GtkWidget*> widgetsOf(GtkWidget* w, GType type) {
    std::vector<GtkWidget*> out;
    if (G_TYPE_CHECK_INSTANCE_TYPE(w, type)) out.push_back(w);
    if (GTK_IS_CONTAINER(w)) {
        GList* children = gtk_container_get_children(GTK_CONTAINER(w));
        // A table lists its children last added first.
        if (GTK_IS_TABLE(w)) children = g_list_reverse(children);
        for (GList* l = children; l != nullptr; l = l->next) {
            auto more = widgetsOf(GTK_WIDGET(l->data), type);
            out.insert(out.end(), more.begin(), more.end());
        }
        g_list_free(children);
    }
    return out;
}

void key(GtkWidget* w, guint keyval, GdkModifierType mods = static_cast<GdkModifierType>(0)) {
    gtk_test_widget_send_key(w, keyval, mods);
}

// The widget that has the keys in the open dialog.
GtkWidget* focus() {
    ModalDialog* d = ModalDialog::current();
    return d != nullptr ? gtk_window_get_focus(GTK_WINDOW(d->window())) : nullptr;
}

struct GtkWindows : ::testing::Test {
    GtkTimers timers;
    void SetUp() override {
        try {
            initGtk();
        } catch (const GtkInitError&) {
            GTEST_SKIP() << "no display: GTK test skipped";
        }
    }
    // Runs `steps` once the next dialog is open (the dialog's loop runs meanwhile).
    // Each look arms the next with its own copy of the steps: a function
    // holding itself would never be freed.
    void whenOpen(std::function<void(ModalDialog&)> steps) {
        timers.after(20, [this, steps] { lookForDialog(steps); });
    }
    void lookForDialog(const std::function<void(ModalDialog&)>& steps) {
        ModalDialog* d = ModalDialog::current();
        if (d == nullptr || !GTK_WIDGET_MAPPED(d->window())) {
            whenOpen(steps);
            return;
        }
        steps(*d);
    }
};

TEST_F(GtkWindows, ChooserAnswersBecomeOptionValues) {
    EXPECT_EQ(colorText(65535, 32768, 0), "#ff8000");
    EXPECT_EQ(colorText(0, 255, 4096), "#000010");
    struct Case {
        Font font;
        std::string name;
    };
    for (const Case& c : std::vector<Case>{{{"times", 12, {}}, "times 12"},
                                           {{"helvetica", 12, {"roman", "bold"}}, "helvetica, bold 12"},
                                           {{"helvetica", 10, {"italic", "bold"}}, "helvetica, bold italic 10"}})
        EXPECT_EQ(fontChooserName(c.font), c.name);
    EXPECT_EQ(fontFromChooser("Sans Bold Italic 14"), (Font{"Sans", 14, {"italic", "bold"}}));
    EXPECT_EQ(fontFromChooser("Courier 9"), (Font{"Courier", 9, {"roman", "normal"}}));
}

TEST_F(GtkWindows, PlayerOptionsKeepTheWinAnimationAndEscapeChangesNothing) {
    GtkOptionWindows w(nullptr);
    PlayerOptionValues v{"Ann", true, true, true};
    whenOpen([](ModalDialog&) {
        GtkWidget* entry = focus();
        ASSERT_TRUE(entry != nullptr && GTK_IS_ENTRY(entry)) << "the name field takes the keys";
        gtk_editable_delete_text(GTK_EDITABLE(entry), 0, -1);
        for (const guint k : {GDK_B, GDK_o, GDK_b}) key(entry, k);
        key(entry, GDK_Tab);
        key(focus(), GDK_space);  // "Confirm discard game" off
        key(focus(), GDK_Return);
    });
    const DialogOutcome ok = w.player(v, {"Ann", "Bob"});
    EXPECT_TRUE(ok.ok());
    EXPECT_EQ(v.player, "Bob");
    EXPECT_FALSE(v.confirm);
    EXPECT_TRUE(v.update_stats);
    EXPECT_TRUE(v.win_animation) << "the window has no switch for it: the player's setting comes back";

    whenOpen([](ModalDialog& d) {
        gtk_entry_set_text(GTK_ENTRY(focus()), "Eve");
        key(focus(), GDK_Escape);
    });
    const DialogOutcome escaped = w.player(v, {});
    EXPECT_FALSE(escaped.ok());
    EXPECT_EQ(escaped.button, -1);
    EXPECT_EQ(v.player, "Bob");
}

// A client that counts what the dialog asks of it.
struct CountingAudio : AudioClient {
    bool canPlayMusic() const override { return true; }
    void updateSettings() override { ++updates; }
    int playSample(const std::string& name, int priority, int, int) override {
        played.emplace_back(name, priority);
        return 1;
    }
    int updates = 0;
    std::vector<std::pair<std::string, int>> played;
};

TEST_F(GtkWindows, SoundCancelAfterApplyPutsTheOpeningValuesBackInPlace) {
    Options opt;
    opt.sound = true;
    opt.sound_sample_volume = 100;
    opt.sound_samples["drop"] = true;
    const bool* drop = &opt.sound_samples.at("drop");
    CountingAudio audio;
    SoundSettings settings(opt, true, false);
    GtkOptionWindows w(nullptr);
    whenOpen([&](ModalDialog& d) {
        const auto checks = widgetsOf(d.content(), GTK_TYPE_CHECK_BUTTON);
        const auto spins = widgetsOf(d.content(), GTK_TYPE_SPIN_BUTTON);
        ASSERT_GE(spins.size(), 2u);
        gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(checks.at(0)), FALSE);  // "Sound enabled"
        gtk_spin_button_set_value(GTK_SPIN_BUTTON(spins[0]), 10);
        // Scale and spin button move together.
        const auto scales = widgetsOf(d.content(), GTK_TYPE_HSCALE);
        EXPECT_EQ(gtk_range_get_value(GTK_RANGE(scales.at(0))), 10);
        gtk_button_clicked(GTK_BUTTON(d.buttonWidget(1)));  // Apply
        EXPECT_FALSE(opt.sound);
        EXPECT_EQ(opt.sound_sample_volume, 10);
        EXPECT_EQ(audio.played, (std::vector<std::pair<std::string, int>>{{"drop", 1000}}));
        EXPECT_EQ(ModalDialog::current(), &d) << "Apply keeps the window open";
        key(focus(), GDK_Escape);
    });
    const DialogOutcome r = w.sound(settings, &audio);
    EXPECT_EQ(r.button, 2);
    EXPECT_TRUE(opt.sound);
    EXPECT_EQ(opt.sound_sample_volume, 100);
    EXPECT_EQ(&opt.sound_samples.at("drop"), drop) << "the same options record, changed in place";
    EXPECT_EQ(audio.updates, 2) << "after Apply and after Cancel";
}

TEST_F(GtkWindows, TimeoutsMoveTogetherAndComeBackInEveryCase) {
    GtkOptionWindows w(nullptr);
    std::map<std::string, double> values{{"demo", 1.0}, {"hint", 1.0}};
    whenOpen([](ModalDialog& d) {
        const auto spins = widgetsOf(d.content(), GTK_TYPE_SPIN_BUTTON);
        const auto scales = widgetsOf(d.content(), GTK_TYPE_HSCALE);
        ASSERT_EQ(spins.size(), 6u);
        gtk_range_set_value(GTK_RANGE(scales[1]), 2.5);  // dragging the hint scale
        EXPECT_DOUBLE_EQ(gtk_spin_button_get_value(GTK_SPIN_BUTTON(spins[1])), 2.5);
        gtk_spin_button_set_value(GTK_SPIN_BUTTON(spins[0]), 12);  // beyond the range
        key(focus(), GDK_Escape);
    });
    const DialogOutcome r = w.timeouts(values);
    EXPECT_FALSE(r.ok());
    EXPECT_DOUBLE_EQ(values["hint"], 2.5) << "the caller sees the changes and ignores them";
    EXPECT_DOUBLE_EQ(values["demo"], 9.9);
}

TEST_F(GtkWindows, ColoursAndFontsCancelledChangeNothing) {
    GtkOptionWindows w(nullptr);
    std::map<std::string, std::string> colors{{"text", "#000000"}};
    whenOpen([](ModalDialog& d) { key(focus(), GDK_Escape); });
    EXPECT_FALSE(w.colors(colors).ok());
    EXPECT_EQ(colors.at("text"), "#000000");
    whenOpen([](ModalDialog& d) { gtk_button_clicked(GTK_BUTTON(d.buttonWidget(0))); });
    EXPECT_TRUE(w.colors(colors).ok());
    EXPECT_EQ(colors.at("text"), "#000000");
    std::map<std::string, std::optional<Font>> fonts{{"sans", Font{"helvetica", 12, {"roman", "bold"}}}};
    whenOpen([](ModalDialog& d) {
        // The sample shows the font's words without "roman" and "normal".
        bool shown = false;
        for (GtkWidget* l : widgetsOf(d.content(), GTK_TYPE_LABEL))
            shown = shown || std::string(gtk_label_get_text(GTK_LABEL(l))) == "helvetica 12 bold";
        EXPECT_TRUE(shown);
        key(focus(), GDK_Escape);
    });
    EXPECT_FALSE(w.fonts(fonts).ok());
}

TEST_F(GtkWindows, CommentsAreEditedAndEscapeLosesNothing) {
    GtkOptionWindows w(nullptr);
    std::string text = "Comments for Klondike 7:\n\n";
    whenOpen([](ModalDialog& d) {
        GtkWidget* view = focus();
        ASSERT_TRUE(view != nullptr && GTK_IS_TEXT_VIEW(view)) << "the text takes the keys";
        GtkTextBuffer* b = gtk_text_view_get_buffer(GTK_TEXT_VIEW(view));
        GtkTextIter end;
        gtk_text_buffer_get_end_iter(b, &end);
        gtk_text_buffer_place_cursor(b, &end);
        gtk_text_buffer_insert_at_cursor(b, "hi", -1);
        // A slip of Escape does not throw the typing away.
        key(view, GDK_Escape);
        EXPECT_EQ(ModalDialog::current(), &d);
        gtk_button_clicked(GTK_BUTTON(d.buttonWidget(0)));
    });
    EXPECT_TRUE(w.editText("Comments for 7", text, true).ok());
    EXPECT_EQ(text, "Comments for Klondike 7:\n\nhi");
    // The game information shows its rows and ends with OK.
    bool shown = false;
    whenOpen([&](ModalDialog&) {
        for (GtkWidget* l : widgetsOf(ModalDialog::current()->content(), GTK_TYPE_LABEL))
            shown = shown || std::string(gtk_label_get_text(GTK_LABEL(l))) == "Klondike";
        key(focus(), GDK_Return);
    });
    w.gameInfo({{"Name:", "Klondike"}, {"Decks:", "1"}});
    EXPECT_TRUE(shown);
}

TEST_F(GtkWindows, PieAnglesAndTableOrders) {
    struct Case {
        int won, lost, won_degrees, lost_degrees;
    };
    for (const Case& c : std::vector<Case>{{3, 1, 270, 90}, {1, 7, 45, 315}, {5, 0, 359, 0}, {0, 0, 0, 0}})
        EXPECT_EQ(pieDegrees(c.won, c.lost), std::make_pair(c.won_degrees, c.lost_degrees)) << c.won << "/" << c.lost;
    EXPECT_LT(comparePlayingTimes("0:59", "1:00"), 0);
    EXPECT_LT(comparePlayingTimes("59:59", "1:00:00"), 0);
    EXPECT_GT(comparePlayingTimes("1:02:03", "59:59"), 0);
    EXPECT_EQ(comparePlayingTimes("2:05", "2:05"), 0);
    EXPECT_LT(compareNumberTexts("9.5", "10.0"), 0);
    EXPECT_GT(compareNumberTexts("12", "3"), 0);
}

struct GtkStats : GtkWindows {
    testing_support::Shell shell;
    void SetUp() override {
        GtkWindows::SetUp();
        if (IsSkipped()) return;
        ASSERT_EQ(shell.start({"--gameid=2"}), 0) << shell.err.str();
    }
    // The rows of each list view of the open window, in page order.
    static std::vector<int> rowCounts(ModalDialog& d) {
        std::vector<int> counts;
        for (GtkWidget* v : widgetsOf(d.content(), GTK_TYPE_TREE_VIEW))
            counts.push_back(gtk_tree_model_iter_n_children(gtk_tree_view_get_model(GTK_TREE_VIEW(v)), nullptr));
        return counts;
    }
};

TEST_F(GtkStats, TheLogsStopAfterTenThousandAndOneRows) {
    Application& app = *shell.app;
    LogRecord r;
    r.gameid = 2;
    r.game_number = "123";
    r.status = 1;
    r.start_time = 1.7e9;
    app.statistics.prev_games["Ann"] = std::vector<LogRecord>(20000, r);
    app.statistics.session_games[PlayerKey("Ann")] = std::vector<LogRecord>(3, r);
    GtkStatsWindows w(app, nullptr);
    std::vector<int> counts;
    int page = -1;
    whenOpen([&](ModalDialog& d) {
        counts = rowCounts(d);
        page = gtk_notebook_get_current_page(GTK_NOTEBOOK(widgetsOf(d.content(), GTK_TYPE_NOTEBOOK).at(0)));
        key(focus(), GDK_Escape);
    });
    const StatsWindowResult res = w.log(103, PlayerKey("Ann"), "");
    EXPECT_NE(res.status, 0) << "closing ends the statistics loop";
    EXPECT_EQ(page, 4) << "the full log is shown";
    // Three top lists, all games, the session log, the full log.
    ASSERT_EQ(counts.size(), 6u);
    EXPECT_EQ(counts[4], 3);
    EXPECT_EQ(counts[5], LOG_MAX_ROWS + 1);

    // The demonstration player has no log.
    whenOpen([&](ModalDialog& d) {
        counts = rowCounts(d);
        gtk_button_clicked(GTK_BUTTON(d.buttonWidget(0)));
    });
    EXPECT_NE(w.log(104, PlayerKey(), "").status, 0);
    EXPECT_EQ(counts.at(4), 0);
    EXPECT_EQ(counts.at(5), 0);
}

// How many pixels of the colour a widget shows.
int pixelsOf(GtkWidget* w, guint32 rgb) {
    GdkPixbuf* pb = gdk_pixbuf_get_from_drawable(nullptr, w->window, nullptr, w->allocation.x, w->allocation.y, 0, 0,
                                                 w->allocation.width, w->allocation.height);
    if (pb == nullptr) return -1;
    int n = 0;
    const int stride = gdk_pixbuf_get_rowstride(pb), channels = gdk_pixbuf_get_n_channels(pb);
    const guchar* px = gdk_pixbuf_get_pixels(pb);
    for (int y = 0; y < gdk_pixbuf_get_height(pb); ++y)
        for (int x = 0; x < gdk_pixbuf_get_width(pb); ++x) {
            const guchar* p = px + y * stride + x * channels;
            if ((static_cast<guint32>(p[0]) << 16 | p[1] << 8 | p[2]) == rgb) ++n;
        }
    g_object_unref(pb);
    return n;
}

TEST_F(GtkStats, ThePieShowsWonAndLostOnScreen) {
    Application& app = *shell.app;
    for (int i = 0; i < 4; ++i) {
        DealResult d;
        d.gameid = 2;
        d.game_number = std::to_string(100 + i);
        d.start_time = 1.7e9 + i * 100;
        d.elapsed_time = 60 + i * 30;
        d.moves = 80 + i;
        d.total_moves = 90 + i;
        app.statistics.updateStats(PlayerKey("Ann"), d, i < 3 ? 1 : 0);
    }
    GtkStatsWindows w(app, nullptr);
    int won = 0, lost = 0, grey = 0;
    std::vector<int> counts;
    whenOpen([&](ModalDialog& d) {
        processPending();
        const auto areas = widgetsOf(d.content(), GTK_TYPE_DRAWING_AREA);
        ASSERT_EQ(areas.size(), 2u);
        // The chart is drawn once the window is exposed, which a busy machine
        // takes its time over, and may be caught half drawn: wait for the
        // pie itself, the same on two looks in a row.
        const gint64 deadline = g_get_monotonic_time() + 30 * G_USEC_PER_SEC;
        int seen_won = -1, seen_lost = -1;
        do {
            processPending();
            won = pixelsOf(areas[0], 0x00ff00);
            lost = pixelsOf(areas[0], 0xff0000);
            if (won > 0 && lost > 0 && won == seen_won && lost == seen_lost) break;
            seen_won = won;
            seen_lost = lost;
            g_usleep(20000);
        } while (g_get_monotonic_time() < deadline);
        grey = pixelsOf(areas[0], 0xf0f0f0);
        counts = rowCounts(d);
        key(focus(), GDK_Escape);
    });
    w.statistics(101, PlayerKey("Ann"), 2, "");
    // Three quarters won, one lost: green far more than red (outlines take some of each).
    EXPECT_GT(lost, 0);
    EXPECT_GT(won, 2 * lost);
    EXPECT_LT(won, 6 * lost);
    EXPECT_EQ(grey, 0) << "no empty chart";
    // The top lists hold the three wins; the all-games table the game and the total.
    ASSERT_EQ(counts.size(), 6u);
    EXPECT_EQ(counts[0], 3);
    EXPECT_EQ(counts[3], 2);
}

// The drawing area's own pixels as 0xRRGGBB, row by row; empty while it has none.
std::vector<guint32> pixelsIn(GtkWidget* w) {
    std::vector<guint32> out;
    if (w->window == nullptr) return out;
    GdkPixbuf* pb = gdk_pixbuf_get_from_drawable(nullptr, w->window, nullptr, 0, 0, 0, 0, w->allocation.width,
                                                 w->allocation.height);
    if (pb == nullptr) return out;
    const int stride = gdk_pixbuf_get_rowstride(pb), channels = gdk_pixbuf_get_n_channels(pb);
    const guchar* px = gdk_pixbuf_get_pixels(pb);
    for (int y = 0; y < gdk_pixbuf_get_height(pb); ++y)
        for (int x = 0; x < gdk_pixbuf_get_width(pb); ++x) {
            const guchar* p = px + y * stride + x * channels;
            out.push_back(static_cast<guint32>(p[0]) << 16 | p[1] << 8 | p[2]);
        }
    g_object_unref(pb);
    return out;
}

// A game always won fills its pie with the won colour: no line from the
// centre marks where the part starts and ends.
TEST_F(GtkStats, AFullPieHasNoRadiusLine) {
    Application& app = *shell.app;
    for (int i = 0; i < 4; ++i) {
        DealResult d;
        d.gameid = 2;
        d.game_number = std::to_string(200 + i);
        d.start_time = 1.7e9 + i * 100;
        d.elapsed_time = 60;
        d.moves = 80;
        d.total_moves = 90;
        app.statistics.updateStats(PlayerKey("Ann"), d, 1);
    }
    GtkStatsWindows w(app, nullptr);
    std::vector<guint32> stray;
    int drawn = 0;
    whenOpen([&](ModalDialog& d) {
        GtkWidget* area = widgetsOf(d.content(), GTK_TYPE_DRAWING_AREA).at(0);
        std::vector<guint32> px;
        const auto green = [&] { return std::count(px.begin(), px.end(), 0x00ff00u); };
        for (const gint64 end = g_get_monotonic_time() + 10 * G_USEC_PER_SEC;
             green() < 1000 && g_get_monotonic_time() < end;) {
            processPending();
            px = pixelsIn(area);
        }
        drawn = static_cast<int>(green());
        // The radius to three o'clock of the upper ellipse (45 by 25 around this centre).
        const int width = area->allocation.width;
        const int cx = width / 2, cy = area->allocation.height / 2 - 4;
        for (int y = cy - 1; y <= cy + 1; ++y)
            for (int x = cx + 3; x <= cx + 40; ++x)
                if (const guint32 c = px.at(static_cast<std::size_t>(y * width + x)); c != 0x00ff00) stray.push_back(c);
        key(focus(), GDK_Escape);
    });
    w.statistics(101, PlayerKey("Ann"), 2, "");
    EXPECT_GT(drawn, 1000) << "the pie was drawn";
    EXPECT_TRUE(stray.empty()) << stray.size() << " pixels along the radius are not the won colour, the first #"
                               << std::hex << (stray.empty() ? 0 : stray.front());
}

TEST_F(GtkStats, TheStatusBoxAsksForTheStatistics) {
    GtkStatsWindows w(*shell.app, nullptr);
    whenOpen([](ModalDialog& d) {
        // Alt and the underlined letter press "Statistics...".
        key(focus(), GDK_s, GDK_MOD1_MASK);
    });
    const StatsWindowResult r = w.statusBox("Moves: 3");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.button, 101);
    whenOpen([](ModalDialog& d) { key(focus(), GDK_Return); });
    EXPECT_EQ(w.statusBox("Moves: 3").button, 0);
}

}  // namespace
}  // namespace tavro::gtk
