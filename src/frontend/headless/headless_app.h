// Everything a game needs to run without a window, wired into one
// application record: `HeadlessApp app;` and a game can be built on it.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/acard.h"
#include "engine/core/options.h"
#include "engine/host/host.h"
#include "frontend/headless/headless_audio.h"
#include "frontend/headless/headless_canvas.h"
#include "frontend/headless/headless_card.h"
#include "frontend/headless/headless_dialogs.h"
#include "frontend/headless/headless_images.h"
#include "frontend/headless/headless_loop.h"
#include "frontend/headless/headless_shell.h"

namespace tavro {

class HeadlessApp : public App {
public:
    explicit HeadlessApp(const HeadlessCardSet& cards = {});
    HeadlessApp(const HeadlessApp&) = delete;
    HeadlessApp& operator=(const HeadlessApp&) = delete;
    ~HeadlessApp() override;

    std::shared_ptr<Game> constructGame(int id) override;
    std::optional<std::string> getGameTitleName(int id) override;
    int getRandomGameId() override;
    std::string getGameRulesFilename(int id) override { return {}; }
    void wm_save_state() override;
    void reset_solver_dialog() override { ++solver_resets; }

    // Moves the virtual time on, running the timers due meanwhile.
    std::size_t advance(double seconds) { return loop.advance(seconds); }

    HeadlessLoop loop;
    Options options;
    HeadlessCanvas table;
    HeadlessRoot root;
    HeadlessImages card_images;
    HeadlessImages small_images;
    HeadlessImageLibrary image_library;
    GImages pictures;
    RecordingAudioClient sound;
    HeadlessMenubar menus;
    HeadlessToolbar tools;
    HeadlessStatusbar status;
    HeadlessStatistics statistics;
    ScriptedDialogs dialog_script;
    HeadlessRandom random;
    HeadlessCardFactory card_factory;

    // What constructGame builds; without it every id is unknown.
    std::function<std::shared_ptr<Game>(int)> game_factory;
    std::map<int, std::string> titles;  // registered names by game id
    std::vector<int> game_ids;          // the ids getRandomGameId draws from
    int solver_resets = 0;
};

// A stand-in for a game where only cards are under test: it shows the
// application's faces, backs and shade.
class HeadlessCardGame : public CardGame {
public:
    explicit HeadlessCardGame(App& a) { app = &a; }
    ImageRef getCardFaceImage(int deck, int suit, int rank) override;
    ImageRef getCardBackImage(int deck, int suit, int rank) override;
    ImageRef getCardShadeImage() override;
};

}  // namespace tavro
