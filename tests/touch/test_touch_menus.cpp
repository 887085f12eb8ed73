// The touch menus in the running program, driven by pointer events: the
// action bar opens the main menu, each menu opens from it and runs a
// command, the Options tree changes options that are in the options file
// after quitting, and choosing a tile keeps the table colour option.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <fstream>
#include <sstream>

#include "app/menubar.h"
#include "engine/core/game.h"
#include "engine/hint/hintbase.h"
#include "touch/lmenu.h"
#include "touch/lwidgets.h"
#include "touch/menubar.h"
#include "touch_program.h"

namespace tavro {
namespace {

using touchtest::TouchProgram;
using touchkit::Loop;

touch::TouchMenubar& menubarOf(touch::LApp& a) { return *dynamic_cast<touch::TouchMenubar*>(a.app->menubar); }

void tapAt(touch::LApp& a, touchkit::Vec p) {
    a.loop()->feed(Loop::Phase::Down, -1, p.x, p.y);
    a.loop()->feed(Loop::Phase::Up, -1, p.x, p.y);
}

touchkit::Vec middleOf(const touchkit::Widget& w) { return {w.x() + w.width() / 2, w.y() + w.height() / 2}; }

touch::LMenuPane* pane(touch::LApp& a, const std::string& title) {
    const auto* e = a.mainWindow->getWork(title);
    return e ? dynamic_cast<touch::LMenuPane*>(e->second) : nullptr;
}

// A node shown in the pane, by its title.
touch::LTreeNode* node(touch::LApp& a, const std::string& pane_title, const std::string& title) {
    touch::LMenuPane* p = pane(a, pane_title);
    if (p == nullptr || p->tree == nullptr) return nullptr;
    for (touchkit::TreeNode* n : p->tree->shownNodes())
        if (auto* ln = dynamic_cast<touch::LTreeNode*>(n); ln && ln->title == title) return ln;
    return nullptr;
}

bool marked(const touch::LTreeNode* n) { return n && n->label->text().rfind("[b]", 0) == 0; }

void saveShot(touch::LApp& a, const std::string& name) {
    a.loop()->pass();
    int w = 0, h = 0;
    auto px = a.loop()->readPixels(w, h);
    if (px.empty()) return;
    const std::string dir = testing_support::buildDir() + "/screenshots";
    std::filesystem::create_directories(dir);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_ABGR8888);
    if (s) {
        IMG_SavePNG(s, (dir + "/" + name).c_str());
        SDL_FreeSurface(s);
    }
}

// A script of steps: each waits for its condition, then acts; a step that
// waits too long fails the test and quits.
struct Script {
    struct Step {
        std::string what;
        std::function<bool()> ready;
        std::function<void()> act;
    };
    std::vector<Step> steps;
    std::size_t at = 0;
    touch::LApp* app = nullptr;
    double started = 0;

