// touchkit's tree, scroll, scatter and slider views.
#include "touch/touchkit/views.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace tavro::touchkit {

namespace {

// Draws only inside the box while it lives.
struct Clip {
    // Renderer and the clip rectangle that was set before this guard, restored by the destructor.
    SDL_Renderer* r;
    SDL_Rect old{};
    bool had;
    // A box of x=10.5, w=100.2 becomes a rectangle at x=10 that is 101 wide; when a clip is
    // already on, the new one is cut down to the overlap, so a clipped view inside another clipped
    // view stays within the outer one.
    Clip(Renderer& rr, const Box& b) : r(rr.sdl()) {
        had = SDL_RenderIsClipEnabled(r);
        if (had) SDL_RenderGetClipRect(r, &old);
        SDL_Rect c{int(std::floor(b.x)), int(std::floor(b.y)), int(std::ceil(b.w)), int(std::ceil(b.h))};
        if (had) SDL_IntersectRect(&old, &c, &c);
        SDL_RenderSetClipRect(r, &c);
    }
    // Puts back the earlier rectangle, or turns clipping off when none was set.
    ~Clip() { SDL_RenderSetClipRect(r, had ? &old : nullptr); }
};

}  // namespace

// ---- Tree ----

TreeLabelNode::TreeLabelNode(const std::string& text, double font_size) {
    auto l = std::make_unique<Label>(text, font_size);
    l->centered = false;
    l->padding = 10;
    label = add(std::move(l));
}

TreeView::TreeView() = default;

// The raw pointer is taken before the node is moved into the widget children; level follows the
// parent, so a grandchild of a root gets level 2.
TreeNode* TreeView::add_node(std::unique_ptr<TreeNode> node, TreeNode* parent) {
    TreeNode* n = node.get();
    n->tree = this;
    n->parent_node = parent;
    n->level = parent ? parent->level + 1 : 0;
    if (parent) parent->nodes.push_back(n);
    else roots_.push_back(n);
    add(std::move(node));
    return n;
}

// Depth-first, parent before its children; a closed node hides its whole subtree even where nodes
// below it are open. With A open holding B (closed, holding C) and D, the result is A, B, D.
std::vector<TreeNode*> TreeView::shownNodes() const {
    std::vector<TreeNode*> out;
    std::function<void(const std::vector<TreeNode*>&)> walk = [&](const std::vector<TreeNode*>& ns) {
        for (TreeNode* n : ns) {
            out.push_back(n);
            if (n->is_open) walk(n->nodes);
        }
    };
    walk(roots_);
    return out;
}

// Three shown rows at the default row height of 40 give 120.
double TreeView::minimumHeight() const { return row_height * static_cast<double>(shownNodes().size()); }

// Layout runs before the handler, so on_open already sees the new rows.
void TreeView::toggle_node(TreeNode& node) {
    node.is_open = !node.is_open;
    layout();
    if (node.on_open) node.on_open(node, node.is_open);
}

// Selecting the current node again does nothing and calls no handler; null only clears. The old
// node is told it lost selection before the new one is told it gained it.
void TreeView::select_node(TreeNode* node) {
    if (selected_ == node) return;
    TreeNode* old = selected_;
    selected_ = node;
    if (old) {
        old->is_selected = false;
        old->background.reset();
        if (old->on_select) old->on_select(*old, false);
    }
    if (node) {
        node->is_selected = true;
        node->background = Color{0.3f, 0.5f, 0.8f, 0.5f};
        if (node->on_select) node->on_select(*node, true);
    }
}

void TreeView::layout() {
    // Every child is hidden first, so nodes under a closed parent are neither drawn nor hit.
    for (const auto& c : children()) c->visible = false;
    double at = y();
    for (TreeNode* n : shownNodes()) {
        n->visible = true;
        const double indent_px = indent * n->level;
        // Rows stack downward from the top; a level-2 node with indent 24 starts 48 px in and is
        // 48 px narrower, never below zero width.
        n->setBox({x() + indent_px, at, std::max(0.0, width() - indent_px), row_height});
        at += row_height;
    }
}

bool TreeView::on_touch_down(Touch& t) {
    if (!collide_point(t.x, t.y)) return false;
    // Widgets inside a row get the press first; only an untaken press selects the row under it.
    if (Widget::on_touch_down(t)) return true;
    for (TreeNode* n : shownNodes())
        if (n->collide_point(t.x, t.y)) {
            select_node(n);
            return true;
        }
    return false;
}

// ---- Scroll view ----

void ScrollView::setContent(std::unique_ptr<Widget> content) {
    // Any earlier content is dropped, since only the first child is used.
    clear();
    add(std::move(content));
}

