// The touch widget kit.
#include "touch/lwidgets.h"

#include "touch/lapp.h"
#include "touch/tklog.h"

namespace tavro::touch {

using touchkit::Loop;
using touchkit::Touch;

namespace {
void log(const std::string& line) { debugLog(line); }
}  // namespace

bool LPopCommander::pop() {
    // Returns false when there is no pop command, so the caller knows nothing was popped.
    // Otherwise it calls the command with 0.
    if (!pop_command) return false;
    pop_command(0);
    return true;
}

// ---- Trees ----

bool LTreeRoot::closeLastNode() {
    touchkit::TreeNode* last = nullptr;
    // Takes the last open node in display order, which is the innermost or lowest open group.
    for (touchkit::TreeNode* n : shownNodes())
        if (n->is_open) last = n;
    if (last == nullptr) return false;
    // Toggling closes the node, and selecting it marks where the user was. The method returns
    // false when nothing is open.
    toggle_node(*last);
    select_node(last);
    return true;
}

LTreeNode::LTreeNode(Options o)
    : TreeLabelNode(o.text, o.font_size), command(std::move(o.command)), variable(o.variable), value(std::move(o.value)),
      title(o.text), coreFont(o.font_size) {
    // Markup is on so the [b] tags of the check and radio marks render.
    label->markup = true;
    if (variable != nullptr) {
        var_binding_ = variable->value.bind([this](const LVarValue& v) { onVarChange(v); });
        // The binding tracks later changes, and this first call shows the current value right
        // away.
        onVarChange(variable->value.get());
    }
    on_select = [](touchkit::TreeNode& n, bool s) { log(std::string("LTreeNode: selected ") + (s ? "on" : "off")); (void)n; };
    on_open = [this](touchkit::TreeNode&, bool opened) {
        // Opening a node closes the open nodes at its level or deeper, but only at the top level
        // of each, without deep recursion.
        if (opened) collapseSiblings(false);
    };
}

LTreeNode::~LTreeNode() {
    *alive_ = false;
    // Unbinding stops the variable from calling onVarChange on a destroyed node.
    if (variable != nullptr) variable->value.unbind(var_binding_);
}

void LTreeNode::onVarChange(const LVarValue& v) {
    // A bool shows a check mark, and an int or string shows a radio mark. Any other alternative
    // leaves the label as it is.
    if (const bool* b = std::get_if<bool>(&v)) setCheck(*b);
    else if (std::holds_alternative<int>(v) || std::holds_alternative<std::string>(v)) setVal(v);
}

void LTreeNode::setCheck(bool on) { label->setText(on ? "[b]+[/b] " + title : "- " + title); }

// Only the node whose own value equals the variable's value gets the mark. The others are indented
// to line up.
void LTreeNode::setVal(const LVarValue& v) { label->setText(v == value ? "[b]o[/b] " + title : "    " + title); }

// Scales the base font size by n/550. For example, a coreFont of 18 with n = 1100 gives 36.
void LTreeNode::scaleFont(double n) { label->setFontSize(static_cast<int>(coreFont) * n / 550.0); }

namespace {

// Closes the node, its open descendants first when deep.
void closeNode(touchkit::TreeNode& n, bool deep) {
    // Descendants close first, so inner groups are shut before their parent is toggled.
    if (deep)
        for (touchkit::TreeNode* c : n.nodes) closeNode(*c, true);
    if (n.is_open && n.tree) n.tree->toggle_node(n);
}

}  // namespace

void LTreeNode::collapseChildren(bool deep) {
    // Acts only when the widget's parent is an LTreeRoot, that is, when the node sits in a tree.
    if (dynamic_cast<LTreeRoot*>(parent()) == nullptr) return;
    for (touchkit::TreeNode* c : nodes)
        if (c->is_open) closeNode(*c, deep);
}

void LTreeNode::collapseSiblings(bool deep) {
    if (dynamic_cast<LTreeRoot*>(parent()) == nullptr || tree == nullptr) return;
    // Closes the other open top-level nodes at this level or deeper, then the open siblings under
    // the same parent node.
    for (touchkit::TreeNode* n : tree->root_nodes())
        if (n != this && n->is_open && n->level >= level) closeNode(*n, deep);
    if (auto* p = dynamic_cast<LTreeNode*>(parent_node))
        for (touchkit::TreeNode* n : p->nodes)
            if (n != this && n->is_open && n->level >= level) closeNode(*n, deep);
}

void LTreeNode::on_released() {
    Loop* l = Loop::current();
    if (l == nullptr) return;
    // The command runs a moment after the release, not at the press.
    l->clock.schedule_once(
        [this, alive = alive_] {
            // alive_ skips the call when the node was destroyed during the 0.1 s wait.
            if (!*alive) return;
            if (command) {
                // Calls a copy, because the command may close the pane and destroy this node while
                // it runs. Nodes without a command open or close instead.
                auto c = command;
                c();
            } else if (tree) {
                tree->toggle_node(*this);
            }
        },
        0.1);
}

bool LTreeNode::on_touch_down(Touch& t) {
    if (!visible || !collide_point(t.x, t.y)) return false;
    t.grab(this);
    // Selection happens at the press. The action waits for a release that is still over the node.
    if (tree) tree->select_node(this);
    return true;
}

bool LTreeNode::on_touch_up(Touch& t) {
    if (t.grab_current != this) return false;
    t.ungrab(this);
    if (collide_point(t.x, t.y)) on_released();
    return true;
}

LTreeSliderNode::LTreeSliderNode(LVar& v, double min, double max, double step) : variable(v) {
    auto s = std::make_unique<touchkit::Slider>(min, max, step);
    slider = add(std::move(s));
    if (const int* i = std::get_if<int>(&variable.value.get())) slider->setValue(*i);
    // Slider values are written back as int, truncating the fraction. For example, 3.7 becomes 3.
    slider->value.bind([this](const double& x) { variable.value.set(LVarValue(static_cast<int>(x))); });
}

// ---- Panes ----

LTopLevelContent::LTopLevelContent() : LBoxLayout(Orientation::Vertical) {
    background = touchkit::Color{0.45f, 0.5f, 0.5f, 1.0f};
}

LTopLine::LTopLine(const std::string& t) : Label(t, 18) {
    background = touchkit::Color{0.45f, 0.3f, 0.3f, 1.0f};
    size_hint = {1.0, 0.15};
}

// The wrap width follows the widget width, so a long title breaks inside the bar.
void LTopLine::geometryChanged() { setWrapWidth(static_cast<int>(width())); }

bool LTopLine::on_touch_down(Touch& t) {
    if (!collide_point(t.x, t.y)) return false;
    log("LTopLine: press");
    if (on_press) {
        // Calls a copy, because on_press may close the pane that owns this label.
        auto p = on_press;
        p();
    }
    return true;
}

LTopLevelBase::LTopLevelBase(const std::string& t) : BoxLayout(Orientation::Vertical), title(t) {
    titleline = add(std::make_unique<LTopLine>(t));
    content = add(std::make_unique<LTopLevelContent>());
}

LTopLevel0* LTopLevel0::create(LMainWindow& main, const std::string& title) {
    std::unique_ptr<LTopLevel0> pane(new LTopLevel0(main, title));
    LTopLevel0* p = pane.get();
    p->titleline->on_press = [p] { p->onClick(); };
    // pushWork takes ownership. p stays valid as long as the pane is on the stack.
    main.pushWork(title, std::move(pane));
    return p;
}

void LTopLevel0::onClick() { main->closeWork(title); }

bool LTopLevel::processAndroidBack() {
    bool result = false;
    const auto& kids = content->children();
    // Walks the content children from last to first. result holds the return value of the last pop
    // or closeLastNode called.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        if (auto* sv = dynamic_cast<LScrollView*>(it->get())) {
            // A scrolling page with a back command of its own (the help viewer).
            if (auto* pc = dynamic_cast<LPopCommander*>(sv)) result = pc->pop();
            for (const auto& c : sv->children())
                if (auto* tr = dynamic_cast<LTreeRoot*>(c.get())) result = tr->closeLastNode();
        } else if (dynamic_cast<touchkit::BoxLayout*>(it->get()) != nullptr) {
            for (const auto& c : (*it)->children())
                if (auto* pc = dynamic_cast<LPopCommander*>(c.get())) result = pc->pop();
        }
    }
    return result;
}

