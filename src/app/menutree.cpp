// The menu tree, key table and menu-state table of the desktop front ends.
#include "app/menutree.h"

#include <algorithm>
#include <cctype>

#include "engine/core/gamedb.h"
#include "engine/core/mygettext.h"
#include "engine/host/resampling.h"

namespace tavro {

// Depth-first search over the node's subtree for a node whose path equals p. The node itself is
// checked before its children, and each child's subtree is searched before the next child. The
// first match is returned, or nullptr when none matches.
const MenuNode* MenuNode::find(const std::string& p) const {
    if (path == p) return this;
    for (const auto& c : children)
        if (const MenuNode* n = c.find(p)) return n;
    return nullptr;
}

// Builds a label's menu name from the untranslated text: ASCII letters and digits are lowercased
// and every other byte is dropped. The shown text and underline come from the translation, with
// each '&' removed. For example, "Save &as..." gives the name "saveas", the shown text "Save
// as..." and underline 5. Only the first '&' sets the underline; later ones are just removed.
LabelName labeltoname(const std::string& label) {
    LabelName out;
    for (const unsigned char c : label)
        if (c < 128 && std::isalnum(c)) out.name += static_cast<char>(std::tolower(c));
    const std::string translated = _(label);
    // The underline counts characters, not bytes: skip UTF-8 continuation bytes.
    int chars = 0;
    for (std::size_t i = 0; i < translated.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(translated[i]);
        if (c == '&') {
            if (out.underline < 0) out.underline = chars;
            continue;
        }
        out.shown += static_cast<char>(c);
        // Only UTF-8 lead bytes and ASCII bytes are counted, so the underline is a character index
        // and not a byte offset.
        if ((c & 0xC0) != 0x80) ++chars;
    }
    return out;
}

namespace {

using Kind = MenuNode::Kind;

// Adds entries as the menu bar's menus do: named from the label, with the
// path of the holding menu, registered unless `registered` is off.
struct Builder {
    // The config is held by reference, so a Builder must not outlive the config it was made with.
    const MenuTreeConfig& cfg;
    // When this is off, entries get no path, and registerTree leaves them out.
    bool registered = true;

    std::string ctrl(const std::string& key) const { return (cfg.macos ? "Cmd-" : "Ctrl-") + key; }

    // Appends the node to the menu's children and returns a reference to it. That reference stays
    // valid only until the next child is added to the same menu, since the vector may reallocate.
    // Separators get no name, shown text or path.
    MenuNode& add(MenuNode& menu, Kind kind, const std::string& label) {
        MenuNode n;
        n.kind = kind;
        n.label = label;
        if (kind != Kind::Separator) {
            const LabelName ln = labeltoname(label);
            n.name = ln.name;
            n.shown = ln.shown;
            n.underline = ln.underline;
            // The path is the holding menu's widget plus the name; for example, ".menubar.file"
            // with "&Save" gives ".menubar.file.save".
            if (registered) n.path = menu.widget + "." + n.name;
        }
        menu.children.push_back(std::move(n));
        return menu.children.back();
    }
    MenuNode& cascade(MenuNode& menu, const std::string& label) {
        MenuNode& n = add(menu, Kind::Cascade, label);
        // A cascade's widget is built the same way, so every entry inside it gets a path under it.
        n.widget = menu.widget + "." + n.name;
        return n;
    }
    MenuNode& command(MenuNode& menu, const std::string& label, MenuCommand cmd, const std::string& accel = {}) {
        MenuNode& n = add(menu, Kind::Command, label);
        n.command = std::move(cmd);
        n.accelerator = accel;
        return n;
    }
    // A check entry runs the command named by op; its state lives in the variable var.
    MenuNode& check(MenuNode& menu, const std::string& label, const std::string& var, const std::string& op,
                    const std::string& accel = {}) {
        MenuNode& n = add(menu, Kind::Check, label);
        n.variable = var;
        n.command = {op};
        n.accelerator = accel;
        return n;
    }
    MenuNode& radio(MenuNode& menu, const std::string& label, const std::string& var, const std::string& value,
                    MenuCommand cmd) {
        MenuNode& n = add(menu, Kind::Radio, label);
        n.variable = var;
        n.value = value;
        n.command = std::move(cmd);
        return n;
    }
    void separator(MenuNode& menu) { add(menu, Kind::Separator, {}); }
    // Calls the progress callback when the config supplies one.
    void step() const {
        if (cfg.progress) cfg.progress();
    }

