// The program on the touch front end: a Klondike deal is played by dragging
// a card with pointer events, the table changes on screen, and quitting
// ends the run; quitting or changing the game from a widget's own handler
// frees nothing that handler still uses; `tavro --touch` opens its window
// on an X server.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <iostream>
#include <sstream>

#include "../app/shell_test_util.h"
#include "../support/xsession.h"
#include "engine/stacks/talon.h"
#include "app/menubar.h"
#include "../support/pictures.h"
#include "touch/android.h"
#include "touch/lwidgets.h"
#include "touch/tkwidget.h"
#include "touch/toast.h"
#include "touch_program.h"

namespace tavro {
namespace test_touch_program {
namespace {

using touchtest::TouchProgram;

// Pixels of a box of the frame (RGBA rows).
std::vector<std::uint8_t> region(touch::LApp& a, touchkit::Box b) {
    int w = 0, h = 0;
    const auto px = a.loop()->readPixels(w, h);
    std::vector<std::uint8_t> out;
    for (int y = int(b.y); y < int(b.y + b.h) && y < h; ++y)
        for (int x = int(b.x); x < int(b.x + b.w) && x < w; ++x)
            for (int k = 0; k < 4; ++k) out.push_back(px[(static_cast<std::size_t>(y) * w + x) * 4 + k]);
    return out;
}

void saveShot(touch::LApp& a, const std::string& name) {
    int w = 0, h = 0;
    auto px = a.loop()->readPixels(w, h);
    if (px.empty()) return;
    const std::string dir = testing_support::screenshotsDir();
    std::filesystem::create_directories(dir);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_ABGR8888);
    if (s) {
        IMG_SavePNG(s, (dir + "/" + name).c_str());
        SDL_FreeSurface(s);
    }
}

// The drag-and-drop mode, and the touch front end's default: a tap on the
// card, then a tap on where it goes.
class PlayByTouch : public ::testing::TestWithParam<std::string> {};

TEST_P(PlayByTouch, DealsKlondikeMovesACardAndQuits) {
    const std::string mode = GetParam();
    bool moved = false, tried = false;
    for (int deal = 1; deal <= 20 && !tried; ++deal) {
        TouchProgram p(mode == "default" ? "" : "[general]\nmouse_type = " + mode + "\n");
        bool changed = false;
        const int status = p.run({"--game", "Klondike", "--deal", std::to_string(deal)}, [&](touch::LApp& a) {
            touchtest::when(a, touchtest::settled, [&] {
                Game& g = *a.app->game;
                auto quit = [&a] { dynamic_cast<TavroMenubar*>(a.app->menubar)->mQuit(); };
                const auto m = touchtest::legalMove(g);
                if (!m) return quit();
                tried = true;
                AbstractCard* card = m->from->cards.back();
                const auto* onto = touchtest::itemOf(m->to->cards.back());
                const touchkit::Box target = onto->box();
                // The picture is drawn on the next frame; a pass puts it in the back buffer.
                a.loop()->pass();
                const auto before = region(a, target);
                saveShot(a, "touch_dealt.png");
                const touchkit::Vec from = touchtest::middle(card), to = touchtest::middle(m->to->cards.back());
                auto move = mode == "drag-n-drop" ? touchtest::drag : touchtest::tapTwice;
                move(a, from, to, 8, [&, card, m, target, before, quit] {
                    touchtest::when(a, touchtest::settled, [&, card, m, target, before, quit] {
                        moved = !m->to->cards.empty() && m->to->cards.back() == card &&
                                (m->from->cards.empty() || m->from->cards.back() != card);
                        a.loop()->pass();
                        changed = region(a, target) != before;
                        saveShot(a, "touch_moved_" + mode + ".png");
                        quit();
                    });
                });
            });
        });
        EXPECT_EQ(status, 0) << p.err.str();
        if (tried) {
            EXPECT_TRUE(moved) << "the dragged card is not on the row it was dropped on";
            EXPECT_TRUE(changed) << "the table did not change on screen";
            EXPECT_TRUE(std::filesystem::exists(p.home.path / ".Tavrine" / "options.cfg"));
        }
    }
    EXPECT_TRUE(tried) << "no deal with a card to move between the rows";
}

INSTANTIATE_TEST_SUITE_P(TouchProgram, PlayByTouch, ::testing::Values("drag-n-drop", "default"));

// A widget whose handler ends the game: an item of the action bar, as the
// menu's entries will be. After the call returns, the handler may still
// read its own widget and the table's pictures; they are freed at the end of
// the frame.
TEST(TouchProgram, ChangingGameFromAHandlerFreesItsWidgetsAtTheEndOfTheFrame) {
    TouchProgram p;
    bool ran = false, checked = false;
    std::shared_ptr<touch::LItem*> card_alive;
    const int status = p.run({"--game", "Klondike", "--deal", "1"}, [&](touch::LApp& a) {
        touchtest::when(a, touchtest::settled, [&] {
            auto menu = std::make_unique<touch::LMenu>();
            touch::LMenu* m = menu.get();
            a.mainWindow->menuArea->setMenu(std::move(menu));
            touch::LMenuItem* it = m->addItem(std::make_unique<touch::LMenuItem>("Next game"));
            it->setCommand([&, it](touch::LMenuItem& self) {
                ran = true;
                Game& g = *a.app->game;
                card_alive = touchtest::itemOf(g.s.talon->cards.back())->alive;
                g.endGame();
                g.quitGame(g.id == 2 ? 7 : 2);
                // The old game is gone and the next one set up by now, but
                // nothing this handler may still touch has been freed.
                EXPECT_NE(a.app->game->id, 2);
                EXPECT_EQ(self.text(), "Next game");
                EXPECT_EQ(&self, it);
                EXPECT_NE(*card_alive, nullptr) << "a picture of the old game was freed inside the handler";
                EXPECT_GT(a.loop()->disposedCount(), 0u);
                a.loop()->clock.schedule_once([&] {
                    EXPECT_EQ(*card_alive, nullptr) << "the old game's pictures outlive the frame";
                    checked = true;
                    dynamic_cast<TavroMenubar*>(a.app->menubar)->mQuit();
                }, 0.0);
            });
            const touchkit::Vec at{it->x() + it->width() / 2, it->y() + it->height() / 2};
            a.loop()->feed(touchkit::Loop::Phase::Down, -1, at.x, at.y);
            a.loop()->feed(touchkit::Loop::Phase::Up, -1, at.x, at.y);
            EXPECT_TRUE(ran) << "the item at " << at.x << "," << at.y << " did not take the tap";
            if (!ran) dynamic_cast<TavroMenubar*>(a.app->menubar)->mQuit();
        });
    });
    EXPECT_EQ(status, 0) << p.err.str();
    EXPECT_TRUE(checked);
}

// Quitting from a handler: the application, its table and the widget stay
// until the handler has returned; the run ends on the next frame.
TEST(TouchProgram, QuittingFromAHandlerKeepsEverythingUntilItReturns) {
    TouchProgram p;
    bool after = false;
    const int status = p.run({"--game", "Klondike"}, [&](touch::LApp& a) {
        touchtest::when(a, touchtest::settled, [&] {
            auto* canvas = dynamic_cast<touch::QelCanvas*>(a.app->canvas);
            ASSERT_NE(canvas, nullptr);
            auto toast = std::make_unique<touch::Toast>("Quit?");
            touch::Toast* t = touch::Toast::popup(std::move(toast), a.baseWindow, {0, 0}, [&] {
                dynamic_cast<TavroMenubar*>(a.app->menubar)->mQuit();
                // Still here: the application and the table are freed only after this handler.
                ASSERT_NE(a.app, nullptr);
                EXPECT_NE(a.app->canvas, nullptr);
                EXPECT_TRUE(a.loop()->running());
                after = true;
            });
            ASSERT_NE(t, nullptr);
            const touchkit::Box b = t->bubble();
            a.loop()->feed(touchkit::Loop::Phase::Down, -1, b.x + b.w / 2, b.y + b.h / 2);
        });
    });
    EXPECT_EQ(status, 0) << p.err.str();
    EXPECT_TRUE(after);
}

// Quit (which holds the game) in a folder where the held game cannot be
// written: a touch box cannot wait for an answer, so the game stays on the
// table and a pane says why; once there is room, Quit holds it.
TEST(TouchProgram, AHeldGameThatCannotBeWrittenKeepsThePlayerAtTheTable) {
    TouchProgram p;
    const auto held = p.home.path / ".Tavrine" / "holdgame.dat";
    bool told = false;
    const int status = p.run({"--game", "Klondike", "--deal", "3"}, [&](touch::LApp& a) {
        touchtest::when(a, touchtest::settled, [&] {
            touch::TavroAboutDialog::close();  // the first start's box, which would share the pane
            std::filesystem::create_directories(held / "in-the-way");
            Game* before = a.app->game.get();
            dynamic_cast<TavroMenubar*>(a.app->menubar)->mHoldAndQuit();
            const auto shown = [&] { return a.mainWindow->getWork("Save error") != nullptr && touchtest::settled(); };
            touchtest::when(a, shown, [&, before] {
                a.loop()->pass();
                saveShot(a, "touch_save_error.png");
                ASSERT_NE(a.app, nullptr);
                EXPECT_EQ(a.app->game.get(), before) << "the same game plays on";
                EXPECT_TRUE(a.loop()->running());
                const auto* pane = a.mainWindow->getWork("Save error");
                auto* box = dynamic_cast<touch::LTopLevel0*>(pane->second);
                ASSERT_NE(box, nullptr);
                told = true;
                std::filesystem::remove_all(held);
                dynamic_cast<TavroMenubar*>(a.app->menubar)->mHoldAndQuit();
            });
        });
    }, 60);
    EXPECT_EQ(status, 0) << p.err.str();
    EXPECT_TRUE(told) << "no pane told why the game stayed: " << p.err.str();
    EXPECT_TRUE(std::filesystem::is_regular_file(held));
}

// A run in which nothing goes wrong says nothing on standard error: the
// front end's notes on what it does are for debugging only.
TEST(TouchProgram, SaysNothingOnStandardErrorWhenAllIsWell) {
    TouchProgram p;
    std::ostringstream said;
    std::streambuf* old_clog = std::clog.rdbuf(said.rdbuf());
    std::streambuf* old_cerr = std::cerr.rdbuf(said.rdbuf());
    const int status = p.run({"--game", "Klondike", "--deal", "1"}, [&](touch::LApp& a) {
        touchtest::when(a, touchtest::settled, [&] {
            auto* menubar = dynamic_cast<TavroMenubar*>(a.app->menubar);
            // A pane opened, a card dealt, a game chosen, then the end.
            menubar->run({"mSelectGameDialog"});
            touchtest::sdlTap(touchtest::middle(a.app->game->s.talon->cards.back()));
            touchtest::when(a, touchtest::settled, [&, menubar] {
                menubar->_mSelectGame(36);
                touchtest::when(a, [&] { return touchtest::settled() && a.app->game->id == 36; }, [menubar] { menubar->mQuit(); });
            });
        });
    });
    std::clog.rdbuf(old_clog);
    std::cerr.rdbuf(old_cerr);
    EXPECT_EQ(status, 0) << p.err.str();
    EXPECT_EQ(said.str(), "");
    EXPECT_EQ(p.err.str(), "");
}

// The switch on a real X server with a window manager: the window opens with the table.
TEST(TouchProgram, OpensItsWindowUnderX) {
    const char* d = std::getenv("DISPLAY");
    if (d == nullptr || *d == '\0') GTEST_SKIP() << "no display: GUI test skipped";
    testing_support::XSession x;
    if (!x.ok()) GTEST_SKIP() << "Xvfb could not be started";
    x.startWindowManager();
    testing_support::TempDir home;
    testing_support::Child program({testing_support::buildDir() + "/tavro", "--touch"},
                                   {"HOME=" + home.path.string(), "DISPLAY=" + x.display(), "SDL_VIDEODRIVER=x11"},
                                   home / "out.txt", home / "err.txt");
    ASSERT_TRUE(program.started());
    // The window is named after the game, as the other front ends' windows are.
    const unsigned long w = x.waitForWindow("^Tavro - Klondike$", 30.0);
    ASSERT_NE(w, 0u) << testing_support::readText(home / "err.txt");
    // The table fades in after the first deal: the picture is taken once the
    // cards show (near-white faces) and it stands still.
    const std::string dir = testing_support::screenshotsDir();
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(x.stillShot(w, "", home / "dealt.png",
                            [](const std::string& f) { return testing_support::nearWhitePixels(f, 4) > 200; }));
    ASSERT_TRUE(x.screenshot(dir + "/touch_window.png"));
    ASSERT_TRUE(x.sendCloseRequest(w));
    EXPECT_EQ(program.wait(20), 0) << testing_support::readText(home / "err.txt");
    EXPECT_TRUE(std::filesystem::exists(home.path / ".Tavrine" / "options.cfg"));
}

}  // namespace
}  // namespace test_touch_program
}  // namespace tavro

