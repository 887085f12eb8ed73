// The game selector's live preview without a toolkit: the highlighted game
// built in preview mode on a small canvas with reduced card images and
// dealt, the deal kept so that choosing the game plays exactly that deal.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/stats.h"
#include "engine/core/options.h"
#include "engine/host/host.h"

namespace tavro {

class Game;
class RandomBase;
class TableCanvas;
struct GameInfo;

// What a game in preview mode uses of its host: the host's services and
// lists, its own copy of the options and card set, and empty statistics so
// that previews count nowhere. No window, menus, bars or sound.
class PreviewApp : public App {
public:
    explicit PreviewApp(App& host);

    std::shared_ptr<Game> constructGame(int id) override { return host.constructGame(id); }
    std::optional<std::string> getGameTitleName(int id) override { return host.getGameTitleName(id); }
    int getRandomGameId() override { return host.getRandomGameId(); }
    std::string getGameRulesFilename(int id) override { return host.getGameRulesFilename(id); }
    void wm_save_state() override {}
    void reset_solver_dialog() override {}

    App& host;
    Options options;
    Statistics statistics;
};

class GamePreview {
public:
    // `canvas` is the preview canvas (its preview level 2: no texts);
    // `current` the game being played, whose id opens the selector.
    GamePreview(App& host, TableCanvas& canvas, const Game* current);
    ~GamePreview();
    GamePreview(const GamePreview&) = delete;
    GamePreview& operator=(const GamePreview&) = delete;

    // The reduced card images for a game; unset, the host's current reduced
    // images serve. Null when no set fits the game: its table stays empty.
    std::function<CardImages*(const GameInfo&)> chooseImages;
    // After a deal: the front end shows the table's top-left corner (width, height).
    std::function<void(int, int)> dealt;

    // Shows the game dealt (the current game with its own deal as dealt,
    // any other with a new one); false when the id is unknown or the game
    // could not be built, leaving the preview empty. `animations` below 0
    // keeps the record's animation level.
    bool update(int gameid, int animations = 10);
    // Frees the previewed game and empties the canvas.
    void clear();

    int preview_key = -1;
    // The deal of the last preview, to play when the game is chosen.
    std::shared_ptr<RandomBase> random;
    const std::shared_ptr<Game>& game() const { return game_; }
    // A position of the current game shown instead of its deal.
    std::optional<std::string> bookmark;

private:
    App& host_;
    TableCanvas& canvas_;
    const Game* current_;
    std::unique_ptr<PreviewApp> app_;
    std::shared_ptr<Game> game_;
};

}  // namespace tavro
