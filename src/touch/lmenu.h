// The touch menus' machinery: a menu is a pane on the main window's pane
// stack holding a scrollable tree; group nodes open and close, command nodes
// run an operation of the menu layer, check and radio nodes show and change
// an option variable. LMenuDialog opens, re-shows or closes a pane by its
// title; LTreeGenerator fills a long tree one group at a time.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "touch/lwidgets.h"

namespace tavro {
class Application;
}

namespace tavro::touch {

class LMainWindow;
class TkVar;
class TouchMenubar;
class LMenuBase;

// A menu pane: it owns the menu object whose nodes it shows, so the nodes'
// commands can reach it for as long as the pane lives.
class LMenuPane : public LTopLevel {
public:
    LMenuPane(LMainWindow& m, const std::string& title);
    std::unique_ptr<LMenuBase> menu;
    std::unique_ptr<LMenuBase> generator;
    LTreeRoot* tree = nullptr;
    // Sets the width the size rule gives for the main window's size.
    void applySizeRule();
};

// The scroll view of a menu pane: a press waits for what the finger does.
// A move beyond `scroll_distance` scrolls the tree (however long the press
// was held); a release without one is a tap on what lies under the finger.
class LMenuScrollView : public LScrollView {
public:
    bool on_touch_down(touchkit::Touch& t) override;
    bool on_touch_move(touchkit::Touch& t) override;
    bool on_touch_up(touchkit::Touch& t) override;

private:
    bool scrolling_ = false;
    double start_ = 0;
};

class LMenuBase {
public:
    using Command = std::function<void()>;
    LMenuBase(TouchMenubar& menubar, LMainWindow& parent, std::string title, Application& app);
    virtual ~LMenuBase();
    TouchMenubar& menubar;
    LMainWindow& parent;
    Application& app;
    std::string title;

    // Takes the pane titled `title` off the stack (a persistent one goes back to the cache).
    static std::function<void(int)> make_pop_command(LMainWindow& parent, const std::string& title);
    void closeWindow();
    // Runs the command, then closes this pane.
    Command auto_close(Command command);
    Command make_toggle_command(TkVar& variable, Command command);
    Command make_val_command(TkVar& variable, LVarValue value, Command command);
    // Closes this pane, then runs the command.
    Command make_command(Command command);
    Command make_game_command(int id, std::function<void(int)> command);

    // A group (no command) or a command node.
    LTreeNode* addNode(LTreeRoot& tree, LTreeNode* parent, const std::string& title, Command command = {});
    LTreeNode* addCheckNode(LTreeRoot& tree, LTreeNode* parent, const std::string& title, TkVar& variable,
                            Command command = {});
    LTreeNode* addRadioNode(LTreeRoot& tree, LTreeNode* parent, const std::string& title, TkVar& variable,
                            LVarValue value, Command command = {});

    // The tree every menu starts from: a hidden root, full width, as high as its rows.
    static std::unique_ptr<LTreeRoot> newTree();

protected:
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class LMenuDialog : public LMenuBase {
public:
    using LMenuBase::LMenuBase;
    bool persist = false;
    // Adds the nodes (at the top level with a null node).
    virtual void buildTree(LTreeRoot& tree, LTreeNode* node) {}
    // The pane's tree; by default an empty one that buildTree fills.
    virtual std::unique_ptr<LTreeRoot> initTree(LMenuPane& pane);

    // Opens the pane of the menu D under the title; closes it instead when it
    // is open; a persistent pane built before comes back as it was left.
    // Returns the pane shown, or null when it closed one.
    template <class D>
    static LMenuPane* open(TouchMenubar& menubar, LMainWindow& parent, const std::string& title, Application& app,
                           bool persist) {
        return openWith(menubar, parent, title, persist,
                        [&] { return std::make_unique<D>(menubar, parent, title, app); });
    }

private:
    static LMenuPane* openWith(TouchMenubar& menubar, LMainWindow& parent, const std::string& title, bool persist,
                               const std::function<std::unique_ptr<LMenuDialog>()>& make);
};

// Builds a tree in steps: generate() hands back the empty tree at once and
// runs one step every 0.2 s on the clock until the steps are done.
class LTreeGenerator : public LMenuBase {
public:
    using LMenuBase::LMenuBase;
    static constexpr double STEP_SECONDS = 0.2;
    // The steps, filled by subclasses before generate().
    std::vector<std::function<void(LTreeRoot&)>> steps;
    virtual void buildTree(LTreeRoot& tree) = 0;
    std::unique_ptr<LTreeRoot> generate();
    std::size_t stepsDone() const { return done_; }

private:
    void next(LTreeRoot* tree);
    std::size_t done_ = 0;
};

}  // namespace tavro::touch
