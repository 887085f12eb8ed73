// What the card-set, card-back and table-background commands of the command
// layer need of the front end's resources: the registries, the current set
// and background, and the two selector windows with what they hand back.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "app/resourceselectors.h"
#include "app/selectortree.h"

namespace tavro {

class Cardset;
class CardsetManager;
class Images;
class TileManager;

// The card-set selector's answer.
struct CardsetSelection {
    int status = 1;  // 0 a button, 1 Escape or closed
    int button = 1;  // 0 Select, 1 Cancel
    int key = -1;    // the chosen set's index
    std::optional<CardScaleValues> scale_values;        // with the image library, on Select
    std::optional<std::pair<int, int>> cardset_values;  // the card offsets, on Select
};

// The table-background selector's answer.
struct TileSelection {
    int status = 1;
    int button = 1;
    SelectorKey key = 0;      // a background index or a colour text
    int preview_scaling = 0;  // the scaling the preview showed last
};

class ResourceCommandHost {
public:
    virtual ~ResourceCommandHost() = default;

    virtual CardsetManager& cardsetManager() = 0;
    virtual TileManager& tileManager() = 0;
    // The set the table shows and its images; null before one is loaded.
    virtual Cardset* currentCardset() = 0;
    virtual Images* currentImages() = 0;
    // Makes the set current for the game, loading it when needed; false when
    // it fails (the loader has then told the player why).
    virtual bool useCardset(Cardset& cs, int gameid) = 0;
    // The current set and its back become the remembered choice for the game.
    virtual void recordCardset(int gameid) = 0;

    // The background shown: 0 the plain colour, else an entry of the registry.
    virtual int tileIndex() const = 0;
    // Shows the background with the scaling (0 for the plain colour, which
    // takes the options' table colour); true when the table changed.
    virtual bool showTile(int index, int scaling) = 0;

    // Whether the front end has each selector; the entry of a missing one stays greyed.
    virtual bool hasCardsetSelector() const { return true; }
    virtual bool hasTileSelector() const { return true; }
    // The selectors; none when this front end has none.
    virtual std::optional<CardsetSelection> selectCardsetDialog(const std::string& title, int key) = 0;
    virtual std::optional<TileSelection> selectTileDialog(const std::string& title, const SelectorKey& key) = 0;
};

}  // namespace tavro