    void file(MenuNode& bar);
    void select(MenuNode& bar);
    void edit(MenuNode& bar);
    void game(MenuNode& bar);
    void assist(MenuNode& bar);
    void options(MenuNode& bar);
    void help(MenuNode& bar);
    void toolbarMenu(MenuNode& menu);
    void statusbarMenu(MenuNode& menu);
    void otherGraphicsMenu(MenuNode& menu);
    void gameEntries(MenuNode& menu, const std::vector<MenuGame>& games, const std::string& var,
                     const std::string& op, bool short_names = false);
    void chunks(MenuNode& menu, const std::vector<MenuGame>& games, bool short_names);
    void typeMenu(MenuNode& menu, const std::string& label, const std::vector<GI::SelectRow>& rows);
};

// "R&ecent games" and "Fa&vorite games" are added here as empty cascades.
void Builder::file(MenuNode& bar) {
    MenuNode& m = cascade(bar, "&File");
    command(m, "&New game", {"mNewGame"}, "N");
    cascade(m, "R&ecent games");
    MenuNode& rnd = cascade(m, "Select &random game");
    command(rnd, "&All games", {"mSelectRandomGame", 0, "all"}, ctrl("R"));
    separator(rnd);
    command(rnd, "&Games played", {"mSelectRandomGame", 0, "played"});
    command(rnd, "Games played and &won", {"mSelectRandomGame", 0, "won"});
    command(rnd, "Games played and &not won", {"mSelectRandomGame", 0, "not won"});
    command(rnd, "Games not &played", {"mSelectRandomGame", 0, "not played"});
    command(m, "Select game by nu&mber...", {"mSelectGameById"}, ctrl("M"));
    command(m, "Next game by num&ber", {"mNewGameWithNextId"}, ctrl("N"));
    separator(m);
    cascade(m, "Fa&vorite games");
    command(m, "A&dd to favorites", {"mAddFavor"});
    command(m, "Remove &from favorites", {"mDelFavor"});
    separator(m);
    command(m, "&Open...", {"mOpen"}, ctrl("O"));
    command(m, "&Save", {"mSave"}, ctrl("S"));
    command(m, "Save &as...", {"mSaveAs"});
    command(m, "E&xport current layout...", {"mExportCurrentLayout"});
    command(m, "&Import starting layout...", {"mImportStartingLayout"});
    separator(m);
    command(m, "&Hold and quit", {"mHoldAndQuit"}, ctrl("X"));
    // The Quit entry is added only when cfg.aqua is off.
    if (!cfg.aqua) command(m, "&Quit", {"mQuit"}, ctrl("Q"));
}

void Builder::gameEntries(MenuNode& menu, const std::vector<MenuGame>& games, const std::string& var,
                          const std::string& op, bool short_names) {
    // Added straight to the menu: no translation, no "&", not registered.
    // Made in place, in room made once: a thousand entries are not moved.
    menu.children.reserve(menu.children.size() + games.size());
    for (std::size_t i = 0; i < games.size(); ++i) {
        MenuNode& n = menu.children.emplace_back();
        n.kind = Kind::Radio;
        n.label = n.shown = short_names ? games[i].short_name : games[i].name;
        n.variable = var;
        n.value = std::to_string(games[i].id);
        n.command = {op};
        // A new column starts every cb_max entries; with cb_max = 25, breaks fall at entries 25,
        // 50 and so on. A cb_max of 0 or less means no breaks.
        n.columnbreak = i > 0 && cfg.cb_max > 0 && i % static_cast<std::size_t>(cfg.cb_max) == 0;
    }
}

// Takes the first three bytes, then trims blanks from both ends. For example, "  Ab" becomes "  A"
// and then "A". Three blank bytes give an empty string.
std::string trimmed3(const std::string& s) {
    std::string t = s.substr(0, 3);
    const auto b = t.find_first_not_of(" \t\n");
    if (b == std::string::npos) return {};
    const auto e = t.find_last_not_of(" \t\n");
    return t.substr(b, e - b + 1);
}

void Builder::chunks(MenuNode& menu, const std::vector<MenuGame>& games, bool short_names) {
    // The chunk size is cb_max, but never less than 1.
    const std::size_t size = static_cast<std::size_t>(std::max(1, cfg.cb_max));
    for (std::size_t k = 0;; ++k) {
        // step runs once for each chunk, plus once more on the pass that finds no games left.
        step();
        const std::size_t from = k * size;
        // An empty list adds no cascade. For example, 60 games with cb_max 25 give chunks of 25,
        // 25 and 10.
        if (from >= games.size()) break;
        const std::vector<MenuGame> chunk(games.begin() + static_cast<long>(from),
                                          games.begin() + static_cast<long>(std::min(games.size(), from + size)));
        const auto& first = short_names ? chunk.front().short_name : chunk.front().name;
        const auto& last = short_names ? chunk.back().short_name : chunk.back().name;
        MenuNode& c = cascade(menu, chunkLabel(first, last));
        // The toolkit would pick the chunk menu's widget name; ours is unique by position.
        c.widget = menu.widget + ".chunk" + std::to_string(k);
        // The chunk cascades themselves also break into a new column every `size` chunks.
        c.columnbreak = k > 0 && k % size == 0;
        gameEntries(c, chunk, "gameid", "mSelectGame", short_names);
    }
}

// Adds a cascade of type submenus, one for each row that selects at least one game. A row with a
// null title is a separator marker and selects nothing. Several markers in a row add a single
// separator, and a marker followed by no non-empty row adds none. If no row selects any game,
// nothing at all is added.
void Builder::typeMenu(MenuNode& menu, const std::string& label, const std::vector<GI::SelectRow>& rows) {
    const auto selected = [&](const GI::SelectRow& row) {
        std::vector<MenuGame> out;
        for (const auto& g : cfg.games)
            if (g.gi != nullptr && row.test && row.test(*g.gi)) out.push_back(g);
        return out;
    };
    // Each row's games are picked once: a thousand games tested per row.
    std::vector<std::vector<MenuGame>> picked(rows.size());
    std::size_t count = 0;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].title != nullptr) count += (picked[i] = selected(rows[i])).size();
    if (count == 0) return;
    MenuNode& sub = cascade(menu, label);
    bool want_separator = false;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto& row = rows[i];
        if (row.title == nullptr) {
            want_separator = true;
            continue;
        }
        const auto& games = picked[i];
        if (games.empty()) continue;
        if (want_separator) {
            separator(sub);
            want_separator = false;
        }
        gameEntries(cascade(sub, row.title), games, "gameid", "mSelectGame");
    }
}

