// The classic statistics windows under the real shell, from the Game menu's
// commands: the charts of the current game lead to the table of all games,
// the status box to the charts, the full log to the session log; the top
// results and the progression graph. Ann has won one deal of Seven and lost
// one. With TAVRO_GUI_SCREENSHOT set to a folder, each window is also saved
// there as a picture.
#include <algorithm>

#include "classic_fixture.h"

namespace tavro::classictest {
namespace {

// The texts of a canvas's text items.
std::vector<std::string> texts(tktile::Interp& t, const std::string& canvas) {
    std::vector<std::string> out;
    for (const auto& id : t.call({canvas, "find", "all"}).elements())
        if (t.str({canvas, "type", id}) == "text") out.push_back(t.str({canvas, "itemcget", id, "-text"}));
    return out;
}
bool has(const std::vector<std::string>& v, const std::string& s) {
    return std::find(v.begin(), v.end(), s) != v.end();
}

TEST_F(ClassicWindows, StatisticsChartsTableLogsTopAndProgression) {
    play([&] {
        app->statistics.updateStats(std::optional<std::string>("Ann"), *app->game, 1);
        app->statistics.updateStats(std::optional<std::string>("Ann"), *app->game, 0);
        bool table = false;
        open({"mPlayerStats", 101}, "Statistics for Seven", [&](const std::string& w) {
            EXPECT_EQ(buttonLabels(w), (std::vector<std::string>{"OK", "All games...", "Top 10...", "Reset..."}));
            const auto total = texts(tk(), w + ".content.total");
            EXPECT_TRUE(has(total, "50%")) << "one won, one lost";
            EXPECT_TRUE(has(total, "2"));
            shot("classic-stats-game");
            when("Statistics for Ann", [&](const std::string& t) {
                table = true;
                std::string canvas;
                for (const auto& ch : tk().call({"winfo", "children", t + ".content"}).elements())
                    for (const auto& b : tk().call({"winfo", "children", ch}).elements())
                        for (const auto& k : tk().call({"winfo", "children", b}).elements())
                            if (tk().str({"winfo", "class", k}) == "Canvas") canvas = k.str();
                ASSERT_FALSE(canvas.empty());
                const auto rows = texts(tk(), canvas);
                EXPECT_TRUE(has(rows, "Seven"));
                EXPECT_TRUE(has(rows, "% won"));
                // The win bar: 82 pixels, half of them green.
                int green = -1;
                for (const auto& id : tk().call({canvas, "find", "all"}).elements()) {
                    if (tk().str({canvas, "type", id}) != "rectangle") continue;
                    if (tk().str({canvas, "itemcget", id, "-fill"}) != "#00ff00") continue;
                    const auto c4 = tk().call({canvas, "coords", id}).elements();
                    double x0 = 0, x1 = 0;
                    c4[0].toDouble(x0);
                    c4[2].toDouble(x1);
                    green = static_cast<int>(x1 - x0);
                }
                EXPECT_EQ(green, 41);
                // A click on a column title sorts by it (the table is drawn anew); the same title again does nothing.
                const auto clickOn = [&](const std::string& text) {
                    for (const auto& id : tk().call({canvas, "find", "all"}).elements()) {
                        if (tk().str({canvas, "type", id}) != "text" ||
                            tk().str({canvas, "itemcget", id, "-text"}) != text)
                            continue;
                        const auto b = tk().call({canvas, "bbox", id}).elements();
                        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
                        b[0].toInt(x0), b[1].toInt(y0), b[2].toInt(x1), b[3].toInt(y1);
                        tk().call({"event", "generate", canvas, "<Button-1>", "-x", (x0 + x1) / 2, "-y",
                                   (y0 + y1) / 2});
                        tk().update();
                        return;
                    }
                };
                const auto ids = [&] { return tk().str({canvas, "find", "all"}); };
                std::string before = ids();
                clickOn("Seven");  // a game row: nothing
                EXPECT_EQ(ids(), before);
                clickOn("Played");
                EXPECT_NE(ids(), before);
                before = ids();
                clickOn("Played");
                EXPECT_EQ(ids(), before);
                shot("classic-stats-all");
                key(t, "<KeyPress-Escape>");
            });
            key(w, "<Alt-KeyPress-a>");
        });
        EXPECT_TRUE(table);

        // The status box's Statistics... opens the charts.
        bool charts = false;
        open({"mPlayerStats", 100}, "Game status", [&](const std::string& w) {
            EXPECT_EQ(buttonLabels(w), (std::vector<std::string>{"OK", "Statistics...", "Top 10..."}));
            when("Statistics for Seven", [&](const std::string& s) {
                charts = true;
                key(s, "<KeyPress-Return>");
            });
            shot("classic-stats-status");
            key(w, "<Alt-KeyPress-s>");
        });
        EXPECT_TRUE(charts);

        // The full log lists both deals under its header; Session log... shows this run's.
        bool session = false;
        open({"mPlayerStats", 103}, "Full log for Ann", [&](const std::string& w) {
            EXPECT_EQ(buttonLabels(w), (std::vector<std::string>{"OK", "Session log...", "Save to file"}));
            when("Session log for Ann", [&](const std::string& s) {
                session = true;
                key(s, "<KeyPress-Escape>");
            });
            shot("classic-stats-log");
            key(w, "<Alt-KeyPress-l>");
        });
        EXPECT_TRUE(session);

        open({"mPlayerStats", 105}, "Top 10 for Seven", [&](const std::string& w) {
            EXPECT_EQ(tk().str({w + ".content.f.h0", "cget", "-text"}), "Minimum");
            shot("classic-stats-top");
            key(w, "<KeyPress-Return>");
        });
        open({"mPlayerStats", 107}, "Statistics progression", [&](const std::string& w) {
            const std::string c = w + ".content.f.canvas";
            EXPECT_FALSE(tk().call({c, "find", "withtag", "graph"}).elements().empty());
            EXPECT_TRUE(has(texts(tk(), c), "Games/day"));
            tabTo(w, w + ".content.f.right.period.w4");  // Last year
            key(w, "<KeyPress-space>");
            EXPECT_TRUE(has(texts(tk(), c), "Games/week"));
            shot("classic-stats-progression");
            key(w, "<KeyPress-Return>");
        });
    });
}

// A pie of one colour (all won, or all lost) is a whole disc: no radius line
// of an empty slice crosses it.
TEST_F(ClassicWindows, APieOfOneColourIsAWholeDisc) {
    play([&] {
        const struct {
            int status;
            unsigned long color;
            const char* name;
        } cases[] = {{1, 0x00ff00, "classic-stats-all-won"}, {0, 0xff0000, "classic-stats-all-lost"}};
        for (const auto& k : cases) {
            SCOPED_TRACE(k.name);
            app->statistics.resetStats(std::string("Ann"), 0);
            app->statistics.updateStats(std::optional<std::string>("Ann"), *app->game, k.status);
            open({"mPlayerStats", 101}, "Statistics for Seven", [&](const std::string& w) {
                const std::string c = w + ".content.total";
                tk().update();
                const int cx = tk().integer({"winfo", "rootx", c}), cy = tk().integer({"winfo", "rooty", c});
                testing_support::XClient screen;
                ASSERT_TRUE(screen.ok());
                // The upper pie spans (20, 25)-(110, 75); a slice of nothing would run from its centre to the right.
                int other = 0;
                for (int y = 48; y <= 52; ++y)
                    for (int x = 70; x <= 100; ++x)
                        if (screen.pixel(cx + x, cy + y) != k.color) ++other;
                EXPECT_EQ(other, 0) << "a line crosses the disc";
                shot(k.name);
                key(w, "<KeyPress-Return>");
            });
        }
    });
}

}  // namespace
}  // namespace tavro::classictest
