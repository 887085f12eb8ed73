// The touch front end's widget kit: the panes that stand in for dialogs,
// menus, selectors and help windows (a title line over a content box), the
// tree widgets of the menus and the game selector, the scroll view that
// holds a press back, and the action bar at the top of the main window.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <variant>

#include "touch/touchkit/touchkit.h"
#include "touch/touchkit/views.h"

namespace tavro::touch {

class LMainWindow;

// The last base of every widget class of the front end. C++ has no stray
// keywords to drop: options the framework's widgets do not take are simply
// not passed on (each class takes a plain options record).
class LBase {
public:
    virtual ~LBase() = default;
};

// An option variable as the menus observe it: a flag, a whole number or a text.
using LVarValue = std::variant<std::monostate, bool, int, std::string>;
struct LVar {
    touchkit::Property<LVarValue> value;
};

class LBoxLayout : public touchkit::BoxLayout, public LBase {
public:
    using BoxLayout::BoxLayout;
    // Dialog code asks a frame for the screen size: the box's own.
    int winfo_screenwidth() const { return static_cast<int>(width()); }
    int winfo_screenheight() const { return static_cast<int>(height()); }
};

class LPopCommander : public LBase {
public:
    explicit LPopCommander(std::function<void(int)> cmd) : pop_command(std::move(cmd)) {}
    std::function<void(int)> pop_command;
    // Runs the pop command with 0; false without one (the back key then closes the pane).
    bool pop();
};

class LTreeRoot : public touchkit::TreeView, public LBase {
public:
    // Closes and selects the lowest open node shown; false when none is open.
    bool closeLastNode();
};

class LTreeNode : public touchkit::TreeLabelNode, public LBase {
public:
    struct Options {
        std::string text;
        std::function<void()> command;
        LVar* variable = nullptr;
        LVarValue value;
        double font_size = 18;
    };
    explicit LTreeNode(Options o);
    ~LTreeNode() override;
    std::function<void()> command;
    LVar* variable;
    LVarValue value;
    std::string title;
    double coreFont;

    void onVarChange(const LVarValue& v);
    void setCheck(bool on);
    void setVal(const LVarValue& v);
    void scaleFont(double n);
    void collapseChildren(bool deep = false);
    void collapseSiblings(bool deep = true);
    void on_released();
    bool on_touch_down(touchkit::Touch& t) override;
    bool on_touch_up(touchkit::Touch& t) override;

private:
    int var_binding_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class LTreeSliderNode : public touchkit::TreeNode, public LBase {
public:
    LTreeSliderNode(LVar& variable, double min, double max, double step);
    LVar& variable;
    touchkit::Slider* slider;
};

class LTopLevelContent : public LBoxLayout {
public:
    LTopLevelContent();
    void wm_minsize(int, int) {}
};

class LTopLine : public touchkit::Label, public LBase {
public:
    explicit LTopLine(const std::string& title);
    std::function<void()> on_press;
    bool on_touch_down(touchkit::Touch& t) override;

protected:
    void geometryChanged() override;
};

class LTopLevelBase : public touchkit::BoxLayout, public LBase {
public:
    explicit LTopLevelBase(const std::string& title = {});
    std::string title;
    LTopLine* titleline;
    LTopLevelContent* content;
};

// A dialog pane: pushed on the main window under its title at once, closed
// by a press on its title line.
class LTopLevel0 : public LTopLevelBase {
public:
    // Builds the pane, pushes it and returns it (the window owns it).
    static LTopLevel0* create(LMainWindow& main, const std::string& title);
    LMainWindow* main;
    void onClick();

private:
    LTopLevel0(LMainWindow& m, const std::string& t) : LTopLevelBase(t), main(&m) {}
};

// A pane whose owner pushes it and binds its title line.
class LTopLevel : public LTopLevelBase {
public:
    LTopLevel(LMainWindow& m, const std::string& title = {}) : LTopLevelBase(title), mainwindow(&m) {}
    LMainWindow* mainwindow;
    bool processAndroidBack();
};

class LMenu;

class LMenuBar : public touchkit::BoxLayout, public LBase {
public:
    LMenuBar();
    // Shows the menu (the bar keeps every menu it was given).
    void setMenu(std::unique_ptr<LMenu> menu);
    void setMenu(LMenu* menu);
    LMenu* getMenu() const { return menu; }
    LMenu* menu = nullptr;

private:
    std::vector<std::unique_ptr<touchkit::Widget>> kept_;
};

class LMenuItem;

class LMenu : public touchkit::BoxLayout, public LBase {
public:
    explicit LMenu(bool prev = false);
    touchkit::Label* ap;  // the title item
    LMenuBar* bar = nullptr;
    LMenu* uppermenu = nullptr;
    bool showsBack;
    LMenuItem* addItem(std::unique_ptr<LMenuItem> item);
    void setBar(LMenuBar* b) { bar = b; }
    void prev(LMenu* upper) { uppermenu = upper; }
    void upper();
    void deleteItems();
    void setTitle(const std::string& t);
    std::string titleText() const;
    // Sub-menus reached from this one's items.
    std::vector<std::unique_ptr<LMenu>> submenus;
};

class LMenuItem : public touchkit::Label, public LBase {
public:
    explicit LMenuItem(const std::string& text);
    LMenu* menu = nullptr;
    LMenuBar* bar = nullptr;
    LMenu* submenu = nullptr;
    std::function<void(LMenuItem&)> command;
    void setCommand(std::function<void(LMenuItem&)> cmd);
    void setSubMenu(std::unique_ptr<LMenu> sub);
    void setBar(LMenuBar* b) { bar = b; }
    bool onClick();
    bool on_touch_down(touchkit::Touch& t) override;
    bool on_touch_up(touchkit::Touch& t) override;
};

// A scroll view that holds a press back for 0.15 s, so that a quick swipe
// scrolls instead of pressing what lies under the finger.
class LScrollView : public touchkit::ScrollView, public LBase {
public:
    bool delayDown = false;
    bool on_touch_down(touchkit::Touch& t) override;
    bool on_touch_up(touchkit::Touch& t) override;
    void delayReset();

private:
    std::weak_ptr<touchkit::Touch> held_;  // the touch held back, while it lives
    touchkit::TimerId timer_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

public:
    ~LScrollView() override { *alive_ = false; }
};

}  // namespace tavro::touch
