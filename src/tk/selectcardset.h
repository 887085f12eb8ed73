// The classic card-set selector: the card sets in a tree grouped by size,
// type, style, date and nationality beside a preview of the selected set's
// sample cards, with the card-scaling controls when the image library is
// there; "Info..." opens the set's information box.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/resourcecommands.h"
#include "app/selectortree.h"
#include "engine/host/font.h"
#include "engine/host/images.h"
#include "tk/tkwidget.h"

namespace tavro {
class Cardset;
class CardsetManager;
class ImageLibrary;
struct Options;
}  // namespace tavro

namespace tavro::tktile {
class CardsetPreviewPainter;
class QelScrolledCanvas;
class SelectTreeCanvas;
}  // namespace tavro::tktile

namespace tavro::classic {

class SelectCardsetDialogWithPreview : public QelDialog {
public:
    // The button ids of the row the menu bar asks for: Load, Cancel, Info.
    static constexpr int LOAD = 1, CANCEL = 2, INFO = 3;
    struct Args {
        Options* options = nullptr;
        bool imagelib = true;
        ImageLibrary* imagelibrary = nullptr;
        SelectorTreeData* data = nullptr;  // built at the first opening, kept for the run
        std::optional<Font> font;
        std::array<ImageRef, 4> icons;
        // Lays the table's background on the preview.
        std::function<void(tktile::QelScrolledCanvas&)> background;
        // The warning for a set that does not suit the game; none when it does.
        std::function<std::optional<std::string>(const Cardset&)> incompatible;
    };
    SelectCardsetDialogWithPreview(Toolkit& tk, const std::string& parent, const std::string& title,
                                   CardsetManager& manager, int key, Args args);
    ~SelectCardsetDialogWithPreview() override;

    int key = -1;
    int preview_key = -1;
    std::optional<CardScaleValues> scale_values;

    // Shows a set's sample cards; none redraws the shown set at the sliders' scale.
    void updatePreview(std::optional<SelectorKey> key = std::nullopt);
    void mDone(int id) override;
    void destroy() override;
    // In the shell's terms: Load is its 0 (Select), anything else its Cancel.
    CardsetSelection result() const;

    std::unique_ptr<tktile::SelectTreeCanvas> tree;
    std::unique_ptr<tktile::QelScrolledCanvas> preview;
    std::string scale_x, scale_y, auto_box, aspect_box;

private:
    void updateAutoScale();
    double scale(const std::string& slider) const;
    CardsetManager& manager_;
    Args args_;
    std::unique_ptr<tktile::CardsetPreviewPainter> painter_;
    std::string var_;
    std::optional<SelectorKey> shown_;
    double shown_sx_ = 0, shown_sy_ = 0;
};

}  // namespace tavro::classic