void ScrollView::layout() {
    Widget* c = content();
    if (c == nullptr) return;
    double h = c->height();
    // A tree's height comes from its shown rows, not from its current box.
    if (auto* tree = dynamic_cast<TreeView*>(c)) h = tree->minimumHeight();
    // Content with a height hint is stretched to at least fill the view.
    if (c->size_hint.y >= 0 && h < height()) h = height();
    // With content 500 tall in a 200 view, scroll_y stays in 0..300; a value of 350 becomes 300.
    scroll_y = std::clamp(scroll_y, 0.0, std::max(0.0, h - height()));
    c->setBox({x(), y() - scroll_y, width(), h});
}

bool ScrollView::scrollable() const {
    const Widget* c = content();
    // Uses the height the last layout gave the content.
    return c != nullptr && c->height() > height();
}

bool ScrollView::holds(const Widget* w) const {
    for (; w != nullptr; w = w->parent())
        if (w == this) return true;
    return false;
}

bool ScrollView::scrollTouchDown(Touch& t) {
    if (!collide_point(t.x, t.y)) return false;
    // Layout first so the clamp is current before the starting offset is saved for later moves.
    layout();
    start_scroll_ = scroll_y;
    // The view follows the touch as well: whatever the content makes of the
    // press, a finger that then moves far enough up or down scrolls.
    t.grab(this);
    // Nothing in the content took it: it can only be a scroll.
    scrolling_ = !Widget::on_touch_down(t);
    return true;
}

bool ScrollView::scrollTouchUp(Touch& t) {
    // Holding the grab means this view followed the press; its release only ends the drag.
    if (t.grab_current == this) {
        t.ungrab(this);
        scrolling_ = false;
        return true;
    }
    if (!collide_point(t.x, t.y)) return false;
    return Widget::on_touch_up(t);
}

bool ScrollView::on_touch_down(Touch& t) { return scrollTouchDown(t); }

bool ScrollView::on_touch_move(Touch& t) {
    // Touches grabbed by something else pass to the content as usual.
    if (t.grab_current != this) return Widget::on_touch_move(t);
    // Only vertical distance from the touch origin counts: with the default 20, a 15 px move stays
    // a press and a 25 px one starts scrolling.
    if (!scrolling_ && scrollable() && std::abs(t.y - t.oy) >= scroll_distance) {
        scrolling_ = true;
        // The press was no tap: the content lets it go, and its release
        // runs nothing there.
        for (Widget* g : std::vector<Widget*>(t.grabs))
            if (g != this && holds(g)) t.ungrab(g);
    }
    if (scrolling_) {
        // Dragging 50 px down from a start of 100 gives 50; layout then clamps it.
        scroll_y = start_scroll_ - (t.y - t.oy);
        layout();
    }
    return true;
}

bool ScrollView::on_touch_up(Touch& t) { return scrollTouchUp(t); }

bool ScrollView::on_wheel(double px, double py, double dy) {
    if (!collide_point(px, py)) return false;
    // A view inside the content scrolls first.
    if (Widget::on_wheel(px, py, dy)) return true;
    if (!scrollable()) return false;
    // Turned up, the content comes down.
    scroll_y -= dy * wheel_step;
    layout();
    return true;
}

void ScrollView::draw(Renderer& r) {
    if (!visible) return;
    // The guard lives until the end of the method, so every child is drawn clipped to the view.
    Clip clip(r, box());
    Widget::draw(r);
}

// ---- Scatter view ----

void ScatterView::setChild(std::unique_ptr<Widget> child) {
    clear();
    add(std::move(child));
}

void ScatterView::setTransform(double scale, Vec translation) {
    scale_ = std::clamp(scale, scale_min, scale_max);
    // The child always covers the view: no offset beyond its edges.
    const double maxx = width() * (scale_ - 1), maxy = height() * (scale_ - 1);
    // At width 300 and scale 2 the x offset stays between -300 and 0; at scale 1 it is always 0.
    tr_ = {std::clamp(translation.x, -maxx, 0.0), std::clamp(translation.y, -maxy, 0.0)};
    layout();
    if (on_transform) on_transform(*this);
}

void ScatterView::layout() {
    if (Widget* c = child()) c->setBox({x() + tr_.x, y() + tr_.y, width() * scale_, height() * scale_});
}

