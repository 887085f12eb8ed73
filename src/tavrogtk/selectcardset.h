// The GTK card-set selector: the card sets in a tree (all, and grouped by
// size, type, style, date and nationality) beside a canvas that previews
// the selected set's cards; Load hands back the chosen set's index, of a set
// that suits the game.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/resourcecommands.h"
#include "engine/host/geometry.h"
#include "tavrogtk/dialogbase.h"

namespace tavro {
class CanvasImage;
class Cardset;
class ImageLibrary;
class Image;
}

namespace tavro::gtk {

class QelCanvas;
class TavroTreeView;

class SelectCardsetDialogWithPreview : public ModalDialog {
public:
    struct Args {
        SelectorTreeData* data = nullptr;  // the tree, kept for the run by the caller
        // Lays the table's background on the preview canvas.
        std::function<void(QelCanvas&)> background;
        ImageLibrary* imagelib = nullptr;
        // The warning when a set does not suit the game; none when it does.
        // Such a set is not loaded: the selector stays open.
        std::function<std::optional<std::string>(const Cardset&)> incompatible;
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
    TavroTreeView& treeview() { return *tree_; }
    QelCanvas& preview() { return *preview_; }

private:
    CardsetManager& manager_;
    Args args_;
    std::unique_ptr<TavroTreeView> tree_;
    std::unique_ptr<QelCanvas> preview_;
    std::vector<std::shared_ptr<const Image>> images_;
    std::vector<std::unique_ptr<CanvasImage>> items_;
};

}  // namespace tavro::gtk