void Builder::select(MenuNode& bar) {
    MenuNode& m = cascade(bar, "&Select");
    command(m, "All &games...", {"mSelectGameDialogWithPreview"}, ctrl("V"));
    // The "All &games..." entry is always present; everything after it depends on
    // cfg.select_game_menu.
    if (!cfg.select_game_menu) return;
    separator(m);
    std::vector<MenuGame> popular;
    for (const auto& g : cfg.games)
        if (g.game_flags & GI::GT_POPULAR) popular.push_back(g);
    if (!popular.empty()) gameEntries(cascade(m, "&Popular games"), popular, "gameid_popular", "mSelectGamePopular");
    typeMenu(m, "&French games", GI::SELECT_GAME_BY_TYPE());
    step();
    std::vector<MenuGame> mahjongg;
    for (const auto& g : cfg.games)
        if (g.game_type == GI::GT_MAHJONGG) mahjongg.push_back(g);
    if (!mahjongg.empty()) {
        // A stable sort by short name, so games with equal short names keep the order of
        // cfg.games.
        std::stable_sort(mahjongg.begin(), mahjongg.end(),
                         [](const MenuGame& a, const MenuGame& b) { return a.short_name < b.short_name; });
        chunks(cascade(m, "&Mahjongg games"), mahjongg, true);
    }
    typeMenu(m, "&Oriental games", GI::SELECT_ORIENTAL_GAME_BY_TYPE());
    typeMenu(m, "&Special games", GI::SELECT_SPECIAL_GAME_BY_TYPE());
    MenuNode& custom = cascade(m, "&Custom games");
    std::vector<MenuGame> customs;
    for (const auto& g : cfg.games)
        if (g.game_type == GI::GT_CUSTOM) customs.push_back(g);
    custom.children = gamesMenuEntries(custom.widget, customs, cfg.cb_max);
    separator(m);
    step();
    // All games are chunked in the order of cfg.games; nothing sorts them here.
    chunks(cascade(m, "&All games by name"), cfg.games, false);
}

void Builder::edit(MenuNode& bar) {
    MenuNode& m = cascade(bar, "&Edit");
    command(m, "&Undo", {"mUndo"}, "Z");
    command(m, "&Redo", {"mRedo"}, "R");
    command(m, "Redo &all", {"mRedoAll"});
    separator(m);
    command(m, "Restart", {"mRestart"}, ctrl("G"));
    separator(m);
    MenuNode& set = cascade(m, "&Set bookmark");
    for (int k = 1; k <= 9; ++k) {
        // Translated first, then numbered: the names follow the shown text.
        std::string label = _("Bookmark %d");
        label.replace(label.find("%d"), 2, std::to_string(k));
        // Bookmarks are numbered 1 to 9 in the menu but indexed 0 to 8 in the command.
        command(set, label, {"mSetBookmark", k - 1});
    }
    MenuNode& go = cascade(m, "Go&to bookmark");
    for (int k = 1; k <= 9; ++k) {
        std::string label = _("Bookmark %d");
        label.replace(label.find("%d"), 2, std::to_string(k));
        command(go, label, {"mGotoBookmark", k - 1}, ctrl(std::to_string(k)));
    }
    command(m, "&Clear bookmarks", {"mClearBookmarks"});
    separator(m);
    command(m, "Solitaire &Wizard...", {"mWizard"});
    command(m, "&Edit current game...", {"mWizardEdit"});
    command(m, "&Delete current game", {"mWizardDelete"});
}

void Builder::game(MenuNode& bar) {
    MenuNode& m = cascade(bar, "&Game");
    command(m, "&Deal cards", {"mDeal"}, "D");
    command(m, "&Auto drop", {"mDrop"}, "A");
    command(m, "Shu&ffle tiles", {"mShuffle"}, "F");
    check(m, "&Pause", "pause", "mPause", "P");
    separator(m);
    command(m, "S&tatus...", {"mPlayerStats", 100}, ctrl("Y"));
    command(m, "&Statistics...", {"mPlayerStats", 101}, ctrl("T"));
    command(m, "D&emo statistics...", {"mPlayerStats", 1101});
    command(m, "Log...", {"mPlayerStats", 103});
    separator(m);
    command(m, "&Comments...", {"mEditGameComment"});
}

