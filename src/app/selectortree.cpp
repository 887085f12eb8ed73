// Selector trees.
#include "app/selectortree.h"

#include <algorithm>

namespace tavro {

// A leaf is marked as made, so getContents returns its empty child list without ever looking for a
// maker.
std::unique_ptr<SelectorNode> SelectorNode::leaf(std::string text, std::optional<SelectorKey> key) {
    std::unique_ptr<SelectorNode> n(new SelectorNode(std::move(text), false, false));
    n->key_ = std::move(key);
    n->made_ = true;
    return n;
}

// The given children are kept as they are; made_ is set so no maker can replace them.
std::unique_ptr<SelectorNode> SelectorNode::folder(std::string text, SelectorNodes children, bool expanded) {
    std::unique_ptr<SelectorNode> n(new SelectorNode(std::move(text), true, expanded));
    n->children_ = std::move(children);
    n->made_ = true;
    return n;
}

// made_ stays false here, so nothing is built until the first getContents call runs `make`.
std::unique_ptr<SelectorNode> SelectorNode::folder(std::string text, std::function<SelectorNodes()> make,
                                                   bool expanded) {
    std::unique_ptr<SelectorNode> n(new SelectorNode(std::move(text), true, expanded));
    n->make_ = std::move(make);
    return n;
}

// The maker runs at most once: made_ is set first and the maker is dropped afterwards. A folder
// with no maker gets an empty list. If the maker throws, made_ is already set, so later calls
// return no children.
const SelectorNodes& SelectorNode::getContents() {
    if (!made_) {
        made_ = true;
        if (make_) children_ = make_();
        make_ = nullptr;
    }
    return children_;
}

// Depth-first, with each node before its children. getContents is only called for open folders, so
// a closed lazy folder's maker does not run.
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

// Only a folder toggle raises n_expansions, which close later checks. A placeholder or the leaf
// already selected gives a None action.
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

// Unlike a single click, a double click on the leaf that is already selected still accepts it.
SelectorAction SelectorTreeView::doubleClick(SelectorNode& node) {
    if (node.isFolder()) return singleClick(node);
    if (!node.key()) return {};
    ++n_selections;
    selection = node.key();
    return {SelectorAction::Accept, node.key()};
}

// Nothing is stored unless a folder was toggled or markChanged ran, so an opening with no change
// leaves the saved position as it was.
void SelectorTreeView::close(std::pair<double, double> xview, std::pair<double, double> yview) {
    if (n_expansions <= 0) return;
    data.tree_xview = xview;
    data.tree_yview = yview;
}

// Worked example: a screen height of 700 gives 25 rows, and min(400, 245) gives a height of 245. A
// line spacing of 14 gives a row distance of 16, and 20 gives 20. The height never depends on the
// row distance.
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

SelectorTreeLayout layoutSelectorTree(SelectorTreeData& data, const SelectorTreeStyle& st) {
    SelectorTreeLayout out;
    // Returns the y of the next row.
    const std::function<int(SelectorNode&, int, int, int, bool)> draw = [&](SelectorNode& node, int depth, int x, int y,
                                                                          bool child) {
        // A child's horizontal connector runs from its folder's vertical line to the child's
        // symbol.
        if (child) out.lines.push_back({x, y, x + st.distx, y});
        // The symbol is centred on y, and the text starts 6 pixels right of the symbol.
        out.items.push_back({&node, depth, y, x + st.distx, y - st.height / 2, x + st.distx + st.width + 6});
        int next = y + st.disty;
        if (!node.isFolder() || !node.expanded) return next;
        const auto& children = node.getContents();
        if (children.empty()) return next;
        // The middle of the folder's symbol becomes the x of its children.
        const int cx = x + st.distx + st.width / 2;
        const int first_y = next;
        int last_y = next;
        for (const auto& c : children) {
            // last_y keeps the y of the last direct child, so the vertical line stops at that
            // child's connector and not below its descendants.
            last_y = next;
            next = draw(*c, depth + 1, cx, next, true);
        }
        // With disty 18 and width 16, the top is first_y - 9 - 1 = first_y - 10. With height 16
        // that is the folder's y plus 8, the bottom of its symbol.
        out.lines.push_back({cx, first_y - st.disty / 2 - (st.disty - st.width) / 2, cx, last_y});
        return next;
    };
    // Roots start at originx - distx, so their symbols begin at originx.
    int y = st.originy + st.height / 2;
    for (const auto& node : data.rootnodes) y = draw(*node, 0, st.originx - st.distx, y, false);
    return out;
}

}  // namespace tavro
