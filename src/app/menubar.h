// The command layer (`TavroMenubar`): every menu entry, key and toolbar
// button ends in one of its operations on the current game or the
// application; it keeps the menu-state flags and applies them through the
// front end's menus and toolbar. Toolkit-free: the front end renders the
// menu tree behind a `MenubarView`.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/facade.h"
#include "app/menutree.h"

namespace tavro {

class Application;
class Game;
class RandomBase;

// What the command layer asks of the toolkit's menu bar.
class MenubarView {
public:
    virtual ~MenubarView() = default;
    // Renders the tree and the key bindings; each entry and key runs `run` with its command.
    virtual void build(const MenuNode& tree, const std::vector<KeyBinding>& keys,
                       std::function<void(const MenuCommand&)> run) = 0;
    // Enables or disables the entry at a full registry path (".menubar.file.save").
    virtual void setEntryState(const std::string& path, bool enabled) = 0;
    // The option variables shared by check and radio entries ("autodrop", "toolbar_vars.new").
    virtual std::string getVar(const std::string& name) const = 0;
    virtual void setVar(const std::string& name, const std::string& value) = 0;
    // Replaces the entries of a sub-menu (game lists rebuilt after start-up).
    virtual void setMenuEntries(const std::string& widget, const std::vector<MenuNode>& entries,
                                std::function<void(const MenuCommand&)> run) = 0;
    // File choosers: the chosen path, or none when cancelled.
    virtual std::optional<std::string> askOpenFilename(const std::string& title, const std::string& dir) = 0;
    virtual std::optional<std::string> askSaveFilename(const std::string& title, const std::string& dir,
                                                       const std::string& file) = 0;
    // The game-number box: (0 OK, 1 Next number, -1 closed or cancelled; the typed text).
    virtual std::pair<int, std::string> askGameNumber(const std::string& current) = 0;
    virtual void iconify() = 0;
    // Lets the window lay itself out again at once.
    virtual void updateIdletasks() = 0;
    virtual std::vector<std::string> themeNames() const { return {}; }
};

class TavroMenubar : public MenubarWidget {
public:
    // Builds the tree for the application (its games, data folders and
    // options) and has the view render it; `progress` advances start-up.
    TavroMenubar(Application& app, std::unique_ptr<MenubarView> view, bool imagelib = true,
                 std::function<void()> progress = {});
    ~TavroMenubar() override;

    Application& app;
    Game* game = nullptr;
    std::map<std::string, int> menustate;  // the 25 flags by name
    const MenuNode& tree() const { return tree_; }
    const MenuRegistry& registry() const { return registry_; }
    MenubarView& view() { return *view_; }
    int cb_max = 33;

    // ---- Facade ----
    void connectGame(Game* game) override;
    void updateRecentGamesMenu(const std::vector<int>& ids) override;
    void updateFavoriteGamesMenu() override;
    void updateMenus() override;
    void disableMenus() override;
    void mPause() override;
    void mUndo() override;
    void mDrop() override;
    void mRedo() override;

    // Runs the command an entry, key or button names.
    void run(const MenuCommand& command);
    // True when the command has an implementation in this build; the
    // entries of the others are shown disabled.
    bool available(const std::string& op) const;

    // ---- Guard and menu state ----
    bool _cancelDrag(bool break_pause = true);
    int changed(bool restart = false) const;
    void _clearMenuState();
    void _updateMenuState();
    void _updateMenus();
    void setMenuState(bool state, const std::string& path);
    void setToolbarState(bool state, const std::string& key);
    void updateBookmarkMenuState();
    std::vector<int> _mGetPossibleRandomGames(const std::string& kind) const;

