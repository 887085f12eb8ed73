// What start-up and the game loop need of card sets, table backgrounds,
// sounds and interface pictures: a seam the resource subsystem implements.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/options.h"

namespace tavro {

class ResourceCommandHost;

class StartupResources {
public:
    virtual ~StartupResources() = default;

    // The interface pictures, in the four stages of start-up (1 to 4).
    virtual void loadImages(int stage) = 0;
    // Scans the card sets; their number afterwards.
    virtual void initCardsets() = 0;
    virtual std::size_t cardsetCount() const = 0;
    // True when the remembered set is registered; its back is then selected.
    virtual bool selectRemembered(const CardsetChoice& choice) = 0;
    // Names of the card-set types no registered set provides.
    virtual std::vector<std::string> missingCardsetTypes() const = 0;
    // "Standard", else the first registered set; none without sets.
    virtual std::optional<std::string> fallbackCardset() const = 0;
    // Makes a set current for the game: the named one, or with none the one
    // a change of game would choose. False when none could be loaded.
    virtual bool loadCardset(int gameid, const std::optional<std::string>& name) = 0;
    virtual bool hasCurrentCardset() const = 0;
    // Between games: makes a set of the next game's type current. False when
    // none can be had; the current set then stays and the player has been
    // told that the game cannot be shown.
    virtual bool prepareCardsetFor(int next_id) = 0;
    // Before a game is left for another: whether a set of the other game's
    // type is current or installed. Nothing is loaded; when none is, the
    // player is told so and the answer is false.
    virtual bool cardsetAvailableFor(int /*id*/) { return true; }

    // Table backgrounds (the option names the current one), samples, music.
    virtual void initTiles(const Options& opt) = 0;
    virtual void setTile(bool force) = 0;
    virtual void initSamples() = 0;
    virtual void initMusic() = 0;

    // The card-set, card-back and background commands' side; none when the
    // front end offers no such commands.
    virtual ResourceCommandHost* commandHost() { return nullptr; }
    // The absolute file of a sample by name; none when no sample file provides it.
    virtual std::optional<std::string> sampleFile(const std::string& /*name*/) const { return std::nullopt; }
    // The music files found, in name order.
    virtual std::vector<std::string> musicFiles() const { return {}; }
};

}  // namespace tavro
