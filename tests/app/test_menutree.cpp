// The menu tree without a toolkit: names, shown labels and underlines,
// registry paths, the paths the menu state needs, shortcut texts against
// the key table, and the chunks of long game lists.
#include <gtest/gtest.h>

#include <set>

#include "app/menutree.h"

namespace tavro {
namespace {

using Kind = MenuNode::Kind;

std::vector<const MenuNode*> allNodes(const MenuNode& n) {
    std::vector<const MenuNode*> out{&n};
    for (const auto& c : n.children)
        for (const MenuNode* d : allNodes(c)) out.push_back(d);
    return out;
}

TEST(MenuTree, LabelsNamesUnderlinesAndPaths) {
    struct Case {
        const char* path;
        const char* shown;
        int underline;
    };
    const MenuNode tree = buildMenuTree({});
    for (const Case& c : std::vector<Case>{
             {".menubar.file.selectgamebynumber", "Select game by number...", 17},
             {".menubar.edit.restart", "Restart", -1},
             {".menubar.assist.demoallgames", "Demo (all games)", 6},
             {".menubar.file.newgame", "New game", 0},
             {".menubar.options.assistlevel.showremovedtilesinmahjongggames", "Show removed tiles (in Mahjongg games)", 0},
             {".menubar.edit.gotobookmark.bookmark3", "Bookmark 3", -1},
             {".menubar.help.abouttavro", "About Tavro...", 0},
         }) {
        const MenuNode* n = tree.find(c.path);
        ASSERT_NE(n, nullptr) << c.path;
        EXPECT_EQ(n->shown, c.shown) << c.path;
        EXPECT_EQ(n->underline, c.underline) << c.path;
    }
    // A cascade's path is its sub-menu's widget path.
    const MenuNode* recent = tree.find(".menubar.file.recentgames");
    ASSERT_NE(recent, nullptr);
    EXPECT_EQ(recent->widget, ".menubar.file.recentgames");
    const auto ln = labeltoname("Select &random game");
    EXPECT_EQ(ln.name, "selectrandomgame");
    EXPECT_EQ(ln.underline, 7);
}

TEST(MenuTree, EveryPathTheMenuStateUsesIsRegistered) {
    for (const bool imagelib : {true, false}) {
        MenuTreeConfig cfg;
        cfg.imagelib = imagelib;
        const MenuRegistry reg = registerTree(buildMenuTree(cfg));
        for (const auto& row : MENU_STATE_TABLE())
            for (const char* p : row.paths)
                EXPECT_EQ(reg.contains(std::string(".menubar.") + p), imagelib || !row.imagelib_only)
                    << p << " imagelib=" << imagelib;
        for (const char* p : {"file.recentgames", "file.favoritegames", "file.addtofavorites",
                              "file.removefromfavorites", "select.customgames", "select.allgamesbyname",
                              "edit.setbookmark", "edit.gotobookmark", "edit.clearbookmarks",
                              "options.cardbackground"})
            EXPECT_TRUE(reg.contains(std::string(".menubar.") + p)) << p;
        // Without the image library the two layout entries close the Options menu.
        const std::string menu = imagelib ? ".menubar.options.gamelayout" : ".menubar.options";
        ASSERT_TRUE(reg.contains(menu + ".keepdialogsontop"));
        EXPECT_EQ(reg.at(menu + ".keepdialogsontop").menu, menu);
    }
}

TEST(MenuTree, RegistryKeepsTheFirstEntryOfAPath) {
    MenuNode bar;
    bar.widget = ".menubar";
    MenuNode a;
    a.path = ".menubar.same";
    bar.children = {a, MenuNode{}, a};
    const MenuRegistry reg = registerTree(bar);
    ASSERT_EQ(reg.size(), 1u);
    EXPECT_EQ(reg.at(".menubar.same").index, 0);
}

TEST(MenuTree, WindowSystemVariants) {
    MenuTreeConfig cfg;
    cfg.aqua = true;
    cfg.macos = true;
    const MenuNode tree = buildMenuTree(cfg);
    EXPECT_EQ(tree.children.front().name, "apple");
    EXPECT_EQ(tree.find(".menubar.file.quit"), nullptr);
    EXPECT_EQ(tree.find(".menubar.help.contents"), nullptr);
    EXPECT_EQ(tree.find(".menubar.file.selectgamebynumber")->accelerator, "Cmd-M");
    const MenuNode plain = buildMenuTree({});
    EXPECT_EQ(plain.find(".menubar.file.selectgamebynumber")->accelerator, "Ctrl-M");
    EXPECT_FALSE(plain.find(".menubar.assist.solver")->enabled);
    // The theme menu: known names from the table, others with one capital.
    MenuTreeConfig themed;
    themed.themes = {"ABC", "alt", "my_theme"};
    const MenuNode themed_tree = buildMenuTree(themed);
    const MenuNode* themes = themed_tree.find(".menubar.options.settheme");
    ASSERT_NE(themes, nullptr);
    std::vector<std::string> shown;
    for (const auto& n : themes->children) shown.push_back(n.shown);
    EXPECT_EQ(shown, (std::vector<std::string>{"Abc", "Alt/Revitalized", "My_theme"}));
    EXPECT_EQ(themes->children[0].value, "ABC");
    // Without the image library: no card size, no game layout, no winning animation.
    MenuTreeConfig noimg;
    noimg.imagelib = false;
    const MenuNode small = buildMenuTree(noimg);
    EXPECT_EQ(small.find(".menubar.options.cardsize"), nullptr);
    EXPECT_EQ(small.find(".menubar.options.animations.winninganimation"), nullptr);
}

// The key a shortcut text names, as the key table writes it.
std::pair<std::string, std::string> keyOf(const std::string& accel) {
    std::string mod, key = accel;
    if (accel.rfind("Ctrl-", 0) == 0) {
        mod = "Control-";
        key = accel.substr(5);
    }
    static const std::map<std::string, std::string> names{{"+", "plus"}, {"-", "minus"}};
    if (const auto it = names.find(key); it != names.end()) key = it->second;
    if (key.size() == 1) key[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(key[0])));
    return {mod, key};
}

TEST(MenuTree, EveryShortcutShownIsTheKeyThatRunsTheEntry) {
    const MenuNode tree = buildMenuTree({});
    const auto keys = keyBindings(true, false, true);
    int checked = 0;
    for (const MenuNode* n : allNodes(tree)) {
        if (n->accelerator.empty()) continue;
        const auto [mod, key] = keyOf(n->accelerator);
        const auto it = std::find_if(keys.begin(), keys.end(),
                                     [&](const KeyBinding& k) { return k.modifier == mod && k.key == key; });
        ASSERT_NE(it, keys.end()) << n->path << " shows " << n->accelerator;
        // The Goto bookmark keys skip the question the menu asks; the rest run the very command.
        MenuCommand expected = n->command;
        if (expected.op == "mGotoBookmark") expected.text = "noconfirm";
        if (expected.op == "mAddFavor") continue;
        EXPECT_EQ(it->command, expected) << n->path << " shows " << n->accelerator << " but the key runs "
                                         << it->command.op << " " << it->command.arg;
        ++checked;
    }
    EXPECT_GT(checked, 20);
    // Upper-case twins are the renderer's: each one-letter key appears once per modifier.
    std::set<std::string> seen;
    for (const auto& k : keys) EXPECT_TRUE(seen.insert(k.sequence()).second) << k.sequence();
    EXPECT_EQ(keys.front().sequence(), "<KeyPress-n>");
    EXPECT_TRUE(seen.contains("<Alt-KeyPress-F4>"));
    // Without the image library the card-size keys are not bound.
    const auto small = keyBindings(false, false, true);
    EXPECT_TRUE(std::none_of(small.begin(), small.end(), [](const KeyBinding& k) { return k.key == "plus"; }));
}

std::vector<MenuGame> namedGames(int n) {
    std::vector<MenuGame> out;
    for (int i = 0; i < n; ++i) {
        char name[24];
        std::snprintf(name, sizeof name, "G%04d game", i);
        out.push_back({i + 1, name, name});
    }
    return out;
}

TEST(MenuTree, ChunksOfLongGameLists) {
    // A 1080-pixel screen: 46 games a column and a chunk; 1000 games in 22 chunks.
    MenuTreeConfig cfg;
    cfg.cb_max = 46;
    cfg.games = namedGames(1000);
    int steps = 0;
    cfg.progress = [&] { ++steps; };
    const MenuNode tree = buildMenuTree(cfg);
    const MenuNode* all = tree.find(".menubar.select.allgamesbyname");
    ASSERT_NE(all, nullptr);
    ASSERT_EQ(all->children.size(), 22u);
    EXPECT_EQ(all->children[0].shown, "G00 - G00");
    EXPECT_EQ(all->children[0].children.size(), 46u);
    EXPECT_TRUE(all->children[0].children[0].path.empty());  // game entries are not registered
    EXPECT_EQ(all->children[21].children.size(), 1000u - 21 * 46);
    EXPECT_GT(steps, 22);

    EXPECT_EQ(chunkLabel("Ab cdef", "Xyz"), "Ab - Xyz");
    EXPECT_EQ(chunkLabel("A", "Bo"), "A - Bo");

    // Exactly 4 × cb_max stays flat with column breaks; one more is sorted into chunks.
    const auto flat = gamesMenuEntries(".m", namedGames(8), 2);
    ASSERT_EQ(flat.size(), 8u);
    EXPECT_TRUE(flat[2].columnbreak);
    EXPECT_FALSE(flat[1].columnbreak);
    auto nine = namedGames(9);
    std::reverse(nine.begin(), nine.end());
    const auto chunked = gamesMenuEntries(".m", nine, 2);
    ASSERT_EQ(chunked.size(), 5u);
    EXPECT_EQ(chunked[0].kind, Kind::Cascade);
    EXPECT_EQ(chunked[0].children[0].shown, "G0000 game");
    const auto none = gamesMenuEntries(".m", {}, 2);
    ASSERT_EQ(none.size(), 1u);
    EXPECT_EQ(none[0].shown, "<none>");
    EXPECT_FALSE(none[0].enabled);
}

TEST(MenuTree, SelectMenuWithoutGameMenus) {
    MenuTreeConfig cfg;
    cfg.select_game_menu = false;
    cfg.games = namedGames(3);
    const MenuNode tree = buildMenuTree(cfg);
    const MenuNode* select = tree.find(".menubar.select");
    ASSERT_EQ(select->children.size(), 1u);
    EXPECT_EQ(select->children[0].name, "allgames");
    // With only plain games there are no type menus, and Custom games holds "<none>".
    const MenuNode full = buildMenuTree(MenuTreeConfig{.games = namedGames(3)});
    EXPECT_EQ(full.find(".menubar.select.mahjongggames"), nullptr);
    EXPECT_EQ(full.find(".menubar.select.customgames")->children.at(0).shown, "<none>");
}

}  // namespace
}  // namespace tavro
