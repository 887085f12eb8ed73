// The themed front end's resources: its selectors over the shared ones.
#include "tile/tileresources.h"

#include <algorithm>

#include "app/app.h"
#include "app/resourceselectors.h"
#include "engine/core/gamedb.h"
#include "engine/core/settings.h"
#include "tile/cardsetselector.h"
#include "tile/frontend.h"
#include "tile/scrolledcanvas.h"
#include "tile/tileselector.h"

namespace tavro::tile {

// The table layer is read through a lambda each time it is called, so it follows whatever table
// the front end holds then rather than the one present at construction.
TileResources::TileResources(TileFrontEnd& frontend)
    : TkResources(frontend.toolkit, [&frontend] { return frontend.table; }, frontend.imageLibrary()) {}

namespace {

// The main window's size and place, which the selectors are placed by.
void mainGeometry(tktile::Interp& t, int& w, int& h, int& x, int& y) {
    // Width and height are floored at 400 by 300, so a small or unmapped main window still gives
    // the dialogs a usable size to scale and centre from.
    w = std::max(400, t.integer({"winfo", "width", "."}));
    h = std::max(300, t.integer({"winfo", "height", "."}));
    // The root coordinates are the window's position on screen and are passed through with no
    // floor.
    x = t.integer({"winfo", "rootx", "."});
    y = t.integer({"winfo", "rooty", "."});
}

}  // namespace

std::optional<CardsetSelection> TileResources::selectCardsetDialog(const std::string& title, int key) {
    // With no application there are no options to read, so no dialog opens and the caller gets no
    // selection.
    if (app_ == nullptr) return std::nullopt;
    // The picture check and the tree build run only at the first opening; later openings reuse the
    // kept tree.
    if (!cardset_tree_) {
        checkCardsetPictures(cardsets);
        cardset_tree_ = buildCardsetTree(cardsets);
    }
    SelectCardsetDialogWithPreview::Args a;
    a.options = &app_->options;
    a.imagelib = USE_IMAGE_LIBRARY;
    a.imagelibrary = imagelib_;
    // The dialog gets a pointer into the kept optional, which stays valid because the tree is
    // never rebuilt or cleared afterwards.
    a.data = &*cardset_tree_;
    a.incompatible = [this](const Cardset& cs) { return incompatibleCardsetText(cs); };
    // The preview canvas gets the same table background as the main table, laid by this resources
    // object.
    a.background = [this](QelScrolledCanvas& c) { layTile(c, true, nullptr); };
    mainGeometry(tk_.tk, a.main_width, a.main_height, a.main_x, a.main_y);
    SelectCardsetDialogWithPreview d(tk_, ".", title, cardsets, key, std::move(a));
    return d.result();
}

// Like the card-set selector, this returns nothing when there is no application, and builds the
// tree only once.
std::optional<TileSelection> TileResources::selectTileDialog(const std::string& title, const SelectorKey& key) {
    if (app_ == nullptr) return std::nullopt;
    if (!tile_tree_) tile_tree_ = buildTileTree(tiles);
    SelectTileDialogWithPreview::Args a;
    a.data = &*tile_tree_;
    a.imagelib = USE_IMAGE_LIBRARY;
    a.imagelibrary = imagelib_;
    a.scale_method = app_->options.tabletile_scale_method;
    a.table_color = app_->options.color("table");
    // An empty text colour leaves `text_color` unset, so the dialog keeps its default.
    if (const std::string text = app_->options.color("text"); !text.empty()) a.text_color = text;
    a.top_bg = app_->top_bg;
    mainGeometry(tk_.tk, a.main_width, a.main_height, a.main_x, a.main_y);
    // The dialog runs its modal loop inside its constructor, so `result()` reads the finished
    // choice.
    SelectTileDialogWithPreview d(tk_, ".", title, tiles, key, std::move(a));
    return d.result();
}

}  // namespace tavro::tile