    // ---- Game commands ----
    void mNewGame();
    void _mSelectGame(int id, std::shared_ptr<RandomBase> random = nullptr, bool force = false);
    void mSelectRandomGame(const std::string& kind = "all");
    void mSelectGameById();
    // The game selector with or without preview; a game other than the
    // current one chosen with Select is started with the deal it showed.
    void mSelectGameDialog(bool preview);
    void mNewGameWithNextId();
    void _mNewGameBySeed(const std::string& text, int origin);
    void _mSelectNextGameFromList(const std::vector<int>& ids, int step);
    void mSave();
    void mSaveAs();
    void mOpen();
    // Board files of the solvers, and custom games (menubar_files.cpp).
    void mExportCurrentLayout();
    void mImportStartingLayout();
    void wizardDialog(bool edit);
    void mWizardDelete();
    // The name Save as and Export propose: the game's file, else its save name and number.
    std::string defaultFileName(const std::string& extension) const;
    void mHoldAndQuit();
    // Hold and quit without asking whether the game is busy.
    void holdAndQuit();
    void mQuit();
    void mRedoAll();
    void mSetBookmark(int n, int confirm = 1);
    void mGotoBookmark(int n, int confirm = -1);
    void mClearBookmarks();
    void mRestart();
    void mDeal();
    void mDrop1();
    void mShuffle();
    void mHint(int level = 0);
    void mHighlightPiles();
    void mDemo(bool mixed = false);
    void mScreenshot();
    void mIconify();
    void mStackDesk();
    void refresh();
    void togglefullscreen();

    // ---- Option toggles ----
    // The toggle of an option variable: copies the variable into the option
    // and applies it; a toggle refused while the game is busy puts the
    // variable (the check mark) back.
    void toggle(const std::string& op);
    void restartInPlace();
    void mOptTheme();

    // ---- Card size and game layout (with the image library) ----
    void mIncreaseCardset();
    void mDecreaseCardset();
    void mResetCardset();
    void mOptAutoScale();
    void mOptPreserveAspectRatio();
    void mOptResampling();
    void mOptSpreadStacks();
    void mOptCenterLayout();
    // Lays the table out again after one of them.
    void _updateCardSize();

    // ---- Card sets, card backs, table backgrounds and picture styles ----
    void mSelectCardsetDialog();
    void mSelectTileDialog();
    void mOptCardback();
    void mOptChangeCardback();
    void _mOptCardback(int index);
    void mOptChangeTableTile();
    // The Card background menu: one entry per back of the current set.
    void updateBackgroundImagesMenu();
    void setButtonIconStyle(const std::string& style);
    void setDialogIconStyle(const std::string& style);
    void setDemoLogoStyle(const std::string& style);
    void setPauseTextStyle(const std::string& style);
    void setRedealIconStyle(const std::string& style);
    void setTreeIconStyle(const std::string& style);

    // ---- Help ----
    void mHelpAbout();
    // A page of the data folder's "html" in the help window.
    void mHelpPage(const std::string& page);
    void mHelpRules();

    // ---- Game menus ----
    void mSelectGame(const std::string& variable = "gameid");
    void mAddFavor();
    void mDelFavor();
    void mClearRecent();
    // After the wizard added or removed a game: All games by name and Custom games anew.
    void updateCustomGamesMenu();

    // ---- Toolbar settings ----
    void setToolbarSide(int side);
    void toolbarConfig(const std::string& key, bool on);
    void setToolbarCompound(const std::string& compound);
    void setToolbarImages(const std::string& style, int size);
    void mOptStatusbar();
    void statusbarConfig(const std::string& key, bool on);

    // Where file choosers start: the saved-games folder.
    std::string savegamesDir() const;

private:
    void addResourceCommands();
    void setVarFromOptions();
    std::vector<MenuGame> menuGames(const std::vector<int>& ids) const;
    void endAndQuit(int id, std::shared_ptr<RandomBase> random = nullptr);
    std::function<void(const MenuCommand&)> runner();

    std::unique_ptr<MenubarView> view_;
    MenuNode tree_;
    MenuRegistry registry_;
    bool imagelib_ = true;
    std::map<std::string, std::function<void(const MenuCommand&)>> commands_;
};

// The toolbar's command side: each button runs its menu-bar command unless
// the toolbar is hidden or the game is busy; a running demo is stopped first.
class TavroToolbar {
public:
    explicit TavroToolbar(TavroMenubar* menubar) : menubar_(menubar) {}
    void connectGame(Game* game) { game_ = game; }
    Game* game() const { return game_; }
    // The button's command (by button name; "player" for the player field).
    void press(const std::string& button);
    bool _busy() const;
    int side = -1;  // kept by the widget: 0 hidden

    static MenuCommand commandOf(const std::string& button);

private:
    TavroMenubar* menubar_;
    Game* game_ = nullptr;
};

// The main window was destroyed by another client: nobody is left to ask.
// The game is held as by Hold and quit (refused while it is busy); without
// one the run ends.
void holdOnWindowLoss(App& app);

}  // namespace tavro
