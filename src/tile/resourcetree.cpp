// The selectors' tree on a themed tree widget.
#include "tile/resourcetree.h"

namespace tavro::tile {

using tktile::Obj;

// Builds a frame holding the tree and a vertical scrollbar, fills the tree from the data's root
// nodes, binds selection, open, close and double click, then restores the saved scroll offset and
// the initial selection.
ResourceTreeView::ResourceTreeView(tktile::Toolkit& tk, const std::string& parent, SelectorTreeData& data,
                                   std::optional<SelectorKey> selected, std::function<void(const SelectorKey&)> preview,
                                   std::function<void()> accept, int width)
    : tk_(tk), model_(data, std::nullopt), preview_(std::move(preview)), accept_(std::move(accept)) {
    auto& t = tk_.tk;
    frame_ = tktile::childPath(parent, "tree");
    tree_ = frame_ + ".tree";
    const std::string bar = frame_ + ".vbar";
    t.call({"ttk::frame", frame_});
    // The tree reports its visible range to the scrollbar through -yscrollcommand, and the
    // scrollbar moves the tree through its yview command. "browse" keeps at most one item
    // selected.
    t.call({"ttk::treeview", tree_, "-show", "tree", "-selectmode", "browse", "-yscrollcommand",
            Obj::list({bar, "set"})});
    t.call({tree_, "column", "#0", "-width", width});
    t.call({"ttk::scrollbar", bar, "-orient", "vertical", "-command", Obj::list({tree_, "yview"})});
    t.call({"grid", tree_, "-row", 0, "-column", 0, "-sticky", "nsew"});
    t.call({"grid", bar, "-row", 0, "-column", 1, "-sticky", "ns"});
    // Weight 1 on row 0 and column 0 gives all extra space to the tree; the scrollbar keeps its
    // natural width.
    t.call({"grid", "rowconfigure", frame_, 0, "-weight", 1});
    t.call({"grid", "columnconfigure", frame_, 0, "-weight", 1});
    for (auto& node : data.rootnodes) insert("", *node);

    tk_.bindings.bind(tree_, "<<TreeviewSelect>>", [this](const tktile::TkEvent&) {
        onSelect();
        return 0;
    });
    // Makes the handler for opening (true) or closing (false). It reads the focus item, which the
    // treeview sets to the item being toggled, and records the state in the node so the next view
    // opens the same folders.
    const auto toggled = [this](bool open) {
        return [this, open](const tktile::TkEvent&) {
            const std::string item = tk_.tk.str({tree_, "focus"});
            if (const auto it = items_.find(item); it != items_.end() && it->second->isFolder()) {
                it->second->expanded = open;
                ++model_.n_expansions;
            }
            return 0;
        };
    };
    tk_.bindings.bind(tree_, "<<TreeviewOpen>>", toggled(true));
    tk_.bindings.bind(tree_, "<<TreeviewClose>>", toggled(false));
    // Only a leaf with a key accepts; folders and placeholder leaves ignore the double click.
    tk_.bindings.bind(tree_, "<Double-Button-1>", [this](const tktile::TkEvent& e) {
        const std::string item = tk_.tk.str({tree_, "identify", "item", e.x, e.y});
        const auto it = items_.find(item);
        if (it == items_.end() || !it->second->key() || it->second->isFolder()) return 0;
        if (accept_) accept_();
        return 1;
    });
    // An offset of 0 is the default position, so it is not replayed; tryCall lets a failed move
    // pass silently.
    if (data.tree_yview.first > 0) t.tryCall({tree_, "yview", "moveto", data.tree_yview.first});
    if (selected) select(*selected);
}

// Reads the two yview fractions and hands them to the model only when both parse. A TclError is
// swallowed so the bindings and frame are still torn down.
ResourceTreeView::~ResourceTreeView() {
    auto& t = tk_.tk;
    try {
        const auto view = t.call({tree_, "yview"}).elements();
        double first = 0, last = 1;
        if (view.size() == 2 && view[0].toDouble(first) && view[1].toDouble(last)) model_.close({0, 1}, {first, last});
    } catch (const tktile::TclError&) {
    }
    tk_.bindings.unbind_destroy(tree_);
    t.tryCall({"destroy", frame_});
}

// Maps each item id returned by Tk to its node. The pointers point into the tree data, so that
// data must outlive this view. Folders recurse depth first; a leaf with no key is tagged
// "placeholder".
void ResourceTreeView::insert(const std::string& parent_item, SelectorNode& node) {
    auto& t = tk_.tk;
    const std::string item =
        t.str({tree_, "insert", parent_item, "end", "-text", node.text, "-open", node.expanded ? 1 : 0});
    items_[item] = &node;
    if (node.isFolder())
        for (auto& child : node.getContents()) insert(item, *child);
    else if (!node.key())
        t.call({tree_, "item", item, "-tags", "placeholder"});
}

// The model is updated before the tree, so the key stays selected even when no leaf carries it.
void ResourceTreeView::select(const SelectorKey& key) {
    model_.select(key);
    auto& t = tk_.tk;
    // The first leaf in the tree's order, so that a set listed in several folders shows once.
    std::function<std::string(const std::string&)> find = [&](const std::string& parent) -> std::string {
        for (const tktile::Obj& child : t.call({tree_, "children", parent}).elements()) {
            const std::string item = child.str();
            const auto it = items_.find(item);
            if (it != items_.end() && !it->second->isFolder() && it->second->key() == key) return item;
            if (std::string found = find(item); !found.empty()) return found;
        }
        return {};
    };
    const std::string item = find("");
    // No matching leaf: the visible highlight is cleared but the model keeps the key.
    if (item.empty()) {
        t.call({tree_, "selection", "set", Obj::list({})});
    } else {
        // "see" opens every ancestor folder and scrolls the item into view before it is selected
        // and focused.
        t.call({tree_, "see", item});
        t.call({tree_, "selection", "set", Obj::list({item})});
        t.call({tree_, "focus", item});
    }
    // The selection event that follows previews the same key again, which changes nothing.
}

// Takes the first selected item. Folders and keyless leaves are ignored, so the model keeps its
// previous choice.
void ResourceTreeView::onSelect() {
    const auto chosen = tk_.tk.call({tree_, "selection"}).elements();
    if (chosen.empty()) return;
    const auto it = items_.find(chosen.front().str());
    if (it == items_.end() || it->second->isFolder() || !it->second->key()) return;
    model_.select(*it->second->key());
    if (preview_) preview_(*it->second->key());
}

}  // namespace tavro::tile
