// The Tk front ends' side of the desktop resources: the scrolled table the
// background is laid on and the shared dialog base's icons.
#include "ui/tktile/tkresources.h"

#include "app/app.h"
#include "app/images.h"
#include "app/interfaceimages.h"
#include "app/pictureimage.h"
#include "engine/core/mygettext.h"
#include "engine/core/settings.h"
#include "engine/io/dataloader.h"
#include "ui/tktile/qeldialog.h"
#include "ui/tktile/scrolledcanvas.h"

namespace tavro::tktile {

TkResources::~TkResources() = default;

// Asks the callback for the main window's table; before that window exists it has none, and an
// empty TableLayer is returned in its place.
DesktopResources::TableLayer TkResources::table() {
    QelScrolledCanvas* canvas = table_();
    if (canvas == nullptr) return {};
    return canvasLayer(*canvas);
}

DesktopResources::TableLayer TkResources::canvasLayer(QelScrolledCanvas& canvas) {
    // The layer holds the canvas by reference, so it must not be called after that canvas is gone;
    // each call just forwards its arguments to setTableTile.
    return [&canvas](const std::string& file, bool stretch, bool save_aspect, const std::string& color,
                     const std::optional<std::string>& text_color) {
        return canvas.setTableTile(file, stretch, save_aspect, color, text_color);
    };
}

void TkResources::loadIcons(const DataLoader& d, const Options& o) {
    // Dialog icons are overwritten by name and never cleared, while the button icons below are
    // cleared first, so the style "none" leaves no button icons at all.
    auto& icons = QelDialog::img();
    for (const auto& name : DIALOG_ICON_NAMES())
        icons[name] = loadImage(d.findImage(name, {"images/dialog/" + o.dialog_icon_style}), USE_IMAGE_LIBRARY);
    auto& buttons = QelDialog::button_img();
    buttons.clear();
    if (o.button_icon_style != "none") {
        const std::string folder = "images/buttons/" + o.button_icon_style;
        for (const auto& [label, icon] : BUTTON_ICONS())
            buttons[_(label.c_str())] = loadImage(d.findImage(icon, {folder}), USE_IMAGE_LIBRARY);
    }
}

void TkResources::setPreviewTile(QelScrolledCanvas& canvas) {
    // Nothing is laid before an application is connected; otherwise the tile is forced and no
    // applied file is reported back.
    if (app_ != nullptr) layTile(canvas, true, nullptr);
}

}  // namespace tavro::tktile
