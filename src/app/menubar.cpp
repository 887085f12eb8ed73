// The command layer: the guard, the are-you-sure protocol, the game
// commands, the menu state and the option toggles.
#include "app/menubar.h"

#include "app/optionwindows.h"
#include "app/toolwindows.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <stdexcept>

#include "app/app.h"
#include "app/help.h"
#include "app/startup_resources.h"
#include "app/optioncommands.h"
#include "app/statsloop.h"
#include "engine/host/audio.h"
#include "engine/host/canvas.h"
#include "engine/core/game.h"
#include "engine/core/gamedb.h"
#include "engine/core/mygettext.h"
#include "engine/core/settings.h"
#include "engine/core/tavrorandom.h"
#include "engine/core/text.h"
#include "engine/io/dataloader.h"
#include "engine/host/dialogs.h"
#include "engine/core/hintbase.h"
#include "engine/core/console.h"
#include "engine/core/errors.h"
#include "engine/core/kwdefault.h"
#include "engine/host/resampling.h"
#include "engine/io/platform.h"
#include "engine/host/root.h"

namespace tavro {

namespace {

// The longest typed game number an error box quotes in full: every number
// the program takes has at most 301 digits.
constexpr std::size_t MAX_QUOTED_NUMBER = 320;

// Check-mark variables in the view hold "1" or "0". This gives that text, and toggle() compares a
// read-back value with "1" in the same form.
std::string boolText(bool b) { return b ? "1" : "0"; }

// What a toggle changes besides its option.
enum class After { None, AutoPlay, UpdateMenus, RestartInPlace, Relayout, RaiseAll };

// One entry per on/off menu command. The entry names the view variable that carries the check
// mark, the Options field it mirrors, whether cancelling a drag for it may also end a pause, and
// which follow-up toggle() runs once the option is stored.
struct Toggle {
    // Name of the view variable that the menu entry's check or radio mark is bound to. toggle()
    // reads it back and setVarFromOptions() seeds it.
    const char* variable;
    bool Options::*option;  // null: not a Boolean (see below)
    // Passed as the break_pause argument of _cancelDrag when the toggle runs. The three auto-play
    // toggles and two of the restart-in-place toggles have it set; every other toggle leaves it
    // off.
    bool break_pause;
    After after;
};

// Built once, on first use, as a function-local static. The same map drives three places: the
// constructor registers one command per key, setVarFromOptions seeds each variable whose option is
// not null, and toggle() applies a change. Exactly two entries have no Boolean member,
// mOptAnimations and mOptMouseType. toggle() and the busy path handle those two by their op name.
const std::map<std::string, Toggle>& TOGGLES() {
    static const std::map<std::string, Toggle> t{
        {"mOptAutoFaceUp", {"autofaceup", &Options::autofaceup, true, After::AutoPlay}},
        {"mOptAutoDrop", {"autodrop", &Options::autodrop, true, After::AutoPlay}},
        {"mOptAutoDeal", {"autodeal", &Options::autodeal, true, After::AutoPlay}},
        {"mOptQuickPlay", {"quickplay", &Options::quickplay, false, After::None}},
        {"mOptEnableUndo", {"undo", &Options::undo, false, After::UpdateMenus}},
        {"mOptEnableBookmarks", {"bookmarks", &Options::bookmarks, false, After::UpdateMenus}},
        {"mOptEnableHint", {"hint", &Options::hint, false, After::UpdateMenus}},
        {"mOptFreeHints", {"free_hint", &Options::free_hint, false, After::UpdateMenus}},
        {"mOptEnableShuffle", {"shuffle", &Options::shuffle, false, After::UpdateMenus}},
        {"mOptEnableHighlightPiles", {"highlight_piles", &Options::highlight_piles, false, After::UpdateMenus}},
        {"mOptEnableHighlightCards", {"highlight_cards", &Options::highlight_cards, false, After::UpdateMenus}},
        {"mOptEnableHighlightSameRank", {"highlight_samerank", &Options::highlight_samerank, false, After::None}},
        {"mOptEnablePeekFacedown", {"peek_facedown", &Options::peek_facedown, false, After::None}},
        {"mOptEnableHighlightNotMatching",
         {"highlight_not_matching", &Options::highlight_not_matching, false, After::None}},
        {"mOptEnableStuckNotification", {"stuck_notification", &Options::stuck_notification, false, After::None}},
        {"mOptMahjonggShowRemoved",
         {"mahjongg_show_removed", &Options::mahjongg_show_removed, true, After::RestartInPlace}},
        {"mOptShisenShowHint", {"shisen_show_hint", &Options::shisen_show_hint, false, After::None}},
        {"mOptAccordionDealAll", {"accordion_deal_all", &Options::accordion_deal_all, false, After::None}},
        {"mOptPeggedAutoRemove", {"pegged_auto_remove", &Options::pegged_auto_remove, false, After::None}},
        {"mOptAnimations", {"animations", nullptr, false, After::None}},
        {"mRedealAnimation", {"redeal_animation", &Options::redeal_animation, false, After::None}},
        {"mFlipAnimation", {"flip_animation", &Options::flip_animation, false, After::None}},
        {"mWinAnimation", {"win_animation", &Options::win_animation, false, After::None}},
        {"mOptShadow", {"shadow", &Options::shadow, false, After::None}},
        {"mOptShade", {"shade", &Options::shade, false, After::None}},
        // The card images are made anew with the game's table.
        {"mOptNegativeBottom", {"negative_bottom", &Options::negative_bottom, true, After::RestartInPlace}},
        {"mOptShrinkFaceDown", {"shrink_face_down", &Options::shrink_face_down, false, After::RestartInPlace}},
        {"mOptShadeFilledStacks",
         {"shade_filled_stacks", &Options::shade_filled_stacks, false, After::RestartInPlace}},
        {"mOptCompactStacks", {"compact_stacks", &Options::compact_stacks, false, After::RestartInPlace}},
        {"mOptRandomizePlace", {"randomize_place", &Options::randomize_place, false, After::Relayout}},
        {"mOptSaveGamesGeometry", {"save_games_geometry", &Options::save_games_geometry, false, After::None}},
        {"mOptTopmostDialogs", {"topmost_dialogs", &Options::topmost_dialogs, false, After::RaiseAll}},
        {"mOptMouseType", {"mouse_type", nullptr, false, After::None}},
        {"mOptMouseDragCursor", {"mouse_dragcursor", &Options::dragcursor, false, After::None}},
        {"mOptMouseUndo", {"mouse_undo", &Options::mouse_undo, false, After::None}},
    };
    return t;
}

}  // namespace

// The order of steps matters. Menu flags are reset first. Then every handler is registered, some
// only when the front end or image library provides them. The view variables are seeded from the
// options, and only then is the menu tree built. Entries without a handler are greyed out before
// the tree is registered and handed to the view, so no live entry points at a missing command.
TavroMenubar::TavroMenubar(Application& a, std::unique_ptr<MenubarView> view, bool imagelib,
                           std::function<void()> progress)
    : app(a), view_(std::move(view)), imagelib_(imagelib) {
    // Every flag named by the menu-state table starts present and off. Entries stay disabled until
    // a game connects and updateMenus() computes real values.
    for (const auto& row : MENU_STATE_TABLE()) menustate[row.flag] = 0;

    using C = const MenuCommand&;
    // commands_ maps a command name to its handler; run() dispatches through it. available()
    // treats a name as usable exactly when it has an entry here. Commands registered only
    // conditionally (game selector, wizard, tool windows, option windows, image library) therefore
    // decide which menu and toolbar entries can ever be enabled.
    auto& c = commands_;
    c["mNewGame"] = [this](C) { mNewGame(); };
    // A command sent with no text picks from every game except the current one. Otherwise the text
    // must be one of the kinds that _mGetPossibleRandomGames understands.
    c["mSelectRandomGame"] = [this](C m) { mSelectRandomGame(m.text.empty() ? "all" : m.text); };
    c["mSelectGameById"] = [this](C) { mSelectGameById(); };
    // Registered only when the front end can show a selector. Without it the entries stay greyed
    // out, both from the grey pass below and from setMenuState.
    if (app.frontend.hasGameSelector()) {
        c["mSelectGameDialog"] = [this](C) { mSelectGameDialog(false); };
        c["mSelectGameDialogWithPreview"] = [this](C) { mSelectGameDialog(true); };
    }
    c["mNewGameWithNextId"] = [this](C) { mNewGameWithNextId(); };
    // The four next/previous commands share one stepping routine. Only the sort order of the id
    // list and the direction differ.
    c["mSelectNextGameById"] = [this](C) { _mSelectNextGameFromList(app.getGamesIdSortedById(), 1); };
    c["mSelectPrevGameById"] = [this](C) { _mSelectNextGameFromList(app.getGamesIdSortedById(), -1); };
    c["mSelectNextGameByName"] = [this](C) { _mSelectNextGameFromList(app.getGamesIdSortedByName(), 1); };
    c["mSelectPrevGameByName"] = [this](C) { _mSelectNextGameFromList(app.getGamesIdSortedByName(), -1); };
    c["mSave"] = [this](C) { mSave(); };
    c["mSaveAs"] = [this](C) { mSaveAs(); };
    c["mOpen"] = [this](C) { mOpen(); };
    c["mExportCurrentLayout"] = [this](C) { mExportCurrentLayout(); };
    c["mImportStartingLayout"] = [this](C) { mImportStartingLayout(); };
    if (app.frontend.hasWizard()) {
        c["mWizard"] = [this](C) { wizardDialog(false); };
        c["mWizardEdit"] = [this](C) { wizardDialog(true); };
    }
    c["mWizardDelete"] = [this](C) { mWizardDelete(); };
    c["mHoldAndQuit"] = [this](C) { mHoldAndQuit(); };
    c["mQuit"] = [this](C) { mQuit(); };
    c["mUndo"] = [this](C) { mUndo(); };
    c["mRedo"] = [this](C) { mRedo(); };
    c["mRedoAll"] = [this](C) { mRedoAll(); };
    c["mSetBookmark"] = [this](C m) { mSetBookmark(m.arg); };
    // The text "noconfirm" passes confirm 0. Any other text passes -1, and both values go on to
    // Game::gotoBookmark.
    c["mGotoBookmark"] = [this](C m) { mGotoBookmark(m.arg, m.text == "noconfirm" ? 0 : -1); };
    c["mClearBookmarks"] = [this](C) { mClearBookmarks(); };
    c["mRestart"] = [this](C) { mRestart(); };
    c["mDeal"] = [this](C) { mDeal(); };
    c["mDrop"] = [this](C) { mDrop(); };
    c["mDrop1"] = [this](C) { mDrop1(); };
    c["mHint"] = [this](C) { mHint(0); };
    c["mHint1"] = [this](C) { mHint(1); };
    c["mHighlightPiles"] = [this](C) { mHighlightPiles(); };
    c["mDemo"] = [this](C) { mDemo(false); };
    c["mMixedDemo"] = [this](C) { mDemo(true); };
    c["mScreenshot"] = [this](C) { mScreenshot(); };
    c["mIconify"] = [this](C) { mIconify(); };
    c["mPause"] = [this](C) { mPause(); };
    c["mStackDesk"] = [this](C) { mStackDesk(); };
    c["refresh"] = [this](C) { refresh(); };
    c["togglefullscreen"] = [this](C) { togglefullscreen(); };
    c["mOptTheme"] = [this](C) { mOptTheme(); };
    c["mSelectGame"] = [this](C) { mSelectGame("gameid"); };
    c["mSelectGamePopular"] = [this](C) { mSelectGame("gameid_popular"); };
    c["mAddFavor"] = [this](C) { mAddFavor(); };
    c["mDelFavor"] = [this](C) { mDelFavor(); };
    c["mClearRecent"] = [this](C) { mClearRecent(); };
    // The view variable holds the side as text. atoi turns non-numeric text into 0, and
    // setToolbarSide clamps the result to 0..4.
    c["mOptToolbar"] = [this](C) { setToolbarSide(std::atoi(view_->getVar("toolbar").c_str())); };
    c["mOptToolbarStyle"] = [this](C) {
        setToolbarImages(view_->getVar("toolbar_style"), app.options.toolbar_size);
    };
    c["mOptToolbarSize"] = [this](C) {
        setToolbarImages(app.options.toolbar_style, std::atoi(view_->getVar("toolbar_size").c_str()));
    };
    c["mOptToolbarCompound"] = [this](C) { setToolbarCompound(view_->getVar("toolbar_compound")); };
    // The per-button check variable is named "toolbar_vars." plus the button key. Its "1"/"0" text
    // becomes the on flag.
    c["mOptToolbarConfig"] = [this](C m) { toolbarConfig(m.text, view_->getVar("toolbar_vars." + m.text) == "1"); };
    c["mOptStatusbar"] = [this](C) { mOptStatusbar(); };
    if (imagelib_) {
        c["mIncreaseCardset"] = [this](C) { mIncreaseCardset(); };
        c["mDecreaseCardset"] = [this](C) { mDecreaseCardset(); };
        c["mResetCardset"] = [this](C) { mResetCardset(); };
        c["mOptAutoScale"] = [this](C) { mOptAutoScale(); };
        c["mOptPreserveAspectRatio"] = [this](C) { mOptPreserveAspectRatio(); };
        c["mOptResampling"] = [this](C) { mOptResampling(); };
        c["mOptSpreadStacks"] = [this](C) { mOptSpreadStacks(); };
        c["mOptCenterLayout"] = [this](C) { mOptCenterLayout(); };
    }
    addResourceCommands();
    // The tool-window pointer is captured by value. Find Card and Full Picture re-check the
    // current game every time they run, because the game can change after registration.
    if (ToolWindows* w = app.frontend.toolWindows()) {
        c["mSolver"] = [w](C) { w->openSolver(); };
        c["mFindCard"] = [this, w](C) {
            if (game != nullptr && game->canFindCard()) w->openFindCard();
        };
        c["mFullPicture"] = [this, w](C) {
            if (game != nullptr && game->canShowFullPicture()) w->openFullPicture();
        };
    }
    c["mHelpAbout"] = [this](C) { mHelpAbout(); };
    if (app.frontend.statsWindows() != nullptr)
        c["mPlayerStats"] = [this](C m) { mPlayerStats(*this, m.arg > 0 ? m.arg : 101); };
    c["mHelp"] = [this](C) { mHelpPage("index.html"); };
    c["mHelpHowToPlay"] = [this](C) { mHelpPage("howtoplay.html"); };
    c["mHelpRules"] = [this](C) { mHelpRules(); };
    c["mHelpNews"] = [this](C) { mHelpPage("news.html"); };
    c["mHelpReportBug"] = [this](C) { mHelpPage("report_bug.html"); };
    c["mHelpLicense"] = [this](C) { mHelpPage("license.html"); };
    // Each option dialog is registered only if the option window says it offers it. The
    // init-capture copies the function pointer into each handler.
    if (const OptionWindows* w = app.frontend.optionWindows())
        for (const auto& [op, fn] : std::initializer_list<std::pair<const char*, void (*)(TavroMenubar&)>>{
                 {"mOptFonts", mOptFonts}, {"mOptPlayerOptions", mOptPlayerOptions}, {"mOptTimeouts", mOptTimeouts},
                 {"mOptSoundDialog", mOptSoundDialog}, {"mOptColors", mOptColors},
                 {"mEditGameComment", mEditGameComment}})
            if (w->offers(op)) c[op] = [this, fn = fn](C) { fn(*this); };
    c["mOptStatusbarConfig"] = [this](C m) {
        statusbarConfig(m.text, view_->getVar("statusbar_vars." + m.text) == "1");
    };
    // Every toggle shares one handler. The op name is copied into the lambda so toggle() can look
    // up its own entry later.
    for (const auto& [op, toggle] : TOGGLES()) c[op] = [this, op = op](C) { this->toggle(op); };
    // A key without a binding of its own, while the demonstration plays, stops it at its next step.
    c["demoKeyPress"] = [this](C m) {
        // The key text is only recorded on the running demo. Nothing happens when no game, no demo
        // or an empty key text is present.
        if (game != nullptr && game->demo && !m.text.empty()) game->demo->keypress = m.text;
    };

    // Seeded before the tree is built, so every check mark and radio value already matches the
    // stored options when the view first shows the menus.
    setVarFromOptions();
    const int height = app.root_window ? app.root_window->screen().height : 768;
    // Most game entries one menu column holds, about one per 23 pixels of screen height and at
    // least 1. For example, a 1080-pixel screen gives 1080/23 = 46. With no root window the 768
    // fallback gives 33.
    cb_max = std::max(1, height / 23);

    MenuTreeConfig cfg;
    cfg.imagelib = imagelib_;
    // The solver entry appears only when tool windows exist and the setting allows it.
    cfg.solver = app.frontend.toolWindows() != nullptr && settings().USE_ORBEX;
    cfg.cb_max = cb_max;
    cfg.title = settings().TITLE;
    cfg.select_game_menu = settings().SELECT_GAME_MENU;
    cfg.themes = view_->themeNames();
    std::sort(cfg.themes.begin(), cfg.themes.end());
    cfg.games = menuGames(app.getGamesIdSortedByName());
    cfg.progress = std::move(progress);
    if (app.dataloader) {
        namespace fs = std::filesystem;
        // Lists the names of the subfolders of one data folder, sorted. needs_small keeps only
        // folders that contain a "small" subfolder. With none, "none" is added before sorting, so
        // it is ordered among the folder names rather than placed first.
        const auto folders = [&](const std::string& sub, bool needs_small, bool none) {
            std::vector<std::string> out;
            if (none) out.push_back("none");
            // With an error_code, directory_iterator reports a folder it cannot open through ec
            // and yields no entries instead of throwing. The per-entry is_directory calls can
            // still throw, and the try below catches that.
            std::error_code ec;
            const std::string dir = app.dataloader->findDir(sub);
            if (!dir.empty())
                for (const auto& e : fs::directory_iterator(dir, ec))
                    if (e.is_directory() && (!needs_small || fs::is_directory(e.path() / "small")))
                        out.push_back(e.path().filename().string());
            std::sort(out.begin(), out.end());
            return out;
        };
        // A throw leaves every style list not yet filled empty. Lists already filled before the
        // throw are kept.
        try {
            cfg.toolbar_styles = folders("images/toolbar", true, false);
            for (const auto& [folder, none] : std::vector<std::pair<std::string, bool>>{
                     {"buttons", true}, {"demo", true}, {"dialog", false}, {"pause", false},
                     {"redealicons", false}, {"tree", false}})
                cfg.graphic_styles[folder] = folders("images/" + folder, false, none);
        } catch (const std::exception&) {
            // A data folder without these pictures offers no styles.
        }
    }
    // Every entry is built from cfg. Entries are shown even when their command is missing, and the
    // grey pass below disables those.
    tree_ = buildMenuTree(cfg);
    // Entries whose window comes later are shown, greyed out.
    const std::function<void(MenuNode&)> grey = [&](MenuNode& n) {
        if (n.kind != MenuNode::Kind::Cascade && n.kind != MenuNode::Kind::Separator && !available(n.command.op))
            n.enabled = false;
        for (auto& child : n.children) grey(child);
    };
    grey(tree_);
    // registry_ records every menu path of the tree. setMenuState and updateBookmarkMenuState
    // check a path against it before touching the view.
    registry_ = registerTree(tree_);
    // The view gets the finished tree, the key bindings and one runner. Every menu selection and
    // bound key reaches run() through that runner.
    view_->build(tree_, keyBindings(imagelib_, false, true), runner());
    updateBackgroundImagesMenu();
}

TavroMenubar::~TavroMenubar() = default;

// The callback captures this. Any view or widget holding it must not use it after the menubar is
// destroyed.
std::function<void(const MenuCommand&)> TavroMenubar::runner() {
    return [this](const MenuCommand& c) { run(c); };
}

bool TavroMenubar::available(const std::string& op) const { return commands_.contains(op); }

// An op with no handler is ignored without any message. This covers the empty MenuCommand that
// commandOf returns for an unknown toolbar button.
void TavroMenubar::run(const MenuCommand& command) {
    const auto it = commands_.find(command.op);
    if (it != commands_.end()) it->second(command);
}

// Keeps the order of ids. Ids with no game info and games typed GT_HIDDEN are dropped.
std::vector<MenuGame> TavroMenubar::menuGames(const std::vector<int>& ids) const {
    std::vector<MenuGame> out;
    for (const int id : ids) {
        const GameInfo* gi = app.getGameInfo(id);
        if (gi == nullptr || (gi->si.game_type & GI::GT_HIDDEN) != 0) continue;
        out.push_back({gi->id, gi->name, gi->short_name, gi, gi->si.game_type, gi->si.game_flags});
    }
    return out;
}

// Copies every option the menus display into its view variable. The demo-logo radio shows "none"
// while the logo is off, whatever style is stored. Pause always starts at "0". A toolbar or
// status-bar key missing from its option map shows as off.
void TavroMenubar::setVarFromOptions() {
    const Options& o = app.options;
    for (const auto& [op, t] : TOGGLES())
        if (t.option != nullptr) view_->setVar(t.variable, boolText(o.*(t.option)));
    view_->setVar("animations", std::to_string(o.animations));
    view_->setVar("mouse_type", o.mouse_type);
    view_->setVar("auto_scale", boolText(o.auto_scale));
    view_->setVar("preserve_aspect_ratio", boolText(o.preserve_aspect_ratio));
    view_->setVar("resampling", std::to_string(o.resampling));
    view_->setVar("spread_stacks", boolText(o.spread_stacks));
    view_->setVar("center_layout", boolText(o.center_layout));
    view_->setVar("toolbar", std::to_string(o.toolbar));
    view_->setVar("toolbar_style", o.toolbar_style);
    view_->setVar("toolbar_relief", o.toolbar_relief);
    view_->setVar("toolbar_compound", o.toolbar_compound);
    view_->setVar("toolbar_size", std::to_string(o.toolbar_size));
    view_->setVar("statusbar", boolText(o.statusbar));
    view_->setVar("button_icon_style", o.button_icon_style);
    view_->setVar("demo_logo_style", o.demo_logo ? o.demo_logo_style : "none");
    view_->setVar("pause_text_style", o.pause_text_style);
    view_->setVar("redeal_icon_style", o.redeal_icon_style);
    view_->setVar("dialog_icon_style", o.dialog_icon_style);
    view_->setVar("tree_icon_style", o.tree_icon_style);
    view_->setVar("theme", o.tile_theme);
    view_->setVar("pause", "0");
    for (const auto& key : TOOLBAR_BUTTONS()) {
        const auto it = o.toolbar_vars.find(key);
        view_->setVar("toolbar_vars." + key, boolText(it != o.toolbar_vars.end() && it->second));
    }
    for (const auto& [key, label] : STATUSBAR_ITEMS()) {
        const auto it = o.statusbar_vars.find(key);
        view_->setVar("statusbar_vars." + key, boolText(it != o.statusbar_vars.end() && it->second));
    }
}

// ---- Facade ----

void TavroMenubar::connectGame(Game* g) {
    // The pointer is stored even when null, so every game-dependent command then does nothing. A
    // non-null game also sets both game radio variables to its id and is passed on to the tool
    // windows.
    game = g;
    if (g == nullptr) return;
    if (g->app != nullptr && g->app != &app) throw std::logic_error("connectGame: a game of another application");
    view_->setVar("gameid", std::to_string(g->id));
    view_->setVar("gameid_popular", std::to_string(g->id));
    view_->setVar("pause", boolText(g->pause));
    if (ToolWindows* w = app.frontend.toolWindows()) w->connectGame(g);
}

// Unlike menuGames, this keeps hidden games and keeps the caller's order; only unknown ids are
// dropped. The list always ends with a separator and a Clear entry that runs mClearRecent.
void TavroMenubar::updateRecentGamesMenu(const std::vector<int>& ids) {
    std::vector<MenuGame> games;
    for (const int id : ids)
        if (const GameInfo* gi = app.getGameInfo(id))
            games.push_back({gi->id, gi->name, gi->short_name, gi, gi->si.game_type, gi->si.game_flags});
    const std::string widget = ".menubar.file.recentgames";
    auto entries = gamesMenuEntries(widget, games, cb_max);
    MenuNode sep;
    sep.kind = MenuNode::Kind::Separator;
    entries.push_back(sep);
    MenuNode clear;
    // labeltoname splits the "&" marker off the label into the text shown, the index to underline
    // and the entry's widget name.
    const LabelName ln = labeltoname("&Clear recent games");
    clear.label = "&Clear recent games";
    clear.shown = ln.shown;
    clear.underline = ln.underline;
    clear.name = ln.name;
    clear.command = {"mClearRecent"};
    entries.push_back(clear);
    view_->setMenuEntries(widget, entries, runner());
}

// Favourites are listed by name. The stable sort keeps stored order among equal names. An empty
// list leaves the old entries in place but disables the cascade. Add is enabled only for a current
// game that is not yet a favourite, and Remove only for one that is.
void TavroMenubar::updateFavoriteGamesMenu() {
    const auto& favs = app.options.favorite_gameid;
    std::vector<MenuGame> games;
    for (const int id : favs)
        if (const GameInfo* gi = app.getGameInfo(id))
            games.push_back({gi->id, gi->name, gi->short_name, gi, gi->si.game_type, gi->si.game_flags});
    std::stable_sort(games.begin(), games.end(), [](const MenuGame& a, const MenuGame& b) { return a.name < b.name; });
    const std::string widget = ".menubar.file.favoritegames";
    if (!games.empty()) view_->setMenuEntries(widget, gamesMenuEntries(widget, games, cb_max), runner());
    view_->setEntryState(widget, !games.empty());
    const bool in = game != nullptr && std::find(favs.begin(), favs.end(), game->id) != favs.end();
    view_->setEntryState(".menubar.file.addtofavorites", game != nullptr && !in);
    view_->setEntryState(".menubar.file.removefromfavorites", in);
}

// Recomputes every flag from the current game and options, then pushes the flags to the menus and
// toolbar. Without a game nothing changes.
void TavroMenubar::updateMenus() {
    if (game == nullptr) return;
    _updateMenuState();
    _updateMenus();
}

// Zeroes every flag and applies them, so every entry and button in the state table is disabled
// while the game stays connected.
void TavroMenubar::disableMenus() {
    if (game == nullptr) return;
    _clearMenuState();
    _updateMenus();
}

// ---- Guard and menu state ----

bool TavroMenubar::_cancelDrag(bool break_pause) {
    if (game == nullptr) return true;
    const bool busy = game->_cancelDrag(break_pause) != 0;
    view_->setVar("pause", boolText(game->pause));
    return busy;
}

// With no game nothing counts as changed, so no confirmation is asked.
int TavroMenubar::changed(bool restart) const { return game ? game->changed(restart) : 0; }

void TavroMenubar::_clearMenuState() {
    for (auto& [flag, value] : menustate) value = 0;
}

// Filters every game except the current one by the current player's won and lost counts. For
// example, won 0 and lost 2 counts as "played" and "not won", but not "won" or "not played". An
// unknown kind yields an empty list.
std::vector<int> TavroMenubar::_mGetPossibleRandomGames(const std::string& kind) const {
    std::vector<int> out;
    const int current = game ? game->id : 0;
    for (const int id : app.getGamesIdSortedById()) {
        if (id == current) continue;
        const auto [won, lost] = app.statistics.getStats(app.options.player, id);
        const bool keep = kind == "all"         ? true
                          : kind == "played"    ? won + lost > 0
                          : kind == "won"       ? won > 0
                          : kind == "not won"   ? won == 0 && lost > 0
                          : kind == "not played" ? won + lost == 0
                                                 : false;
        if (keep) out.push_back(id);
    }
    return out;
}

// Starts from all-off. Save needs both a saveable game and a file name. Undo and redo need the
// undo option as well as a move to step over. Demo follows only the game's hint class, while Hint
// also needs the hint option. Pause stays enabled until the game is finished.
void TavroMenubar::_updateMenuState() {
    _clearMenuState();
    Game& g = *game;
    const Options& o = app.options;
    auto& m = menustate;
    m["save_as"] = g.canSaveGame();
    m["save"] = !g.filename.empty() && m["save_as"];
    m["hold_and_quit"] = m["save_as"];
    // Each random-game flag scans every game's statistics, so each call of this method walks the
    // full game list four times.
    m["rndplayed"] = !_mGetPossibleRandomGames("played").empty();
    m["rndwon"] = !_mGetPossibleRandomGames("won").empty();
    m["rndnotwon"] = !_mGetPossibleRandomGames("not won").empty();
    m["rndnotplayed"] = !_mGetPossibleRandomGames("not played").empty();
    m["undo"] = o.undo && g.canUndo() && g.moves.index > 0;
    m["redo"] = o.undo && g.canRedo() && g.moves.index < static_cast<int>(g.moves.history.size());
    m["restart"] = g.moves.index > 0;
    // Only the low ten bits of game_type are compared with GT_CUSTOM, so bits set above them do
    // not affect the match.
    m["custom_game"] = (g.gameinfo.si.game_type & 1023) == GI::GT_CUSTOM;
    m["deal"] = g.canDealCards();
    const auto autostacks = g.getAutoStacks();
    m["autodrop"] = !autostacks.drop.empty() && !g.s.foundations.empty();
    m["shuffle"] = g.canShuffle() && o.shuffle;
    m["pause"] = !g.finished;
    const bool hints = static_cast<bool>(g.getHintClass());
    m["hint"] = hints && o.hint;
    m["highlight_piles"] = o.highlight_piles && !g.getHighlightPilesStacks().empty();
    m["find_card"] = g.canFindCard();
    m["full_picture"] = g.canShowFullPicture();
    m["solver"] = static_cast<bool>(g.getSolverClass());
    m["demo"] = hints;
    m["autofaceup"] = !autostacks.flip.empty();
    m["autodeal"] = g.s.waste != nullptr;
    m["quickplay"] = !autostacks.quickplay.empty();
    m["autoscale"] = o.auto_scale;
    m["rules"] = !app.getGameRulesFilename(g.id).empty();
}

// Rows marked imagelib_only are skipped without an image library. On such a row the first path
// follows the flag and every later path gets the opposite. With auto-scale on, for example,
// Preserve aspect ratio is enabled and the size commands are disabled. Other rows set all their
// paths, plus a toolbar button when the row names one.
void TavroMenubar::_updateMenus() {
    if (game == nullptr) return;
    for (const auto& row : MENU_STATE_TABLE()) {
        const bool on = menustate[row.flag] != 0;
        if (row.imagelib_only) {
            if (!imagelib_) continue;
            // Preserve aspect ratio goes with scaling; the size commands without it.
            for (std::size_t i = 0; i < row.paths.size(); ++i) setMenuState(i == 0 ? on : !on, row.paths[i]);
            continue;
        }
        for (const char* path : row.paths) setMenuState(on, path);
        if (row.button != nullptr) setToolbarState(on, row.button);
    }
    updateBookmarkMenuState();
}

// A path missing from the registered tree throws logic_error, so a state table that names a menu
// the tree lacks fails at the first update. The requested state is also ANDed with whether the
// entry's command exists. Cascades always count as runnable.
void TavroMenubar::setMenuState(bool state, const std::string& path) {
    const std::string full = ".menubar." + path;
    if (!registry_.contains(full)) throw std::logic_error("setMenuState: no menu entry " + full);
    const MenuNode* node = tree_.find(full);
    // An entry whose command comes with a later window stays disabled.
    const bool runs = node != nullptr && (node->kind == MenuNode::Kind::Cascade || available(node->command.op));
    view_->setEntryState(full, state && runs);
}

// The button is enabled only if the state is on and the command that commandOf maps it to is
// registered.
void TavroMenubar::setToolbarState(bool state, const std::string& key) {
    if (app.toolbar_widget) app.toolbar_widget->setEnabled(key, state && available(TavroToolbar::commandOf(key).op));
}

// There are nine bookmark slots, 0..8, shown as bookmark1..bookmark9. If slot 2 alone is stored,
// for example, only gotobookmark.bookmark3 is enabled, along with the goto and clear entries
// themselves. If any of the three menus is missing, nothing is touched.
void TavroMenubar::updateBookmarkMenuState() {
    const std::string set = ".menubar.edit.setbookmark", go = ".menubar.edit.gotobookmark",
                      clear = ".menubar.edit.clearbookmarks";
    if (!registry_.contains(set) || !registry_.contains(go) || !registry_.contains(clear) || game == nullptr) return;
    const bool allowed = app.options.bookmarks && game->canSetBookmark();
    bool any = false;
    for (int k = 0; k < 9; ++k) {
        const std::string name = ".bookmark" + std::to_string(k + 1);
        const bool stored = game->gsaveinfo.bookmarks.contains(k);
        any = any || stored;
        view_->setEntryState(set + name, allowed);
        view_->setEntryState(go + name, allowed && stored);
    }
    view_->setEntryState(set, allowed);
    view_->setEntryState(go, allowed && any);
    view_->setEntryState(clear, allowed && any);
}

// ---- Game commands ----

void TavroMenubar::endAndQuit(int id, std::shared_ptr<RandomBase> random) {
    // A game that no installed set can show is not started: the player,
    // told why, plays on where the game stands.
    if (id > 0 && id != game->id && !app.resources.cardsetAvailableFor(id)) return;
    game->endGame();
    game->quitGame(id, std::move(random));
}

// Uses the usual protocol: the drag guard, then a confirmation only if the game has changed. When
// nextGameFlags is 0 the same game object deals anew. Otherwise the game is rebuilt under its own
// id, which skips the card-set check.
void TavroMenubar::mNewGame() {
    if (_cancelDrag()) return;
    if (changed() && !game->areYouSure(_("New game"))) return;
    if (game->nextGameFlags(game->id) == 0) {
        game->endGame();
        game->newGame();
    } else {
        endAndQuit(game->id);
    }
}

// Choosing the current game does nothing unless force is set.
void TavroMenubar::_mSelectGame(int id, std::shared_ptr<RandomBase> random, bool force) {
    if (_cancelDrag()) return;
    if (id == game->id && !force) return;
    if (changed() && !game->areYouSure(_("Select game"))) return;
    endAndQuit(id, std::move(random));
}

// The confirmation comes before the candidates are computed. If the chosen kind has no games, the
// player has confirmed and nothing happens.
void TavroMenubar::mSelectRandomGame(const std::string& kind) {
    if (_cancelDrag()) return;
    if (changed() && !game->areYouSure(_("Select random game"))) return;
    const auto games = _mGetPossibleRandomGames(kind);
    if (games.empty()) return;
    const int id = app.chooseRandomOutOfGames(games);
    if (id > 0 && id != game->id) endAndQuit(id);
}

// Uses _cancelDrag(false), so a pause survives while the number is asked for. Button 1 hands over
// to mNewGameWithNextId, which has its own guard and confirmation. Button 0 accepts the text, and
// any other button cancels.
void TavroMenubar::mSelectGameById() {
    if (_cancelDrag(false)) return;
    std::string current = game->getGameNumber(false);
    const auto [button, text] = view_->askGameNumber(current);
    if (button == 1) {
        mNewGameWithNextId();
        return;
    }
    if (button != 0) return;
    if (changed() && !game->areYouSure(_("Select new game number"))) return;
    _mNewGameBySeed(text, RandomBase::ORIGIN_SELECTED);
}

// Sets the busy cursor, then queues an idle callback that restores the top cursor once the event
// loop is idle. The dialog runs its own loop, so the game may be gone afterwards, and it is
// re-checked. A non-zero status or button, or the same game, changes nothing.
void TavroMenubar::mSelectGameDialog(bool preview) {
    if (_cancelDrag(false)) return;
    // The busy cursor shows while the selector is being built.
    game->setCursor(CURSOR_WATCH);
    if (app.timers) app.timers->after_idle([this] {
        if (game) game->setCursor(app.top_cursor);
    });
    const int current = game->id;
    const GameSelection d = app.frontend.selectGame(app, _("Select game"), current, preview);
    if (game == nullptr || d.status != 0 || d.button != 0 || d.gameid == current) return;
    view_->setVar("gameid", std::to_string(d.gameid));
    view_->setVar("gameid_popular", std::to_string(d.gameid));
    // A second guard, this time allowed to end a pause, runs just before the switch. The selector
    // may have run for a long time since the first one.
    if (_cancelDrag()) return;
    endAndQuit(d.gameid, d.random);
}

// The next number is the current game's initial seed advanced once and printed as text. It then
// goes through the same parsing and checks as a typed number.
void TavroMenubar::mNewGameWithNextId() {
    if (_cancelDrag()) return;
    if (changed() && !game->areYouSure(_("Select next game number"))) return;
    if (!game->random) return;
    const std::string text = game->random->str(game->random->increaseSeed(game->random->initial_seed));
    _mNewGameBySeed(text, RandomBase::ORIGIN_NEXT_GAME);
}

// A null random from construct_random ends the command silently, while a throw becomes an error
// box with the parser's explanation. The game's nextGameFlags decides what follows. With neither
// bit 1 nor 16 nothing happens. Exactly 16 deals anew in the same game object. Any other value
// with one of those bits rebuilds the game under its id.
void TavroMenubar::_mNewGameBySeed(const std::string& text, int origin) {
    std::shared_ptr<RandomBase> random;
    bool valid = true;
    std::string problem;
    try {
        random = construct_random(text);
        if (!random) return;
    } catch (const std::exception& e) {
        valid = false;
        problem = gameNumberProblem(e);
    }
    if (!valid || app.getGameInfo(game->id) == nullptr) {
        if (app.dialogs != nullptr) {
            // A pasted text can be any length; the box quotes enough of it to recognise.
            std::string message = _("Invalid game number\n") + abridged(text, MAX_QUOTED_NUMBER);
            if (!problem.empty()) message += "\n\n" + problem;
            app.dialogs->error(_("Invalid game number"), message);
        }
        return;
    }
    const int flags = game->nextGameFlags(game->id, random.get());
    if ((flags & (1 | 16)) == 0) return;
    random->origin = origin;
    game->endGame();
    if (flags == 16) game->newGame(random);
    else game->quitGame(game->id, random);
}

// Steps through the list with wrap-around. With 5 ids, index 4 and step 1 give (4+1+5)%5 = 0, and
// index 0 and step -1 give (0-1+5)%5 = 4. The command does nothing when the current game is not in
// the list or the list has fewer than two ids.
void TavroMenubar::_mSelectNextGameFromList(const std::vector<int>& ids, int step) {
    if (_cancelDrag()) return;
    const auto it = std::find(ids.begin(), ids.end(), game->id);
    if (ids.size() < 2 || it == ids.end()) return;
    if (changed() && !game->areYouSure(_("Select next game"))) return;
    const long n = static_cast<long>(ids.size());
    const long at = ((it - ids.begin()) + step % n + n) % n;
    endAndQuit(ids[static_cast<std::size_t>(at)]);
}

// The error_code keeps a missing or unreadable folder from throwing. The result is then an empty
// string.
std::string TavroMenubar::savegamesDir() const {
    std::error_code ec;
    return std::filesystem::is_directory(app.dn.savegames, ec) ? app.dn.savegames : std::string();
}

// A game never saved goes through Save As. A successful save refreshes the menus, because the Save
// flag depends on the file name.
void TavroMenubar::mSave() {
    if (_cancelDrag(false)) return;
    if (!menustate["save_as"]) return;
    if (game->filename.empty()) {
        mSaveAs();
        return;
    }
    if (game->saveGame(game->filename)) updateMenus();
}

void TavroMenubar::mSaveAs() {
    if (_cancelDrag(false)) return;
    if (!menustate["save_as"]) return;
    // defaultFileName supplies the suggested name. A game never saved starts the dialog in the
    // savegames folder, and any other game in the suggested name's folder.
    const std::string file = defaultFileName(".tvo");
    const std::string dir = game->filename.empty() ? savegamesDir()
                                                   : std::filesystem::path(file).parent_path().string();

    const auto chosen =
        view_->askSaveFilename(_("Save game"), dir, std::filesystem::path(file).filename().string());
    if (!chosen || chosen->empty()) return;
    if (game->saveGame(*chosen)) updateMenus();
}

// The chosen path is normalised, and only an existing regular file is loaded. The error_code form
// keeps a missing path from throwing.
void TavroMenubar::mOpen() {
    if (_cancelDrag(false)) return;
    const std::string dir = game->filename.empty() ? savegamesDir()
                                                   : std::filesystem::path(game->filename).parent_path().string();
    const auto chosen = view_->askOpenFilename(_("Open game"), dir);
    if (!chosen || chosen->empty()) return;
    const std::string file = std::filesystem::path(*chosen).lexically_normal().string();
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return;
    game->loadGame(file);
}

void TavroMenubar::mHoldAndQuit() {
    if (_cancelDrag()) return;
    holdAndQuit();
}

// The game is remembered before anything ends. When holding is not possible, this is an ordinary
// quit through endAndQuit(0).
void TavroMenubar::holdAndQuit() {
    app.rememberBeforeQuit();
    // A game that cannot be saved cannot be held (the menu's entry is off
    // for it), nor any game when the held file keeps nothing: the window's
    // loss and the touch front end's Quit end it as Quit does.
    if (!app.canHoldGame()) {
        endAndQuit(0);
        return;
    }
    game->endGame(false, false, true);
    game->quitGame(0, nullptr, nullptr, 0, false, true);
}

// Marks the application to quit without questions. The reference cast throws std::bad_cast if the
// App is not an Application. Without a TavroMenubar or a connected game, the main loop is ended
// directly.
void holdOnWindowLoss(App& app) {
    dynamic_cast<Application&>(app).quit_without_questions = true;
    auto* m = dynamic_cast<TavroMenubar*>(app.menubar);
    if (m != nullptr && m->game != nullptr) m->mHoldAndQuit();
    else if (app.top) app.top->mainquit();
}

void TavroMenubar::mQuit() {
    if (_cancelDrag()) return;
    if (changed() && !game->areYouSure(subst(_("Quit %s"), {settings().TITLE}))) return;
    // A player who stays when the files cannot be written goes back to this deal as it was.
    app.rememberBeforeQuit();
    endAndQuit(0);
}

// Acts on the menu flag from the last updateMenus, not on a fresh check of the options and
// history.
void TavroMenubar::mUndo() {
    if (_cancelDrag()) return;
    if (!menustate["undo"]) return;
    game->playSample("undo");
    game->undo();
}

void TavroMenubar::mRedo() {
    if (_cancelDrag()) return;
    if (!menustate["redo"]) return;
    game->playSample("redo");
    game->redo();
    game->checkForWin();
}

// Pending idle work is flushed first. The loop redoes moves until the history ends or a move wins
// the game, and the looping sample is stopped once afterwards.
void TavroMenubar::mRedoAll() {
    if (_cancelDrag()) return;
    if (!menustate["redo"]) return;
    if (app.top) app.top->update_idletasks();
    game->playSample("redo", 0, 1);
    while (game->moves.index < static_cast<int>(game->moves.history.size())) {
        game->redo();
        if (game->checkForWin()) break;
    }
    game->stopSamples();
}

// Only the nine slots 0..8 are accepted, and only while bookmarks are enabled. The menus are
// refreshed so the goto and clear entries follow the stored slots.
void TavroMenubar::mSetBookmark(int n, int confirm) {
    if (_cancelDrag()) return;
    if (!app.options.bookmarks || n < 0 || n > 8) return;
    game->setBookmark(n, confirm);
    updateMenus();
}

void TavroMenubar::mGotoBookmark(int n, int confirm) {
    if (_cancelDrag()) return;
    if (!app.options.bookmarks || n < 0 || n > 8) return;
    game->gotoBookmark(n, confirm);
    updateMenus();
}

void TavroMenubar::mClearBookmarks() {
    if (_cancelDrag()) return;
    if (!app.options.bookmarks) return;
    const auto& marks = game->gsaveinfo.bookmarks;
    // With no stored slot numbered 0 or above there is nothing to clear and no question is asked.
    // Otherwise the question is always asked, whether or not the game has changed.
    if (std::none_of(marks.begin(), marks.end(), [](const auto& kv) { return kv.first >= 0; })) return;
    if (!game->areYouSure(_("Clear bookmarks"), _("Clear all bookmarks?"))) return;
    game->gsaveinfo.bookmarks.clear();
    updateMenus();
}

// An unmoved game has nothing to restart. changed(true) lets the game judge the change for a
// restart.
void TavroMenubar::mRestart() {
    if (_cancelDrag()) return;
    if (game->moves.index == 0) return;
    if (changed(true) && !game->areYouSure(_("Restart game"), _("Restart this game?"))) return;
    game->restartGame();
}

void TavroMenubar::mDeal() {
    if (_cancelDrag()) return;
    game->dealCards();
}

void TavroMenubar::mDrop() {
    if (_cancelDrag()) return;
    game->autoDrop(-1);
}

void TavroMenubar::mDrop1() {
    if (_cancelDrag()) return;
    game->autoDrop(1);
}

// Re-checks both the game's ability and the option, since it can be reached from the toolbar as
// well as the menu.
void TavroMenubar::mShuffle() {
    // Tile games bring their shuffle with them.
    if (_cancelDrag()) return;
    if (game->canShuffle() && app.options.shuffle) game->_mahjonggShuffle();
}

// Level 0 and level 1 come from the two hint commands. A hint is counted in the game's statistics
// only when showHint reports that it showed one.
void TavroMenubar::mHint(int level) {
    if (_cancelDrag()) return;
    if (!app.options.hint) return;
    if (game->showHint(level, app.options.timeout("hint"))) game->stats.hints += 1;
}

void TavroMenubar::mHighlightPiles() {
    if (_cancelDrag()) return;
    if (!app.options.highlight_piles) return;
    if (game->highlightPiles(app.options.timeout("highlight_piles"))) game->stats.highlight_piles += 1;
}

// A mixed demo runs even without a hint class. The confirmation is asked only for a changed game
// in which no demo moves or hints have been used yet.
void TavroMenubar::mDemo(bool mixed) {
    if (_cancelDrag()) return;
    if (!mixed && !game->getHintClass()) return;
    if (changed() && game->stats.demo_moves == 0 && game->stats.hints == 0 && !game->areYouSure(_("Play demo")))
        return;
    game->startDemo(mixed ? 1 : 0);
}

void TavroMenubar::mScreenshot() {
    // The root window writes no picture, so the key only ends a drag or a pause.
    _cancelDrag();
}

void TavroMenubar::mIconify() {
    if (_cancelDrag(false)) return;
    view_->iconify();
}

// Pausing runs the drag guard, but resuming does not, so a busy game can always be unpaused. The
// pause variable is re-synced afterwards.
void TavroMenubar::mPause() {
    if (game == nullptr) return;
    if (!game->pause && _cancelDrag()) return;
    game->doPause();
    view_->setVar("pause", boolText(game->pause));
}

// If a stack description is already shown, the command removes it and stops there, so the same key
// shows and hides it.
void TavroMenubar::mStackDesk() {
    if (game == nullptr) return;
    if (game->deleteStackDesc()) return;
    if (_cancelDrag()) return;
    game->showStackDesc();
}

// Ends the current game and rebuilds it under the same id. This is how refresh and the option
// toggles that need new images or a new layout take effect.
void TavroMenubar::restartInPlace() {
    game->endGame(false, true);
    game->quitGame(0, nullptr, nullptr, 0, true);
}

void TavroMenubar::refresh() {
    if (game == nullptr) return;
    restartInPlace();
}

void TavroMenubar::togglefullscreen() { app.wm_toggle_fullscreen(); }

// ---- Option toggles ----

void TavroMenubar::toggle(const std::string& op) {
    const auto it = TOGGLES().find(op);
    if (it == TOGGLES().end()) return;
    const Toggle& t = it->second;
    Options& o = app.options;
    if (_cancelDrag(t.break_pause)) {
        // The toolkit has already flipped the mark: put it back to the option.
        if (t.option != nullptr) view_->setVar(t.variable, boolText(o.*(t.option)));
        else if (op == "mOptAnimations") view_->setVar(t.variable, std::to_string(o.animations));
        else view_->setVar(t.variable, o.mouse_type);
        return;
    }
    const std::string value = view_->getVar(t.variable);
    bool on = false;
    if (t.option != nullptr) {
        on = value == "1";
        o.*(t.option) = on;
    } else if (op == "mOptAnimations") {
        o.animations = std::clamp(std::atoi(value.c_str()), 0, 5);
    } else {
        o.mouse_type = value;
    }
    switch (t.after) {
        case After::None:
            break;
        case After::AutoPlay:
            if (on) game->autoPlay();
            break;
        case After::UpdateMenus:
            game->updateMenus();
            break;
        case After::RestartInPlace:
        case After::Relayout:
            restartInPlace();
            break;
        case After::RaiseAll:
            app.raiseAll();
            break;
    }
}

// The theme is stored at once; the message only says when it applies. The first "%(app)s", seven
// characters long, is replaced by the program title. Without a dialog service the value is stored
// silently.
void TavroMenubar::mOptTheme() {
    app.options.tile_theme = view_->getVar("theme");
    if (app.dialogs == nullptr) return;
    MessageDialogArgs args;
    args.title = _("Change theme");
    args.text = _("These settings will take effect\nthe next time you restart %(app)s");
    if (const auto at = args.text.find("%(app)s"); at != std::string::npos) args.text.replace(at, 7, settings().TITLE);
    args.bitmap = "warning";
    app.dialogs->message(args);
}

// ---- Card size and game layout ----

void TavroMenubar::_updateCardSize() {
    if (game == nullptr || app.canvas == nullptr) return;
    Options& o = app.options;
    Canvas& cv = *app.canvas;
    o.game_geometry = {cv.winfo_width(), cv.winfo_height()};
    game->resizeGame(true);
    if (o.auto_scale || o.spread_stacks) {
        // The window keeps its size: the table follows it. Without margins,
        // so that the canvas does not grow with every command.
        cv.setInitialSize(o.game_geometry.width, o.game_geometry.height, false, false);
        game->resizeGame(false);
    } else {
        cv.setInitialSize(static_cast<int>(std::nearbyint(game->width * o.scale_x)),
                          static_cast<int>(std::nearbyint(game->height * o.scale_y)));
        if (app.top) app.top->wm_geometry("");
    }
    app.resources.setTile(true);
    updateMenus();
}

// Grows by 0.1 up to the limit of 4, so 1.0 becomes 1.1. A fixed scale replaces auto-scale, so
// that option and its check mark are turned off.
void TavroMenubar::mIncreaseCardset() {
    if (_cancelDrag()) return;
    Options& o = app.options;
    if (o.scale_x >= 4) return;
    o.scale_x += 0.1;
    if (o.scale_y >= 4) return;
    o.scale_y += 0.1;
    o.auto_scale = false;
    view_->setVar("auto_scale", "0");
    _updateCardSize();
}

// Shrinks by 0.1 down to the limit of 0.5. As with increasing, auto-scale is switched off and its
// check mark cleared before the table is rebuilt.
void TavroMenubar::mDecreaseCardset() {
    if (_cancelDrag()) return;
    Options& o = app.options;
    if (o.scale_x <= 0.5) return;
    o.scale_x -= 0.1;
    if (o.scale_y <= 0.5) return;
    o.scale_y -= 0.1;
    o.auto_scale = false;
    view_->setVar("auto_scale", "0");
    _updateCardSize();
}

// Returns both axes to 1.0 and turns auto-scale off. The new size is applied through
// _updateCardSize.
void TavroMenubar::mResetCardset() {
    if (_cancelDrag()) return;
    app.options.scale_x = app.options.scale_y = 1.0;
    app.options.auto_scale = false;
    view_->setVar("auto_scale", "0");
    _updateCardSize();
}

// Auto-scale and spread stacks exclude each other: turning this on forces spread stacks off and
// clears its mark. When busy, the mark is put back to the stored option.
void TavroMenubar::mOptAutoScale() {
    Options& o = app.options;
    if (_cancelDrag()) {
        view_->setVar("auto_scale", boolText(o.auto_scale));
        return;
    }
    // The key has not flipped the check mark, the menu entry has: the option decides.
    const bool on = !o.auto_scale;
    o.spread_stacks = false;
    view_->setVar("spread_stacks", "0");
    o.auto_scale = on;
    view_->setVar("auto_scale", boolText(on));
    _updateCardSize();
}

// The mirror of mOptAutoScale. Spread stacks flips from the stored option and forces auto-scale
// off.
void TavroMenubar::mOptSpreadStacks() {
    Options& o = app.options;
    if (_cancelDrag()) {
        view_->setVar("spread_stacks", boolText(o.spread_stacks));
        return;
    }
    const bool on = !o.spread_stacks;
    o.auto_scale = false;
    view_->setVar("auto_scale", "0");
    o.spread_stacks = on;
    view_->setVar("spread_stacks", boolText(on));
    _updateCardSize();
}

void TavroMenubar::mOptPreserveAspectRatio() {
    Options& o = app.options;
    if (_cancelDrag()) {
        view_->setVar("preserve_aspect_ratio", boolText(o.preserve_aspect_ratio));
        return;
    }
    o.preserve_aspect_ratio = !o.preserve_aspect_ratio;
    view_->setVar("preserve_aspect_ratio", boolText(o.preserve_aspect_ratio));
    _updateCardSize();
}

void TavroMenubar::mOptCenterLayout() {
    Options& o = app.options;
    if (_cancelDrag()) {
        view_->setVar("center_layout", boolText(o.center_layout));
        return;
    }
    o.center_layout = !o.center_layout;
    view_->setVar("center_layout", boolText(o.center_layout));
    _updateCardSize();
}

// The level is read from the radio variable and clamped to 0..10. This guard never ends a pause.
void TavroMenubar::mOptResampling() {
    Options& o = app.options;
    if (_cancelDrag(false)) {
        view_->setVar("resampling", std::to_string(o.resampling));
        return;
    }
    o.resampling = std::clamp(std::atoi(view_->getVar("resampling").c_str()), 0, 10);
    _updateCardSize();
}

// ---- Help ----

void TavroMenubar::mHelpAbout() {
    if (_cancelDrag(false)) return;
    help_about(app);
}

void TavroMenubar::mHelpPage(const std::string& page) {
    if (_cancelDrag(false)) return;
    help_html(app, page, "html");
}

// Runs only when the last menu update found a rules file for the game.
void TavroMenubar::mHelpRules() {
    if (_cancelDrag(false)) return;
    if (!menustate["rules"] || game == nullptr) return;
    help_rules(app, game->id);
}

// ---- Game menus ----

void TavroMenubar::mSelectGame(const std::string& variable) {
    if (game == nullptr) return;
    const int id = std::atoi(view_->getVar(variable).c_str());
    _mSelectGame(id);
    if (game) view_->setVar(variable, std::to_string(game->id));
}

// A game already in the list is not added again, so the list holds each id at most once.
void TavroMenubar::mAddFavor() {
    if (game == nullptr) return;
    auto& favs = app.options.favorite_gameid;
    if (std::find(favs.begin(), favs.end(), game->id) != favs.end()) return;
    favs.push_back(game->id);
    updateFavoriteGamesMenu();
}

void TavroMenubar::mDelFavor() {
    if (game == nullptr) return;
    auto& favs = app.options.favorite_gameid;
    const auto it = std::find(favs.begin(), favs.end(), game->id);
    if (it == favs.end()) return;
    favs.erase(it);
    updateFavoriteGamesMenu();
}

// The question is always asked. The list is then reduced to the current game alone rather than
// emptied.
void TavroMenubar::mClearRecent() {
    if (_cancelDrag(false)) return;
    if (!game->areYouSure(_("Clear recent games"), _("Clear the recent games list?"))) return;
    app.options.recent_gameid = {game->id};
    updateRecentGamesMenu(app.options.recent_gameid);
}

// Does nothing unless the select-game menu is configured. It fills both the all-games-by-name
// cascade and the subset whose type is GT_CUSTOM.
void TavroMenubar::updateCustomGamesMenu() {
    if (!settings().SELECT_GAME_MENU) return;
    const auto games = menuGames(app.getGamesIdSortedByName());
    std::vector<MenuGame> customs;
    for (const auto& g : games)
        if ((g.game_type & 1023) == GI::GT_CUSTOM) customs.push_back(g);
    const std::string all = ".menubar.select.allgamesbyname", custom = ".menubar.select.customgames";
    view_->setMenuEntries(all, gamesMenuEntries(all, games, cb_max), runner());
    view_->setMenuEntries(custom, gamesMenuEntries(custom, customs, cb_max), runner());
}

// ---- Toolbar and status bar settings ----

void TavroMenubar::setToolbarSide(int side) {
    if (_cancelDrag(false)) return;
    side = std::clamp(side, 0, 4);
    app.options.toolbar = side;
    view_->setVar("toolbar", std::to_string(side));
    if (app.toolbar_widget) app.toolbar_widget->show(side);
    view_->updateIdletasks();
}

// The size is clamped to 0..2. The status line is refreshed only when the widget reports that its
// images changed.
void TavroMenubar::setToolbarImages(const std::string& style, int size) {
    if (_cancelDrag(false)) return;
    app.options.toolbar_style = style;
    app.options.toolbar_size = std::clamp(size, 0, 2);
    view_->setVar("toolbar_style", style);
    view_->setVar("toolbar_size", std::to_string(app.options.toolbar_size));
    if (app.toolbar_widget && app.toolbar_widget->updateImages(style, app.options.toolbar_size)) {
        game->updateStatus({.player = Value(app.options.player)});
        view_->updateIdletasks();
    }
}

void TavroMenubar::setToolbarCompound(const std::string& compound) {
    if (_cancelDrag(false)) return;
    app.options.toolbar_compound = compound;
    view_->setVar("toolbar_compound", compound);
    if (app.toolbar_widget && app.toolbar_widget->setCompound(compound)) {
        game->updateStatus({.player = Value(app.options.player)});
        view_->updateIdletasks();
    }
}

void TavroMenubar::toolbarConfig(const std::string& key, bool on) {
    if (_cancelDrag(false)) return;
    app.options.toolbar_vars[key] = on;
    view_->setVar("toolbar_vars." + key, boolText(on));
    // The shuffle button is shown only if the game can shuffle as well as being switched on.
    if (app.toolbar_widget) app.toolbar_widget->showButton(key, on && (key != "shuffle" || game->canShuffle()));
    view_->updateIdletasks();
}

void TavroMenubar::mOptStatusbar() {
    if (_cancelDrag(false)) return;
    if (!app.statusbar_widget) return;
    app.options.statusbar = view_->getVar("statusbar") == "1";
    app.statusbar_widget->show(app.options.statusbar);
    view_->updateIdletasks();
}

void TavroMenubar::statusbarConfig(const std::string& key, bool on) {
    if (_cancelDrag(false)) return;
    app.options.statusbar_vars[key] = on;
    view_->setVar("statusbar_vars." + key, boolText(on));
    if (app.statusbar_widget) app.statusbar_widget->showItem(key, on);
    view_->updateIdletasks();
}

// ---- Toolbar commands ----

MenuCommand TavroToolbar::commandOf(const std::string& button) {
    static const std::map<std::string, MenuCommand> m{
        {"new", {"mNewGame"}},        {"restart", {"mRestart"}}, {"open", {"mOpen"}},
        {"save", {"mSaveAs"}},        {"undo", {"mUndo"}},       {"redo", {"mRedo"}},
        {"autodrop", {"mDrop"}},      {"shuffle", {"mShuffle"}}, {"hint", {"mHint"}},
        {"pause", {"mPause"}},        {"statistics", {"mPlayerStats", 101}},
        {"rules", {"mHelpRules"}},    {"quit", {"mQuit"}},       {"player", {"mOptPlayerOptions"}}};
    const auto it = m.find(button);
    return it == m.end() ? MenuCommand{} : it->second;
}

// A hidden toolbar, or one without a game or menubar, counts as busy. A running demo is always
// stopped and any sleep interrupted before the busy check, so a press ends a demo even when it
// then does nothing.
bool TavroToolbar::_busy() const {
    if (side == 0 || game_ == nullptr || menubar_ == nullptr) return true;
    if (game_->demo) game_->stopDemo();
    game_->interruptSleep();
    return game_->busy != 0;
}

// Presses go through the menubar's command map, so a button whose command was never registered
// does nothing.
void TavroToolbar::press(const std::string& button) {
    if (_busy()) return;
    menubar_->run(commandOf(button));
}

}  // namespace tavro
