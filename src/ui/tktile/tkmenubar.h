// The menu bar of the Tk front ends: renders the command layer's menu tree
// as Tk menus under ".menubar", keeps the option variables as Tcl variables
// shared by every check and radio entry, and binds the keys of the main
// window. Dialogs that differ between front ends are left to subclasses.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/menubar.h"
#include "ui/tktile/tkenv.h"
#include "ui/tktile/widgetset.h"

namespace tavro::tktile {

class TkMenubarView : public MenubarView {
public:
    explicit TkMenubarView(Toolkit& tk, std::string top = ".", const WidgetSet& widgets = themedWidgets());
    ~TkMenubarView() override;

    // The tree stays as it is while the view lives: submenus not opened yet
    // are filled from it when they first open.
    void build(const MenuNode& tree, const std::vector<KeyBinding>& keys,
               std::function<void(const MenuCommand&)> run) override;
    void setEntryState(const std::string& path, bool enabled) override;
    std::string getVar(const std::string& name) const override;
    void setVar(const std::string& name, const std::string& value) override;
    void setMenuEntries(const std::string& widget, const std::vector<MenuNode>& entries,
                        std::function<void(const MenuCommand&)> run) override;
    std::optional<std::string> askOpenFilename(const std::string& title, const std::string& dir) override;
    std::optional<std::string> askSaveFilename(const std::string& title, const std::string& dir,
                                               const std::string& file) override;
    // The game-number box in the front end's widget set.
    std::pair<int, std::string> askGameNumber(const std::string& current) override;
    void iconify() override;
    void updateIdletasks() override;

    // The Tcl variable of an option variable ("::tavro_opt(autodrop)").
    static std::string varName(const std::string& name);
    // Renders entries into an existing Tk menu (also the toolbar's popup).
    void addEntries(const std::string& menu, const std::vector<MenuNode>& entries);
    // Where a registered entry is: (menu, index); empty menu when unknown.
    // The menu holding it is filled first, when it was still waiting to be.
    MenuRecord record(const std::string& path) const;
    // Fills every menu still waiting for its first opening, as the player
    // would find each when opening it.
    void fillAll();

protected:
    Toolkit& tk_;
    std::string top_;
    const WidgetSet& widgets_;

private:
    Obj commandScript(const MenuCommand& command);
    // `defer_from` > 0: cascades that many levels below `menu` and deeper
    // are made empty and filled when first opened.
    // `keep` holds the entries' storage where the view owns it.
    void addEntries(const std::string& menu, const std::vector<MenuNode>& entries, int defer_from,
                    const std::shared_ptr<const void>& keep = {});
    void deferEntries(const std::string& menu, const std::vector<MenuNode>* entries, std::shared_ptr<const void> keep);
    // Fills a menu waiting for its first opening; false when it was not waiting.
    bool fillDeferred(const std::string& menu);
    // Makes the menu fill its deferred thumbnails when it opens.
    void fillOnPost(const std::string& menu);

    // Shared with the key bindings of the main window, which outlive this
    // view: once it is gone they find nothing to run.
    using Runner = std::function<void(const MenuCommand&)>;
    std::shared_ptr<Runner> run_ = std::make_shared<Runner>();
    MenuRegistry registry_;
    std::map<std::string, CallbackId> commands_;  // one callback per distinct command
    std::map<std::string, CallbackId> post_fills_;  // menus whose thumbnails fill when posted
    // The game menus hold thousands of entries, which Tk copies again for
    // the menu bar: made at start they took a third of the time to the
    // window. A submenu of a menu-bar menu is filled when first opened.
    // The entries are those of the tree given to build, which outlives the
    // view (a copy of the game menus would hold a megabyte more for the
    // whole run), or of a later list the view keeps in `keep`; they are not
    // changed, so states set meanwhile are kept beside them.
    struct Deferred {
        const std::vector<MenuNode>* entries = nullptr;
        std::shared_ptr<const void> keep;
        std::map<int, bool> states;  // entries enabled or disabled while waiting, by index
        CallbackId on_post = 0;
    };
    std::map<std::string, Deferred> deferred_;
    std::vector<CallbackId> spent_posts_;  // commands of menus filled since
};

}  // namespace tavro::tktile