void Builder::assist(MenuNode& bar) {
    MenuNode& m = cascade(bar, "&Assist");
    command(m, "&Hint", {"mHint"}, "H");
    command(m, "Highlight p&iles", {"mHighlightPiles"}, "I");
    command(m, "&Find card...", {"mFindCard"}, "F3");
    command(m, "Sh&ow full picture...", {"mFullPicture"});
    separator(m);
    command(m, "&Demo", {"mDemo"}, ctrl("D"));
    command(m, "Demo (&all games)", {"mMixedDemo"});
    // Without a solver, the entry is added with an empty command and disabled, so it is shown but
    // cannot be run.
    MenuNode& solver = command(m, "&Solver...", cfg.solver ? MenuCommand{"mSolver"} : MenuCommand{});
    solver.enabled = cfg.solver;
    separator(m);
    command(m, "&Piles description", {"mStackDesk"}, "F2");
}

void Builder::options(MenuNode& bar) {
    MenuNode& m = cascade(bar, "&Options");
    command(m, "&Player options...", {"mOptPlayerOptions"}, ctrl("P"));
    MenuNode& ap = cascade(m, "&Automatic play");
    check(ap, "Auto &face up", "autofaceup", "mOptAutoFaceUp");
    check(ap, "A&uto drop", "autodrop", "mOptAutoDrop");
    check(ap, "Auto &deal", "autodeal", "mOptAutoDeal");
    separator(ap);
    check(ap, "&Quick play", "quickplay", "mOptQuickPlay");
    MenuNode& al = cascade(m, "Assist &level");
    check(al, "Enable &undo", "undo", "mOptEnableUndo");
    check(al, "Enable &bookmarks", "bookmarks", "mOptEnableBookmarks");
    check(al, "Enable &hint", "hint", "mOptEnableHint");
    check(al, "Enable shu&ffle", "shuffle", "mOptEnableShuffle");
    check(al, "Free hin&ts", "free_hint", "mOptFreeHints");
    check(al, "Enable highlight p&iles", "highlight_piles", "mOptEnableHighlightPiles");
    check(al, "Enable highlight &cards", "highlight_cards", "mOptEnableHighlightCards");
    check(al, "Enable highlight same &rank", "highlight_samerank", "mOptEnableHighlightSameRank");
    check(al, "Enable face-down &peek", "peek_facedown", "mOptEnablePeekFacedown");
    check(al, "Highlight &no matching", "highlight_not_matching", "mOptEnableHighlightNotMatching");
    check(al, "Stuc&k notification", "stuck_notification", "mOptEnableStuckNotification");
    separator(al);
    check(al, "&Show removed tiles (in Mahjongg games)", "mahjongg_show_removed", "mOptMahjonggShowRemoved");
    check(al, "Show hint &arrow (in Shisen-Sho games)", "shisen_show_hint", "mOptShisenShowHint");
    check(al, "&Deal all cards (in Accordion type games)", "accordion_deal_all", "mOptAccordionDealAll");
    check(al, "A&uto-remove first card (in Pegged games)", "pegged_auto_remove", "mOptPeggedAutoRemove");
    separator(m);
    command(m, "&Sound...", {"mOptSoundDialog"});
    if (cfg.imagelib) {
        MenuNode& cs = cascade(m, "Card si&ze");
        command(cs, "&Increase the card size", {"mIncreaseCardset"}, ctrl("+"));
        command(cs, "&Decrease the card size", {"mDecreaseCardset"}, ctrl("-"));
        command(cs, "&Reset the card size", {"mResetCardset"});
        separator(cs);
        check(cs, "&Auto scaling", "auto_scale", "mOptAutoScale", ctrl("0"));
        check(cs, "&Preserve aspect ratio", "preserve_aspect_ratio", "mOptPreserveAspectRatio");
        separator(cs);
        MenuNode& rs = cascade(cs, "R&esampling");
        // Every filter the image library offers, valued with its code.
        const std::pair<const char*, int> filters[] = {
            {"&Nearest Neighbor", RESAMPLE_NEAREST}, {"&Bilinear", RESAMPLE_BILINEAR}, {"B&icubic", RESAMPLE_BICUBIC},
            {"&Lanczos", RESAMPLE_LANCZOS},          {"B&ox", RESAMPLE_BOX},           {"&Hamming", RESAMPLE_HAMMING}};
        // The radio value is the filter's code written as text, and that text is what the
        // "resampling" variable holds.
        for (const auto& [label, code] : filters) radio(rs, label, "resampling", std::to_string(code), {"mOptResampling"});
        // The Game layout cascade is added only with the image library. Without it, its last two
        // checks are added straight to the Options menu at the end.
        MenuNode& gl = cascade(m, "Game la&yout");
        check(gl, "&Spread stacks", "spread_stacks", "mOptSpreadStacks");
        check(gl, "&Center layout", "center_layout", "mOptCenterLayout");
        check(gl, "Save games &geometry", "save_games_geometry", "mOptSaveGamesGeometry");
        check(gl, "&Keep dialogs on top", "topmost_dialogs", "mOptTopmostDialogs");
    }
    command(m, "Cards&et...", {"mSelectCardsetDialog"}, ctrl("E"));
    command(m, "Table t&ile...", {"mSelectTileDialog"});
    cascade(m, "Card &background");
    MenuNode& cv = cascade(m, "Card &view");
    check(cv, "Card shado&w", "shadow", "mOptShadow");
    check(cv, "Shade &legal moves", "shade", "mOptShade");
    check(cv, "&Negative cards bottom", "negative_bottom", "mOptNegativeBottom");
    check(cv, "Shrink face-down cards", "shrink_face_down", "mOptShrinkFaceDown");
    check(cv, "Shade &filled stacks", "shade_filled_stacks", "mOptShadeFilledStacks");
    check(cv, "&Compact long stacks", "compact_stacks", "mOptCompactStacks");
    check(cv, "&Randomize card placement", "randomize_place", "mOptRandomizePlace");
    MenuNode& an = cascade(m, "A&nimations");
    const char* speeds[] = {"&None", "&Very fast", "&Fast", "&Medium", "&Slow", "V&ery slow"};
    // Animation speeds take the values "0" (None) to "5" (Very slow), in the order listed.
    for (int i = 0; i < 6; ++i) radio(an, speeds[i], "animations", std::to_string(i), {"mOptAnimations"});
    separator(an);
    check(an, "&Redeal animation", "redeal_animation", "mRedealAnimation");
    check(an, "F&lip animation", "flip_animation", "mFlipAnimation");
    if (cfg.imagelib) check(an, "&Winning animation", "win_animation", "mWinAnimation");
    MenuNode& mo = cascade(m, "&Mouse");
    radio(mo, "&Drag-and-Drop", "mouse_type", "drag-n-drop", {"mOptMouseType"});
    radio(mo, "&Point-and-Click", "mouse_type", "point-n-click", {"mOptMouseType"});
    radio(mo, "&Sticky mouse", "mouse_type", "sticky-mouse", {"mOptMouseType"});
    separator(mo);
    check(mo, "D&rag cards cursor", "mouse_dragcursor", "mOptMouseDragCursor");
    check(mo, "Use mouse for undo/redo", "mouse_undo", "mOptMouseUndo");
    separator(m);
    command(m, "&Fonts...", {"mOptFonts"});
    command(m, "&Colors...", {"mOptColors"});
    command(m, "Time&outs...", {"mOptTimeouts"});
    separator(m);
    if (!cfg.themes.empty()) {
        static const std::map<std::string, std::string> names{
            {"alt", "Alt/Revitalized"},   {"itft1", "ITFT1"},         {"scidblue", "Scid Blue"},
            {"scidgreen", "Scid Green"},  {"scidgrey", "Scid Grey"},  {"scidmint", "Scid Mint"},
            {"scidpink", "Scid Pink"},    {"scidpurple", "Scid Purple"}, {"scidsand", "Scid Sand"},
            {"winnative", "Windows Native"}, {"winxpblue", "Windows XP Blue"}, {"xpnative", "XP Native"}};
        MenuNode& th = cascade(m, "Set t&heme");
        for (const auto& t : cfg.themes) {
            const auto it = names.find(t);
            // Unknown names: first letter upper case, the rest lower case ("ABC" shows as "Abc").
            std::string label = t;
            for (auto& ch : label) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
            if (!label.empty()) label[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(label[0])));
            // A known theme shows its display name from the table. The radio value is always the
            // raw theme name.
            radio(th, it != names.end() ? it->second : label, "theme", t, {"mOptTheme"});
        }
    }
    toolbarMenu(cascade(m, "&Toolbar"));
    statusbarMenu(cascade(m, "Stat&usbar"));
    otherGraphicsMenu(cascade(m, "Othe&r graphics"));
    if (!cfg.imagelib) {
        separator(m);
        check(m, "Save games &geometry", "save_games_geometry", "mOptSaveGamesGeometry");
        check(m, "&Keep dialogs on top", "topmost_dialogs", "mOptTopmostDialogs");
    }
}

