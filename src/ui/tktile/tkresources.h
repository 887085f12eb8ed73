// The desktop resources on the Tk front ends: backgrounds laid on the
// scrolled table, the dialog and button icons of the shared dialog base.
// The selector windows are the front end's.
#pragma once

#include <functional>
#include <utility>

#include "app/desktopresources.h"

namespace tavro {
class ImageLibrary;
}

namespace tavro::tktile {

class QelScrolledCanvas;
struct Toolkit;

class TkResources : public DesktopResources {
public:
    // `table` finds the main window's table (none before it is made).
    TkResources(Toolkit& tk, std::function<QelScrolledCanvas*()> table, ImageLibrary* imagelib)
        : tk_(tk), table_(std::move(table)), imagelib_(imagelib) {}
    ~TkResources() override;

    // The table background laid on a preview canvas.
    void setPreviewTile(QelScrolledCanvas& canvas);

protected:
    TableLayer table() override;
    void loadIcons(const DataLoader& d, const Options& o) override;

    static TableLayer canvasLayer(QelScrolledCanvas& canvas);
    using DesktopResources::layTile;
    bool layTile(QelScrolledCanvas& canvas, bool force, std::optional<std::string>* applied) {
        return layTile(canvasLayer(canvas), force, applied);
    }

    Toolkit& tk_;
    std::function<QelScrolledCanvas*()> table_;
    ImageLibrary* imagelib_;
};

}  // namespace tavro::tktile