namespace tavro {
namespace test_touch_program {
namespace {

// Going to the background pauses and holds the game and saves; coming back
// ends the pause three seconds later.
TEST(TouchProgram, PauseHoldsTheGameAndResumeEndsThePauseLater) {
    TouchProgram p;
    bool checked = false;
    const int status = p.run({"--game", "Klondike", "--deal", "3"}, [&](touch::LApp& a) {
        touchtest::when(a, touchtest::settled, [&] {
            Application& app = *a.app;
            EXPECT_TRUE(a.on_pause());
            ASSERT_TRUE(app.game);
            EXPECT_TRUE(app.game->pause);
            EXPECT_EQ(app.options.game_holded, app.game->id);
            EXPECT_TRUE(std::filesystem::exists(app.fn.holdgame));
            EXPECT_TRUE(std::filesystem::exists(app.fn.opt_cfg));
            a.on_resume();
            a.loop()->clock.schedule_once([&] { EXPECT_TRUE(a.app->game->pause) << "still paused after 2.5 s"; }, 2.5);
            a.loop()->clock.schedule_once([&] {
                EXPECT_FALSE(a.app->game->pause) << "the pause ends 3 s after the return";
                checked = true;
                dynamic_cast<TavroMenubar*>(a.app->menubar)->mQuit();
            }, 3.3);
        });
    });
    EXPECT_EQ(status, 0) << p.err.str();
    EXPECT_TRUE(checked);
}

// A game that cannot be saved (Memory) is not held when the program goes to
// the background. The player came back from a pause that held Klondike and
// chose Memory: the file held then stays as it was, and neither Memory's
// pause nor the Quit after it names a held game in the options, which would
// bring back the Klondike deal ended (and counted) when Memory was chosen.
TEST(TouchProgram, PauseHoldsNoGameThatCannotBeSaved) {
    constexpr int MEMORY_24 = 176;
    TouchProgram p;
    bool checked = false;
    std::string held;
    const int status = p.run({"--game", "Klondike", "--deal", "3"}, [&](touch::LApp& a) {
        touchtest::when(a, touchtest::settled, [&] {
            EXPECT_TRUE(a.on_pause());
            held = testing_support::readText(a.app->fn.holdgame);
            ASSERT_FALSE(held.empty());
            a.on_resume();
            dynamic_cast<TavroMenubar*>(a.app->menubar)->_mSelectGame(MEMORY_24);
            const auto memory = [&] { return touchtest::settled() && a.app->game->id == MEMORY_24; };
            touchtest::when(a, memory, [&] {
                Application& app = *a.app;
                ASSERT_FALSE(app.game->canSaveGame());
                EXPECT_TRUE(a.on_pause());
                EXPECT_TRUE(app.game->pause);
                EXPECT_EQ(app.options.game_holded, 0);
                EXPECT_EQ(app.game->gstats.holded, 0);
                EXPECT_EQ(testing_support::readText(app.fn.holdgame), held) << "written over the earlier game";
                const std::string options = testing_support::readText(app.fn.opt_cfg);
                EXPECT_NE(options.find("game_holded = 0\n"), std::string::npos) << options;
                checked = true;
                // The touch front end's Quit.
                dynamic_cast<TavroMenubar*>(app.menubar)->mHoldAndQuit();
            });
        });
    });
    EXPECT_EQ(status, 0) << p.err.str();
    EXPECT_TRUE(checked);
    const std::string options = testing_support::readText(p.home / ".Tavrine/options.cfg");
    EXPECT_NE(options.find("game_holded = 0\n"), std::string::npos) << options;
    EXPECT_NE(options.find("last_gameid = " + std::to_string(MEMORY_24) + "\n"), std::string::npos) << options;
    EXPECT_EQ(testing_support::readText(p.home / ".Tavrine/holdgame.dat"), held);
}

}  // namespace
}  // namespace test_touch_program
}  // namespace tavro