void Builder::toolbarMenu(MenuNode& menu) {
    MenuNode& style = cascade(menu, "Icon style");
    for (const auto& s : cfg.toolbar_styles) radio(style, styleLabel(s), "toolbar_style", s, {"mOptToolbarStyle"});
    MenuNode& size = cascade(menu, "Icon size");
    radio(size, "Small icons", "toolbar_size", "0", {"mOptToolbarSize"});
    radio(size, "Large icons", "toolbar_size", "1", {"mOptToolbarSize"});
    radio(size, "Extra large icons", "toolbar_size", "2", {"mOptToolbarSize"});
    MenuNode& comp = cascade(menu, "Compound");
    // Each compound's value is stored in "toolbar_compound"; its label is only what is shown.
    for (const auto& [value, label] : COMPOUNDS()) radio(comp, label, "toolbar_compound", value, {"mOptToolbarCompound"});
    MenuNode& vis = cascade(menu, "Visible buttons");
    for (const auto& key : TOOLBAR_BUTTONS()) {
        std::string label = key;
        // Only the first letter is upper-cased, so "autodrop" shows as "Autodrop". This needs each
        // key to be non-empty.
        label[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(label[0])));
        // All the button checks share the command "mOptToolbarConfig". The button's key is carried
        // in the command text, while the state lives in "toolbar_vars.<key>".
        check(vis, label, "toolbar_vars." + key, "mOptToolbarConfig").command.text = key;
    }
    separator(menu);
    const char* sides[] = {"Hide", "Top", "Bottom", "Left", "Right"};
    // The toolbar position radios have the values "0" (Hide) to "4" (Right).
    for (int i = 0; i < 5; ++i) radio(menu, sides[i], "toolbar", std::to_string(i), {"mOptToolbar"});
}

