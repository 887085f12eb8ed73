// The card-set and table-background selectors' state without a toolkit:
// their trees, searches and the settings their tabs hold. A front end draws
// them and hands back what the player chose.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/selectortree.h"
#include "engine/host/geometry.h"

namespace tavro {

class Cardset;
class CardsetManager;
class Tile;
class TileManager;
struct Options;

// ---- Card sets ----

// All card sets (open with 12 sets or fewer), then by size, type, style,
// date and nationality; failed sets are left out. Keys are registry indexes.
SelectorTreeData buildCardsetTree(const CardsetManager& manager);
// Last comes "Unusable cardsets" when there are any: failed sets (by index) and
// folders the scan turned down (by their folder as text), each with a reason.
//
// The one open folder "by Type" over every registered set, failed ones too.
SelectorTreeData buildCardsetByTypeTree(const CardsetManager& manager);

// Marks every registered set whose face or back pictures are missing as
// failed, with the missing files as the reason: a user's half-copied folder
// then shows as unusable instead of failing in the middle of a game.
void checkCardsetPictures(CardsetManager& manager);
// Why the selector's key cannot be used (a failed set, a turned-down
// folder); empty when it can.
std::string unusableCardsetReason(const CardsetManager& manager, const SelectorKey& key);

// "Tiny cardsets" to "Hi-Res cardsets" for the size classes 1 to 6.
const std::vector<std::pair<std::string, int>>& cardsetSizeChoices();

struct CardsetSearchCriteria {
    std::string name;
    std::string size;         // a text of cardsetSizeChoices()
    std::string type;         // a short type name
    std::string subtype;
    std::string style;
    std::string date;
    std::string nationality;
    bool compatible = false;  // fits the current game
};
// The choices of the form: names of what registered sets have, sorted.
struct CardsetSearchChoices {
    std::vector<std::string> type, style, date, nationality;
};
CardsetSearchChoices cardsetSearchChoices(const CardsetManager& manager);
// The subtype names offered for a type name, sorted as text; empty when it has none.
std::vector<std::string> cardsetSubtypeChoices(const std::string& type_name);
// Names of the sets (failed ones included) that meet every criterion, sorted
// ignoring case; `fits` answers the compatibility criterion.
std::vector<std::string> searchCardsets(const CardsetManager& manager, const CardsetSearchCriteria& criteria,
                                        const std::function<bool(const Cardset&)>& fits = {});

// The "Card Size" tab: its sliders and boxes, and what Select hands back.
struct CardSizeSettings {
    double scale_x = 1.0;
    double scale_y = 1.0;
    int x_offset = 0;
    int y_offset = 0;
    bool auto_scale = true;
    bool preserve_aspect_ratio = false;

    // Started from the options and the selected set's offsets.
    static CardSizeSettings from(const Options& opt, const Cardset* selected);
    // With auto scaling the aspect box is enabled and the scale sliders not; without it the reverse.
    bool scaleSlidersEnabled() const { return !auto_scale; }
    bool aspectBoxEnabled() const { return auto_scale; }
    // Another set selected: the offset sliders take its offsets.
    void selectCardset(const Cardset& cs);
};
// What Select returns with the image library: (scale x, scale y, auto
// scaling, spread stacks, preserve aspect ratio). With auto scaling the
// scales are the options' and spread stacks is off.
struct CardScaleValues {
    double scale_x = 1.0;
    double scale_y = 1.0;
    bool auto_scale = true;
    bool spread_stacks = false;
    bool preserve_aspect_ratio = false;
    friend bool operator==(const CardScaleValues&, const CardScaleValues&) = default;
};
CardScaleValues cardScaleValues(const CardSizeSettings& tab, const Options& opt);

// Where the preview puts `count` card pictures of the size in rows of
// `columns`, from (10, 10), 10 pixels apart; with the image library the steps
// and pictures are scaled. `region` is the scroll region's width and height.
struct CardsetPreviewLayout {
    std::vector<Point> positions;
    Size card;    // each picture's size
    Size region;
};
CardsetPreviewLayout layoutCardsetPreview(int count, int columns, Size card, double scale_x = 1.0,
                                          double scale_y = 1.0);

// The rows of the card-set information box that have a value: "Type:",
// "Styles:", "Nationality:", "Year:", "Size:".
std::vector<std::pair<std::string, std::string>> cardsetInfoRows(const Cardset& cs);

// ---- Table backgrounds ----

// "All Backgrounds", "Tiles", "Images" over the backgrounds with a file
// (failed ones left out), and "Solid Colors" with colour-text keys.
SelectorTreeData buildTileTree(const TileManager& manager);
// The plain selectors' tree: "Solid Colors", open when `first` (the key the
// selector first opens with) is a colour or there are at most 17 pictures,
// then "All Backgrounds", open.
SelectorTreeData buildPlainTileTree(const TileManager& manager, const std::optional<SelectorKey>& first);
// The 18 named colours of "Solid Colors": translated name and colour text.
const std::vector<std::pair<std::string, std::string>>& solidColors();
// "Default", "Tile", "Stretch", "Preserve aspect ratio" for the methods 0 to 3.
const std::vector<std::string>& tileScalingNames();

struct TileSearchCriteria {
    std::string name;
    std::string type;  // "", "Images" or "Tiles"
    std::string size;  // "", "Tile", "SD", "HD", "4K"
};
// Names of the backgrounds with a file (failed ones included) that meet
// every criterion, sorted ignoring case.
std::vector<std::string> searchTiles(const TileManager& manager, const TileSearchCriteria& criteria);

// The scaling box is choosable only for a picture that may be stretched.
bool tileScalingEnabled(const TileManager& manager, const SelectorKey& key);

// How a background is laid with a scaling method: a tile is always
// repeated; "Default" follows the picture's folder.
struct TileFit {
    bool stretch = false;
    bool save_aspect = false;
};
TileFit tileFit(const Tile& tile, int method);

// What the table-background command does with a selector's answer.
struct TileChoice {
    enum Kind { Nothing, Color, Background };
    Kind kind = Nothing;
    std::string color;  // for Color
    int index = 0;      // for Background
    int scaling = 0;    // the method to store in the option
};
// A colour text is shown as the plain colour; an index other than the one
// shown, or the one shown with another scaling, is shown with the scaling.
TileChoice tileChoice(const SelectorKey& key, int preview_scaling, int current_index, int current_scaling);

}  // namespace tavro