namespace tavro {
namespace test_touch_program {
namespace {

// A menu pane beside the table and a toast over it, as the player sees them.
TEST(TouchProgram, APaneAndAToastShowOnScreen) {
    TouchProgram p;
    bool checked = false;
    const int status = p.run({"--game", "Klondike", "--deal", "2"}, [&](touch::LApp& a) {
        touchtest::when(a, touchtest::settled, [&] {
            a.loop()->pass();
            const touchkit::Box right{a.loop()->size().x * 0.8, a.loop()->size().y * 0.5, 40, 40};
            const auto table_before = region(a, right);
            auto pane = std::make_unique<touch::LTopLevel>(*a.mainWindow, "Main menu");
            pane->size_hint = touch::get_menu_size_hint(a.loop()->size().x, a.loop()->size().y);
            auto sv = std::make_unique<touch::LScrollView>();
            auto tree = std::make_unique<touch::LTreeRoot>();
            static touch::LVar sound;
            sound.value.set(true);
            auto* game = tree->add_node(std::make_unique<touch::LTreeNode>(touch::LTreeNode::Options{.text = "Game"}));
            tree->add_node(std::make_unique<touch::LTreeNode>(touch::LTreeNode::Options{.text = "New deal"}), game);
            tree->add_node(std::make_unique<touch::LTreeNode>(touch::LTreeNode::Options{.text = "Sound", .variable = &sound}));
            tree->toggle_node(*game);
            sv->setContent(std::move(tree));
            pane->content->add(std::move(sv));
            a.mainWindow->pushWork("Main menu", std::move(pane));
            touch::Toast::show(std::make_unique<touch::Toast>("Tap again to start a new game"), a.baseWindow, 5.0);
            a.loop()->clock.schedule_once([&, right, table_before] {
                a.loop()->pass();
                saveShot(a, "touch_pane_toast.png");
                EXPECT_NE(region(a, right), table_before) << "the pane does not show on the right";
                // The bubble: dark, in the middle, a quarter of the height above the bottom.
                const auto size = a.loop()->size();
                const auto px = region(a, {size.x / 2 - 2, size.y * 0.75 - 20, 4, 4});
                ASSERT_FALSE(px.empty());
                EXPECT_LT(px[1], 90) << "no dark bubble under the toast's text";
                checked = true;
                dynamic_cast<TavroMenubar*>(a.app->menubar)->mQuit();
            }, 1.0);
        });
    });
    EXPECT_EQ(status, 0) << p.err.str();
    EXPECT_TRUE(checked);
}

}  // namespace
}  // namespace test_touch_program
}  // namespace tavro