void Builder::statusbarMenu(MenuNode& menu) {
    check(menu, "Show &statusbar", "statusbar", "mOptStatusbar");
    separator(menu);
    for (const auto& [key, label] : STATUSBAR_ITEMS())
        check(menu, label, "statusbar_vars." + key, "mOptStatusbarConfig").command.text = key;
}

void Builder::otherGraphicsMenu(MenuNode& menu) {
    struct Row {
        const char* label;
        const char* folder;
        const char* variable;
        const char* op;
    };
    static const Row rows[] = {
        {"&Button icons", "buttons", "button_icon_style", "mOptButtonIconStyle"},
        {"&Demo logo", "demo", "demo_logo_style", "mOptDemoLogoStyle"},
        {"D&ialog icons", "dialog", "dialog_icon_style", "mOptDialogIconStyle"},
        {"&Pause text", "pause", "pause_text_style", "mOptPauseTextStyle"},
        {"&Redeal icons", "redealicons", "redeal_icon_style", "mOptRedealIconStyle"},
        {"&Tree icons", "tree", "tree_icon_style", "mOptTreeIconStyle"},
    };
    for (const Row& r : rows) {
        MenuNode& sub = cascade(menu, r.label);
        const auto it = cfg.graphic_styles.find(r.folder);
        // A style folder with no entry in graphic_styles still gets its cascade, which is left
        // empty.
        if (it == cfg.graphic_styles.end()) continue;
        // Each radio's value is the style folder name; styleLabel only builds the label shown for
        // it.
        for (const auto& s : it->second) radio(sub, styleLabel(s), r.variable, s, {r.op});
    }
}

void Builder::help(MenuNode& bar) {
    MenuNode& m = cascade(bar, "&Help");
    if (!cfg.aqua) command(m, "&Contents", {"mHelp"}, ctrl("F1"));
    command(m, "&How to use Tavro", {"mHelpHowToPlay"});
    command(m, "&Rules for this game", {"mHelpRules"}, "F1");
    separator(m);
    command(m, "What's &new?", {"mHelpNews"});
    command(m, "R&eport a bug", {"mHelpReportBug"});
    command(m, "&License terms", {"mHelpLicense"});
    if (!cfg.aqua) {
        separator(m);
        std::string label = _("&About %s...");
        // The translation must keep "%s", which is replaced by the program title.
        label.replace(label.find("%s"), 2, cfg.title);
        command(m, label, {"mHelpAbout"});
    }
}

}  // namespace

// Labels a chunk by the first three characters of its first and last names; "Aces Up" and "Baker's
// Dozen" give "Ace - Bak".
std::string chunkLabel(const std::string& first, const std::string& last) {
    return trimmed3(first) + " - " + trimmed3(last);
}

// Builds the whole menu bar in the order File, Select, Edit, Game, Assist, Options, Help. step is
// called between groups so the progress callback can advance. The returned root has the widget
// ".menubar", which every registered path starts with.
MenuNode buildMenuTree(const MenuTreeConfig& config) {
    MenuNode bar;
    bar.kind = Kind::Cascade;
    bar.name = "menubar";
    bar.widget = ".menubar";
    Builder b{config};
    // On aqua, an apple menu goes first, with its path and widget set by hand. Its About entry is
    // added here instead of in Help.
    if (config.aqua) {
        MenuNode apple;
        apple.kind = Kind::Cascade;
        apple.label = apple.shown = apple.name = "apple";
        apple.path = apple.widget = ".menubar.apple";
        std::string label = _("&About %s");
        label.replace(label.find("%s"), 2, config.title);
        b.command(apple, label, {"mHelpAbout"});
        bar.children.push_back(std::move(apple));
    }
    b.file(bar);
    b.step();
    b.select(bar);
    b.step();
    b.edit(bar);
    b.game(bar);
    b.assist(bar);
    b.step();
    b.options(bar);
    b.step();
    b.help(bar);
    return bar;
}

void addToolbarMenu(MenuNode& menu, const MenuTreeConfig& config, bool registered) {
    // With registered off, the toolbar entries get no paths and registerTree leaves them out.
    Builder b{config, registered};
    b.toolbarMenu(menu);
}

