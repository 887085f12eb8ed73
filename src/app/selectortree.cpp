// Selector trees.
#include "app/selectortree.h"

#include <algorithm>

namespace tavro {

std::unique_ptr<SelectorNode> SelectorNode::leaf(std::string text, std::optional<SelectorKey> key) {
    std::unique_ptr<SelectorNode> n(new SelectorNode(std::move(text), false, false));
    n->key_ = std::move(key);
    n->made_ = true;
    return n;
}

std::unique_ptr<SelectorNode> SelectorNode::folder(std::string text, SelectorNodes children, bool expanded) {
    std::unique_ptr<SelectorNode> n(new SelectorNode(std::move(text), true, expanded));
    n->children_ = std::move(children);
    n->made_ = true;
    return n;
}

std::unique_ptr<SelectorNode> SelectorNode::folder(std::string text, std::function<SelectorNodes()> make,
                                                   bool expanded) {
    std::unique_ptr<SelectorNode> n(new SelectorNode(std::move(text), true, expanded));
    n->make_ = std::move(make);
    return n;
}

const SelectorNodes& SelectorNode::getContents() {
    if (!made_) {
        made_ = true;
        if (make_) children_ = make_();
        make_ = nullptr;
    }
    return children_;
}

std::vector<SelectorRow> visibleRows(SelectorTreeData& data) {
    std::vector<SelectorRow> rows;
    const std::function<void(SelectorNode&, int)> walk = [&](SelectorNode& node, int depth) {
        rows.push_back({&node, depth});
        if (node.isFolder() && node.expanded)
            for (const auto& child : node.getContents()) walk(*child, depth + 1);
    };
    for (const auto& node : data.rootnodes) walk(*node, 0);
    return rows;
}

SelectorAction SelectorTreeView::singleClick(SelectorNode& node) {
    if (node.isFolder()) {
        ++n_expansions;
        node.expanded = !node.expanded;
        return {SelectorAction::Redraw, std::nullopt};
    }
    if (!node.key() || isSelected(node)) return {};
    ++n_selections;
    selection = node.key();
    return {SelectorAction::Preview, node.key()};
}

SelectorAction SelectorTreeView::doubleClick(SelectorNode& node) {
    if (node.isFolder()) return singleClick(node);
    if (!node.key()) return {};
    ++n_selections;
    selection = node.key();
    return {SelectorAction::Accept, node.key()};
}

void SelectorTreeView::close(std::pair<double, double> xview, std::pair<double, double> yview) {
    if (n_expansions <= 0) return;
    data.tree_xview = xview;
    data.tree_yview = yview;
}

SelectorTreeSize selectorTreeSize(int width, int height, int screen_height, std::optional<int> font_linespace) {
    SelectorTreeSize size;
    size.width = width == -1 ? 400 : width;
    if (height == -1) {
        const int rows = screen_height >= 800 ? 30 : screen_height >= 600 ? 25 : 20;
        height = std::min(rows * 16, static_cast<int>(screen_height * 0.35));
    }
    size.height = height;
    if (font_linespace) size.row_distance = std::max(16, *font_linespace);
    return size;
}

}  // namespace tavro
