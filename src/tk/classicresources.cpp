// The classic front end's selectors over the shared resources.
#include "tk/classicresources.h"

#include "app/app.h"
#include "app/resourceselectors.h"
#include "engine/core/settings.h"
#include "tk/selectcardset.h"
#include "tk/selecttile.h"
#include "ui/tktile/selecttree.h"

namespace tavro::classic {

// Returns nullopt without an application; the card-set tree is built, and the pictures checked,
// only at the first opening and then reused.
std::optional<CardsetSelection> ClassicResources::selectCardsetDialog(const std::string& title, int key) {
    if (app_ == nullptr) return std::nullopt;
    if (!cardset_tree_) {
        checkCardsetPictures(cardsets);
        cardset_tree_ = buildCardsetTree(cardsets);
    }
    SelectCardsetDialogWithPreview::Args a;
    a.options = &app_->options;
    a.imagelib = USE_IMAGE_LIBRARY;
    a.imagelibrary = imagelib_;
    // a.data points into the cached member tree, which lives as long as this object.
    a.data = &*cardset_tree_;
    a.font = app_->getFont("default");
    a.icons = tktile::selectorTreeIcons(*app_);
    // The preview canvas gets the table tile laid as its background.
    a.background = [this](tktile::QelScrolledCanvas& c) { layTile(c, true, nullptr); };
    a.incompatible = [this](const Cardset& cs) { return incompatibleCardsetText(cs); };
    // The dialog runs in its constructor on the root window "."; result() is read after it has
    // ended.
    SelectCardsetDialogWithPreview d(tk_, ".", title, cardsets, key, std::move(a));
    return d.result();
}

std::optional<TileSelection> ClassicResources::selectTileDialog(const std::string& title, const SelectorKey& key) {
    if (app_ == nullptr) return std::nullopt;
    // The key of the first opening decides whether the colours start open.
    if (!tile_tree_) tile_tree_ = buildPlainTileTree(tiles, key);
    SelectTileDialogWithPreview::Args a;
    a.data = &*tile_tree_;
    a.imagelib = imagelib_;
    a.font = app_->getFont("default");
    a.icons = tktile::selectorTreeIcons(*app_);
    a.scale_method = app_->options.tabletile_scale_method;
    a.table_color = app_->options.color("table");
    a.top_bg = app_->top_bg;
    // The dialog runs in its constructor on the root window "."; result() is read after it has
    // ended.
    SelectTileDialogWithPreview d(tk_, ".", title, tiles, key, std::move(a));
    return d.result();
}

}  // namespace tavro::classic
