// The GTK card-set selector: the card sets in a tree (all, and grouped by
// size, type, style, date and nationality) beside a canvas that previews
// the selected set's cards; Load hands back the chosen set's index.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/resourcecommands.h"
#include "engine/host/geometry.h"
#include "tavrogtk/dialogbase.h"

typedef struct _GtkTreeStore GtkTreeStore;

namespace tavro {
class CanvasImage;
class ImageLibrary;
class Image;
}

namespace tavro::gtk {

class QelCanvas;

class SelectCardsetDialogWithPreview : public ModalDialog {
public:
    struct Args {
        SelectorTreeData* data = nullptr;  // the tree, kept for the run by the caller
        // Lays the table's background on the preview canvas.
        std::function<void(QelCanvas&)> background;
        ImageLibrary* imagelib = nullptr;
    };
    // Runs until closed; `key` is the set shown at first (negative: none).
    SelectCardsetDialogWithPreview(GtkWidget* parent, const std::string& title, CardsetManager& manager, int key,
                                   Args args);
    ~SelectCardsetDialogWithPreview() override;

    // "&Info..." shows the set's description and keeps the window open.
    void done(int id) override;
    // The selected row's set index; none for a folder or no row.
    std::optional<int> getSelected() const;
    // Selects the set's first row and opens the folders above it.
    bool select(int index);
    // Shows the set's cards; a set whose pictures cannot be read leaves the preview empty.
    void updatePreview(int index);

    CardsetSelection result() const { return {status, button, key, std::nullopt, std::nullopt}; }
    int key = -1;
    int preview_key = -1;
    // Where the preview's pictures stand (tests).
    std::vector<Point> preview_positions;
    Size preview_region;
    GtkWidget* treeview() const { return tree_; }
    QelCanvas& preview() { return *preview_; }

private:
    void fill(GtkTreeStore* store, void* parent_iter, const SelectorNodes& nodes);

    CardsetManager& manager_;
    Args args_;
    GtkWidget* tree_ = nullptr;
    std::unique_ptr<QelCanvas> preview_;
    std::vector<std::shared_ptr<const Image>> images_;
    std::vector<std::unique_ptr<CanvasImage>> items_;
};

}  // namespace tavro::gtk