std::vector<MenuNode> gamesMenuEntries(const std::string& widget, const std::vector<MenuGame>& games, int cb_max,
                                       const std::string& variable, const std::string& op) {
    // Only cb_max is set on this local config. The Builder refers to it, which is fine because
    // both end with this call.
    MenuTreeConfig cfg;
    cfg.cb_max = cb_max;
    Builder b{cfg, false};
    MenuNode menu;
    menu.widget = widget;
    if (games.empty()) {
        MenuNode none;
        none.kind = Kind::Radio;
        none.label = none.shown = "<none>";
        none.variable = variable;
        none.enabled = false;
        menu.children.push_back(std::move(none));
    } else if (games.size() > 4 * static_cast<std::size_t>(std::max(1, cb_max))) {
        auto sorted = games;
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](const MenuGame& a, const MenuGame& c) { return a.name < c.name; });
        b.chunks(menu, sorted, false);
    } else {
        b.gameEntries(menu, games, variable, op);
    }
    // Only the children are returned; the temporary holding node is dropped.
    return std::move(menu.children);
}

// Maps each registered entry's path to its parent menu's widget, its index among the parent's
// children, and its own widget. Separators and unregistered entries count toward that index.
// Cascades are walked even when they are unregistered, so registered entries deeper inside them
// are still found.
MenuRegistry registerTree(const MenuNode& root) {
    MenuRegistry reg;
    // The lambda is stored in a std::function so that it can call itself.
    const std::function<void(const MenuNode&)> walk = [&](const MenuNode& menu) {
        for (std::size_t i = 0; i < menu.children.size(); ++i) {
            const MenuNode& c = menu.children[i];
            // try_emplace keeps the first record, so when two entries share a path the later one
            // is ignored.
            if (!c.path.empty()) reg.try_emplace(c.path, MenuRecord{menu.widget, static_cast<int>(i), c.widget});
            if (c.kind == Kind::Cascade) walk(c);
        }
    };
    walk(root);
    return reg;
}

// Builds the key table, where one command can have several keys; mUndo, for example, is bound to
// Ctrl-z, z, BackSpace, KP_Enter, s and k. The card-size keys are added only with the image
// library, and Alt-F4 only on POSIX systems other than macOS.
std::vector<KeyBinding> keyBindings(bool imagelib, bool macos, bool posix_not_macos) {
    const std::string C = macos ? "Command-" : "Control-";
    std::vector<KeyBinding> k{
        {"", "n", {"mNewGame"}},
        {C, "w", {"mSelectGameDialog"}},
        {C, "v", {"mSelectGameDialogWithPreview"}},
        {C, "r", {"mSelectRandomGame", 0, "all"}},
        {C, "m", {"mSelectGameById"}},
        {C, "n", {"mNewGameWithNextId"}},
        {C, "o", {"mOpen"}},
        {C, "s", {"mSave"}},
        {C, "x", {"mHoldAndQuit"}},
        {C, "q", {"mQuit"}},
        {C, "z", {"mUndo"}},
        {"", "z", {"mUndo"}},
        {"", "BackSpace", {"mUndo"}},
        {"", "KP_Enter", {"mUndo"}},
        {"", "r", {"mRedo"}},
        {C, "g", {"mRestart"}},
        {"", "space", {"mDeal"}},
        {C, "y", {"mPlayerStats", 100}},
        // The key the Game menu shows beside Statistics runs that entry.
        {C, "t", {"mPlayerStats", 101}},
        {"", "h", {"mHint"}},
        {C, "h", {"mHint1"}},
        {"", "i", {"mHighlightPiles"}},
        {"", "F3", {"mFindCard"}},
        {C, "d", {"mDemo"}},
        {C, "e", {"mSelectCardsetDialog"}},
    };
    if (imagelib) {
        // Both plus and equal enlarge the cards.
        k.push_back({C, "plus", {"mIncreaseCardset"}});
        k.push_back({C, "equal", {"mIncreaseCardset"}});
        k.push_back({C, "minus", {"mDecreaseCardset"}});
        k.push_back({C, "0", {"mOptAutoScale"}});
    }
    const std::vector<KeyBinding> rest{
        {C, "b", {"mOptChangeCardback"}},
        {C, "i", {"mOptChangeTableTile"}},
        {C, "p", {"mOptPlayerOptions"}},
        {C, "F1", {"mHelp"}},
        {"", "F1", {"mHelpRules"}},
        {"", "Print", {"mScreenshot"}},
        {C, "u", {"mPlayNextMusic"}},
        {"", "p", {"mPause"}},
        {"", "Pause", {"mPause"}},
        {"", "Escape", {"mIconify"}},
        {"", "a", {"mDrop"}},
        {C, "a", {"mDrop1"}},
        {"", "s", {"mUndo"}},
        {"", "d", {"mDeal"}},
        {"", "l", {"mDrop"}},
        {C, "l", {"mDrop1"}},
        {"", "k", {"mUndo"}},
        {"", "j", {"mDeal"}},
        {"", "F2", {"mStackDesk"}},
        {"", "slash", {"mPlayerStats", 106}},
        {"", "f", {"mShuffle"}},
    };
    k.insert(k.end(), rest.begin(), rest.end());
    // Ctrl-1 to Ctrl-9 go to bookmarks 0 to 8 with "noconfirm" in the command text; the Edit
    // menu's entries for the same bookmarks carry no text.
    for (int d = 1; d <= 9; ++d) k.push_back({C, std::to_string(d), {"mGotoBookmark", d - 1, "noconfirm"}});
    k.push_back({C, "End", {"mPlayNextMusic"}});
    k.push_back({C, "Prior", {"mSelectPrevGameByName"}});
    k.push_back({C, "Next", {"mSelectNextGameByName"}});
    k.push_back({C, "Up", {"mSelectPrevGameById"}});
    k.push_back({C, "Down", {"mSelectNextGameById"}});
    k.push_back({"", "F5", {"refresh"}});
    k.push_back({"", "F11", {"togglefullscreen"}});
    if (posix_not_macos) k.push_back({"Alt-", "F4", {"mQuit"}});
    return k;
}

