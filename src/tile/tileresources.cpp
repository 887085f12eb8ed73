// The themed front end's side of the desktop resources: the scrolled table
// the background is laid on, the dialog icons and the selectors.
#include "tile/tileresources.h"

#include "app/app.h"
#include "app/images.h"
#include "app/interfaceimages.h"
#include "app/pictureimage.h"
#include "app/resourceselectors.h"
#include "engine/core/gamedb.h"
#include "engine/core/mygettext.h"
#include "engine/io/dataloader.h"
#include "engine/core/settings.h"
#include "tile/cardsetselector.h"
#include "tile/frontend.h"
#include "tile/tileselector.h"
#include "tile/scrolledcanvas.h"
#include "tile/tkwidget.h"

namespace tavro::tile {

TileResources::~TileResources() = default;

DesktopResources::TableLayer TileResources::table() {
    if (frontend_.table == nullptr) return {};
    return canvasLayer(*frontend_.table);
}

DesktopResources::TableLayer TileResources::canvasLayer(QelScrolledCanvas& canvas) {
    return [&canvas](const std::string& file, bool stretch, bool save_aspect, const std::string& color,
                     const std::optional<std::string>& text_color) {
        return canvas.setTableTile(file, stretch, save_aspect, color, text_color);
    };
}

void TileResources::loadIcons(const DataLoader& d, const Options& o) {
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

namespace {

// The main window's size and place, which the selectors are placed by.
void mainGeometry(tktile::Interp& t, int& w, int& h, int& x, int& y) {
    w = std::max(400, t.integer({"winfo", "width", "."}));
    h = std::max(300, t.integer({"winfo", "height", "."}));
    x = t.integer({"winfo", "rootx", "."});
    y = t.integer({"winfo", "rooty", "."});
}

}  // namespace

std::optional<CardsetSelection> TileResources::selectCardsetDialog(const std::string& title, int key) {
    if (app_ == nullptr) return std::nullopt;
    if (!cardset_tree_) {
        checkCardsetPictures(cardsets);
        cardset_tree_ = buildCardsetTree(cardsets);
    }
    SelectCardsetDialogWithPreview::Args a;
    a.options = &app_->options;
    a.imagelib = USE_IMAGE_LIBRARY;
    a.imagelibrary = frontend_.imageLibrary();
    a.data = &*cardset_tree_;
    a.incompatible = [this](const Cardset& cs) -> std::optional<std::string> {
        const GameInfo* gi = cardsetGame();
        if (gi == nullptr) return std::nullopt;
        const CardsetCompatibility c = checkCompatibleCardsetType(*gi, &cs);
        if (c.fits()) return std::nullopt;
        // The warning names the set that was chosen, not the one in use.
        return loader_ ? loader_->incompatibleCardsetText(*gi, c.expected, &cs) : std::string();
    };
    a.background = [this](QelScrolledCanvas& c) { layTile(canvasLayer(c), true, nullptr); };
    mainGeometry(frontend_.toolkit.tk, a.main_width, a.main_height, a.main_x, a.main_y);
    SelectCardsetDialogWithPreview d(frontend_.toolkit, ".", title, cardsets, key, std::move(a));
    return d.result();
}

std::optional<TileSelection> TileResources::selectTileDialog(const std::string& title, const SelectorKey& key) {
    if (app_ == nullptr) return std::nullopt;
    if (!tile_tree_) tile_tree_ = buildTileTree(tiles);
    SelectTileDialogWithPreview::Args a;
    a.data = &*tile_tree_;
    a.imagelib = USE_IMAGE_LIBRARY;
    a.imagelibrary = frontend_.imageLibrary();
    a.scale_method = app_->options.tabletile_scale_method;
    a.table_color = app_->options.color("table");
    if (const std::string text = app_->options.color("text"); !text.empty()) a.text_color = text;
    a.top_bg = app_->top_bg;
    mainGeometry(frontend_.toolkit.tk, a.main_width, a.main_height, a.main_x, a.main_y);
    SelectTileDialogWithPreview d(frontend_.toolkit, ".", title, tiles, key, std::move(a));
    return d.result();
}

void TileResources::setPreviewTile(QelScrolledCanvas& canvas) {
    if (app_ != nullptr) layTile(canvasLayer(canvas), true, nullptr);
}

}  // namespace tavro::tile
