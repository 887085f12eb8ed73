// The classic table-background selector: the eighteen named colours and
// every background picture in a tree beside a preview, and any colour from
// the platform's chooser.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "app/resourcecommands.h"
#include "app/selectortree.h"
#include "engine/host/font.h"
#include "engine/host/images.h"
#include "tk/tkwidget.h"

namespace tavro {
class ImageLibrary;
class TileManager;
}

namespace tavro::tktile {
class QelScrolledCanvas;
class SelectTreeCanvas;
}

namespace tavro::classic {

class SelectTileDialogWithPreview : public QelDialog {
public:
    struct Args {
        SelectorTreeData* data = nullptr;  // built at the first opening, kept for the run
        ImageLibrary* imagelib = nullptr;
        std::optional<Font> font;          // the tree's
        int scale_method = 0;              // the options' tabletile_scale_method
        std::string table_color = "#008200";
        std::string top_bg;                // around a picture that does not fill the preview
        std::array<ImageRef, 4> icons;
    };
    // `key`: a background index or a colour text.
    SelectTileDialogWithPreview(Toolkit& tk, const std::string& parent, const std::string& title,
                                TileManager& manager, const SelectorKey& key, Args args);
    ~SelectTileDialogWithPreview() override;

    SelectorKey key;
    std::string table_color;            // offered to the colour chooser
    std::optional<SelectorKey> preview_key;  // none: nothing shown
    int preview_scaling = 0;

    void updatePreview(const SelectorKey& key);
    void mDone(int id) override;
    void destroy() override;
    TileSelection result() const;

    std::unique_ptr<tktile::SelectTreeCanvas> tree;
    std::unique_ptr<tktile::QelScrolledCanvas> preview;

private:
    TileManager& manager_;
    Args args_;
};

}  // namespace tavro::classic
