// The themed front end's resources: the desktop resources with the scrolled
// table the background is laid on, the dialog icons and the card-set and
// background selectors.
#pragma once

#include <optional>
#include <string>

#include "app/desktopresources.h"
#include "app/selectortree.h"

namespace tavro::tile {

class QelScrolledCanvas;
class TileFrontEnd;

class TileResources : public DesktopResources {
public:
    explicit TileResources(TileFrontEnd& frontend) : frontend_(frontend) {}
    ~TileResources() override;

    std::optional<CardsetSelection> selectCardsetDialog(const std::string& title, int key) override;
    std::optional<TileSelection> selectTileDialog(const std::string& title, const SelectorKey& key) override;
    // The table background laid on a preview canvas.
    void setPreviewTile(QelScrolledCanvas& canvas);

protected:
    TableLayer table() override;
    void loadIcons(const DataLoader& d, const Options& o) override;

private:
    static TableLayer canvasLayer(QelScrolledCanvas& canvas);

    TileFrontEnd& frontend_;
    // The selectors' trees, built at their first opening and kept for the run.
    std::optional<SelectorTreeData> cardset_tree_;
    std::optional<SelectorTreeData> tile_tree_;
};

}  // namespace tavro::tile
