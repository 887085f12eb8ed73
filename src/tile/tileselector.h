// The table-background selector (`SelectTileDialogWithPreview`): tiles,
// pictures and solid colours in a tree and a search tab, the picture's
// scaling, the colour chooser, and a preview of the highlighted background.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/tktile/scrolledcanvas.h"
#include "app/resourcecommands.h"
#include "app/selectortree.h"
#include "engine/host/images.h"
#include "ui/tktile/qeldialog.h"

namespace tavro {
class TileManager;
}

namespace tavro::tile {

using tktile::QelScrolledCanvas;
class ResourceTreeView;
class TavroCombo;

class SelectTileDialogWithPreview : public tktile::QelDialog {
public:
    struct Args {
        SelectorTreeData* data = nullptr;  // built at the first opening, kept for the run
        bool imagelib = true;
        ImageLibrary* imagelibrary = nullptr;
        int scale_method = 0;  // the tabletile_scale_method option
        std::string table_color = "#008200";
        std::optional<std::string> text_color;
        std::string top_bg;
        int main_width = 800;
        int main_height = 600;
        int main_x = 0;
        int main_y = 0;
    };
    SelectTileDialogWithPreview(tktile::Toolkit& tk, const std::string& parent, const std::string& title,
                                TileManager& manager, const SelectorKey& key, Args args);
    ~SelectTileDialogWithPreview() override;

    SelectorKey key;
    std::string table_color;
    std::optional<SelectorKey> preview_key;  // none when nothing is shown
    int preview_scaling = 0;

    void updatePreview(const SelectorKey& key, int scaling = -1);
    void updateScaling();
    void mDone(int id) override;
    void destroy() override;
    TileSelection result() const;

private:
    void buildSearchTab(const std::string& tab);
    void search();

    TileManager& manager_;
    Args args_;
    std::unique_ptr<ResourceTreeView> tree_;
    std::unique_ptr<QelScrolledCanvas> preview_;
    std::unique_ptr<TavroCombo> scaling_;
    std::string name_var_, search_entry_, search_list_;
    std::vector<std::string> combos_;
    std::vector<std::string> results_;
    std::string notebook_;
    std::optional<SelectorKey> shown_;
    int shown_scaling_ = -1;
};

}  // namespace tavro::tile
