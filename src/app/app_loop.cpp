// The game loop: the choice of the first game, one game after another
// through the next-game record, the fallback game, and the exit sequence.
#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>

#include "app/app.h"
#include "app/help.h"
#include "app/toolwindows.h"
#include "app/savedgame_io.h"
#include "app/startup_resources.h"
#include "engine/core/game.h"
#include "engine/core/gamedb.h"
#include "engine/core/mygettext.h"
#include "engine/core/settings.h"
#include "engine/core/text.h"
#include "engine/host/dialogs.h"

namespace tavro {

namespace {

// The game that stands in for one that is missing or fails.
constexpr int FALLBACK_GAME = 2;

// The template with each "%s" replaced by the next value.
std::string fill(std::string text, std::initializer_list<std::string> values) {
    std::size_t at = 0;
    for (const auto& v : values) {
        at = text.find("%s", at);
        if (at == std::string::npos) break;
        text.replace(at, 2, v);
        at += v.size();
    }
    return text;
}

}  // namespace

int Application::mainloop() {
    std::optional<std::string> failure;
    try {
        mainproc();
        while (runRound()) {
        }
    } catch (const std::exception& e) {
        failure = e.what();
    }
    if (failure) {
        // The player sees why the window goes; the options and statistics are still saved.
        printError(*failure);
        if (dialogs != nullptr) {
            wm_withdraw();
            MessageDialogArgs args;
            args.title = fill(_("%s error"), {settings().TITLE});
            args.text = fill(_("%s cannot go on and closes:\n\n%s"), {settings().TITLE, *failure});
            args.bitmap = "error";
            args.strings = {_("&Quit")};
            try {
                dialogs->message(args);
            } catch (const std::exception& e) {
                printError(e.what());
            }
        }
    }
    exitSequence();
    return failure ? EXIT_GAME_FAILED : 0;
}

void Application::mainproc() {
    startup_opt = options.copy();
    try {
        loadStatistics();
    } catch (const std::exception& e) {
        printError(e.what());
    }

    if (options.game_holded > 0 && options.game_holded != options.last_gameid)
        options.last_gameid = options.game_holded;
    nextgame.id = 0;
    if (gdb->get(options.last_gameid) != nullptr) {
        nextgame.id = options.last_gameid;
    } else if (const auto it = GI::PROTECTED_GAMES().find(options.last_gameid); it != GI::PROTECTED_GAMES().end()) {
        nextgame.id = it->second;
    }

    // A held game wins over the command line, and is taken only once.
    if (options.game_holded > 0 && !nextgame.loadedgame) {
        std::shared_ptr<Game> held;
        try {
            held = savedgames.loadGame(fn.holdgame, *this);
        } catch (const std::exception& e) {
            printError(e.what());
        }
        if (held && held->id == options.game_holded && held->gstats.holded) {
            held->gstats.loaded -= 1;
            held->gstats.holded = 0;
            nextgame.loadedgame = std::move(held);
        }
    }
    if (!nextgame.loadedgame) {
        if (commandline.loadgame) {
            try {
                auto loaded = savedgames.loadGame(*commandline.loadgame, *this);
                loaded->gstats.holded = 0;
                nextgame.id = loaded->id;
                nextgame.loadedgame = std::move(loaded);
            } catch (const std::exception& e) {
                printError(e.what());
            }
        } else if (commandline.game) {
            const auto id = gdb->getGameByName(*commandline.game);
            if (!id) throw std::runtime_error("can't find game: " + *commandline.game);
            nextgame.id = *id;
            nextgame.random.reset();
            if (commandline.deal) {
                try {
                    nextgame.random = std::shared_ptr<RandomBase>(construct_random(*commandline.deal));
                } catch (const std::exception& e) {
                    // A deal number that makes no deal: the game starts with a new deal.
                    printError("invalid deal " + abridged(*commandline.deal) + ": " + e.what(), 1);
                }
            }
        } else if (commandline.gameid) {
            nextgame.id = *commandline.gameid;
            nextgame.random.reset();
        }
    }
    options.game_holded = 0;

    if (intro.progress) intro.progress->update(1);
    if (root_window) {
        menubar_widget = frontend.createMenubar(*root_window, *this);
        menubar = menubar_widget.get();
        statusbar_widget = frontend.createStatusbar(*root_window);
        statusbar = statusbar_widget.get();
        statusbar_widget->show(options.statusbar);
        for (const auto& [item, shown] : options.statusbar_vars) statusbar_widget->showItem(item, shown);
        table_canvas = frontend.createCanvas(*root_window);
        canvas = table_canvas.get();
        resources.setTile(true);
        toolbar_widget = frontend.createToolbar(*root_window, options);
        toolbar = toolbar_widget.get();
        toolbar_widget->show(options.toolbar);
        for (const auto& [button, shown] : options.toolbar_vars) toolbar_widget->showButton(button, shown);
    }
    if (intro.progress) intro.progress->update(1);
}

bool Application::runRound() {
    // Without a card set no game can be shown; the exit sequence then keeps the last game.
    if (!resources.hasCurrentCardset()) throw std::runtime_error("no card set is loaded");
    const int id = nextgame.id;
    std::shared_ptr<RandomBase> random = std::move(nextgame.random);
    nextgame.id = 0;
    nextgame.random.reset();
    last_round_id = id;
    round_taken = true;
    constructed_id = 0;

    try {
        runGame(id, std::move(random));
    } catch (const std::exception& e) {
        // The fallback game is not tried again after it failed itself, also
        // when it stood in for an unknown id: it would fail the same way.
        if (id == FALLBACK_GAME || constructed_id == FALLBACK_GAME || settings().DEBUG > 0) throw;
        printError(e.what());
        // What the failed game was to restore cannot go into the fallback game.
        nextgame.loadedgame.reset();
        nextgame.bookmark.reset();
        nextgame.random.reset();
        nextgame.startdemo = 0;
        nextgame.holdgame = 0;
        nextgame.id = FALLBACK_GAME;
        freeGame();
        return true;
    }

    if (nextgame.holdgame && game) {
        try {
            game->gstats.holded = 1;
            savedgames.saveGame(*game, fn.holdgame);
            options.game_holded = game->id;
        } catch (const std::exception& e) {
            printError(e.what());
        }
    }
    nextgame.holdgame = 0;

    wm_save_state();
    if (canvas && game) {
        const Size size{canvas->winfo_width(), canvas->winfo_height()};
        if (options.save_games_geometry && !options.wm_maximized) options.games_geometry[game->id] = size;
        options.game_geometry = size;
    }
    freeGame();

    if (nextgame.id <= 0) return false;
    resources.prepareCardsetFor(nextgame.id);
    return true;
}

void Application::runGame(int id, std::shared_ptr<RandomBase> random) {
    if (root_window) root_window->connectApp(this);
    if (gdb->get(id) == nullptr) {
        // A position saved for another game cannot be restored into this one.
        nextgame.loadedgame.reset();
        nextgame.bookmark.reset();
        random.reset();
        id = FALLBACK_GAME;
        if (gdb->get(id) == nullptr) {
            const auto ids = gdb->getGamesIdSortedByName();
            if (ids.empty()) throw std::runtime_error("no game is registered");
            id = ids.front();
        }
    }
    constructed_id = id;
    game = constructGame(id);
    gdb->setSelected(id);
    // The next game needs the card set of this one until a command picks another,
    // so that a new deal of the same game stays in place.
    nextgame.cardset = cardset;
    game->busy = 1;
    game->create(*this);
    if (menubar_widget) menubar_widget->connectGame(game.get());
    if (toolbar_widget) toolbar_widget->connectGame(game.get());
    game->updateStatus({.player = Value(options.player)});

    auto& recent = options.recent_gameid;
    std::erase(recent, id);
    recent.insert(recent.begin(), id);
    if (recent.size() > static_cast<std::size_t>(std::max(0, options.num_recent_games)))
        recent.resize(static_cast<std::size_t>(std::max(0, options.num_recent_games)));
    if (menubar_widget) {
        menubar_widget->updateRecentGamesMenu(recent);
        menubar_widget->updateFavoriteGamesMenu();
    }
    if (toolbar_widget)
        toolbar_widget->showButton("shuffle", options.toolbar_vars["shuffle"] && game->canShuffle());
    destroyIntroProgress();

    bool new_deal = false;
    if (nextgame.loadedgame) {
        statistics.gameid_balance = 0;
        game->restoreGame(*nextgame.loadedgame);
        nextgame.loadedgame.reset();
    } else if (nextgame.bookmark) {
        const auto& bytes = *nextgame.bookmark;
        game->restoreGameFromBookmark(std::string(bytes.begin(), bytes.end()));
    } else {
        statistics.gameid_balance = 0;
        game->newGame(std::move(random), false, false);
        new_deal = true;
    }
    nextgame.loadedgame.reset();
    nextgame.bookmark.reset();

    if (options.splashscreen && splashscreen == 1 && dialogs) {
        if (help_about(*this, 20000, false) == DIALOG_TIMEOUT && new_deal) nextgame.startdemo = 1;
    }
    splashscreen = 0;

    if (nextgame.startdemo) {
        // The demonstration is not part of this build yet; the deal is played as usual.
        nextgame.startdemo = 0;
    }
    if (new_deal) {
        game->autoPlay();
        game->stats.player_moves = 0;
    }
    game->busy = 0;
    if (root_window) root_window->mainloop();
}

void Application::freeGame() {
    if (menubar_widget) menubar_widget->connectGame(nullptr);
    if (toolbar_widget) toolbar_widget->connectGame(nullptr);
    if (game) {
        game->destruct();
        game.reset();
    }
    if (table_canvas) table_canvas->deleteAllItems();
    if (root_window) {
        root_window->update_idletasks();
        root_window->connectApp(nullptr);
    }
}

void Application::exitSequence() {
    destroy_help_html();
    if (ToolWindows* w = frontend.toolWindows()) w->destroyAll();
    wm_withdraw();
    if (round_taken) options.last_gameid = last_round_id;
    try {
        saveOptions();
    } catch (const std::exception& e) {
        printError(e.what());
    }
    try {
        saveStatistics();
    } catch (const std::exception& e) {
        printError(e.what());
    }
    audio = nullptr;
    audio_client.reset();
}

}  // namespace tavro
