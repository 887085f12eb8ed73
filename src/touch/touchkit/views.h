// touchkit's composite views:
//
//   TreeView / TreeNode  rows of nodes, each indented by its level; a node's
//                        children show while it is open. Nodes are widgets
//                        the tree owns; open and selection changes are told.
//   ScrollView           one content widget taller than the view, moved by
//                        dragging or the wheel; a press reaches the content,
//                        which lets it go when the finger moves on far
//                        enough up or down: then it scrolls.
//   ScatterView          one child that can be zoomed (two fingers, or the
//                        wheel) and panned (a drag the child did not take);
//                        the child is simply laid out larger, so touches need
//                        no conversion.
//   Slider               a value between min and max in steps, set by dragging.
#pragma once

#include "touch/touchkit/touchkit.h"

namespace tavro::touchkit {

class TreeView;

class TreeNode : public BoxLayout {
public:
    TreeNode() : BoxLayout(Orientation::Horizontal) { size_hint = {1.0, -1}; }
    bool is_open = false;
    bool is_selected = false;
    // 0 for a node at the root.
    int level = 0;
    TreeNode* parent_node = nullptr;
    std::vector<TreeNode*> nodes;  // child nodes, in order
    TreeView* tree = nullptr;
    // Told when the open or selected state changes.
    std::function<void(TreeNode&, bool)> on_open;
    std::function<void(TreeNode&, bool)> on_select;
};

// A tree node that shows a label.
class TreeLabelNode : public TreeNode {
public:
    explicit TreeLabelNode(const std::string& text, double font_size = 18);
    Label* label;
};

class TreeView : public Widget {
public:
    TreeView();
    // Adds a node under `parent` (the root when null); the tree owns it.
    TreeNode* add_node(std::unique_ptr<TreeNode> node, TreeNode* parent = nullptr);
    void toggle_node(TreeNode& node);
    void select_node(TreeNode* node);
    TreeNode* selected_node() const { return selected_; }
    const std::vector<TreeNode*>& root_nodes() const { return roots_; }
    // The shown nodes, top to bottom.
    std::vector<TreeNode*> shownNodes() const;
    double indent = 24;
    double row_height = 40;
    // Height the shown rows take.
    double minimumHeight() const;
    bool on_touch_down(Touch& t) override;

protected:
    void layout() override;

private:
    std::vector<TreeNode*> roots_;
    TreeNode* selected_ = nullptr;
};

class ScrollView : public Widget {
public:
    // Holds one content widget: its height is its own, its width the view's.
    void setContent(std::unique_ptr<Widget> content);
    Widget* content() const { return children().empty() ? nullptr : children().front().get(); }
    double scroll_y = 0;  // pixels scrolled from the top
    double scroll_distance = 20;  // a move this far up or down turns a press into a scroll
    double wheel_step = 60;  // pixels a notch of the wheel scrolls
    // Whether the content is taller than the view.
    bool scrollable() const;
    bool on_touch_down(Touch& t) override;
    bool on_touch_move(Touch& t) override;
    bool on_touch_up(Touch& t) override;
    bool on_wheel(double px, double py, double dy) override;
    void draw(Renderer& r) override;

protected:
    void layout() override;
    // The usual handling of a press, for subclasses that hold a press back.
    bool scrollTouchDown(Touch& t);
    bool scrollTouchUp(Touch& t);

private:
    // Whether the widget is this view or lies inside it.
    bool holds(const Widget* w) const;
    bool scrolling_ = false;
    double start_scroll_ = 0;
};

class ScatterView : public Widget {
public:
    void setChild(std::unique_ptr<Widget> child);
    Widget* child() const { return children().empty() ? nullptr : children().front().get(); }
    double scale() const { return scale_; }
    Vec translation() const { return tr_; }
    double scale_min = 1.0, scale_max = 2.2;
    // Sets zoom and offset (clamped so the child covers the view); tells on_transform.
    void setTransform(double scale, Vec translation);
    std::function<void(ScatterView&)> on_transform;
    bool on_touch_down(Touch& t) override;
    bool on_touch_move(Touch& t) override;
    bool on_touch_up(Touch& t) override;
    void draw(Renderer& r) override;

protected:
    void layout() override;

private:
    double scale_ = 1.0;
    Vec tr_;
    std::map<int, Vec> fingers_;
    double pinch_start_ = 0, scale_start_ = 1;
    Vec anchor_;
};

class Slider : public Widget {
public:
    Slider(double min, double max, double step);
    double min, max, step;
    Property<double> value;
    void setValue(double v);
    bool on_touch_down(Touch& t) override;
    bool on_touch_move(Touch& t) override;
    bool on_touch_up(Touch& t) override;
    double track_height = 12, thumb_size = 12;

protected:
    void paint(Renderer& r) override;

private:
    void fromX(double px);
};

}  // namespace tavro::touchkit
