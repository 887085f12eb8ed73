// The tree of the card-set and table-background selectors on a themed tree
// widget: folders and leaves of a selector tree, the selection passed on as
// a preview, a double click or Return as the default button, and the open
// folders and scroll position kept for the next opening.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "app/selectortree.h"
#include "ui/tktile/tkenv.h"

namespace tavro::tile {

class ResourceTreeView {
public:
    ResourceTreeView(tktile::Toolkit& tk, const std::string& parent, SelectorTreeData& data,
                     std::optional<SelectorKey> selected, std::function<void(const SelectorKey&)> preview,
                     std::function<void()> accept, int width);
    ~ResourceTreeView();
    ResourceTreeView(const ResourceTreeView&) = delete;
    ResourceTreeView& operator=(const ResourceTreeView&) = delete;

    const std::string& frame() const { return frame_; }
    const std::string& tree() const { return tree_; }
    std::optional<SelectorKey> selection() const { return model_.selection; }
    // Selects the first leaf with the key, opening its folders and scrolling
    // it into view; a key no leaf has clears the highlight but stays selected.
    void select(const SelectorKey& key);
    // The choice was accepted: the scroll position is kept.
    void markChanged() { model_.markChanged(); }

private:
    void insert(const std::string& parent_item, SelectorNode& node);
    void onSelect();

    tktile::Toolkit& tk_;
    SelectorTreeView model_;
    std::function<void(const SelectorKey&)> preview_;
    std::function<void()> accept_;
    std::string frame_;
    std::string tree_;
    std::map<std::string, SelectorNode*> items_;
};

}  // namespace tavro::tile
