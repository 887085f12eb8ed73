// The touch front end's windows in the running program, driven by pointer
// events: the game selector switches the table to a game tapped in its tree
// and keeps its open folders; the rules page opens in the help pane, whose
// links and back key work; the statistics pane shows the current game's
// figures. Screenshots go to a folder of the test's own under build/screenshots.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include "app/help.h"
#include "app/menubar.h"
#include "engine/core/game.h"
#include "engine/core/gamedb.h"
#include "touch/fullpicture.h"
#include "touch/lmenu.h"
#include "touch/lwidgets.h"
#include "touch/menubar.h"
#include "touch/selectgame.h"
#include "touch/tkhtml.h"
#include "touch/tkstats.h"
#include "touch/toast.h"
#include "touch/toolbar.h"
#include "touch_fixture.h"
#include "touch_program.h"

namespace tavro {
namespace test_touch_windows {
namespace {

using touchkit::Loop;
using touchtest::TouchProgram;

// The touch front end's menubar, reached through the app's generic menubar pointer.
touch::TouchMenubar& menubarOf(touch::LApp& a) { return *dynamic_cast<touch::TouchMenubar*>(a.app->menubar); }

// Press and release at one point, fed straight into the loop's input rather than through SDL's
// event queue.
void tapAt(touch::LApp& a, touchkit::Vec p) {
    a.loop()->feed(Loop::Phase::Down, -1, p.x, p.y);
    a.loop()->feed(Loop::Phase::Up, -1, p.x, p.y);
}

touchkit::Vec middleOf(const touchkit::Widget& w) { return {w.x() + w.width() / 2, w.y() + w.height() / 2}; }

// getWork gives an entry whose second member is the pane's widget, or null when no work has that
// key.
touchkit::Widget* paneOf(touch::LApp& a, const std::string& key) {
    const auto* e = a.mainWindow->getWork(key);
    return e ? e->second : nullptr;
}

// A row of a pane's tree shown, by its label's start.
touch::LTreeNode* row(touchkit::TreeView* tree, const std::string& title) {
    // Only rows shown at present are searched, and the title must match exactly, so a row inside a
    // closed folder is not found.
    if (tree == nullptr) return nullptr;
    for (touchkit::TreeNode* n : tree->shownNodes())
        if (auto* ln = dynamic_cast<touch::LTreeNode*>(n); ln && ln->title == title) return ln;
    return nullptr;
}

touch::LTreeNode* menuRow(touch::LApp& a, const std::string& pane, const std::string& title) {
    auto* p = dynamic_cast<touch::LMenuPane*>(paneOf(a, pane));
    return p ? row(p->tree, title) : nullptr;
}

// Scrolls the row's scroll view so that the row is in view.
touchkit::Widget* inView(touchkit::Widget* n) {
    // The row's grandparent is taken as its scroll view; a row with no such view, or one already
    // wholly inside the view's height, is returned untouched.
    auto* sv = dynamic_cast<touchkit::ScrollView*>(n->parent() ? n->parent()->parent() : nullptr);
    if (sv == nullptr || (n->y() >= sv->y() && n->y() + n->height() <= sv->y() + sv->height())) return n;
    // Example: with the view at y 100 and 400 high and the row at y 900, scroll_y grows by 900 -
    // 100 - 200 = 600, aiming the row at the view's middle; relayout applies the new offset before
    // the caller reads the row's position.
    sv->scroll_y += n->y() - sv->y() - sv->height() / 2;
    sv->relayout();
    return n;
}

std::vector<std::uint8_t> region(touch::LApp& a, touchkit::Box b) {
    // One pass of the loop draws the current state before the pixels are read.
    a.loop()->pass();
    int w = 0, h = 0;
    const auto px = a.loop()->readPixels(w, h);
    std::vector<std::uint8_t> out;
    // Pixels are 4 bytes each, in rows of w pixels, and the box is cut at the window's right and
    // bottom edges; in a window 1000 wide, the point x 700, y 200 starts at byte (200 × 1000 +
    // 700) × 4 = 802800.
    for (int y = int(b.y); y < int(b.y + b.h) && y < h; ++y)
        for (int x = int(b.x); x < int(b.x + b.w) && x < w; ++x)
            for (int k = 0; k < 4; ++k) out.push_back(px[(static_cast<std::size_t>(y) * w + x) * 4 + k]);
    return out;
}

void saveShot(touch::LApp& a, const std::string& name) {
    a.loop()->pass();
    int w = 0, h = 0;
    auto px = a.loop()->readPixels(w, h);
    // With no pixels read, no file is written.
    if (px.empty()) return;
    const std::string dir = testing_support::screenshotsDir();
    std::filesystem::create_directories(dir);
    // The surface borrows px's bytes with a pitch of w × 4, and it is freed while px still holds
    // them.
    if (SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_ABGR8888)) {
        IMG_SavePNG(s, (dir + "/" + name).c_str());
        SDL_FreeSurface(s);
    }
}

// Steps that each wait for their condition, then act; one that waits too long fails and quits.
struct Script {
    // A step has a name for the timeout message, a condition that is polled until it holds, and an
    // action that runs once.
    struct Step {
        std::string what;
        std::function<bool()> ready;
        std::function<void()> act;
    };
    std::vector<Step> steps;
    // Index of the next step to wait for; it equals steps.size() once all have run or after a
    // timeout.
    std::size_t at = 0;
    touch::LApp* app = nullptr;
    // Loop-clock time from which the current step has been waited for.
    double started = 0;
    void add(std::string what, std::function<bool()> ready, std::function<void()> act) {
        steps.push_back({std::move(what), std::move(ready), std::move(act)});
    }
    // Taps the last LMenuItem among the menu's children, and is ready at once.
    void tapMenu() {
        add("tap Menu", [] { return true; }, [this] {
            touch::LMenuItem* item = nullptr;
            for (const auto& c : app->mainWindow->getMenu()->children())
                if (auto* i = dynamic_cast<touch::LMenuItem*>(c.get())) item = i;
            ASSERT_NE(item, nullptr);
            tapAt(*app, middleOf(*item));
        });
    }
    // Ready once the pane shows a row with exactly that title; the row is scrolled into view
    // before its middle is tapped.
    void tap(const std::string& pane, const std::string& title) {
        add("tap " + pane + " > " + title, [this, pane, title] { return menuRow(*app, pane, title) != nullptr; },
            [this, pane, title] { tapAt(*app, middleOf(*inView(menuRow(*app, pane, title)))); });
    }
    // Called after all the steps are added, from inside the program's run callback; it starts the
    // polling.
    void run(touch::LApp& a) {
        app = &a;
        started = a.loop()->clock.now();
        step();
    }
    // Each poll is scheduled 0.05 s ahead on the loop's clock, so steps run inside the program's
    // own loop, between its frames.
    void step() {
        if (at >= steps.size()) return;
        app->loop()->clock.schedule_once([this] {
            Step& s = steps[at];
            if (s.ready()) {
                // at moves on before the action, so an action cut short by a failed ASSERT still
                // lets the next step run; started is reset so each step gets its own 15 s.
                ++at;
                started = app->loop()->clock.now();
                s.act();
            } else if (app->loop()->clock.now() - started > 15) {
                ADD_FAILURE() << "step timed out: " << s.what;
                at = steps.size();
                menubarOf(*app).mQuit();
                return;
            }
            // Polls again: for the same step if it was not ready, or for the next one after the
            // action.
            step();
        }, 0.05);
    }
};

// The selector is reached only through its single instance.
touch::SelectGameDialog* selector() { return touch::SelectGameDialog::SingleInstance(); }

TEST(TouchWindows, TheSelectorSwitchesTheGameAndKeepsItsFolders) {
    TouchProgram p;
    Script s;
    int chosen = 0;
    touch::LGameNode* popular = nullptr;
    touchkit::Widget* first_pane = nullptr;
    std::vector<std::uint8_t> before;
    // A window region whose pixels change when a pane opens beside the table; it is sampled before
    // and after.
    const touchkit::Box right{700, 200, 200, 300};
    const int status = p.run({"--game", "Klondike", "--deal", "3"}, [&](touch::LApp& a) {
        // The region's pixels before any pane opens.
        s.add("settled", touchtest::settled, [&] { before = region(a, right); });
        s.tapMenu();
        s.tap("Main Menu", "Games");
        s.add("selector shown", [&] { return selector() && paneOf(a, "SelectGame") && touchtest::settled(); }, [&] {
            first_pane = paneOf(a, "SelectGame");
            // Choosing Games from the main menu leaves no "Main Menu" work behind.
            EXPECT_EQ(paneOf(a, "Main Menu"), nullptr);
            EXPECT_NE(region(a, right), before) << "the selector pane does not show";
            popular = dynamic_cast<touch::LGameNode*>(row(selector()->tvroot, "Popular Games"));
            ASSERT_NE(popular, nullptr);
            // A folder is filled with its games only when it is first opened, so it is still empty
            // here.
            EXPECT_TRUE(popular->nodes.empty()) << "a folder's games are listed when it is first opened";
            saveShot(a, "touch_selector.png");
            tapAt(a, middleOf(*popular));
        });
        // Waits until the folder is open and its games are listed.
        s.add("popular games listed", [&] { return popular->is_open && !popular->nodes.empty(); }, [&] {
            // The first popular game that is not the one on the table.
            for (touchkit::TreeNode* n : popular->nodes) {
                auto* g = dynamic_cast<touch::LGameNode*>(n);
                const auto& key = g->gamenode->key();
                // The keys hold the game id as an int; the first game whose id differs from the
                // table's is tapped, so the switch shows up as a change of id.
                if (key && std::get<int>(*key) != a.app->game->id) {
                    chosen = std::get<int>(*key);
                    tapAt(a, middleOf(*inView(g)));
                    break;
                }
            }
            ASSERT_NE(chosen, 0);
        });
        // busy is checked as well, so the next steps act on a game that has finished starting.
        s.add("the table plays the game tapped", [&] { return a.app->game && a.app->game->id == chosen && touchtest::settled() && !a.app->game->busy; }, [&] {
            EXPECT_EQ(paneOf(a, "SelectGame"), first_pane) << "the selector stays open";
            saveShot(a, "touch_selector_chosen.png");
            // The menu command toggles the selector: it is shown now, so this hides it.
            menubarOf(a).run({"mSelectGameDialog"});
        });
        s.add("hidden by choosing it again", [&] { return paneOf(a, "SelectGame") == nullptr; }, [&] {
            menubarOf(a).run({"mSelectGameDialog"});
        });
        s.add("shown again", [&] { return paneOf(a, "SelectGame") != nullptr; }, [&] {
            EXPECT_EQ(paneOf(a, "SelectGame"), first_pane) << "one selector for the run";
            // Hiding and showing the same pane keeps its tree, with the open folder still open.
            EXPECT_TRUE(popular->is_open) << "the open folder was closed";
            // The back key closes the open folder first, then the pane.
            EXPECT_TRUE(a.mainWindow->processAndroidBack());
            EXPECT_FALSE(popular->is_open);
            EXPECT_TRUE(a.mainWindow->processAndroidBack());
        });
        s.add("closed by the back key", [&] { return paneOf(a, "SelectGame") == nullptr; }, [&] {
            menubarOf(a).run({"mSelectGameDialog"});
            // The pane closed by the back key comes back as the same object.
            EXPECT_EQ(paneOf(a, "SelectGame"), first_pane) << "the pane closed by the back key is kept";
            menubarOf(a).mQuit();
        });
        s.run(a);
    });
    EXPECT_EQ(status, 0) << p.err.str();
    EXPECT_EQ(s.at, s.steps.size());
}

// A long list of games scrolls under the finger and under the wheel: the
// rows below the pane's edge come into view, a drag does not choose the
// game it started on, and a row tapped once scrolled into view is chosen.
TEST(TouchWindows, TheGamesListsScrollByTheWheelAndByADrag) {
    TouchProgram p;
    Script s;
    touch::LGameNode* popular = nullptr;
    touch::LGameNode* last = nullptr;
    touchkit::ScrollView* view = nullptr;
    int last_id = 0;
    bool dragged = false;
    std::vector<std::uint8_t> before;
    // A widget counts as shown only when it lies wholly inside the scroll view's height.
    auto shown = [&view](const touchkit::Widget* w) {
        return w->y() >= view->y() && w->y() + w->height() <= view->y() + view->height();
    };
    const int status = p.run({"--game", "Klondike", "--deal", "3"}, [&](touch::LApp& a) {
        s.add("settled", touchtest::settled, [&] { menubarOf(a).run({"mSelectGameDialog"}); });
        s.add("selector shown", [&] { return selector() && paneOf(a, "SelectGame") && touchtest::settled(); }, [&] {
            popular = dynamic_cast<touch::LGameNode*>(row(selector()->tvroot, "Popular Games"));
            ASSERT_NE(popular, nullptr);
            view = dynamic_cast<touchkit::ScrollView*>(selector()->tvroot->parent());
            ASSERT_NE(view, nullptr);
            tapAt(a, middleOf(*popular));
        });
        s.add("popular games listed", [&] { return popular->is_open && !popular->nodes.empty(); }, [&] {
            last = dynamic_cast<touch::LGameNode*>(popular->nodes.back());
            ASSERT_NE(last, nullptr);
            last_id = std::get<int>(*last->gamenode->key());
            // Fails when the last game is already in view, since then there is nothing to scroll.
            ASSERT_FALSE(shown(last)) << "the list fits: nothing to scroll";
            // The view's pixels before any scrolling.
            before = region(a, view->box());
            saveShot(a, "touch_selector_popular.png");
            // The wheel turned towards the player, notch by notch.
            for (int i = 0; i < 100 && !shown(last); ++i) a.loop()->feedWheel(middleOf(*view).x, middleOf(*view).y, -1);
        });
        // Ready at once, because the wheel notches were all fed during the previous action.
        s.add("the wheel scrolled", [] { return true; }, [&] {
            EXPECT_TRUE(shown(last)) << "the wheel does not reach the last game";
            EXPECT_NE(region(a, view->box()), before) << "the pane did not change on screen";
            saveShot(a, "touch_selector_scrolled.png");
            // Back up by a drag downwards that starts on a game row.
            const touchkit::Vec from = middleOf(*view);
            // The drag starts 200 above the view's middle, on a game row, and ends 250 below it;
            // its callback marks the end.
            touchtest::drag(a, {from.x, from.y - 200}, {from.x, from.y + 250}, 20, [&] { dragged = true; });
        });
        s.add("the drag scrolled", [&] { return dragged && touchtest::settled(); }, [&] {
            EXPECT_FALSE(shown(last)) << "the drag did not scroll the list back";
            // The table still plays the game it started with, so a drag that starts on a row does
            // not choose that row.
            EXPECT_EQ(a.app->game->id, 2) << "the drag chose a game";
            // And down again by a drag upwards, past the last row.
            const touchkit::Vec from = middleOf(*view);
            // Upwards by 500 pixels, from 250 below the middle to 250 above it, which brings the
            // last rows back into view.
            touchtest::drag(a, {from.x, from.y + 250}, {from.x, from.y - 250}, 20, [] {});
        });
        s.add("the last game in view", [&] { return shown(last) && touchtest::settled(); }, [&] {
            tapAt(a, middleOf(*last));
        });
        // The row, now in view, switches the table to its game when tapped.
        s.add("the game tapped plays", [&] { return a.app->game && a.app->game->id == last_id && touchtest::settled(); },
              [&] { menubarOf(a).mQuit(); });
        s.run(a);
    });
    EXPECT_EQ(status, 0) << p.err.str();
    EXPECT_EQ(s.at, s.steps.size());
}

// The label whose text holds the reference, and the reference's box in window pixels.
std::optional<touchkit::Vec> linkSpot(touch::TouchHTMLViewer& v, std::string* href) {
    // With no text view or content yet, there is no link.
    if (v.text == nullptr || v.text->content() == nullptr) return std::nullopt;
    for (const auto& c : v.text->content()->children()) {
        auto* l = dynamic_cast<touchkit::RichLabel*>(c.get());
        if (l == nullptr) continue;
        for (const auto& rb : l->refBoxes()) {
            // Ref boxes are in the label's own coordinates; adding the label's position turns the
            // box's middle into window pixels.
            const touchkit::Vec at{l->x() + rb.box.x + rb.box.w / 2, l->y() + rb.box.y + rb.box.h / 2};
            if (rb.ref.find(':') != std::string::npos) continue;  // outside addresses
            // Only links within the text view's visible height are taken.
            if (at.y < v.text->y() || at.y > v.text->y() + v.text->height()) continue;
            *href = rb.ref;
            // The first link that qualifies is returned, and href is written only for it.
            return at;
        }
    }
    return std::nullopt;
}

TEST(TouchWindows, TheRulesPageAndTheStatisticsOpenBesideTheTable) {
    TouchProgram p;
    Script s;
    touch::TouchHTMLViewer* viewer = nullptr;
    std::string href;
    std::vector<std::uint8_t> before;
    const touchkit::Box right{700, 200, 200, 300};
    const int status = p.run({"--game", "Klondike", "--deal", "3"}, [&](touch::LApp& a) {
        s.add("settled", touchtest::settled, [&] { before = region(a, right); });
        s.tapMenu();
        s.tap("Main Menu", "Help");
        s.tap("Help", "Rules for this game");
        s.add("rules shown", [&] { return paneOf(a, "Browser") != nullptr && touchtest::settled(); }, [&] {
            viewer = dynamic_cast<touch::TouchHTMLViewer*>(help_html_viewer());
            ASSERT_NE(viewer, nullptr);
            // The rules page is the first entry of the history.
            EXPECT_EQ(viewer->index, 1);
            std::string all;
            for (const auto& t : viewer->text->labelTexts()) all += t;
            EXPECT_NE(all.find("Klondike"), std::string::npos) << all.substr(0, 300);
            // The title line shows the page's own title, not the pane's name.
            EXPECT_NE(viewer->window->titleline->text(), "Browser") << "the title line shows the page's title";
            EXPECT_NE(region(a, right), before) << "the help pane does not show";
            saveShot(a, "touch_help_rules.png");
        });
        // The index page has links: one is followed, the back key comes back.
        s.add("index", [] { return true; }, [&] { tapAt(a, middleOf(*viewer->homeButton)); });
        s.add("index shown", [&] { return viewer->index == 2; }, [] {});
        // This condition both checks and scrolls: each poll, 0.05 s apart, moves the text 100
        // further down until a link lies in view.
        s.add("a link in view", [&] {
            if (linkSpot(*viewer, &href)) return true;
            // Scrolled down a little at a time until a link shows.
            viewer->text->scroll_y += 100;
            viewer->text->relayout();
            return false;
        }, [&] { tapAt(a, *linkSpot(*viewer, &href)); });
        // Following the link makes a third entry.
        s.add("the link followed", [&] { return viewer->index == 3; }, [&] {
            saveShot(a, "touch_help_link.png");
            EXPECT_TRUE(a.mainWindow->processAndroidBack());
        });
        s.add("back one page", [&] { return viewer->index == 2; }, [&] {
            std::string all;
            for (const auto& t : viewer->text->labelTexts()) all += t;
            // The link just followed is drawn with the visited colour, and the other links keep
            // the unvisited one.
            EXPECT_NE(all.find("[ref=" + href + "][color=660099]"), std::string::npos) << "a visited link has its colour";
            EXPECT_NE(all.find("[color=0000cc]"), std::string::npos) << "the others theirs";
            // The pane's back button steps back just as the back key does.
            tapAt(a, middleOf(*viewer->backButton));
        });
        s.add("back to the rules", [&] { return viewer->index == 1; }, [&] {
            EXPECT_TRUE(a.mainWindow->processAndroidBack()) << "on the first page the back key closes the pane";
        });
        s.add("help closed", [&] { return paneOf(a, "Browser") == nullptr; }, [&] {
            // The closed viewer is spent, so mHelpRules has to build a new one.
            EXPECT_FALSE(viewer->alive());
            menubarOf(a).run({"mHelpRules"});
        });
        s.add("a new help pane", [&] { return paneOf(a, "Browser") != nullptr; }, [&] {
            auto* v = dynamic_cast<touch::TouchHTMLViewer*>(help_html_viewer());
            ASSERT_NE(v, nullptr);
            EXPECT_EQ(v->index, 1) << "with a fresh history";
            // The help pane is closed and the region sampled again, so the statistics pane is
            // compared with the table rather than with the help pane.
            a.mainWindow->closeWork("Browser");
            before = region(a, right);
        });
        s.tapMenu();
        s.tap("Main Menu", "Statistics");
        s.tap("Statistics", "Current game...");
        s.add("statistics shown", [&] { return paneOf(a, "Statistics for Klondike") != nullptr && touchtest::settled(); }, [&] {
            // The pane's key carries the current game's name.
            auto* pane = dynamic_cast<touch::LTopLevel0*>(paneOf(a, "Statistics for Klondike"));
            ASSERT_NE(pane, nullptr);
            std::string text;
            // The text is taken from the last Label among the content's children.
            for (const auto& c : pane->content->children())
                if (auto* l = dynamic_cast<touchkit::Label*>(c.get())) text = l->text();
            // No game has been won or lost in this run, so both percentages read 0.
            EXPECT_NE(text.find("Total:\n   won: 0 ... 0%\n   lost: 0 ... 0%\n\nCurrent Session:"), std::string::npos) << text;
            EXPECT_FALSE(a.app->game->pause) << "the game goes on while the pane is open";
            EXPECT_NE(region(a, right), before) << "the statistics pane does not show";
            saveShot(a, "touch_statistics.png");
            // Tapping the pane's title line closes it.
            tapAt(a, middleOf(*pane->titleline));
        });
        s.add("statistics closed by the title line", [&] { return paneOf(a, "Statistics for Klondike") == nullptr; }, [&] {
            menubarOf(a).mQuit();
        });
        s.run(a);
    });
    EXPECT_EQ(status, 0) << p.err.str();
    EXPECT_EQ(s.at, s.steps.size());
}

// The main window's toolbar, seen as the touch strip.
touch::TavroToolbarTk* stripOf(touch::LApp& a) { return dynamic_cast<touch::TavroToolbarTk*>(a.mainWindow->toolBar); }

// The names of the strip's button children in child order, which follow the buttons the options
// leave on.
std::vector<std::string> stripNames(touch::TavroToolbarTk* t) {
    std::vector<std::string> out;
    for (const auto& c : t->children())
        if (auto* b = dynamic_cast<touch::MyButtonBase*>(c.get())) out.push_back(b->name);
    return out;
}

// The first Toast on the base window, or null when none is shown.
touch::Toast* toastOn(touch::LApp& a) {
    for (const auto& c : a.baseWindow->children())
        if (auto* t = dynamic_cast<touch::Toast*>(c.get())) return t;
    return nullptr;
}

// The toolbar: the strip on its side with its pictures, Undo and Redo
// following the undo option in their places, Pause showing the pause, New
// running only when its toast is tapped, and an empty strip keeping its share.
TEST(TouchWindows, TheToolbarsButtonsFollowTheirOptions) {
    TouchProgram p;
    Script s;
    std::string first_deal;
    const int status = p.run({"--game", "Klondike", "--deal", "3"}, [&](touch::LApp& a) {
        // Also waits for the game to stop being busy.
        s.add("settled", [&] { return touchtest::settled() && !a.app->game->busy; }, [&] {
            touch::TavroToolbarTk* t = stripOf(a);
            ASSERT_NE(t, nullptr);
            const auto* table = a.mainWindow->getWork("playground")->second;
            // The test expects landscape setting 4, under which the strip must start at or right
            // of the table's right edge.
            ASSERT_EQ(a.app->options.toolbar_land, 4);
            EXPECT_GE(t->x(), table->x() + table->width() - 0.5) << "landscape: the strip is on the right";
            // The strip takes 0.06 for each 1 of table width, so its share of the window is
            // 0.06/1.06, about 60 pixels of a 1060-pixel window.
            EXPECT_NEAR(t->width(), a.mainWindow->width() * 0.06 / 1.06, 2.0);
            EXPECT_EQ(stripNames(t), (std::vector<std::string>{"new", "restart", "undo", "redo", "autodrop", "hint",
                                                                "pause", "rules"}))
                << "Klondike does not shuffle: Autodrop, not Shuffle";
            for (auto* b : t->buttons) EXPECT_NE(b->texture, nullptr) << b->name << " has no picture";
            saveShot(a, "touch_toolbar.png");
            // Turning the undo option off drops both Undo and Redo, and turning it on puts them
            // back in their former places.
            menubarOf(a).tkopt["undo"].value.set(false);
            EXPECT_EQ(stripNames(t), (std::vector<std::string>{"new", "restart", "autodrop", "hint", "pause", "rules"}));
            menubarOf(a).tkopt["undo"].value.set(true);
            EXPECT_EQ(stripNames(t), (std::vector<std::string>{"new", "restart", "undo", "redo", "autodrop", "hint",
                                                                "pause", "rules"}));
            // Tapping Pause pauses the game, and the button then has its pressed look.
            tapAt(a, middleOf(*t->buttond["pause"]));
        });
        s.add("paused", [&] { return a.app->game->pause; }, [&] {
            EXPECT_TRUE(stripOf(a)->buttond["pause"]->pressedLook());
            tapAt(a, middleOf(*stripOf(a)->buttond["pause"]));
        });
        s.add("resumed", [&] { return !a.app->game->pause; }, [&] {
            EXPECT_FALSE(stripOf(a)->buttond["pause"]->pressedLook());
            // The deal number before New is tapped, kept to tell a new deal by.
            first_deal = a.app->game->getGameNumber(false);
            tapAt(a, middleOf(*stripOf(a)->buttond["new"]));
        });
        // Waits until the toast has almost fully faded in.
        s.add("the toast asks", [&] { return toastOn(a) != nullptr && toastOn(a)->opacity() > 0.9; }, [&] {
            saveShot(a, "touch_toolbar_toast.png");
            EXPECT_EQ(toastOn(a)->text(), "New game ?");
            EXPECT_EQ(a.app->game->getGameNumber(false), first_deal) << "New ran without the toast's tap";
            const touchkit::Box b = toastOn(a)->bubble();
            // Only a tap in the middle of the toast's bubble runs New.
            tapAt(a, {b.x + b.w / 2, b.y + b.h / 2});
        });
        s.add("a new deal", [&] { return a.app->game->getGameNumber(false) != first_deal && touchtest::settled(); }, [&] {
            // Turning off every toolbar_vars option, Shuffle included, empties the strip.
            for (const char* b : {"new", "restart", "undo", "redo", "autodrop", "shuffle", "hint", "pause", "rules"})
                menubarOf(a).tkopt[std::string("toolbar_vars.") + b].value.set(false);
            EXPECT_TRUE(stripNames(stripOf(a)).empty());
        });
        s.add("an empty strip", [] { return true; }, [&] {
            EXPECT_GT(stripOf(a)->width(), 10) << "the empty strip keeps its share";
            for (const char* b : {"new", "undo", "pause"})
                menubarOf(a).tkopt[std::string("toolbar_vars.") + b].value.set(true);
            // Resizing to 480 by 800 turns the window to portrait, which moves the strip to its
            // portrait side.
            a.loop()->resize(480, 800);
            // A busy machine: the wait below falls due in the same pass as
            // the first step of the strip's move to its portrait side.
            touchtest::lateFrame(a, 0.1);
        });
        // Waits for the portrait layout and for everything to settle.
        s.add("portrait", [&] { return a.mainWindow->width() < a.mainWindow->height() && touchtest::settled(); }, [&] {
            touch::TavroToolbarTk* t = stripOf(a);
            const int side = a.app->options.toolbar_port;
            const auto* table = a.mainWindow->getWork("playground")->second;
            // Sides 1 and 2 put the strip above or below the table, taking 0.06/1.06 of the
            // height; at the left or right it takes 0.09/1.09 of the width.
            if (side == 1 || side == 2) {
                EXPECT_GT(t->width(), t->height()) << "a strip above or below the table lies flat";
                EXPECT_NEAR(t->height() / (table->height() + t->height()), 0.06 / 1.06, 0.01);
            } else {
                EXPECT_NEAR(t->width() / (table->width() + t->width()), 0.09 / 1.09, 0.01);
            }
            // Only the three buttons turned back on remain, in their usual order.
            EXPECT_EQ(stripNames(t), (std::vector<std::string>{"new", "undo", "pause"}));
            saveShot(a, "touch_toolbar_portrait.png");
            menubarOf(a).mQuit();
        });
        s.run(a);
    });
    EXPECT_EQ(status, 0) << p.err.str();
    EXPECT_EQ(s.at, s.steps.size());
}

// The full picture of a puzzle: its 36 pieces in a 6 by 6 grid of the
// cards' proportions, full width in the tall pane; a second request opens a
// further pane.
TEST(TouchWindows, TheFullPictureShowsThePuzzlesPieces) {
    TouchProgram p;
    Script s;
    // No deal number is given, so the puzzle starts with its default deal.
    const int status = p.run({"--game", "Tile Puzzle 6x6"}, [&](touch::LApp& a) {
        s.add("settled", [&] { return touchtest::settled() && !a.app->game->busy; }, [&] {
            ASSERT_TRUE(a.app->game->canShowFullPicture());
            menubarOf(a).run({"mFullPicture"});
        });
        s.add("picture shown", [&] { return paneOf(a, "Full picture") != nullptr && touchtest::settled(); }, [&] {
            auto* pane = dynamic_cast<touch::LTopLevel0*>(paneOf(a, "Full picture"));
            ASSERT_NE(pane, nullptr);
            touch::ImageStacker* st = nullptr;
            for (const auto& c : pane->content->children())
                if (auto* x = dynamic_cast<touch::ImageStacker*>(c.get())) st = x;
            ASSERT_NE(st, nullptr);
            // 36 pieces laid out in 6 columns.
            ASSERT_EQ(st->children().size(), 36u);
            EXPECT_EQ(st->dx, 6);
            const auto& first = st->children().front();
            const auto& last = st->children().back();
            for (const auto& c : st->children())
                EXPECT_NE(dynamic_cast<touch::LPicture*>(c.get())->texture, nullptr) << "a piece without its picture";
            // In the tall pane the pieces fill the width but not the height.
            EXPECT_NEAR(last->x() + last->width(), st->x() + st->width(), 1.0) << "tall pane: full width";
            EXPECT_LT(last->y() + last->height(), st->y() + st->height() - 1) << "and shorter than the pane";
            // Each piece keeps the stacker's aspect ratio.
            EXPECT_NEAR(first->width() / first->height(), st->asp, 0.01);
            saveShot(a, "touch_full_picture.png");
            // A second request made while the first pane is still open.
            menubarOf(a).run({"mFullPicture"});
            int panes = 0;
            // Counts the works keyed "Full picture"; two means the second request did not reuse
            // the first pane.
            for (const auto& [key, w] : a.mainWindow->workStack.items) panes += key == "Full picture";
            EXPECT_EQ(panes, 2) << "each request opens a further pane";
            menubarOf(a).mQuit();
        });
        s.run(a);
    });
    EXPECT_EQ(status, 0) << p.err.str();
    EXPECT_EQ(s.at, s.steps.size());
}

}  // namespace
}  // namespace test_touch_windows
}  // namespace tavro
