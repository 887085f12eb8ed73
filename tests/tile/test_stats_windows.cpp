// The statistics windows of the themed front end under the real shell:
// deals are played (one won, one lost), then each window is opened from
// its Game menu entry and what it shows is read back from its widgets: the
// pies' figures, the table of all games, the top lists, the progression
// graph, the logs and the game status box. With TAVRO_GUI_SCREENSHOT set to
// a folder, each page is also saved there as a picture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <sstream>

#include "../app/shell_fixture.h"
#include "../support/gui.h"
#include "../support/paths.h"
#include "../support/xsession.h"
#include "app/app.h"
#include "app/main_program.h"
#include "app/savedgame_files.h"
#include "engine/core/game.h"
#include "tile/frontend.h"
#include "tile/statsdialog.h"
#include "tile/tileresources.h"
#include "ui/tktile/tkmenubar.h"

namespace tavro {
namespace {

using testing_support::shellGameInfo;
using testing_support::TempDir;
using tktile::Obj;

bool declare_won = false;
class WinnableGame : public coretest::TestGame {
public:
    using TestGame::TestGame;
    bool isGameWon() const override { return declare_won; }
};

struct TkStatsWindows : ::testing::Test {
    TempDir home;
    std::unique_ptr<tile::TileFrontEnd> frontend;
    std::unique_ptr<tile::TileResources> resources;
    SavedGameFiles savedgames;
    GameManager games;
    std::ostringstream out, err;
    std::unique_ptr<Application> app;
    std::string shots;

    void SetUp() override {
        if (!testing_support::usePrivateDisplay()) GTEST_SKIP() << "no display (DISPLAY is unset): GUI test skipped";
        testing_support::writeText(home / "options.cfg",
                                   "[general]\nsplashscreen = False\nconfirm = False\nplayer = Ann\n");
        if (const char* s = std::getenv("TAVRO_GUI_SCREENSHOT"); s != nullptr) shots = s;
        tile::StatsDialog::SELECTED_TAB = 0;
        tile::LogDialog::SELECTED_TAB = 0;
        frontend = std::make_unique<tile::TileFrontEnd>();
        resources = std::make_unique<tile::TileResources>(*frontend);
        app = std::make_unique<Application>(
            AppServices{*frontend, *resources, savedgames, &err, home.path.string(), &games});
        resources->attach(*app);
    }
    tktile::Interp& tk() { return frontend->toolkit.tk; }

    void play(std::function<void()> steps) {
        auto& t = tk();
        std::function<void()> dismiss = [&] {
            for (const auto& w : t.call({"winfo", "children", "."}).elements()) {
                if (t.str({"winfo", "class", w}) != "Tavro" || t.str({"wm", "title", w}) != "Cardset error") continue;
                t.call(t.call({"wm", "protocol", w, "WM_DELETE_WINDOW"}).elements());
            }
            frontend->toolkit.timers.after(50, dismiss);
        };
        frontend->toolkit.timers.after(50, dismiss);
        std::function<void()> run = [&] {
            if (app->game && app->game->busy) {
                frontend->toolkit.timers.after(50, run);
                return;
            }
            steps();
            if (app->game) frontend->menubar->mQuit();
        };
        frontend->on_first_draw = run;
        const GameRegistrar registrar = [](GameManager& gm, bool) {
            gm.registerGame(shellGameInfo<coretest::TestGame>(2, "Fallback Two"));
            gm.registerGame(shellGameInfo<WinnableGame>(7, "Seven"));
            gm.registerGame(shellGameInfo<coretest::TestGame>(9, "Nine"));
        };
        ASSERT_EQ(tavro_init(*app, {testing_support::buildDir() + "/tavro", "--gameid=7"}, registrar, out), 0)
            << err.str();
        app->mainloop();
    }

    // A deal with one move, won or left for a new one (lost).
    void deal(bool win) {
        auto& m = *frontend->menubar;
        m.run({"mDeal"});
        declare_won = win;
        if (win) app->game->updateStats();
        declare_won = false;
        m.run({"mNewGame"});
    }

