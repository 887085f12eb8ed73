// The menu panes, their node adders and the stepwise tree builder.
#include "touch/lmenu.h"

#include <cmath>

#include "touch/android.h"
#include "touch/lapp.h"
#include "touch/menubar.h"
#include "touch/tklog.h"
#include "touch/tkopt.h"

namespace tavro::touch {

namespace {
void log(const std::string& line) { debugLog(line); }
}  // namespace

// ---- Pane ----

LMenuPane::LMenuPane(LMainWindow& m, const std::string& title) : LTopLevel(m, title) {
    // The width hint is -1 so that applySizeRule sets the width directly. The height follows the
    // hint 1.0 of the space it is given.
    size_hint = {-1.0, 1.0};
    // Runs once here so the pane has its width from the start. openWith runs it again when a
    // cached pane comes back, because the main window may have changed size meanwhile.
    applySizeRule();
}

void LMenuPane::applySizeRule() {
    const double w = mainwindow->width(), h = mainwindow->height();
    // Only the width changes: the x fraction of get_menu_size_hint times the window width, with
    // the height kept as it is. For example, a fraction of 0.5 on an 800-wide window gives 400.
    setSize(get_menu_size_hint(w, h).x * w, height());
}

// ---- Scrolling ----

bool LMenuScrollView::on_touch_down(touchkit::Touch& t) {
    if (!visible || !collide_point(t.x, t.y)) return false;
    // Grabbing sends this touch's moves and release here. start_ keeps the scroll position at the
    // press, so every move is measured from one fixed base.
    t.grab(this);
    scrolling_ = false;
    start_ = scroll_y;
    return true;
}

bool LMenuScrollView::on_touch_move(touchkit::Touch& t) {
    if (t.grab_current != this) return false;
    // Scrolling starts only once the vertical travel from the touch origin oy exceeds
    // scroll_distance. After that it stays on until the release, even if the finger comes back.
    if (!scrolling_ && std::abs(t.y - t.oy) > scroll_distance) scrolling_ = true;
    if (scrolling_) {
        // The offset is the press-time position minus the travel. For example, with start_ 100 and
        // a finger moved 30 up (t.y - t.oy = 30), scroll_y becomes 70.
        scroll_y = start_ - (t.y - t.oy);
        layout();
    }
    // Claims the grabbed move even before scrolling starts, so no child sees it.
    return true;
}

bool LMenuScrollView::on_touch_up(touchkit::Touch& t) {
    if (t.grab_current != this) return false;
    t.ungrab(this);
    if (scrolling_) {
        scrolling_ = false;
        return true;
    }
    // A tap: the press and the release reach the tree now, where the finger is.
    layout();
    // layout() first puts the rows where the finger now sees them. The copy's grabs are then
    // cleared so the base dispatch records only the widgets that take this press.
    touchkit::Touch press = t;
    press.grabs.clear();
    press.grab_current = nullptr;
    if (!Widget::on_touch_down(press)) return true;
    // Iterates over a copy, because each child's on_touch_up ungrabs itself and would change
    // press.grabs during the loop.
    for (touchkit::Widget* g : std::vector<touchkit::Widget*>(press.grabs)) {
        press.grab_current = g;
        g->on_touch_up(press);
        press.grab_current = nullptr;
    }
    return true;
}

// ---- Base ----

LMenuBase::LMenuBase(TouchMenubar& mb, LMainWindow& p, std::string t, Application& a)
    : menubar(mb), parent(p), app(a), title(std::move(t)) {}

// The shared flag outlives the menu, so callbacks still queued on the clock see false and skip
// their work.
LMenuBase::~LMenuBase() { *alive_ = false; }

std::function<void(int)> LMenuBase::make_pop_command(LMainWindow& parent, const std::string& title) {
    // Captures the window pointer and a copy of the title. The int argument is ignored.
    return [p = &parent, title](int) { p->closeWork(title); };
}

void LMenuBase::closeWindow() { make_pop_command(parent, title)(0); }

LMenuBase::Command LMenuBase::auto_close(Command command) {
    return [this, command = std::move(command)] {
        if (command) command();
        closeWindow();
    };
}

LMenuBase::Command LMenuBase::make_toggle_command(TkVar& variable, Command command) {
    return [v = &variable, command = std::move(command)] {
        // Flips the variable's bool reading before running the command, so the command sees the
        // new value. The node's binding on the variable relabels it.
        v->value.set(!v->boolValue());
        if (command) command();
    };
}

LMenuBase::Command LMenuBase::make_val_command(TkVar& variable, LVarValue value, Command command) {
    return [v = &variable, value = std::move(value), command = std::move(command)] {
        v->value.set(value);
        if (command) command();
    };
}

LMenuBase::Command LMenuBase::make_command(Command command) {
    return [this, command = std::move(command)] {
        closeWindow();
        if (command) command();
    };
}

LMenuBase::Command LMenuBase::make_game_command(int id, std::function<void(int)> command) {
    // The id is fixed when the command is made and passed to the callback only after the pane is
    // closed.
    return [this, id, command = std::move(command)] {
        closeWindow();
        if (command) command(id);
    };
}

LTreeNode* LMenuBase::addNode(LTreeRoot& tree, LTreeNode* parent, const std::string& title, Command command) {
    LTreeNode::Options o;
    o.text = title;
    o.command = std::move(command);
    auto node = std::make_unique<LTreeNode>(std::move(o));
    // add_node returns the base node type. The object created here is an LTreeNode, so the cast
    // matches it. The tree owns the node.
    return static_cast<LTreeNode*>(tree.add_node(std::move(node), parent));
}

LTreeNode* LMenuBase::addCheckNode(LTreeRoot& tree, LTreeNode* parent, const std::string& title, TkVar& variable,
                                   Command command) {
    LTreeNode::Options o;
    o.text = title;
    o.variable = &variable;
    // Tapping a check node flips the variable first and then runs the given command.
    o.command = make_toggle_command(variable, std::move(command));
    return static_cast<LTreeNode*>(tree.add_node(std::make_unique<LTreeNode>(std::move(o)), parent));
}

LTreeNode* LMenuBase::addRadioNode(LTreeRoot& tree, LTreeNode* parent, const std::string& title, TkVar& variable,
                                   LVarValue value, Command command) {
    LTreeNode::Options o;
    o.text = title;
    o.variable = &variable;
    // The value is copied into the options before it is moved into the command. Swapping these two
    // lines would leave o.value empty.
    o.value = value;
    o.command = make_val_command(variable, std::move(value), std::move(command));
    return static_cast<LTreeNode*>(tree.add_node(std::make_unique<LTreeNode>(std::move(o)), parent));
}

std::unique_ptr<LTreeRoot> LMenuBase::newTree() {
    auto tree = std::make_unique<LTreeRoot>();
    // The scroll view gives it the full width and the height of its shown rows.
    tree->size_hint = {1.0, -1.0};
    return tree;
}

// ---- Panes ----

std::unique_ptr<LTreeRoot> LMenuDialog::initTree(LMenuPane&) { return newTree(); }

LMenuPane* LMenuDialog::openWith(TouchMenubar& menubar, LMainWindow& parent, const std::string& title, bool persist,
                                 const std::function<std::unique_ptr<LMenuDialog>()>& make) {
    // Opening an open title acts as a toggle: it closes the pane and returns null.
    if (parent.getWork(title) != nullptr) {
        parent.closeWork(title);
        return nullptr;
    }
    if (persist) {
        const auto it = menubar.dialogCache.find(title);
        // A non-null held pane is a persistent pane that is off the stack. It goes back as it was,
        // with its tree and open nodes, and without a rebuild.
        if (it != menubar.dialogCache.end() && it->second.held) {
            LMenuPane* pane = it->second.pane;
            pane->applySizeRule();
            parent.pushWork(title, std::move(it->second.held));
            return pane;
        }
    }
    auto owned = std::make_unique<LMenuPane>(parent, title);
    LMenuPane* pane = owned.get();
    pane->menu = make();
    // make returns an LMenuDialog, so this cast down from LMenuBase matches the object.
    auto* dialog = static_cast<LMenuDialog*>(pane->menu.get());
    dialog->persist = persist;
    pane->titleline->on_press = [p = &parent, title] { p->closeWork(title); };
    log("LMenuDialog: open " + title);
    parent.pushWork(title, std::move(owned));
    // The stack now owns the pane, so the cache keeps only the pointer, with held left null.
    if (persist) menubar.dialogCache[title] = {pane, nullptr};
    // The tree is built after the pane is on the stack. pane->tree keeps a raw pointer, while the
    // scroll view takes ownership.
    std::unique_ptr<LTreeRoot> tree = dialog->initTree(*pane);
    pane->tree = tree.get();
    dialog->buildTree(*tree, nullptr);
    auto scroll = std::make_unique<LMenuScrollView>();
    scroll->setContent(std::move(tree));
    pane->content->add(std::move(scroll));
    return pane;
}

// ---- Stepwise trees ----

std::unique_ptr<LTreeRoot> LTreeGenerator::generate() {
    auto tree = newTree();
    // steps is cleared before buildTree, so only steps that buildTree adds will run.
    steps.clear();
    done_ = 0;
    buildTree(*tree);
    LTreeRoot* raw = tree.get();
    // Without a running loop no step is ever scheduled. alive_ keeps a queued step from running on
    // a destroyed generator.
    if (touchkit::Loop* l = touchkit::Loop::current())
        l->clock.schedule_once([this, raw, alive = alive_] { if (*alive) next(raw); }, STEP_SECONDS);
    return tree;
}

void LTreeGenerator::next(LTreeRoot* tree) {
    // Each call runs at most one step, advancing done_ by one.
    if (done_ < steps.size()) steps[done_++](*tree);
    // The scroll view measures the rows anew.
    if (touchkit::Widget* p = tree->parent()) {
        // Growing and then shrinking the parent by one unit forces a size change so the scroll
        // view measures again. The net size is unchanged.
        p->setSize(p->width(), p->height() + 1);
        p->setSize(p->width(), p->height() - 1);
    }
    if (done_ >= steps.size()) {
        log("generator: all jobs done");
        return;
    }
    if (touchkit::Loop* l = touchkit::Loop::current())
        l->clock.schedule_once([this, tree, alive = alive_] { if (*alive) next(tree); }, STEP_SECONDS);
}

}  // namespace tavro::touch
