// The resources the shell's start-up and game loop ask for, on the themed
// front end: card sets scanned and loaded through the card-set loader, and
// table backgrounds laid on the scrolled table, sound samples and music
// found for the sound client.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/cardsetchoice.h"
#include "app/interfaceimages.h"
#include "app/resource.h"
#include "app/savedgame_io.h"
#include "app/startup_resources.h"

namespace tavro {
class Application;
}

namespace tavro::tile {

class TileFrontEnd;

class TileResources : public StartupResources, public CardsetLoaderHost {
public:
    explicit TileResources(TileFrontEnd& frontend) : frontend_(frontend) {}
    ~TileResources() override;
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

    CardsetManager cardsets;
    TileManager tiles;
    SampleManager samples;
    MusicManager music;

private:
    ResourceDirs dirs() const;

    TileFrontEnd& frontend_;
    Application* app_ = nullptr;
    std::unique_ptr<CardsetLoader> loader_;
    Cardset* remembered_ = nullptr;
    InterfaceImagePaths interface_paths_;
    CardsetChoiceTable fallback_choices_;
    std::optional<std::string> applied_color_;  // the plain colour on the table, if any
};

}  // namespace tavro::tile
