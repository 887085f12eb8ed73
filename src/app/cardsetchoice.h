// Which card set a game gets: compatibility with the game, the remembered
// choices, the per-type cache of loaded card images, loading with its error
// handling, and the start-up trial of every fitting set.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "app/images.h"
#include "app/resource.h"

namespace tavro {

class DataLoader;
struct GameInfo;

// The options' card-set table: key (0 for the general choice, a card-set type,
// or a game category) to subtype to (card-set name, back name).
using CardsetChoiceTable = std::map<int, std::map<int, std::pair<std::string, std::string>>>;

// Update bits of loadCardset and updateCardset.
inline constexpr int CARDSET_UPDATE_GENERAL = 1;
inline constexpr int CARDSET_UPDATE_TYPE = 2;
inline constexpr int CARDSET_UPDATE_CATEGORY = 4;
inline constexpr int CARDSET_UPDATE_GAME = 8;
inline constexpr int CARDSET_FORGET_GAME = 256;
inline constexpr int CARDSET_UPDATE_DEFAULT = 7;

struct CardsetCompatibility {
    std::string expected;                 // the expected type name (untranslated)
    std::optional<std::string> mismatch;  // the expected type name when the set does not fit
    bool fits() const { return !mismatch; }
};

// A missing card set fits no game.
CardsetCompatibility checkCompatibleCardsetType(const GameInfo& gi, const Cardset* cs);

struct CompatibleCardset {
    Cardset* cardset = nullptr;
    int flag = 0;  // 1: the given set; 4: the remembered choice of the game's category; 0: none
    std::optional<CardsetCompatibility> compat;
};

// The given set when it fits, else (with `trychange`) the remembered choice
// for the game's category when it is registered and fits (its back then
// becomes the remembered one), else none.
CompatibleCardset getCompatibleCardset(const GameInfo* gi, Cardset* cs, const CardsetManager& manager,
                                       const CardsetChoiceTable& choices, bool trychange = true);

// Stores the set in the table as the update bits say. Entries under a game's
// own key are never stored, so bits 8 and 256 change nothing.
void recordCardsetChoice(CardsetChoiceTable& choices, const Cardset& cs, const GameInfo* gi, int update);

// The set remembered as the general choice (its remembered back selected), or,
// when none is remembered or it is not registered, "Standard" or else the
// first registered set; `missing` names a remembered set that was not found.
struct RememberedCardset {
    Cardset* cardset = nullptr;
    std::optional<std::string> missing;
};
RememberedCardset chooseRememberedCardset(const CardsetManager& manager, const CardsetChoiceTable& choices);

// Loaded card images, at most one card set per type.
struct CardsetCacheEntry {
    std::string ident;
    std::shared_ptr<Images> images;
    std::shared_ptr<SubsampledImages> subsampled;
};

class CardsetCache {
public:
    const CardsetCacheEntry* find(int type, int subtype) const;
    // Replaces the type's whole table by this one entry.
    void store(int type, int subtype, CardsetCacheEntry entry);
    void clear() { table_.clear(); }

private:
    std::map<int, std::map<int, CardsetCacheEntry>> table_;
};

// What loading card sets needs of the application and its windows.
class CardsetLoaderHost {
public:
    virtual ~CardsetLoaderHost() = default;

    virtual CardsetChoiceTable& cardsetChoices() = 0;
    virtual bool useCardsetBottoms() const { return false; }
    virtual bool negativeBottom() const { return true; }
    // Remembers the window state, hides the main window and opens a progress
    // window with the title; null when there is none to show.
    virtual std::shared_ptr<LoadProgress> openProgress(const std::string& title) { return nullptr; }
    // The progress window a load used (given or opened; null for none)
    // becomes the start-up one; `opened` is the one the load opened itself.
    virtual void setIntroProgress(LoadProgress* used, std::shared_ptr<LoadProgress> opened) {}
    // The "Cardset load error" box with the error's description.
    virtual void showLoadError(const std::string& description) {}
    // A set of another identity but the same type became current.
    virtual void forgetGamesGeometry() {}
    // The background-images menu follows the current set.
    virtual void updateBackgroundImagesMenu() {}
    // The set (null after a failed load: the one still current) is the
    // application's `cardset` and the next game's; the images are current.
    virtual void cardsetMadeCurrent(Cardset* cs, Images* images, SubsampledImages* subsampled) {}
    // The "Incompatible cardset" warning box with its text.
    virtual void showIncompatibleCardsetDialog(const std::string& text) {}
};

class CardsetLoader {
public:
    CardsetLoader(CardsetManager& manager, const DataLoader* d, CardsetLoaderHost& host,
                  ImagesMode mode = ImagesMode::current());

    Cardset* current() const { return current_; }
    Images* images() const { return images_.get(); }
    SubsampledImages* subsampledImages() const { return subsampled_.get(); }
    CardsetCache& cache() { return cache_; }

    // 1 when the set is current (or cached, with `tocache`), 0 when it is
    // missing, failed before, or fails now (it is then marked and never tried
    // again; the current set stays). A set that does not fit the game `gi` is
    // not loaded (0); without `tocache` the player is told why.
    int loadCardset(Cardset* cs, const GameInfo* gi = nullptr, int update = CARDSET_UPDATE_DEFAULT,
                    LoadProgress* progress = nullptr, bool tocache = false, bool noprogress = false);
    void updateCardset(const GameInfo* gi = nullptr, int update = CARDSET_UPDATE_DEFAULT);

    // Makes a set that fits the game current: the current one, else the
    // remembered choice for the game's category, else any registered set
    // that fits (as at start-up). 0 nothing to change, 1 a set was loaded,
    // -1 none fits or loads: the current set stays and the player is told
    // that the game cannot be shown.
    int requestCompatibleCardsetType(const GameInfo* gi, LoadProgress* progress = nullptr);
    // Whether the current set or a registered one that has not failed fits
    // the game (an unknown game asks for nothing); when none does the player
    // is told, as requestCompatibleCardsetType tells it. Nothing is loaded.
    bool compatibleCardsetAvailable(const GameInfo* gi);
    // Names the set `cs`, or the current one without it.
    std::string incompatibleCardsetText(const GameInfo& gi, const std::string& expected,
                                        const Cardset* cs = nullptr) const;
    std::string noCompatibleCardsetText(const GameInfo& gi) const;

    // The reduced pictures of a set that fits the game, for its preview:
    // the current set, a cached one, the remembered choice for its
    // category, else any registered set that fits, loaded into the cache
    // without becoming current. Null when none fits or loads.
    SubsampledImages* previewImages(const GameInfo& gi);

    // The last resort when no fitting set is current: every registered
    // set that fits the game (every set when the game is unknown), in
    // registration order, until one loads. 0 when a fitting set is current,
    // 3 when none loads.
    int loadAnyCompatibleCardset(const GameInfo* gi, LoadProgress* progress = nullptr);

    // The card set for the start game: the remembered set when it fits the
    // game (or the game is unknown), else the remembered choice for the game's
    // category, else any fitting set. 0 when a set is current, 3 when none loads.
    int loadStartCardset(const GameInfo* gi, Cardset* remembered, LoadProgress* progress = nullptr);

private:
    CardsetManager& manager_;
    const DataLoader* d_;
    CardsetLoaderHost& host_;
    ImagesMode mode_;
    CardsetCache cache_;
    Cardset* current_ = nullptr;
    std::shared_ptr<Images> images_;
    std::shared_ptr<SubsampledImages> subsampled_;
};

}  // namespace tavro
