// The resources of the themed front end: the shared Tk resources with the
// themed card-set and table-background selectors.
#pragma once

#include <optional>
#include <string>

#include "ui/tktile/tkresources.h"

namespace tavro::tile {

class TileFrontEnd;
using tktile::QelScrolledCanvas;

class TileResources : public tktile::TkResources {
public:
    explicit TileResources(TileFrontEnd& frontend);

    std::optional<CardsetSelection> selectCardsetDialog(const std::string& title, int key) override;
    std::optional<TileSelection> selectTileDialog(const std::string& title, const SelectorKey& key) override;

private:
    // The selectors' trees, built at their first opening and kept for the run.
    std::optional<SelectorTreeData> cardset_tree_;
    std::optional<SelectorTreeData> tile_tree_;
};

}  // namespace tavro::tile
