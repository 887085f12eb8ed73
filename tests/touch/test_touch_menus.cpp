// The touch menus in the running program, driven by pointer events: the
// action bar opens the main menu, each menu opens from it and runs a
// command, the Options tree changes options that are in the options file
// after quitting, and choosing a tile keeps the table colour option.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <fstream>
#include <sstream>

#include "../app/cardset_faces.h"
#include "app/menubar.h"
#include "app/options_file.h"
#include "app/resource.h"
#include "app/resourcecommands.h"
#include "app/startup_resources.h"
#include "engine/core/options.h"
#include "engine/core/game.h"
#include "engine/core/gamedb.h"
#include "engine/core/hintbase.h"
#include "engine/stacks/talon.h"
#include "touch/lmenu.h"
#include "touch/lwidgets.h"
#include "touch/menubar.h"
#include "touch/tkopt.h"
#include "touch/touchkit/metrics.h"
#include "touch_program.h"

namespace tavro {
namespace test_touch_menus {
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

// Scrolls the pane's tree so that the node is in view.
touch::LTreeNode* scrollTo(touch::LTreeNode* n) {
    auto* sv = dynamic_cast<touchkit::ScrollView*>(n->tree->parent());
    if (sv == nullptr || (n->y() >= sv->y() && n->y() + n->height() <= sv->y() + sv->height())) return n;
    sv->scroll_y += n->y() - sv->y() - sv->height() / 2;
    sv->setSize(sv->width(), sv->height() + 1);
    sv->setSize(sv->width(), sv->height() - 1);
    return n;
}

bool marked(const touch::LTreeNode* n) { return n && n->label->text().rfind("[b]", 0) == 0; }

void saveShot(touch::LApp& a, const std::string& name) {
    a.loop()->pass();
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
            [this, pane_title, title] { tapAt(*app, middleOf(*scrollTo(node(*app, pane_title, title)))); });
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

// Pixels of a box of the last frame.
std::vector<std::uint8_t> region(touch::LApp& a, touchkit::Box b) {
    a.loop()->pass();
    int w = 0, h = 0;
    const auto px = a.loop()->readPixels(w, h);
    std::vector<std::uint8_t> out;
    for (int y = int(b.y); y < int(b.y + b.h) && y < h; ++y)
        for (int x = int(b.x); x < int(b.x + b.w) && x < w; ++x)
            for (int k = 0; k < 4; ++k) out.push_back(px[(static_cast<std::size_t>(y) * w + x) * 4 + k]);
    return out;
}

// Options changed in the Options tree are in the options file after
// quitting; the table shows a chosen colour and a chosen tile; choosing a
// tile unmarks the colours but keeps the table colour option, which is what
// the table shows again without a tile.
TEST(TouchMenus, OptionsChangedInTheOptionsTreeAreInTheOptionsFile) {
    TouchProgram p;
    Script s;
    bool autodrop = false, sound = false;
    std::string tile_name;
    std::vector<std::uint8_t> before_colour, before_tile;
    const touchkit::Box table_spot{60, 640, 40, 40};
    const int status = p.run({"--game", "Klondike", "--deal", "3"}, [&](touch::LApp& a) {
        s.add("settled", touchtest::settled, [&] {
            autodrop = a.app->options.autodrop;
            sound = a.app->options.sound;
        });
        s.tapMenu();
        s.tap("Main Menu", "Options");
        s.add("options pane fills step by step", [&] { return pane(a, "Options") != nullptr; }, [&] {
            EXPECT_TRUE(pane(a, "Options")->tree->root_nodes().empty()) << "the tree is built on the clock";
        });
        s.add("every group there", [&] { return node(a, "Options", "Winning splash") != nullptr; }, [&] {
            saveShot(a, "touch_menu_options.png");
        });
        s.tap("Options", "Automatic play");
        s.tap("Options", "Auto drop");
        s.add("auto drop toggled", [&] { return a.app->options.autodrop != autodrop; }, [&] {
            EXPECT_EQ(marked(node(a, "Options", "Auto drop")), !autodrop);
        });
        s.tap("Options", "Sound");
        s.tap("Options", "Enable");
        s.add("sound toggled", [&] { return a.app->options.sound != sound; }, [] {});
        s.tap("Options", "Table");
        s.tap("Options", "Solid colors");
        // A command refused while cards move leaves the option set but not shown: wait for a still table.
        s.add("colours shown", [&] { return node(a, "Options", "Teal") != nullptr && touchtest::settled(); }, [&] {
            before_colour = region(a, table_spot);
        });
        s.tap("Options", "Teal");
        // The command may pass frames while it checks the game: wait for its end.
        s.add("teal chosen", [&] { return a.app->options.colors["table"] == "#008286" && !a.app->options.tabletile_name; }, [&] {
            EXPECT_TRUE(marked(node(a, "Options", "Teal")));
            EXPECT_NE(region(a, table_spot), before_colour) << "the table does not show the colour";
            before_tile = region(a, table_spot);
            saveShot(a, "touch_menu_options_teal.png");
        });
        s.tap("Options", "Tiles");
        s.add("a tile shown", [&] {
            auto* g = node(a, "Options", "Tiles");
            return g && g->is_open && !g->nodes.empty() && !pane(a, "Options")->tree->shownNodes().empty();
        }, [&] {
            auto* first = dynamic_cast<touch::LTreeNode*>(node(a, "Options", "Tiles")->nodes.front());
            tile_name = first->title;
            tapAt(a, middleOf(*scrollTo(first)));
        });
        s.add("tile chosen", [&] { return a.app->options.tabletile_name.has_value() && !marked(node(a, "Options", "Teal")); }, [&] {
            EXPECT_EQ(*a.app->options.tabletile_name, tile_name);
            EXPECT_EQ(a.app->options.colors["table"], "#008286") << "choosing a tile changed the table colour";
            EXPECT_TRUE(marked(node(a, "Options", tile_name)));
            EXPECT_FALSE(marked(node(a, "Options", "Teal")));
            EXPECT_NE(region(a, table_spot), before_tile) << "the table does not show the tile";
            saveShot(a, "touch_menu_options_tile.png");
            menubarOf(a).mHoldAndQuit();
        });
        s.run(a);
    });
    EXPECT_EQ(status, 0) << p.err.str();
    ASSERT_EQ(s.at, s.steps.size());
    Options saved;
    OptionsFile file;
    std::ostringstream err;
    file.load(saved, (p.home.path / ".Tavrine" / "options.cfg").string(), err);
    EXPECT_EQ(saved.autodrop, !autodrop);
    EXPECT_EQ(saved.sound, !sound);
    EXPECT_EQ(saved.colors["table"], "#008286");
    EXPECT_EQ(saved.tabletile_name.value_or(""), tile_name);
    EXPECT_FALSE(saved.save_games_geometry);
}

// A persistent pane closed by a tap on its title comes back as it was left;
// panes take half of a landscape window and all of a portrait one; turning
// the window shows the portrait toolbar side; the font size applies its factor.
TEST(TouchMenus, PanesKeepTheirStateAndFollowTheWindowsShape) {
    TouchProgram p;
    Script s;
    touch::LMenuPane* first = nullptr;
    int land = -1;
    bool sound = false;
    const int status = p.run({"--game", "Klondike", "--deal", "3"}, [&](touch::LApp& a) {
        s.add("settled", touchtest::settled, [&] {
            sound = a.app->options.sound;
            menubarOf(a).mOptionsMenuDialog();
        });
        s.add("options built", [&] { return node(a, "Options", "Winning splash") != nullptr; }, [&] {
            first = pane(a, "Options");
            EXPECT_NEAR(first->width(), a.mainWindow->width() / 2, 1.0);
        });
        s.tap("Options", "Sound");
        s.add("sound open", [&] { return node(a, "Options", "Volume") != nullptr; }, [&] {
            // A drag scrolls the tree and chooses nothing, however long the press.
            auto* sv = dynamic_cast<touchkit::ScrollView*>(first->tree->parent());
            const touchkit::Vec from = middleOf(*sv);
            a.loop()->feed(Loop::Phase::Down, -1, from.x, from.y);
            a.loop()->clock.schedule_once([&a, from] {
                for (int dy = 10; dy <= 200; dy += 10) a.loop()->feed(Loop::Phase::Move, -1, from.x, from.y - dy);
                a.loop()->feed(Loop::Phase::Up, -1, from.x, from.y - 200);
            }, 0.5);
        });
        s.add("scrolled", [&] { return dynamic_cast<touchkit::ScrollView*>(first->tree->parent())->scroll_y > 100; }, [&] {
            EXPECT_EQ(a.app->options.sound, sound) << "the drag chose a node";
            EXPECT_EQ(first->tree->selected_node(), node(a, "Options", "Sound"));
            tapAt(a, middleOf(*first->titleline));
        });
        s.add("closed by its title", [&] { return pane(a, "Options") == nullptr; }, [&] {
            menubarOf(a).mOptionsMenuDialog();
        });
        s.add("shown again", [&] { return pane(a, "Options") != nullptr; }, [&] {
            EXPECT_EQ(pane(a, "Options"), first) << "a persistent pane is built once";
            EXPECT_NE(node(a, "Options", "Volume"), nullptr) << "the open group was closed";
            land = a.app->options.toolbar_land;
            a.loop()->resize(480, 800);
        });
        s.add("turned", [&] { return a.mainWindow->width() < a.mainWindow->height(); }, [&] {});
        s.add("full width", [&] { return std::abs(first->width() - a.mainWindow->width()) < 1.0; }, [&] {
            touch::TouchMenubar& mb = menubarOf(a);
            EXPECT_EQ(mb.tkopt["toolbar"].intValue(), a.app->options.toolbar_port);
            EXPECT_EQ(a.app->options.toolbar_land, land);
            saveShot(a, "touch_menu_portrait.png");
            const double before = first->titleline->textSize().y;
            mb.tkopt["fontscale"].value.set(std::string("huge"));
            EXPECT_DOUBLE_EQ(touchkit::fontScale(), 1.728);
            EXPECT_GT(first->titleline->textSize().y, before * 1.5) << "a shown label keeps its old size";
            EXPECT_EQ(a.app->options.fontscale, "huge");
            mb.tkopt["fontscale"].value.set(std::string("default"));
            EXPECT_DOUBLE_EQ(touchkit::fontScale(), 1.0);
            mb.mQuit();
        });
        s.run(a);
    });
    EXPECT_EQ(status, 0) << p.err.str();
    EXPECT_EQ(s.at, s.steps.size());
}

// Favourites are added at the front once and removed; Save and Load bring
// back the saved position; Load without a save file does nothing.
TEST(TouchMenus, FavouritesAndTheOneSaveFile) {
    TouchProgram p;
    Script s;
    int saved_index = -1;
    const int status = p.run({"--game", "Klondike", "--deal", "3"}, [&](touch::LApp& a) {
        s.add("settled", touchtest::settled, [&] {
            a.app->options.favorite_gameid = {};
            menubarOf(a).mOpen();
        });
        s.add("no save file: nothing", [] { return true; }, [&] { menubarOf(a).mFileMenuDialog(); });
        s.tap("File Menu", "Favorite games");
        s.tap("File Menu", "<Add>");
        s.add("added", [&] { return a.app->options.favorite_gameid.size() == 1; }, [&] {
            EXPECT_EQ(a.app->options.favorite_gameid.front(), a.app->game->id);
            EXPECT_NE(node(a, "File Menu", "Klondike"), nullptr) << "the group was not refreshed";
        });
        s.tap("File Menu", "<Add>");
        s.tap("File Menu", "<Remove>");
        s.add("removed", [&] { return a.app->options.favorite_gameid.empty() && node(a, "File Menu", "Klondike") == nullptr; }, [&] {});
        s.tap("File Menu", "Save");
        s.add("saved", [&] { return std::filesystem::exists(menubarOf(a).saveFile()); }, [&] {
            saved_index = a.app->game->moves.index;
            menubarOf(a).run({"mDeal"});
        });
        s.add("dealt", [&] { return touchtest::settled() && a.app->game->moves.index != saved_index; }, [&] {
            menubarOf(a).mFileMenuDialog();
        });
        s.tap("File Menu", "Load");
        s.add("loaded", [&] { return touchtest::settled() && a.app->game->moves.index == saved_index; }, [&] {
            menubarOf(a).mQuit();
        });
        s.run(a);
    });
    EXPECT_EQ(status, 0) << p.err.str();
    EXPECT_EQ(s.at, s.steps.size());
}

// The Options tree's card sets: a tap on the set in use shows its backs, a
// back changes every card of the table at once, another set restarts the
// game at the same position with its cards.
TEST(TouchMenus, CardSetsAndBacksFromTheOptionsTree) {
    TouchProgram p;
    Script s;
    std::string current;
    std::vector<std::uint8_t> back_before;
    touchkit::Box talon_box;
    int old_back = -1, moves = -1;
    touch::LTreeNode* other = nullptr;
    const int status = p.run({"--game", "Klondike", "--deal", "3"}, [&](touch::LApp& a) {
        s.add("settled", touchtest::settled, [&] {
            current = a.app->cardset->name;
            old_back = a.app->cardset->backindex;
            talon_box = touchtest::itemOf(a.app->game->s.talon->cards.back())->box();
            menubarOf(a).mOptionsMenuDialog();
        });
        s.add("options built", [&] { return node(a, "Options", "Winning splash") != nullptr; }, [] {});
        s.tap("Options", "Cardsets");
        s.tap("Options", "French");
        s.add("sets shown", [&] { return node(a, "Options", current) != nullptr; }, [&] {
            EXPECT_TRUE(marked(node(a, "Options", current)));
            for (touchkit::TreeNode* n : node(a, "Options", "French")->nodes)
                if (auto* ln = dynamic_cast<touch::LTreeNode*>(n); ln->title != current) other = ln;
            ASSERT_NE(other, nullptr) << "one French card set only";
        });
        s.add("tap the set in use", [] { return true; }, [&] { tapAt(a, middleOf(*scrollTo(node(a, "Options", current)))); });
        s.add("backs shown", [&] { return node(a, "Options", current)->is_open; }, [&] {
            auto* set = node(a, "Options", current);
            ASSERT_GE(set->nodes.size(), 2u);
            back_before = region(a, talon_box);
            auto* back = dynamic_cast<touch::LTreeNode*>(set->nodes[old_back == 0 ? 1 : 0]);
            tapAt(a, middleOf(*scrollTo(back)));
        });
        s.add("back changed", [&] { return a.app->cardset->backindex != old_back && touchtest::settled(); }, [&] {
            EXPECT_EQ(a.app->cardset->name, current);
            EXPECT_NE(region(a, talon_box), back_before) << "the talon does not show the new back";
            saveShot(a, "touch_menu_cardback.png");
            moves = a.app->game->moves.index;
            tapAt(a, middleOf(*scrollTo(other)));
        });
        s.add("set changed", [&] { return a.app->cardset->name != current && touchtest::settled(); }, [&] {
            EXPECT_EQ(a.app->game->id, 2);
            EXPECT_EQ(a.app->game->moves.index, moves);
            EXPECT_TRUE(marked(node(a, "Options", a.app->cardset->name)));
            saveShot(a, "touch_menu_cardset.png");
            menubarOf(a).mQuit();
        });
        s.run(a);
    });
    EXPECT_EQ(status, 0) << p.err.str();
    EXPECT_EQ(s.at, s.steps.size());
}

// The touch defaults name a Mahjongg set that is not in the build's data: a
// Mahjongg game chosen from the Games menu takes the set that is, with no
// box, and the table shows the tiles' faces, no card's. While that set is
// unusable (it failed to load, say) the game is not started: a box says
// why and the game in play stays as it was.
TEST(TouchMenus, AMahjonggGameFromTheGamesMenuIsDrawnWithTiles) {
    const Rgba tile = testing_app::cardsetFace("cardset-uni-mahjongg", "01a.png");
    const Rgba card = testing_app::cardsetFace("cardset-standard", "01c.png");
    const std::string shots = testing_support::screenshotsDir();
    TouchProgram p;
    Script s;
    int faro = 0;
    Cardset* uni = nullptr;
    const int status = p.run({"--game", "Klondike", "--deal", "3"}, [&](touch::LApp& a) {
        faro = a.app->gdb->getGameByName("Double Mahjongg Faro").value_or(0);
        ASSERT_NE(faro, 0);
        uni = a.app->resources.commandHost()->cardsetManager().getByName("Uni Mahjongg");
        ASSERT_NE(uni, nullptr);
        s.add("settled", touchtest::settled, [&] {
            saveShot(a, "touch_klondike.png");
            EXPECT_GT(testing_app::pixelsOf(shots + "/touch_klondike.png", card), 0)
                << "the French faces are known by their colour";
            uni->error = 1;
        });
        s.tapMenu();
        s.tap("Main Menu", "Games");
        s.tap("SelectGame", "Mahjongg Games");
        s.tap("SelectGame", "Double Mahjongg Faro");
        s.add("told", [&] { return a.mainWindow->getWork("Incompatible cardset") != nullptr; }, [&] {
            EXPECT_EQ(a.app->game->id, 2);
            EXPECT_EQ(a.app->game->getGameNumber(false), "ms3") << "the same deal";
            saveShot(a, "touch_mahjongg_refused.png");
            uni->error = 0;
            auto* box = dynamic_cast<touch::LTopLevelBase*>(a.mainWindow->getWork("Incompatible cardset")->second);
            ASSERT_NE(box, nullptr);
            tapAt(a, middleOf(*box->titleline));
        });
        s.tap("SelectGame", "Double Mahjongg Faro");
        s.add("Mahjongg dealt", [&] { return a.app->game && a.app->game->id == faro && touchtest::settled(); }, [&] {
            EXPECT_EQ(a.mainWindow->getWork("Incompatible cardset"), nullptr) << "a box asked for a set";
            EXPECT_EQ(a.app->cardset->type, CSI::TYPE_MAHJONGG) << a.app->cardset->name;
            // The table alone: a press on its title line closes the selector.
            tapAt(a, middleOf(*pane(a, "SelectGame")->titleline));
        });
        s.add("selector closed", [&] { return pane(a, "SelectGame") == nullptr && touchtest::settled(); }, [&] {
            saveShot(a, "touch_mahjongg_chosen.png");
            const std::string shot = shots + "/touch_mahjongg_chosen.png";
            const touchkit::Widget& table = *a.mainWindow->getWork("playground")->second;
            const testing_app::PictureArea area{int(table.x()), int(table.y()), int(table.width()), int(table.height())};
            EXPECT_GT(testing_app::pixelsOf(shot, tile, area), 1000) << "no tiles on the table";
            EXPECT_EQ(testing_app::pixelsOf(shot, card, area), 0) << "French cards on the table";
            menubarOf(a).mQuit();
        });
        s.run(a);
    });
    EXPECT_EQ(status, 0) << p.err.str();
    EXPECT_EQ(s.at, s.steps.size());
}

}  // namespace
}  // namespace test_touch_menus
}  // namespace tavro
