// The menu bar of the desktop front ends as a description without a toolkit:
// every menu and entry with its shown label, access letter, entry name,
// registry path under ".menubar", shortcut text, kind and command; the
// registry of paths the command layer enables entries by; the key
// bindings of the main window; the table of menu-state flags.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tavro {

class Image;
struct GameInfo;

// A command of the command layer with its fixed arguments ("mPlayerStats" with mode 100).
struct MenuCommand {
    std::string op;
    int arg = 0;
    std::string text;
    bool empty() const { return op.empty(); }
    bool operator==(const MenuCommand&) const = default;
};

struct MenuNode {
    enum class Kind { Command, Check, Radio, Cascade, Separator };
    Kind kind = Kind::Command;
    std::string label;  // as given, untranslated, with its "&"
    std::string shown;  // translated, without "&"
    int underline = -1;
    std::string name;         // entry name; empty for game entries
    std::string path;         // registry path; empty for unregistered entries
    std::string widget;       // cascades: the sub-menu's widget path
    std::string accelerator;  // shortcut text, only a label
    MenuCommand command;
    std::string variable;  // check and radio entries: the option variable
    std::string value;     // radio entries: the value they set
    bool enabled = true;
    bool columnbreak = false;
    // A picture shown in place of the indicator (the card backs).
    std::shared_ptr<const Image> image;
    std::vector<MenuNode> children;

    // The entry at a registry path below this node, or null.
    const MenuNode* find(const std::string& path) const;
};

// (entry name, shown label, underline) of a label with "&": the name from
// the untranslated label (ASCII letters and digits, lower-cased), the label
// translated, the underline at the first "&" of the translation.
struct LabelName {
    std::string name;
    std::string shown;
    int underline = -1;
};
LabelName labeltoname(const std::string& label);

// The base list's record of a game, as the game menus show it.
struct MenuGame {
    int id = 0;
    std::string name;
    std::string short_name;
    const GameInfo* gi = nullptr;  // for the type tables; may be null in tests
    int game_type = 0;
    int game_flags = 0;
};

struct MenuTreeConfig {
    bool aqua = false;   // the toolkit's window system is aqua
    bool macos = false;  // shortcut texts say "Cmd-"
    bool imagelib = true;
    bool solver = false;
    bool select_game_menu = true;
    int cb_max = 33;
    std::string title = "Tavro";
    std::vector<MenuGame> games;      // the base list, in name order
    std::vector<std::string> themes;  // sorted theme names; empty: no theme menu
    std::vector<std::string> toolbar_styles;
    // Style folders of the other-graphics menus by folder name ("buttons", "pause" ...).
    std::map<std::string, std::vector<std::string>> graphic_styles;
    std::function<void()> progress;  // one start-up progress step
};

// The whole tree: the node of ".menubar" with its cascades.
MenuNode buildMenuTree(const MenuTreeConfig& config);

// The toolbar's settings menu (Options > Toolbar and the toolbar's popup),
// whose entries are unregistered in the popup.
void addToolbarMenu(MenuNode& menu, const MenuTreeConfig& config, bool registered);

// The game entries of a rebuilt game list (Recent, Favorite, Custom, All by
// name): "<none>" when empty, chunks when longer than 4 × cb_max.
std::vector<MenuNode> gamesMenuEntries(const std::string& widget, const std::vector<MenuGame>& games, int cb_max,
                                       const std::string& variable = "gameid",
                                       const std::string& op = "mSelectGame");
// Chunk label: the first three characters of both names, blanks removed, around " - ".
std::string chunkLabel(const std::string& first, const std::string& last);

// ---- The registry ----
struct MenuRecord {
    std::string menu;     // widget path of the menu holding the entry
    int index = 0;        // its index there
    std::string submenu;  // cascades: the sub-menu's widget path
};
using MenuRegistry = std::map<std::string, MenuRecord>;
// Every registered entry of the tree; the first entry of a path is kept.
MenuRegistry registerTree(const MenuNode& root);

// ---- Key bindings of the main window ----
struct KeyBinding {
    std::string modifier;  // "", "Control-", "Command-" or "Alt-"
    std::string key;       // a keysym ("n", "F3", "plus")
    MenuCommand command;
    std::string sequence() const { return "<" + modifier + "KeyPress-" + key + ">"; }
};
// The table in binding order; one-letter keys appear once (the upper-case
// twin is the renderer's to add).
std::vector<KeyBinding> keyBindings(bool imagelib, bool macos, bool posix_not_macos);

// ---- Menu state ----
struct MenuStateRow {
    const char* flag;
    std::vector<const char*> paths;  // without ".menubar."
    const char* button;              // toolbar button or null
    bool imagelib_only = false;
};
// The 25 flags and where they apply, in table order (autoscale apart: see the command layer).
const std::vector<MenuStateRow>& MENU_STATE_TABLE();

// The toolbar's buttons and the status bar's cells.
const std::vector<std::string>& TOOLBAR_BUTTONS();
const std::vector<std::pair<std::string, std::string>>& STATUSBAR_ITEMS();
const std::vector<std::pair<std::string, std::string>>& COMPOUNDS();
// "remix_light" gives "Remix light".
std::string styleLabel(const std::string& folder);

}  // namespace tavro
