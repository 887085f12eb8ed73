// The card-set selector (`SelectCardsetDialogWithPreview`): a tree of the
// card sets, a search tab, the card-size tab and a preview of the highlighted
// set's cards; and the information box of a set.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ui/tktile/scrolledcanvas.h"
#include "app/resourcecommands.h"
#include "app/resourceselectors.h"
#include "engine/host/images.h"
#include "ui/tktile/cardsetpreview.h"
#include "ui/tktile/qeldialog.h"

namespace tavro {
class Cardset;
class CardsetManager;
struct Options;
}  // namespace tavro

namespace tavro::tile {

using tktile::QelScrolledCanvas;
class ResourceTreeView;
class MyTavroScale;

class SelectCardsetDialogWithPreview : public tktile::QelDialog {
public:
    struct Args {
        Options* options = nullptr;
        bool imagelib = true;
        // The "Incompatible cardset" text when a set does not suit the
        // running (or next) game; none when it does. Empty: every set suits.
        std::function<std::optional<std::string>(const Cardset&)> incompatible;
        // The tree, built at the first opening and kept for the run.
        SelectorTreeData* data = nullptr;
        ImageLibrary* imagelibrary = nullptr;
        // Lays the table's background on the preview.
        std::function<void(QelScrolledCanvas&)> background;
        // Sizes the dialog is placed by: the main window's.
        int main_width = 800;
        int main_height = 600;
        int main_x = 0;
        int main_y = 0;
    };
    // Runs modally; `key` is the set to select.
    SelectCardsetDialogWithPreview(tktile::Toolkit& tk, const std::string& parent, const std::string& title,
                                   CardsetManager& manager, int key, Args args);
    ~SelectCardsetDialogWithPreview() override;

    int key = -1;
    std::optional<CardScaleValues> scale_values;
    std::optional<std::pair<int, int>> cardset_values;
    int preview_key = -1;
    // Why the previewed set cannot be shown; empty when it is.
    std::string preview_problem;

    void updatePreview(std::optional<SelectorKey> key = std::nullopt);
    void mDone(int id) override;
    void destroy() override;

    CardsetSelection result() const;

private:
    void buildSearchTab(const std::string& tab);
    void buildSizeTab(const std::string& tab);
    void search();
    void updateAutoScale();

    CardsetManager& manager_;
    Args args_;
    CardSizeSettings size_;
    std::unique_ptr<ResourceTreeView> tree_;
    std::unique_ptr<QelScrolledCanvas> preview_;
    std::unique_ptr<MyTavroScale> scale_x_, scale_y_, x_offset_, y_offset_;
    std::string auto_box_, aspect_box_;
    std::string search_list_, search_entry_;
    std::vector<std::string> search_combos_;  // size, type, subtype, style, date, nationality
    std::string compatible_var_, auto_var_, aspect_var_, name_var_;
    std::vector<std::string> results_;
    std::string notebook_;
    std::optional<SelectorKey> shown_;
    double shown_sx_ = 0, shown_sy_ = 0;
    std::unique_ptr<tktile::CardsetPreviewPainter> painter_;
    std::vector<tktile::CallbackId> callbacks_;
};

using tktile::CardsetInfoDialog;

}  // namespace tavro::tile