bool ScatterView::on_touch_down(Touch& t) {
    if (!collide_point(t.x, t.y)) return false;
    // Only a first finger is offered to the child; a later finger goes straight to the pinch.
    if (fingers_.empty() && Widget::on_touch_down(t)) return true;
    fingers_[t.id] = {t.x, t.y};
    t.grab(this);
    if (fingers_.size() == 2) {
        const Vec a = fingers_.begin()->second, b = std::next(fingers_.begin())->second;
        pinch_start_ = std::hypot(a.x - b.x, a.y - b.y);
        scale_start_ = scale_;
        // The child's point between the fingers, which stays between them.
        const Vec m{(a.x + b.x) / 2 - x(), (a.y + b.y) / 2 - y()};
        // Midpoint (100,50), offset (-40,0) and scale 2 give anchor (70,25) in unscaled child
        // units.
        anchor_ = {(m.x - tr_.x) / scale_, (m.y - tr_.y) / scale_};
    }
    return true;
}

bool ScatterView::on_touch_move(Touch& t) {
    if (t.grab_current != this) return Widget::on_touch_move(t);
    auto it = fingers_.find(t.id);
    if (it == fingers_.end()) return false;
    const Vec old = it->second;
    it->second = {t.x, t.y};
    // One finger pans by its own movement; with three or more only positions are updated.
    if (fingers_.size() == 1) {
        setTransform(scale_, {tr_.x + t.x - old.x, tr_.y + t.y - old.y});
    } else if (fingers_.size() == 2 && pinch_start_ > 0) {
        const Vec a = fingers_.begin()->second, b = std::next(fingers_.begin())->second;
        const double d = std::hypot(a.x - b.x, a.y - b.y);
        // Fingers starting 100 apart and now 200 apart at start scale 1 give 2.0.
        const double ns = std::clamp(scale_start_ * d / pinch_start_, scale_min, scale_max);
        const Vec m{(a.x + b.x) / 2 - x(), (a.y + b.y) / 2 - y()};
        // Places the anchor under the new midpoint; setTransform's clamping may shift it off
        // again.
        setTransform(ns, {m.x - anchor_.x * ns, m.y - anchor_.y * ns});
    }
    return true;
}

bool ScatterView::on_touch_up(Touch& t) {
    if (t.grab_current != this) return Widget::on_touch_up(t);
    // Lifting one of two fingers leaves one tracked, so panning resumes; a new second finger
    // starts a fresh pinch.
    fingers_.erase(t.id);
    t.ungrab(this);
    return true;
}

void ScatterView::draw(Renderer& r) {
    if (!visible) return;
    Clip clip(r, box());
    Widget::draw(r);
}

// ---- Slider ----

Slider::Slider(double mn, double mx, double st) : min(mn), max(mx), step(st), value(mn) {}

void Slider::setValue(double v) {
    v = std::clamp(v, min, max);
    // Snaps to steps counted from min, not from zero.
    if (step > 0) v = min + std::round((v - min) / step) * step;
    // The second clamp catches rounding past max: min 0, max 10, step 4 and v=10 round to 12,
    // stored as 10.
    value.set(std::clamp(v, min, max));
}

void Slider::fromX(double px) {
    const double pad = thumb_size;
    // The track is inset by thumb_size at each end: x 0, width 224, px 112 give f=100/200=0.5; a
    // slider no wider than both insets always yields min.
    const double f = width() > 2 * pad ? (px - x() - pad) / (width() - 2 * pad) : 0;
    setValue(min + std::clamp(f, 0.0, 1.0) * (max - min));
}

bool Slider::on_touch_down(Touch& t) {
    if (!collide_point(t.x, t.y)) return false;
    // The grab keeps moves reaching the slider after the finger leaves its box.
    t.grab(this);
    fromX(t.x);
    return true;
}

bool Slider::on_touch_move(Touch& t) {
    if (t.grab_current != this) return false;
    fromX(t.x);
    return true;
}

bool Slider::on_touch_up(Touch& t) {
    if (t.grab_current != this) return false;
    t.ungrab(this);
    return true;
}

void Slider::paint(Renderer& r) {
    Widget::paint(r);
    const double pad = thumb_size;
    const double cy = y() + height() / 2;
    r.fillRect({x() + pad, cy - track_height / 4, std::max(0.0, width() - 2 * pad), track_height / 2},
               {0.6f, 0.6f, 0.6f, 1});
    // Equal min and max would divide by zero, so the thumb sits at the start.
    const double f = max > min ? (value.get() - min) / (max - min) : 0;
    const double tx = x() + pad + f * std::max(0.0, width() - 2 * pad);
    // Corner radius equal to half the side makes the thumb a circle centred on the value's point.
    r.fillRoundedRect({tx - thumb_size, cy - thumb_size, 2 * thumb_size, 2 * thumb_size}, thumb_size,
                      {0.2f, 0.6f, 0.9f, 1});
}

}  // namespace tavro::touchkit
