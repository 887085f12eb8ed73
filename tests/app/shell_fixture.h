// A whole application on the headless front end for the start-up and game
// loop tests: its own game database of small test games, fake card sets,
// saved games through the engine's position stream, and a script of what
// the player does in each game.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "../engine/core_testgame.h"
#include "app/app.h"
#include "app/main_program.h"
#include "app/savedgame_files.h"
#include "app/startup_resources.h"
#include "engine/io/objfile.h"
#include "frontend/headless/headless_frontend.h"
#include "shell_test_util.h"

namespace tavro::testing_support {

class FakeResources : public StartupResources {
public:
    Application* app = nullptr;
    HeadlessImages images;
    std::size_t cardsets = 2;
    bool remembered_found = true;
    bool load_ok = true;
    std::vector<std::string> missing;
    std::vector<std::pair<int, std::optional<std::string>>> loads;
    std::vector<int> prepared;
    std::vector<int> asked_available;
    std::vector<int> unshowable;  // games no set fits

    std::function<void(int)> interface_pictures;  // runs for each stage of loadImages

    void loadImages(int stage) override {
        if (interface_pictures) interface_pictures(stage);
    }
    void initCardsets() override {}
    std::size_t cardsetCount() const override { return cardsets; }
    bool selectRemembered(const CardsetChoice&) override { return remembered_found; }
    std::vector<std::string> missingCardsetTypes() const override { return missing; }
    std::optional<std::string> fallbackCardset() const override {
        return cardsets > 0 ? std::optional<std::string>("Standard") : std::nullopt;
    }
    bool loadCardset(int gameid, const std::optional<std::string>& name) override {
        loads.emplace_back(gameid, name);
        current = load_ok;
        if (load_ok) cardset_for = gameid;
        if (load_ok && app) app->images = &images;
        return load_ok;
    }
    bool hasCurrentCardset() const override { return current; }
    bool prepareCardsetFor(int next_id) override {
        prepared.push_back(next_id);
        if (std::find(unshowable.begin(), unshowable.end(), next_id) != unshowable.end()) return false;
        cardset_for = next_id;
        return true;
    }
    bool cardsetAvailableFor(int id) override {
        asked_available.push_back(id);
        return std::find(unshowable.begin(), unshowable.end(), id) == unshowable.end();
    }
    void initTiles(const Options&) override {}
    void setTile(bool) override {}
    void initSamples() override {}
    void initMusic() override {}
    ResourceCommandHost* commandHost() override { return command_host; }

    bool current = false;
    int cardset_for = 0;  // the game the current set was loaded or prepared for
    ResourceCommandHost* command_host = nullptr;  // the card-set and background commands' side
};

// Saved games as the engine's position stream in a file.
// The program's own saved-game files, counting what the shell asks for.
class StreamSavedGames : public SavedGameFiles {
public:
    std::shared_ptr<Game> loadGame(const std::string& filename, App& app) override {
        ++loads;
        return SavedGameFiles::loadGame(filename, app);
    }
    void saveGame(Game& game, const std::string& filename) override {
        SavedGameFiles::saveGame(game, filename);
        ++saves;
    }
    int loads = 0;
    int saves = 0;
};

// A test game whose table cannot be built.
class BrokenGame : public coretest::TestGame {
public:
    using TestGame::TestGame;
    void createGame() override { throw ProgrammingError("a malformed test game"); }
};

// A test game that cannot take over a saved position.
class UnrestorableGame : public coretest::TestGame {
public:
    using TestGame::TestGame;
    void _restoreGameHook(Game&) override { throw ReadError("this position cannot be restored"); }
};

template <class G>
GameInfo shellGameInfo(int id, const std::string& name) {
    GameInfoArgs a;
    a.id = id;
    a.name = name;
    a.decks = 1;
    a.redeals = 1;
    a.gameclass.name = name;
    a.gameclass.create = [](const GameInfo& gi) { return std::make_unique<G>(gi); };
    return GameInfo(std::move(a));
}

struct Shell {
    TempDir home;
    HeadlessFrontEnd frontend;
    FakeResources resources;
    StreamSavedGames savedgames;
    GameManager games;
    std::ostringstream out;
    std::ostringstream err;
    std::unique_ptr<Application> app;
    // What the player does in each game, by round; after the script, quit.
    std::vector<std::function<void(Application&)>> script;
    std::vector<int> played;  // the id of every game that reached its event loop
    bool register_games = true;
    SettingsGuard settings_guard;

    // Games: 2 stands in for Klondike; 13 cannot be built; 8 cannot be restored.
    std::function<void(GameManager&)> registrations = [](GameManager& gm) {
        gm.registerGame(shellGameInfo<coretest::TestGame>(2, "Fallback Two"));
        gm.registerGame(shellGameInfo<coretest::TestGame>(7, "Seven"));
        gm.registerGame(shellGameInfo<coretest::TestGame>(9, "Nine"));
        gm.registerGame(shellGameInfo<UnrestorableGame>(8, "Eight"));
        gm.registerGame(shellGameInfo<BrokenGame>(13, "Thirteen"));
    };

    Application& make() {
        app = std::make_unique<Application>(AppServices{frontend, resources, savedgames, &err, home.path.string(), &games});
        resources.app = app.get();
        // Stay, the first button of the box that tells of files that cannot
        // be written at the end, takes the game back to a script that has
        // quit and quits again, for ever: a test that did not answer that
        // box fails, and the run ends as Quit without saving ends it.
        frontend.dialog_script.unscripted = [this](const std::string&,
                                                   const MessageDialogArgs& box) -> std::optional<DialogResult> {
            if (box.title != "Save error") return std::nullopt;
            ADD_FAILURE() << "a Save error box that the test did not answer:" << box.text;
            // Where boxes cannot wait for an answer the player stays whatever
            // it is; the next end then quits without asking.
            app->quit_without_questions = true;
            return DialogResult{DIALOG_BUTTON, 1};
        };
        frontend.on_mainloop = [this] {
            Application& a = *app;
            played.push_back(a.game->id);
            const std::size_t round = played.size() - 1;
            if (round < script.size() && script[round]) script[round](a);
            else a.game->quitGame(0);
        };
        return *app;
    }

    int start(std::vector<std::string> args) {
        if (!app) make();
        args.insert(args.begin(), "tavro");
        const GameRegistrar registrar = [this](GameManager& gm, bool) {
            if (register_games && gm.getGamesIdSortedById().empty()) registrations(gm);
        };
        return tavro_init(*app, args, registrar, out);
    }

    // Start-up and the whole loop; the exit status of main.
    int run(std::vector<std::string> args) {
        const int r = start(std::move(args));
        return r == 0 ? app->mainloop() : r;
    }

    // A second run of the program in the same user folder.
    void restart() {
        app.reset();
        played.clear();
        script.clear();
        err.str("");
    }
};

}  // namespace tavro::testing_support