namespace tavro {
namespace test_touch_program {
namespace {

// The desktop keyboard: the shell's shortcuts work (Ctrl+N deals anew), and
// keys nothing is bound to are left alone.
TEST(TouchProgram, KeyboardShortcutsRunTheirCommands) {
    TouchProgram p;
    bool checked = false;
    const int status = p.run({"--game", "Klondike", "--deal", "5"}, [&](touch::LApp& a) {
        touchtest::when(a, touchtest::settled, [&] {
            const std::string first = a.app->game->getGameNumber(false);
            EXPECT_FALSE(a.key_input(SDLK_F12 + 1000, 0, 0, 0));
            EXPECT_TRUE(a.key_input(SDLK_n, 0, 'n', KMOD_LCTRL));
            touchtest::when(a, touchtest::settled, [&, first] {
                EXPECT_NE(a.app->game->getGameNumber(false), first) << "Ctrl+N deals a new game";
                checked = true;
                dynamic_cast<TavroMenubar*>(a.app->menubar)->mQuit();
            });
        });
    });
    EXPECT_EQ(status, 0) << p.err.str();
    EXPECT_TRUE(checked);
}

}  // namespace
}  // namespace test_touch_program
}  // namespace tavro

namespace tavro {
namespace test_touch_program {
namespace {

// A drag let go where no card lies ends all the same: the card goes back.
TEST(TouchProgram, ADragReleasedOffTheCardsEnds) {
    TouchProgram p;
    bool checked = false;
    const int status = p.run({"--game", "Klondike", "--deal", "1"}, [&](touch::LApp& a) {
        touchtest::when(a, touchtest::settled, [&] {
            Game& g = *a.app->game;
            Stack* row = g.s.rows.back();
            AbstractCard* card = row->cards.back();
            const touchkit::Box home = touchtest::itemOf(card)->box();
            const auto size = a.loop()->size();
            // Off the canvas: over the action bar at the top.
            touchtest::drag(a, touchtest::middle(card), {size.x - 5, 5}, 6, [&, card, row, home] {
                touchtest::when(a, touchtest::settled, [&, card, row, home] {
                    EXPECT_EQ(a.app->game->drag.stack, nullptr) << "the drag is still going on";
                    EXPECT_EQ(row->cards.back(), card);
                    EXPECT_EQ(touchtest::itemOf(card)->box(), home) << "the card is back in its place";
                    checked = true;
                    dynamic_cast<TavroMenubar*>(a.app->menubar)->mQuit();
                });
            });
        });
    });
    EXPECT_EQ(status, 0) << p.err.str();
    EXPECT_TRUE(checked);
}

}  // namespace
}  // namespace test_touch_program
}  // namespace tavro