// ---- Action bar ----

LMenuBar::LMenuBar() : BoxLayout(Orientation::Horizontal) {
    size_hint = {1.0, 0.08};
    background = touchkit::Color{0.1f, 0.1f, 0.12f, 1.0f};
}

void LMenuBar::setMenu(std::unique_ptr<LMenu> m) {
    LMenu* raw = m.get();
    // The owned menu is parked in kept_, and the pointer overload then moves it into the bar.
    if (m) kept_.push_back(std::move(m));
    setMenu(raw);
}

void LMenuBar::setMenu(LMenu* m) {
    log("LMenuBar: setMenu");
    // The current menu leaves the bar but is kept, so upper() can bring it back later.
    if (menu != nullptr && menu->parent() == this) kept_.push_back(remove(menu));
    menu = nullptr;
    if (m == nullptr) return;
    for (auto it = kept_.begin(); it != kept_.end(); ++it)
        if (it->get() == m) {
            add(std::move(*it));
            kept_.erase(it);
            break;
        }
    // A menu that was neither kept nor already a child leaves the bar with no menu.
    if (m->parent() != this) return;  // not one of the bar's menus
    menu = m;
    m->setBar(this);
}

LMenu::LMenu(bool prev) : BoxLayout(Orientation::Horizontal), showsBack(prev) {
    auto title = std::make_unique<touchkit::Label>(prev ? "< " : "", 18);
    title->centered = false;
    title->size_hint = {0.01, 1.0};
    // With a back link, the title starts with "< ". The 0.01 width hint keeps the label narrow
    // among the items.
    ap = add(std::move(title));
}

