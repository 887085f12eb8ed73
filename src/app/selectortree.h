// The selectors' trees without a toolkit: folders and leaves whose children
// are made when a folder is first opened and kept for the run, the scroll
// position a tree gets back at its next opening, and what a click on a node
// does. A front end draws the rows and passes the clicks on.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace tavro {

// What a leaf chooses: an index (a game id, a card set's or a background's
// index) or a colour text.
using SelectorKey = std::variant<int, std::string>;

class SelectorNode;
using SelectorNodes = std::vector<std::unique_ptr<SelectorNode>>;

class SelectorNode {
public:
    // A leaf; without a key it is an inert placeholder such as "(no games)".
    static std::unique_ptr<SelectorNode> leaf(std::string text, std::optional<SelectorKey> key);
    // A folder with the given children.
    static std::unique_ptr<SelectorNode> folder(std::string text, SelectorNodes children, bool expanded = false);
    // A folder whose children are made by `make` the first time they are asked for.
    static std::unique_ptr<SelectorNode> folder(std::string text, std::function<SelectorNodes()> make,
                                                bool expanded = false);

    const std::string text;
    bool expanded = false;

    bool isFolder() const { return folder_; }
    const std::optional<SelectorKey>& key() const { return key_; }
    // A folder's children, made on the first call and kept; a leaf has none.
    const SelectorNodes& getContents();
    bool contentsMade() const { return made_; }

private:
    SelectorNode(std::string t, bool folder, bool expanded) : text(std::move(t)), expanded(expanded), folder_(folder) {}

    bool folder_;
    std::optional<SelectorKey> key_;
    std::function<SelectorNodes()> make_;
    SelectorNodes children_;
    bool made_ = false;
};

// One selector's tree for the whole run.
struct SelectorTreeData {
    SelectorNodes rootnodes;
    // The view fractions (first, last) to restore at the next opening.
    std::pair<double, double> tree_xview{0.0, 1.0};
    std::pair<double, double> tree_yview{0.0, 1.0};
};

// A row of the drawn tree: the node and its depth (0 for a top folder).
struct SelectorRow {
    SelectorNode* node;
    int depth;
};
// The rows a tree shows: every top node, and the children of open folders.
std::vector<SelectorRow> visibleRows(SelectorTreeData& data);

// What a click asks of the selector window.
struct SelectorAction {
    enum Kind {
        None,     // nothing to do
        Redraw,   // a folder opened or closed: draw the tree again
        Preview,  // a choice was selected: show it (updatePreview)
        Accept,   // a choice was selected and the default button pressed
    };
    Kind kind = None;
    std::optional<SelectorKey> key;
};

// One opening of a selector's tree.
class SelectorTreeView {
public:
    SelectorTreeView(SelectorTreeData& data, std::optional<SelectorKey> selected) : data(data), selection(std::move(selected)) {}

    SelectorTreeData& data;
    std::optional<SelectorKey> selection;
    int n_expansions = 0;
    int n_selections = 0;

    // A folder toggles; a leaf with a key not yet selected is selected and
    // previewed; the selected leaf and placeholders do nothing.
    SelectorAction singleClick(SelectorNode& node);
    // A leaf with a key is selected and accepted; a folder as a single click.
    SelectorAction doubleClick(SelectorNode& node);
    // Selects the key without a click (a search result, a colour picked).
    void select(SelectorKey key) { selection = std::move(key); }
    bool isSelected(const SelectorNode& node) const { return node.key() && node.key() == selection; }
    // The choice was accepted: the position is kept on close.
    void markChanged() { n_expansions = std::max(n_expansions, 1); }
    // Stores the view fractions when a folder was toggled or a choice accepted.
    void close(std::pair<double, double> xview, std::pair<double, double> yview);
};

// The size of a tree view: -1 takes the defaults (400 pixels wide; 20, 25
// or 30 rows of 16 pixels as the screen is lower than 600, 800 or higher,
// at most 35% of the screen height), and the row distance, at least 16 or
// the font's line spacing.
struct SelectorTreeSize {
    int width = 400;
    int height = 320;
    int row_distance = 16;
};
SelectorTreeSize selectorTreeSize(int width, int height, int screen_height,
                                  std::optional<int> font_linespace = std::nullopt);

// Where a drawn tree puts its rows: distances in pixels. The selectors
// draw with distx 20, width 16, height 14 and their row distance.
struct SelectorTreeStyle {
    int distx = 16;   // from a node's x to its symbol
    int disty = 18;   // row height
    int width = 16;   // symbol size
    int height = 16;
    int originx = 0;  // where the first root's symbol starts
    int originy = 0;
};
struct SelectorTreeItem {
    SelectorNode* node;
    int depth;
    int y;                  // the middle of the row
    int symbol_x, symbol_y;  // the symbol's top-left corner
    int text_x;             // the text starts here, anchored west at y
};
struct SelectorTreeLine {
    int x1, y1, x2, y2;
};
struct SelectorTreeLayout {
    std::vector<SelectorTreeItem> items;  // in row order
    std::vector<SelectorTreeLine> lines;  // the connectors
};
// Each level is indented by distx + width / 2 from its folder; a child
// hangs on a connector from the middle of its folder's symbol.
SelectorTreeLayout layoutSelectorTree(SelectorTreeData& data, const SelectorTreeStyle& style);

}  // namespace tavro