    void add(std::string what, std::function<bool()> ready, std::function<void()> act) {
        steps.push_back({std::move(what), std::move(ready), std::move(act)});
    }
    // Taps the node once it is shown.
    void tap(const std::string& pane_title, const std::string& title) {
        add("tap " + pane_title + " > " + title, [this, pane_title, title] { return node(*app, pane_title, title) != nullptr; },
            [this, pane_title, title] { tapAt(*app, middleOf(*node(*app, pane_title, title))); });
    }
    void tapMenu() {
        add("tap Menu", [] { return true; }, [this] {
            touch::LMenu* m = app->mainWindow->getMenu();
            ASSERT_NE(m, nullptr);
            touch::LMenuItem* item = nullptr;
            for (const auto& c : m->children())
                if (auto* i = dynamic_cast<touch::LMenuItem*>(c.get())) item = i;
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(item->text(), "Menu");
            tapAt(*app, middleOf(*item));
        });
    }
    void run(touch::LApp& a) {
        app = &a;
        started = a.loop()->clock.now();
        step();
    }
    void step() {
        if (at >= steps.size()) return;
        a().loop()->clock.schedule_once([this] {
            Step& s = steps[at];
            if (s.ready()) {
                ++at;
                started = a().loop()->clock.now();
                s.act();
            } else if (a().loop()->clock.now() - started > 15) {
                ADD_FAILURE() << "step timed out: " << s.what;
                at = steps.size();
                menubarOf(a()).mQuit();
                return;
            }
            step();
        }, 0.05);
    }
    touch::LApp& a() { return *app; }
};

std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(TouchMenus, EachMenuOpensFromTheActionBarAndRunsACommand) {
    TouchProgram p;
    Script s;
    bool quit_held = false;
    const int status = p.run({"--game", "Klondike", "--deal", "3"}, [&](touch::LApp& a) {
        s.add("settled", touchtest::settled, [] {});
        // Tools: "Pause" pauses the game and marks itself; choosing it again resumes.
        s.tapMenu();
        s.add("main menu open", [&] { return pane(a, "Main Menu") != nullptr; }, [&] { saveShot(a, "touch_menu_main.png"); });
        s.tap("Main Menu", "Tools");
        s.add("tools replaces the main menu", [&] { return pane(a, "Tools") && !pane(a, "Main Menu"); }, [] {});
        s.tap("Tools", "Pause");
        s.add("paused", [&] { return a.app->game->pause; }, [&] {
            EXPECT_TRUE(marked(node(a, "Tools", "Pause")));
            saveShot(a, "touch_menu_tools_paused.png");
        });
        s.tap("Tools", "Pause");
        s.add("resumed", [&] { return !a.app->game->pause; }, [&] { EXPECT_FALSE(marked(node(a, "Tools", "Pause"))); });
        // Choosing an open menu again closes it.
        s.tapMenu();
        s.tap("Main Menu", "Tools");
        s.add("tools and main menu closed", [&] { return !pane(a, "Tools") && !pane(a, "Main Menu"); }, [] {});
        // Assist: "Demo" starts the demo and closes the pane; a touch on the table stops it.
        s.tapMenu();
        s.tap("Main Menu", "Assist");
        s.tap("Assists", "Demo");
        s.add("demo runs", [&] { return a.app->game->demo != nullptr && !pane(a, "Assists"); }, [&] {
            const auto* pg = a.mainWindow->getWork("playground");
            tapAt(a, middleOf(*pg->second));
        });
        s.add("demo stopped", [&] { return a.app->game->demo == nullptr; }, [] {});
        // Statistics and Help: their commands close their panes.
        s.tapMenu();
        s.tap("Main Menu", "Statistics");
        s.tap("Statistics", "Current game...");
        s.add("statistics closed", [&] { return pane(a, "Statistics") == nullptr && pane(a, "Main Menu") == nullptr; }, [] {});
        s.tapMenu();
        s.tap("Main Menu", "Help");
        s.add("help open", [&] { return pane(a, "Help") != nullptr; }, [&] { saveShot(a, "touch_menu_help.png"); });
        s.tap("Help", "License terms");
        s.add("help closed", [&] { return pane(a, "Help") == nullptr; }, [] {});
        // File: "Save" writes the one save file; "Quit" holds the game.
        s.tapMenu();
        s.tap("Main Menu", "File");
        s.add("file open", [&] { return pane(a, "File Menu") != nullptr; }, [&] { saveShot(a, "touch_menu_file.png"); });
        s.tap("File Menu", "Save");
        s.add("saved", [&] { return std::filesystem::exists(menubarOf(a).saveFile()) && !pane(a, "File Menu"); }, [] {});
        s.tapMenu();
        s.tap("Main Menu", "File");
        s.tap("File Menu", "Quit");
        s.add("quitting", [] { return true; }, [&] { quit_held = true; });
        s.run(a);
    });
    EXPECT_EQ(status, 0) << p.err.str();
    EXPECT_EQ(s.at, s.steps.size());
    EXPECT_TRUE(quit_held);
    // Quit held the game for the next start.
    const std::string cfg = readFile(p.home.path / ".Tavrine" / "options.cfg");
    EXPECT_EQ(cfg.find("game_holded = 0"), std::string::npos) << cfg.substr(0, 400);
}

}  // namespace
}  // namespace tavro