LMenuItem* LMenu::addItem(std::unique_ptr<LMenuItem> item) {
    // The item learns its menu and bar before it is added, so onClick can reach both.
    item->menu = this;
    item->setBar(bar);
    return add(std::move(item));
}

void LMenu::upper() {
    if (bar != nullptr && uppermenu != nullptr) bar->setMenu(uppermenu);
}

void LMenu::setTitle(const std::string& t) { ap->setText((showsBack ? "< " : "") + t); }

std::string LMenu::titleText() const { return ap->text(); }

void LMenu::deleteItems() {
    // Walks a snapshot because destroy removes children. Nested menus empty their own items first.
    for (touchkit::Widget* c : snapshot()) {
        if (auto* m = dynamic_cast<LMenu*>(c)) m->deleteItems();
        if (dynamic_cast<LMenuItem*>(c) != nullptr || dynamic_cast<LMenu*>(c) != nullptr) c->destroy();
    }
}

LMenuItem::LMenuItem(const std::string& text) : Label(text, 18) {
    size_hint = {1.0, 1.0};
}

void LMenuItem::setCommand(std::function<void(LMenuItem&)> cmd) {
    log("LMenuItem: setCommand");
    command = std::move(cmd);
}

void LMenuItem::setSubMenu(std::unique_ptr<LMenu> sub) {
    // submenu is set even for a null argument, which clears it. The new menu is owned by the
    // current menu's submenus only when there is a current menu.
    submenu = sub.get();
    if (!sub) return;
    sub->prev(menu);
    sub->setBar(bar);
    if (menu) menu->submenus.push_back(std::move(sub));
}

bool LMenuItem::onClick() {
    if (bar != nullptr && submenu != nullptr) {
        // The bar keeps the sub-menu from now on.
        for (auto it = menu->submenus.begin(); it != menu->submenus.end(); ++it)
            if (it->get() == submenu) {
                auto owned = std::move(*it);
                menu->submenus.erase(it);
                bar->setMenu(std::move(owned));
                return true;
            }
        bar->setMenu(submenu);
    }
    return true;
}

bool LMenuItem::on_touch_down(Touch& t) {
    if (!collide_point(t.x, t.y)) return false;
    t.grab(this);
    return true;
}

bool LMenuItem::on_touch_up(Touch& t) {
    if (t.grab_current != this) return false;
    t.ungrab(this);
    if (!collide_point(t.x, t.y)) return true;
    // A set command takes precedence over the sub-menu. It is called through a copy because it may
    // replace itself.
    if (command) {
        auto c = command;
        c(*this);
    } else {
        onClick();
    }
    return true;
}

// ---- Scroll view ----

bool LScrollView::on_touch_down(Touch& t) {
    if (!collide_point(t.x, t.y)) return false;
    // The press is held back for 0.15 s. If the finger is still down then, delayReset passes it on
    // through scrollTouchDown.
    held_ = t.weak_from_this();
    delayDown = true;
    if (Loop* l = Loop::current())
        timer_ = l->clock.schedule_once([this, alive = alive_] { if (*alive) delayReset(); }, 0.15);
    // Returns false after holding the press back.
    return false;
}

void LScrollView::delayReset() {
    if (!delayDown) return;
    delayDown = false;
    // A touch the loop has let go of was released elsewhere: nothing to press.
    if (auto t = held_.lock(); t && t->time_end < 0) scrollTouchDown(*t);
}

bool LScrollView::on_touch_up(Touch& t) {
    if (delayDown) {
        // Released within the hold: the press arrives now, then the release.
        Touch press = t;
        // The delayed press goes to the children now. Their grabs are copied onto t so the base
        // release below reaches them.
        scrollTouchDown(press);
        for (touchkit::Widget* g : press.grabs) t.grab(g);
    }
    delayDown = false;
    held_.reset();
    // Cancels the pending hold timer so delayReset cannot fire after this release.
    if (Loop* l = Loop::current(); l && timer_) l->clock.unschedule(timer_);
    timer_ = 0;
    return ScrollView::on_touch_up(t);
}

}  // namespace tavro::touch
