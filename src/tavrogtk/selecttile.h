// The GTK table-background selector: backgrounds and plain colours in a
// tree beside a preview of the table, with the picture's scaling; Select
// hands back the background's index or the colour text.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/resourcecommands.h"
#include "tavrogtk/dialogbase.h"

namespace tavro {
class ImageLibrary;
}

namespace tavro::gtk {

class QelCanvas;
class TavroTreeView;

class SelectTileDialogWithPreview : public ModalDialog {
public:
    struct Args {
        SelectorTreeData* data = nullptr;
        int scale_method = 0;
        std::string table_color = "#008000";
        std::optional<std::string> text_color;
        ImageLibrary* imagelib = nullptr;
    };
    SelectTileDialogWithPreview(GtkWidget* parent, const std::string& title, TileManager& manager,
                                const SelectorKey& key, Args args);
    ~SelectTileDialogWithPreview() override;

    // "&Solid color..." (10) asks for a colour and keeps the window open.
    void done(int id) override;
    // Shows the background or colour with the scaling (negative: the one shown).
    void updatePreview(const SelectorKey& key, int scaling = -1);
    TileSelection result() const { return {status, button, key, preview_scaling}; }

    SelectorKey key;
    std::optional<SelectorKey> preview_key;
    int preview_scaling = 0;
    TavroTreeView& treeview() { return *tree_; }

private:
    TileManager& manager_;
    Args args_;
    std::unique_ptr<TavroTreeView> tree_;
    std::unique_ptr<QelCanvas> preview_;
    GtkWidget* scaling_ = nullptr;
};

}  // namespace tavro::gtk
