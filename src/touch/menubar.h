// The touch front end's menu layer: the command layer of the shell with the
// touch half added. It keeps the option variables, puts the action bar with
// its one item "Menu" on the main window, opens the menu panes, and gives the
// touch forms of load and save (one fixed file), zoom reset, table colour and
// tile, card set and back, toolbar side and font size.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "app/menubar.h"
#include "touch/tkopt.h"

namespace tavro {
class ResourceCommandHost;
}

namespace tavro::touch {

class LMainWindow;
class LMenuPane;

// The command layer's view: the variables are the option variables, and
// the file choosers answer with the one save file.
class TouchMenubarView : public MenubarView {
public:
    explicit TouchMenubarView(Options& options);
    std::shared_ptr<TkOpt> tkopt;
    std::string savefile;  // set by the menu layer

    void build(const MenuNode&, const std::vector<KeyBinding>& keys, std::function<void(const MenuCommand&)> run) override;
    // A key of the keyboard: the command bound to it runs (the shell's key table); false when none is.
    bool key(const std::string& keysym, bool control);
    void setEntryState(const std::string&, bool) override {}
    std::string getVar(const std::string& name) const override;
    void setVar(const std::string& name, const std::string& value) override;
    void setMenuEntries(const std::string&, const std::vector<MenuNode>&,
                        std::function<void(const MenuCommand&)>) override {}
    std::optional<std::string> askOpenFilename(const std::string&, const std::string&) override;
    std::optional<std::string> askSaveFilename(const std::string&, const std::string&, const std::string&) override;
    std::pair<int, std::string> askGameNumber(const std::string&) override { return {-1, {}}; }
    void iconify() override {}
    void updateIdletasks() override {}

private:
    std::map<std::string, std::string> others_;  // variables no touch menu shows
    std::vector<KeyBinding> keys_;
    std::function<void(const MenuCommand&)> run_;
};

class TouchMenubar : public TavroMenubar {
public:
    TouchMenubar(Application& app, LMainWindow* top);
    ~TouchMenubar() override;

    LMainWindow* top;
    TkOpt& tkopt;
    static constexpr const char* SAVE_FILE = "lastgame.tvo";
    static constexpr const char* TILE_SET_COLOR = "#008285";

    // A game other than the one before it starts with its whole table in view.
    void connectGame(Game* game) override;

    // ---- Menu panes ----
    void mMainMenuDialog();
    void mFileMenuDialog();
    void mEditMenuDialog();
    void mGameMenuDialog();
    void mAssistMenuDialog();
    void mOptionsMenuDialog();
    void mHelpMenuDialog();
    // The persistent panes by title while they are off the stack.
    struct CachedPane {
        LMenuPane* pane = nullptr;
        std::unique_ptr<touchkit::Widget> held;
    };
    std::map<std::string, CachedPane> dialogCache;

    // ---- Touch commands ----
    // The one save file in the saved-games folder.
    std::string saveFile() const;
    // Loads the save file 1 s after a toast says so; nothing without the file.
    void mOpen();
    // Saves to the save file and says so in a toast.
    void mSaveAs();
    void mResetZoom();
    void mOptLanguage();
    void mOptTableColor();
    void mOptTileSet();
    void mOptCardset();
    void mOptSetCardback(int cardset_index);
    // The favourites, newest first.
    void mAddFavor();
    void mDelFavor();
    // The toolbar side of the current orientation, to and from `toolbar`.
    void getToolbarPos();
    void setToolbarPos();
    void setFontScale(const std::string& name);
    // A touch on the table while the demo plays stops it.
    int _keyPressHandler(const touchkit::Touch* touch);

    bool landscape() const;
    ResourceCommandHost* host() const;

private:
    void showToast(const std::string& text, double duration);
    void closeMenuPanes();
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    TouchMenubarView* view_;
    std::optional<int> last_game_id_;
};

}  // namespace tavro::touch
