// The classic front end's selectors over the shared resources.
#include "tk/classicresources.h"

#include "app/app.h"
#include "app/resourceselectors.h"
#include "tk/selecttile.h"
#include "ui/tktile/selecttree.h"

namespace tavro::classic {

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
    SelectTileDialogWithPreview d(tk_, ".", title, tiles, key, std::move(a));
    return d.result();
}

}  // namespace tavro::classic
