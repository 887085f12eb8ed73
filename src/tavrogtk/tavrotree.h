// The selectors' tree view on GTK: the folders and choices of a selector
// tree (app/selectortree.h) in a GtkTreeView inside a scrolled window.
// Selecting a choice previews it; Return or a double click on a choice
// accepts it, on a folder opens or closes it.
#pragma once

#include <functional>
#include <optional>

#include "app/selectortree.h"

typedef struct _GtkWidget GtkWidget;

namespace tavro::gtk {

class TavroTreeView {
public:
    explicit TavroTreeView(SelectorTreeData& data);
    TavroTreeView(const TavroTreeView&) = delete;
    TavroTreeView& operator=(const TavroTreeView&) = delete;

    GtkWidget* scrolledwindow = nullptr;
    GtkWidget* view() const { return view_; }
    // The selected choice; none for a folder or no row.
    std::optional<SelectorKey> getSelected() const;
    // Selects the first row of the choice and opens the folders above it; false when none has it.
    bool select(const SelectorKey& key);

    std::function<void(const SelectorKey&)> on_select;
    std::function<void()> on_activate;

private:
    static void changed(void* selection, void* self);
    static void activated(GtkWidget* view, void* path, void* column, void* self);
    GtkWidget* view_ = nullptr;
};

}  // namespace tavro::gtk
