// The resources the shell's start-up and game loop ask for, on the Tk front
// ends: card sets scanned and loaded through the card-set loader, and
// table backgrounds laid on the scrolled table, sound samples and music
// found for the sound client. The selector windows are the front end's.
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
struct GameInfo;
}

namespace tavro {
class ImageLibrary;
}

namespace tavro::tktile {

class QelScrolledCanvas;
struct Toolkit;

class TkResources : public StartupResources, public CardsetLoaderHost, public ResourceCommandHost {
public:
    // `table` finds the main window's table (none before it is made).
    TkResources(Toolkit& tk, std::function<QelScrolledCanvas*()> table, ImageLibrary* imagelib)
        : tk_(tk), table_(std::move(table)), imagelib_(imagelib) {}
    ~TkResources() override;
    // The application the resources serve; before start-up.
    void attach(Application& app);

    // Stage 1: the logos' places, the dialog and button icons and the
    // start-up window's logos; stage 2: the places of the redeal, demo and
    // pause pictures; stage 4: the logos and those pictures loaded into the
    // application's `gimages`. The tree icons come with the selectors. A
    // missing or unreadable picture throws, which ends start-up.
    void loadImages(int stage) override;
    void initCardsets() override;
    std::size_t cardsetCount() const override { return static_cast<std::size_t>(cardsets.len()); }
    bool selectRemembered(const CardsetChoice& choice) override;
    std::vector<std::string> missingCardsetTypes() const override { return cardsets.identify_missing_cardsets(); }
    std::optional<std::string> fallbackCardset() const override;
    bool loadCardset(int gameid, const std::optional<std::string>& name) override;
    bool hasCurrentCardset() const override { return loader_ && loader_->current() != nullptr; }
    void prepareCardsetFor(int next_id) override;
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
    Cardset* selectCardset(const std::string& title, int key) override;
    void showIncompatibleCardsetDialog(const std::string& text) override;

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
    // The selectors are the front end's; without them, none.
    std::optional<CardsetSelection> selectCardsetDialog(const std::string& title, int key) override {
        return std::nullopt;
    }
    std::optional<TileSelection> selectTileDialog(const std::string& title, const SelectorKey& key) override {
        return std::nullopt;
    }

    // The game selector's preview: the reduced images of the set the
    // options name for the game's category (loaded into the cache when it
    // is not there yet), else the current reduced images; and the table
    // background laid on the preview canvas.
    CardImages* previewImages(const GameInfo& gi);
    // The "Incompatible cardset" text when a set does not suit the running
    // (or next) game; none when it does.
    std::optional<std::string> incompatibleCardsetText(const Cardset& cs) const;
    void setPreviewTile(QelScrolledCanvas& canvas);

    CardsetManager cardsets;
    TileManager tiles;
    SampleManager samples;
    MusicManager music;

protected:
    ResourceDirs dirs() const;
    // Lays the options' background on the canvas; true when it changed
    // (a plain colour already shown changes nothing unless forced).
    bool layTile(QelScrolledCanvas& canvas, bool force, std::optional<std::string>* applied);
    // The game a card set must suit: the running one, else the next.
    const GameInfo* cardsetGame() const;

    Toolkit& tk_;
    std::function<QelScrolledCanvas*()> table_;
    ImageLibrary* imagelib_;
    Application* app_ = nullptr;
    std::unique_ptr<CardsetLoader> loader_;
    Cardset* remembered_ = nullptr;
    InterfaceImagePaths interface_paths_;
    CardsetChoiceTable fallback_choices_;
    std::optional<std::string> applied_color_;  // the plain colour on the table, if any
};

}  // namespace tavro::tktile
