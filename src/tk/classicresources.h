// The resources of the classic front end: the shared Tk resources with the
// classic card-set and table-background selectors.
#pragma once

#include <optional>
#include <string>

#include "ui/tktile/tkresources.h"

namespace tavro::classic {

class ClassicResources : public tktile::TkResources {
public:
    using TkResources::TkResources;
    std::optional<CardsetSelection> selectCardsetDialog(const std::string& title, int key) override;
    std::optional<TileSelection> selectTileDialog(const std::string& title, const SelectorKey& key) override;

private:
    // The selectors' trees, built at their first opening and kept for the run.
    std::optional<SelectorTreeData> cardset_tree_;
    std::optional<SelectorTreeData> tile_tree_;
};

}  // namespace tavro::classic