    // The shown window of that title, or empty.
    std::string window(const std::string& title, const std::string& parent = ".") {
        auto& t = tk();
        for (const auto& w : t.call({"winfo", "children", parent}).elements())
            if (t.str({"winfo", "class", w}) == "Tavro" && t.str({"wm", "title", w}) == title &&
                t.integer({"winfo", "ismapped", w}) == 1)
                return w.str();
        return {};
    }
    // Invokes the Game menu entry; once the window of that title is shown,
    // `read` looks at it and ends it.
    void openFromMenu(const std::string& entry, const std::string& title, std::function<void(const std::string&)> read) {
        const auto* view = dynamic_cast<tktile::TkMenubarView*>(&frontend->menubar->view());
        const MenuRecord r = view->record(entry);
        ASSERT_FALSE(r.menu.empty()) << entry;
        EXPECT_EQ(tk().str({r.menu, "entrycget", r.index, "-state"}), "normal") << entry;
        int tries = 0;
        bool seen = false;
        std::function<void()> look = [&] {
            const std::string w = window(title);
            if (w.empty()) {
                if (++tries < 100) frontend->toolkit.timers.after(50, look);
                return;
            }
            seen = true;
            tk().update();
            read(w);
            // A reader that stopped at a failure leaves its window open: close it.
            frontend->toolkit.timers.after(300, [this, w] {
                if (tk().integer({"winfo", "exists", w}) == 1)
                    tk().call(tk().call({"wm", "protocol", w, "WM_DELETE_WINDOW"}).elements());
            });
        };
        frontend->toolkit.timers.after(50, look);
        tk().call({r.menu, "invoke", r.index});
        EXPECT_TRUE(seen) << title << " did not open";
    }
    void shot(const std::string& name) {
        if (shots.empty()) return;
        tk().update();
        std::system(("import -window root '" + shots + "/" + name + ".png' 2>/dev/null").c_str());
    }
    std::string canvasText(const std::string& canvas, const std::string& tag) {
        const auto items = tk().call({canvas, "find", "withtag", tag}).elements();
        return items.empty() ? std::string("(none)") : tk().str({canvas, "itemcget", items[0], "-text"});
    }
    std::vector<std::string> row(const std::string& tree, const std::string& item) {
        std::vector<std::string> r{tk().str({tree, "item", item, "-text"})};
        for (const Obj& v : tk().call({tree, "item", item, "-values"}).elements()) r.push_back(v.str());
        return r;
    }
    std::vector<std::string> items(const std::string& tree) {
        std::vector<std::string> out;
        for (const Obj& i : tk().call({tree, "children", ""}).elements()) out.push_back(i.str());
        return out;
    }
    bool disabled(const std::string& button) { return tk().integer({button, "instate", "disabled"}) == 1; }
    void select(const std::string& notebook, int page) {
        tk().call({notebook, "select", page});
        tk().update();
    }
};

TEST_F(TkStatsWindows, EachWindowFromItsMenuEntryShowsTheDealsPlayed) {
    play([&] {
        ASSERT_EQ(app->options.player, "Ann");
        deal(true);
        deal(false);
        ASSERT_EQ(app->statistics.getStatsFor(std::string("Ann"), 7), (std::pair{1, 1}));

        openFromMenu(".menubar.game.statistics", "Statistics", [&](const std::string& w) {
            const std::string nb = w + ".content.nb";
            const std::string play = w + ".bottom.b0", reset = w + ".bottom.b2";
            EXPECT_EQ(tk().integer({nb, "index", "end"}), 4);  // with the progression page
            // Current game: one won, one lost, half and half, in all and in this session.
            for (const char* box : {"total", "session"}) {
                const std::string c = nb + ".current.right." + box + ".c";
                EXPECT_EQ(canvasText(c, "won"), "1") << box;
                EXPECT_EQ(canvasText(c, "lost"), "1") << box;
                EXPECT_EQ(canvasText(c, "total"), "2") << box;
                EXPECT_EQ(canvasText(c, "wonpercent"), "50%") << box;
                EXPECT_EQ(canvasText(c, "lostpercent"), "50%") << box;
            }
            EXPECT_TRUE(disabled(play));
            EXPECT_FALSE(disabled(reset));
            shot("stats-current");

            // All games: the game played and the summary.
            select(nb, 1);
            const std::string tree = nb + ".all.tree";
            const auto rows = items(tree);
            ASSERT_EQ(rows.size(), 2u);
            EXPECT_EQ(row(tree, rows[0]),
                      (std::vector<std::string>{"Seven", "2", "1", "1", "0:00", "1.0", "50.0"}));
            EXPECT_EQ(row(tree, rows[1])[0], "Total (1 out of 3 games)");
            EXPECT_TRUE(disabled(play));
            tk().call({tree, "selection", "set", rows[1]});
            tk().update();
            EXPECT_TRUE(disabled(play)) << "the summary is no game";
            tk().call({tree, "selection", "set", rows[0]});
            tk().update();
            EXPECT_FALSE(disabled(play));
            shot("stats-all");
            // The order it already has: nothing is refilled, the selection stays.
            tk().call(tk().call({tree, "heading", "#0", "-command"}).elements());
            tk().update();
            EXPECT_FALSE(disabled(play));
            // Re-sorting refills the table and the selection goes.
            tk().call(tk().call({tree, "heading", "won", "-command"}).elements());
            tk().update();
            EXPECT_TRUE(disabled(play));

            // Top lists: the won deal's one move.
            select(nb, 2);
            EXPECT_TRUE(disabled(reset));
            EXPECT_EQ(tk().str({nb + ".top.right.current.r1c1", "cget", "-text"}), "1");
            EXPECT_EQ(tk().str({nb + ".top.right.all.r1c0", "cget", "-text"}), "Moves:");
            shot("stats-top");
            // Its list of the best moves: the one won deal, first place.
            std::string first_place;
            int looks = 0;
            std::function<void()> look_list = [&] {
                const std::string list = window("Top 10", w);
                if (list.empty()) {
                    if (++looks < 50) frontend->toolkit.timers.after(50, look_list);
                    return;
                }
                first_place = tk().str({list + ".content.grid.c1_4", "cget", "-text"});
                shot("stats-toplist");
                tk().call({list + ".bottom.b0", "invoke"});
            };
            frontend->toolkit.timers.after(50, look_list);
            tk().call({nb + ".top.right.all.r1top", "invoke"});
            EXPECT_EQ(first_place, "1");

            // Progression: today's point holds both deals; the scale starts at 0.
            select(nb, 3);
            const std::string c = nb + ".progression.canvas";
            EXPECT_EQ(tk().call({c, "find", "withtag", "datelabel"}).elements().size(), 8u);
            EXPECT_EQ(tk().call({c, "find", "withtag", "played"}).elements().size(), 1u);
            EXPECT_EQ(canvasText(c, "lefttitle"), "Games/day");
            const auto coords = tk().call({c, "coords", "percent"}).elements();
            ASSERT_EQ(coords.size(), 16u);
            shot("stats-progression");
            // A year: a point a week, the axis in games per week.
            tk().call({nb + ".progression.controls.period.w4", "invoke"});  // Last year
            EXPECT_EQ(canvasText(c, "lefttitle"), "Games/week");
            shot("stats-progression-year");

            select(nb, 1);
            tk().call({tree, "selection", "set", items(tree)[0]});
            tk().update();
            tk().call({w + ".bottom.b1", "invoke"});  // OK
        });
        EXPECT_EQ(tile::StatsDialog::SELECTED_TAB, 1);

        openFromMenu(".menubar.game.log", "Log", [&](const std::string& w) {
            const std::string nb = w + ".content.nb";
            const std::string play = w + ".bottom.b0";
            const std::string full = nb + ".full.tree";
            select(nb, 1);
            const auto rows = items(full);
            ASSERT_EQ(rows.size(), 2u);
            EXPECT_EQ(row(full, rows[0])[0], "Seven");
            EXPECT_EQ(row(full, rows[0])[3], "Perfect");
            EXPECT_EQ(row(full, rows[1])[3], "Lost");
            EXPECT_TRUE(disabled(play));
            tk().call({full, "selection", "set", rows[1]});
            tk().update();
            EXPECT_FALSE(disabled(play));
            // The session page has nothing selected: the button follows the page.
            select(nb, 0);
            EXPECT_GE(items(nb + ".session.tree").size(), 2u);
            EXPECT_TRUE(disabled(play));
            select(nb, 1);
            shot("log");
            tk().call({w + ".bottom.b1", "invoke"});
        });

        // Statistics... in the status box leads to the statistics window, on
        // the page last used; its close box ends the loop.
        int last_page = -1, waits = 0;
        std::function<void()> close = [&] {
            const std::string s = window("Statistics");
            if (s.empty()) {
                if (++waits < 100) frontend->toolkit.timers.after(50, close);
                return;
            }
            last_page = tk().integer({s + ".content.nb", "index", "current"});
            tk().call(tk().call({"wm", "protocol", s, "WM_DELETE_WINDOW"}).elements());
        };
        openFromMenu(".menubar.game.status", "Game status", [&](const std::string& w) {
            const std::string text = tk().str({w + ".content.message", "cget", "-text"});
            EXPECT_EQ(text.rfind("Seven\n#", 0), 0u) << text;
            EXPECT_NE(text.find("\nMoves: "), std::string::npos) << text;
            EXPECT_NE(text.find("\nCards in Foundations: 0"), std::string::npos) << text;
            shot("status");
            frontend->toolkit.timers.after(50, close);
            tk().call({w + ".bottom.b0", "invoke"});
        });
        EXPECT_EQ(last_page, 1);

        openFromMenu(".menubar.game.demostatistics", "Demo Statistics", [&](const std::string& w) {
            const std::string nb = w + ".content.nb";
            EXPECT_EQ(tk().integer({nb, "index", "end"}), 3);  // no progression for the demo
            select(nb, 0);
            EXPECT_EQ(canvasText(nb + ".current.right.total.c", "nogames"), "No games");
            EXPECT_EQ(canvasText(nb + ".current.right.total.c", "wonpercent"), "(none)");
            shot("demo-current");
            select(nb, 2);
            EXPECT_EQ(tk().str({nb + ".top.right.current.none", "cget", "-text"}), "No TOP for this game");
            shot("demo-stats");
            tk().call(tk().call({"wm", "protocol", w, "WM_DELETE_WINDOW"}).elements());
        });
        EXPECT_FALSE(app->game->pause) << "the game runs again";
    });
}

// A pie of one part (every deal won, or every deal lost) is a whole disc of
// that colour: no radius of an empty wedge crosses it, as read from the screen.
TEST_F(TkStatsWindows, APieOfOnePartIsAWholeDisc) {
    play([&] {
        const struct {
            bool win;
            unsigned long color;
            const char* name;
        } cases[] = {{true, 0x00ff00, "stats-all-won"}, {false, 0xff0000, "stats-all-lost"}};
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            app->statistics.resetStats(std::string("Ann"), 0);
            deal(c.win);
            ASSERT_EQ(app->statistics.getStatsFor(std::string("Ann"), 7), (std::pair{c.win ? 1 : 0, c.win ? 0 : 1}));
            openFromMenu(".menubar.game.statistics", "Statistics", [&](const std::string& w) {
                testing_support::XClient screen;
                ASSERT_TRUE(screen.ok());
                for (const char* box : {"total", "session"}) {
                    const std::string canvas = w + ".content.nb.current.right." + box + ".c";
                    EXPECT_EQ(canvasText(canvas, c.win ? "wonpercent" : "lostpercent"), "100%");
                    const int cx = tk().integer({"winfo", "rootx", canvas}),
                              cy = tk().integer({"winfo", "rooty", canvas});
                    // The upper pie spans (20, 10)-(140, 70); the radius of a wedge of
                    // nothing runs from its centre to the right.
                    int other = 0;
                    for (int y = 37; y <= 43; ++y)
                        for (int x = 84; x <= 134; ++x) other += screen.pixel(cx + x, cy + y) != c.color;
                    EXPECT_EQ(other, 0) << box << ": a line crosses the disc";
                }
                shot(c.name);
            });
        }
    });
}

TEST_F(TkStatsWindows, LongLogsUnknownGamesSaveToFileAndReset) {
    play([&] {
        // A long history, with a deal of a game that is gone.
        auto& log = app->statistics.prev_games["Ann"];
        for (int i = 0; i < tile::LogDialog::MAX_ROWS + 4; ++i) {
            LogRecord r;
            r.gameid = i == 0 ? 4242 : 9;
            r.game_number = std::to_string(1000 + i);
            r.status = i % 2;
            r.start_time = 1.7e9 + i;
            log.push_back(r);
        }
        int info_boxes = 0;
        std::function<void()> dismiss = [&] {
            if (const std::string box = window("Tavro Info"); !box.empty()) {
                ++info_boxes;
                tk().call({box + ".bottom.b0", "invoke"});
                return;
            }
            frontend->toolkit.timers.after(50, dismiss);
        };
        openFromMenu(".menubar.game.log", "Log", [&](const std::string& w) {
            const std::string nb = w + ".content.nb";
            select(nb, 1);
            const std::string full = nb + ".full.tree";
            auto rows = items(full);
            // The row past the limit is still shown.
            ASSERT_EQ(rows.size(), static_cast<std::size_t>(tile::LogDialog::MAX_ROWS) + 1);
            EXPECT_EQ(row(full, rows[0])[0], "** UNKNOWN 4242 **");
            EXPECT_EQ(row(full, rows[1]), (std::vector<std::string>{"Nine", "1001", logDate(1.7e9 + 1), "Won"}));
            // By status: "Lost" before "Won".
            tk().call(tk().call({full, "heading", "status", "-command"}).elements());
            tk().update();
            rows = items(full);
            EXPECT_EQ(rows.size(), static_cast<std::size_t>(tile::LogDialog::MAX_ROWS) + 1);
            EXPECT_EQ(row(full, rows.front())[3], "Lost");
            EXPECT_EQ(row(full, rows.back())[3], "Won");
            // Save to file appends the full log and says where.
            frontend->toolkit.timers.after(50, dismiss);
            tk().call({w + ".bottom.b2", "invoke"});
        });
        EXPECT_EQ(tile::LogDialog::SELECTED_TAB, 1);
        EXPECT_EQ(info_boxes, 1);
        const std::string text = testing_support::readText(home / "log.txt");
        EXPECT_EQ(text.rfind("Full log for Ann ", 0), 0u);
        EXPECT_NE(text.find("** UNKNOWN 4242 **"), std::string::npos);

        // Reset... on the All games page asks about all statistics; Cancel keeps them.
        std::string question;
        std::function<void()> cancel = [&] {
            if (const std::string box = window("Reset all statistics"); !box.empty()) {
                question = tk().str({box + ".content.message", "cget", "-text"});
                tk().call({box + ".bottom.b1", "invoke"});
                return;
            }
            frontend->toolkit.timers.after(50, cancel);
        };
        openFromMenu(".menubar.game.statistics", "Statistics", [&](const std::string& w) {
            select(w + ".content.nb", 1);
            frontend->toolkit.timers.after(50, cancel);
            tk().call({w + ".bottom.b2", "invoke"});
        });
        EXPECT_EQ(question, "Reset ALL statistics and logs for player\nAnn?");
        EXPECT_EQ(app->statistics.prev_games["Ann"].size(), static_cast<std::size_t>(tile::LogDialog::MAX_ROWS) + 4);

        // The demonstration has no log: both pages stay empty.
        std::size_t demo_rows = 99;
        frontend->toolkit.timers.after(100, [&] {
            const std::string w = window("Log");
            if (w.empty()) return;
            demo_rows = items(w + ".content.nb.session.tree").size() + items(w + ".content.nb.full.tree").size();
            tk().call(tk().call({"wm", "protocol", w, "WM_DELETE_WINDOW"}).elements());
        });
        { tile::LogDialog d(frontend->toolkit, ".", *app, std::nullopt); }
        EXPECT_EQ(demo_rows, 0u);
    });
}

}  // namespace
}  // namespace tavro
