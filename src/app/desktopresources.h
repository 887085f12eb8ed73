// The resources start-up and the game loop ask for, for every desktop front
// end: card sets scanned and loaded through the card-set loader, table
// backgrounds chosen from the options, sound samples and music found for
// the sound client. A front end supplies the table the background is laid
// on, its dialog icons and its selectors.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/cardsetchoice.h"
#include "app/interfaceimages.h"
#include "app/resource.h"
#include "app/resourcecommands.h"
#include "app/savedgame_io.h"
#include "app/startup_resources.h"

namespace tavro {

class Application;
class CardImages;
class DataLoader;
struct GameInfo;

class DesktopResources : public StartupResources, public CardsetLoaderHost, public ResourceCommandHost {
public:
    ~DesktopResources() override;
    // The application the resources serve; before start-up.
    void attach(Application& app);

    // Stage 1: the logos' places, the front end's dialog icons and the
    // start-up window's logos; stage 2: the places of the redeal, demo and
    // pause pictures; stage 4: the logos and those pictures loaded into the
    // application's `gimages`. A missing or unreadable picture throws,
    // which ends start-up.
    void loadImages(int stage) override;
    void initCardsets() override;
    std::size_t cardsetCount() const override { return static_cast<std::size_t>(cardsets.len()); }
    bool selectRemembered(const CardsetChoice& choice) override;
    std::vector<std::string> missingCardsetTypes() const override { return cardsets.identify_missing_cardsets(); }
    std::optional<std::string> fallbackCardset() const override;
    bool loadCardset(int gameid, const std::optional<std::string>& name) override;
    bool hasCurrentCardset() const override { return loader_ && loader_->current() != nullptr; }
    bool prepareCardsetFor(int next_id) override;
    bool cardsetAvailableFor(int id) override;
    void initTiles(const Options& opt) override;
    void setTile(bool force) override;
    void initSamples() override;
    void initMusic() override;
    std::optional<std::string> sampleFile(const std::string& name) const override;
    std::vector<std::string> musicFiles() const override;

    CardsetChoiceTable& cardsetChoices() override;
    bool useCardsetBottoms() const override;
    bool negativeBottom() const override;
    void showLoadError(const std::string& description) override;
    void cardsetMadeCurrent(Cardset* cs, Images* images, SubsampledImages* subsampled) override;
    void updateBackgroundImagesMenu() override;
    void showIncompatibleCardsetDialog(const std::string& text) override;
    // The "Incompatible cardset" text when a set does not suit the running
    // (or next) game; none when it does. For the selectors, which keep such a set from being chosen.
    std::optional<std::string> incompatibleCardsetText(const Cardset& cs) const;

    // ---- The commands' side ----
    ResourceCommandHost* commandHost() override { return this; }
    CardsetManager& cardsetManager() override { return cardsets; }
    TileManager& tileManager() override { return tiles; }
    Cardset* currentCardset() override { return loader_ ? loader_->current() : nullptr; }
    Images* currentImages() override { return loader_ ? loader_->images() : nullptr; }
    bool useCardset(Cardset& cs, int gameid) override;
    void recordCardset(int gameid) override;
    int tileIndex() const override;
    bool showTile(int index, int scaling) override;
    // A front end without selectors offers none.
    std::optional<CardsetSelection> selectCardsetDialog(const std::string& title, int key) override {
        return std::nullopt;
    }
    std::optional<TileSelection> selectTileDialog(const std::string& title, const SelectorKey& key) override {
        return std::nullopt;
    }

    // The game selector's preview: the reduced images of a set that fits
    // the game; null when none does.
    CardImages* previewImages(const GameInfo& gi);

    CardsetManager cardsets;
    TileManager tiles;
    SampleManager samples;
    MusicManager music;

protected:
    // Lays a background on a table: a picture file (stretched, keeping its
    // aspect, or tiled), or with an empty file the plain colour; the text
    // colour, none for the background's own. False when the picture cannot be read.
    using TableLayer = std::function<bool(const std::string& file, bool stretch, bool save_aspect,
                                          const std::string& color, const std::optional<std::string>& text_color)>;
    // The main table; empty before it exists.
    virtual TableLayer table() = 0;
    // The front end's dialog and button icons, at stage 1.
    virtual void loadIcons(const DataLoader& d, const Options& o) {}

    ResourceDirs dirs() const;
    // Lays the options' background; true when it changed (a plain colour
    // already shown changes nothing unless forced).
    bool layTile(const TableLayer& lay, bool force, std::optional<std::string>* applied);
    // The game a card set must suit: the running one, else the next.
    const GameInfo* cardsetGame() const;

    Application* app_ = nullptr;
    std::unique_ptr<CardsetLoader> loader_;

private:
    Cardset* remembered_ = nullptr;
    InterfaceImagePaths interface_paths_;
    CardsetChoiceTable fallback_choices_;
    std::optional<std::string> applied_color_;  // the plain colour on the table, if any
};

}  // namespace tavro