// The menu-state table is built once, on the first call. The paths are relative to ".menubar" and
// made by labeltoname; for example, "file.saveas" comes from "&File" and "Save &as...". Several
// paths in one row share a single state key.
const std::vector<MenuStateRow>& MENU_STATE_TABLE() {
    static const std::vector<MenuStateRow> t{
        {"save", {"file.save"}, nullptr},
        {"save_as", {"file.saveas"}, "save"},
        {"hold_and_quit", {"file.holdandquit"}, nullptr},
        {"rndplayed", {"file.selectrandomgame.gamesplayed"}, nullptr},
        {"rndwon", {"file.selectrandomgame.gamesplayedandwon"}, nullptr},
        {"rndnotwon", {"file.selectrandomgame.gamesplayedandnotwon"}, nullptr},
        {"rndnotplayed", {"file.selectrandomgame.gamesnotplayed"}, nullptr},
        {"undo", {"edit.undo"}, "undo"},
        {"redo", {"edit.redo", "edit.redoall"}, "redo"},
        {"restart", {"edit.restart"}, "restart"},
        {"custom_game", {"edit.editcurrentgame", "edit.deletecurrentgame"}, nullptr},
        {"deal", {"game.dealcards"}, nullptr},
        {"autodrop", {"game.autodrop", "options.automaticplay.autodrop"}, "autodrop"},
        {"shuffle", {"game.shuffletiles"}, "shuffle"},
        {"pause", {"game.pause"}, "pause"},
        {"hint", {"assist.hint"}, "hint"},
        {"highlight_piles", {"assist.highlightpiles"}, nullptr},
        {"find_card", {"assist.findcard"}, nullptr},
        {"full_picture", {"assist.showfullpicture"}, nullptr},
        {"solver", {"assist.solver"}, nullptr},
        {"demo", {"assist.demo", "assist.demoallgames"}, nullptr},
        {"autofaceup", {"options.automaticplay.autofaceup"}, nullptr},
        {"autodeal", {"options.automaticplay.autodeal"}, nullptr},
        {"quickplay", {"options.automaticplay.quickplay"}, nullptr},
        {"autoscale",
         {"options.cardsize.preserveaspectratio", "options.cardsize.increasethecardsize",
          "options.cardsize.decreasethecardsize", "options.cardsize.resetthecardsize"},
         nullptr,
         true},
        {"rules", {"help.rulesforthisgame"}, "rules"},
    };
    return t;
}

// Each key becomes both a check variable "toolbar_vars.<key>" and the text of that check's
// command.
const std::vector<std::string>& TOOLBAR_BUTTONS() {
    static const std::vector<std::string> v{"new",  "restart", "open",  "save",       "undo",  "redo", "autodrop",
                                            "shuffle", "hint", "pause", "statistics", "rules", "quit", "player"};
    return v;
}

const std::vector<std::pair<std::string, std::string>>& STATUSBAR_ITEMS() {
    static const std::vector<std::pair<std::string, std::string>> v{
        {"stuck", "'You Are Stuck' indicator"}, {"time", "Playing time"}, {"moves", "Moves/Total moves"},
        {"gamenumber", "Game number"},          {"stats", "Games played: won/lost"},
        {"info", "Number of cards"},            {"help", "Help info"}};
    return v;
}

const std::vector<std::pair<std::string, std::string>>& COMPOUNDS() {
    static const std::vector<std::pair<std::string, std::string>> v{{"none", "Icons only"},
                                                                    {"top", "Text below icons"},
                                                                    {"bottom", "Text above icons"},
                                                                    {"left", "Text beside icons"},
                                                                    {"text", "Text only"}};
    return v;
}

// Turns underscores into spaces, lowercases the rest and upper-cases the first letter;
// "dark_GREEN" becomes "Dark green".
std::string styleLabel(const std::string& folder) {
    std::string s = folder;
    for (auto& c : s) c = c == '_' ? ' ' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (!s.empty()) s[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(s[0])));
    return s;
}

}  // namespace tavro
