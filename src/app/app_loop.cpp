// The game loop: the choice of the first game, one game after another
// through the next-game record, the fallback game, and the exit sequence.
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include "app/app.h"
#include "app/fill.h"
#include "app/heap.h"
#include "app/help.h"
#include "app/toolwindows.h"
#include "app/savedgame_io.h"
#include "app/startup_resources.h"
#include "app/termination.h"
#include "engine/core/game.h"
#include "engine/core/gamedb.h"
#include "engine/core/mygettext.h"
#include "engine/core/settings.h"
#include "engine/core/text.h"
#include "engine/game/loadgameerror.h"
#include "engine/io/objfile.h"
#include "engine/host/dialogs.h"

namespace tavro {

namespace {

// The game that stands in for one that is missing or fails.
constexpr int FALLBACK_GAME = 2;
// How often the event loop looks for a termination signal (milliseconds),
// how long a busy game gets to finish its move (seconds), and how long the
// game's loop may take to end after the files are written (milliseconds).
constexpr int TERMINATION_POLL_MS = 250;
constexpr double TERMINATION_BUSY_SECONDS = 2.0;
constexpr int TERMINATION_GRACE_MS = 3000;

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
            MessageDialogArgs args = MessageDialogArgs::error(
                fill(_("%s error"), {settings().TITLE}),
                fill(_("%s cannot go on and closes:\n\n%s"), {settings().TITLE, *failure}));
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
        std::shared_ptr<Game> held = readHeldGame();
        if (held && held->id == options.game_holded && held->gstats.holded) {
            held->gstats.loaded -= 1;
            held->gstats.holded = 0;
            nextgame.loadedgame = std::move(held);
            markHeldGameTaken();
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
                tellLoadGameError(*commandline.loadgame);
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

void Application::tellLoadGameError(const std::string& file) {
    // Told as File > Open tells it, once the game played instead is on the table.
    tell_at_table_.push_back([this, file, failure = std::current_exception()] {
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception& e) {
            showLoadGameError(dialogs, file, e);
        }
    });
}

std::shared_ptr<Game> Application::readHeldGame() {
    // Linked to the null device: the player keeps no held game.
    if (keepsNothing(fn.holdgame)) return nullptr;
    try {
        return savedgames.loadGame(fn.holdgame, *this);
    } catch (const std::exception& e) {
        printError("the held game " + fn.holdgame + " cannot be restored: " + e.what());
        tellLoadGameError(fn.holdgame);
        // Told once: whatever its date, it is not tried again as a cut hold.
        markHeldGameTaken();
        return nullptr;
    }
}

void Application::markHeldGameTaken() {
    // The file stays, for a run that ends without writing its options (the
    // options still name the game then). Only its time changes: a file
    // newer than the options is a hold cut short (recoverHeldGame), and one
    // dated ahead of the clock (a clock set back, a wrong hardware clock)
    // would stay newer than every options file written after it. As old as
    // a file can be, it is never taken for a cut hold again.
    std::error_code ec;
    // Only a held file of ours is dated back, never what a link leads to otherwise.
    if (!std::filesystem::is_regular_file(fn.holdgame, ec)) return;
    std::filesystem::last_write_time(fn.holdgame, std::filesystem::file_time_type::clock::from_sys(
                                                      std::chrono::system_clock::time_point{}),
                                     ec);
    if (ec && ec != std::errc::no_such_file_or_directory)
        printError("the held game " + fn.holdgame + " could not be marked as restored: " + ec.message(), 1);
}

void Application::recoverHeldGame() {
    if (!options_file_time_ || keepsNothing(fn.holdgame)) return;
    std::error_code ec;
    const auto held_time = std::filesystem::last_write_time(fn.holdgame, ec);
    // The hold writes the held game first and the options next, so a held
    // file newer than the options the run started with was written by a
    // hold whose options never landed. A held game restored since is older
    // than the options that run wrote at its end, and is not taken again.
    if (ec || held_time <= *options_file_time_) return;
    const std::shared_ptr<Game> held = readHeldGame();
    if (held == nullptr) {
        // Told once: the game loop does not read it again.
        options.game_holded = 0;
        return;
    }
    if (!held->gstats.holded) return;
    printError("the held game in " + fn.holdgame + " is newer than the options that should name it: it is restored", 1);
    options.game_holded = held->id;
    options.last_gameid = held->id;
}

bool Application::runRound() {
    // Ended by a signal between two games.
    if (quit_files_written_) return false;
    // Without a card set no game can be shown; the exit sequence then keeps the last game.
    if (!resources.hasCurrentCardset()) throw std::runtime_error("no card set is loaded");
    const int id = nextgame.id;
    std::shared_ptr<RandomBase> random = std::move(nextgame.random);
    nextgame.id = 0;
    nextgame.random.reset();
    last_round_id = id;
    round_taken = true;
    constructed_id = 0;
    quit_snapshot_.reset();

    if (!playGuarded(id, [&] { runGame(id, std::move(random)); })) return prepareNextCardset(true);

    // The game's loop was left. A run that ends writes its files now, while
    // the game is still there to go back to when one of them cannot be written.
    for (;;) {
        const bool ending = nextgame.id <= 0;
        std::vector<WriteFailure> failures;
        if (ending && !quit_files_written_) {
            options.last_gameid = last_round_id;
            failures = writeQuitFiles(nextgame.holdgame && game);
            quit_files_written_ = true;
        } else if (nextgame.holdgame && game) {
            // Holding comes only with the end of the run; kept apart should it not.
            failures = writeQuitFiles(true);
        } else {
            rememberWindow();
        }
        if (failures.empty() || !askToStay(failures)) break;
        stayInGame();
        if (!playGuarded(id, [&] {
                if (root_window) root_window->mainloop();
            }))
            return prepareNextCardset(true);
    }
    nextgame.holdgame = 0;
    quit_snapshot_.reset();
    freeGame();

    if (nextgame.id <= 0) return false;
    return prepareNextCardset(false);
}

bool Application::prepareNextCardset(bool after_failure) {
    if (resources.prepareCardsetFor(nextgame.id)) return true;
    // No set of the next game's type can be had, and the player has been
    // told. A game is never drawn with cards of another type: the game of
    // the round that ended is dealt anew instead, with the set still
    // current, which is its own. The fallback game for one that failed has
    // none to go back to.
    if (after_failure) throw std::runtime_error("no card set fits the game that stands in for the one that failed");
    nextgame.newDeal(last_round_id);
    return true;
}

bool Application::playGuarded(int id, const std::function<void()>& play) {
    try {
        play();
        return true;
    } catch (const std::exception& e) {
        // The fallback game is not tried again after it failed itself, also
        // when it stood in for an unknown id: it would fail the same way.
        if (id == FALLBACK_GAME || constructed_id == FALLBACK_GAME || settings().DEBUG > 0) throw;
        printError(e.what());
        // What the failed game was to restore cannot go into the fallback game.
        nextgame.newDeal(FALLBACK_GAME);
        quit_files_written_ = false;
        quit_snapshot_.reset();
        freeGame();
        return false;
    }
}

void Application::rememberWindow() {
    if (root_window && !root_window->winfo_exists()) return;
    wm_save_state();
    if (canvas && game) {
        const Size size{canvas->winfo_width(), canvas->winfo_height()};
        if (options.save_games_geometry && !options.wm_maximized) options.games_geometry[game->id] = size;
        options.game_geometry = size;
    }
}

std::vector<Application::WriteFailure> Application::writeQuitFiles(bool hold) {
    std::vector<WriteFailure> failures;
    const auto failed = [&](const std::string& what, const std::exception& e) {
        printError(e.what());
        failures.push_back({what, describeError(e)});
    };
    if (hold) {
        try {
            holdGame();
        } catch (const std::exception& e) {
            failed(_("The game in progress (held for the next start)"), e);
        }
    }
    rememberWindow();
    if (nextgame.id <= 0) {
        try {
            saveOptions();
        } catch (const std::exception& e) {
            failed(_("The options"), e);
        }
        try {
            saveStatistics();
        } catch (const std::exception& e) {
            failed(_("The statistics of this run"), e);
        }
    }
    return failures;
}

bool Application::canHoldGame() const {
    // A held file linked to the null device is the player's way of keeping
    // no held game: the game then ends as Quit ends it.
    return game && game->canSaveGame() && !keepsNothing(fn.holdgame);
}

bool Application::holdGame() {
    if (!canHoldGame()) return false;
    game->gstats.holded = 1;
    try {
        savedgames.saveGame(*game, fn.holdgame);
    } catch (...) {
        game->gstats.holded = 0;
        throw;
    }
    options.game_holded = game->id;
    return true;
}

// What a command that ends the run changes before the files are written.
struct Application::QuitSnapshot {
    Statistics statistics;
    GameStatsStruct stats;
    GameGlobalStatsStruct gstats;
};

void Application::rememberBeforeQuit() {
    if (!game) return;
    quit_snapshot_ = std::make_shared<QuitSnapshot>(QuitSnapshot{statistics, game->stats, game->gstats});
}

bool Application::askToStay(const std::vector<WriteFailure>& failures) {
    if (quit_without_questions || dialogs == nullptr || !game) return false;
    std::string list;
    for (const auto& f : failures) list += "\n" + f.what + ":\n" + f.error + "\n";
    MessageDialogArgs args = MessageDialogArgs::error(_("Save error"), {});
    if (!frontEndCaps().modal_dialogs) {
        // A box that cannot wait for an answer cannot ask: the player stays,
        // with nothing lost, and is told why. Closing the program quits
        // without what cannot be written.
        args.text = fill(_("\n%s cannot save what you would lose by quitting now:\n%s\n"
                           "The game stays on the table: quit again once the problem is mended.\n"),
                         {settings().TITLE, list});
        try {
            dialogs->message(args);
        } catch (const std::exception& e) {
            printError(e.what());
        }
        return true;
    }
    args.text = fill(_("\n%s cannot save what you would lose by quitting now:\n%s\n"
                       "Stay and play on with nothing lost, then quit again once the\n"
                       "problem is mended; or quit without saving.\n"),
                     {settings().TITLE, list});
    args.strings = {_("&Stay"), _("&Quit without saving")};
    DialogResult answer;
    try {
        answer = dialogs->message(args);
    } catch (const std::exception& e) {
        printError(e.what());
        return false;
    }
    return !(answer.status == DIALOG_BUTTON && answer.button == 1);
}

void Application::stayInGame() {
    nextgame.newDeal(0);
    // Nothing is held while the game plays on; the next end writes everything again.
    options.game_holded = 0;
    quit_files_written_ = false;
    if (quit_snapshot_) {
        statistics = std::move(quit_snapshot_->statistics);
        game->stats = quit_snapshot_->stats;
        game->gstats = quit_snapshot_->gstats;
        quit_snapshot_.reset();
    } else {
        game->gstats.holded = 0;
    }
    const auto [won, lost] = statistics.getStats(options.player, game->id);
    game->updateStatus({.player = Value(options.player),
                        .gamenumber = Value(game->getGameNumber(true)),
                        .moves = Value::list({game->moves.index, game->stats.total_moves}),
                        .stats = Value::list({won, lost})});
    game->updateMenus();
    if (!game->finished && !game->pause) game->startPlayTimer();
}

void Application::watchTermination() {
    if (!terminationHandlersInstalled() || timers == nullptr) return;
    if (!termination_watched_) {
        // Woken by the signal itself, the loop does not have to look four
        // times a second while the player thinks.
        const int fd = terminationWakeFd();
        termination_watched_ = fd >= 0 && frontend.watchReadable(fd, [this] {
            drainTerminationWake();
            checkTermination();
            // A game busy with a move is looked at again until it lets go.
            if (terminationSignal() != 0 && !ended_on_signal_ && !termination_timer_.pending()) pollTermination();
        });
        if (termination_watched_) return;
    }
    pollTermination();
}

void Application::pollTermination() {
    // Looked at from the event loop (a modal box of start-up included), where
    // the game is between two moves.
    termination_timer_.start(*timers, TERMINATION_POLL_MS, [this] {
        checkTermination();
        // Once the run ends on the signal, the timer is the grace period's.
        if (!ended_on_signal_ && (!termination_watched_ || terminationSignal() != 0)) pollTermination();
    });
}

void Application::checkTermination() {
    const int signal = terminationSignal();
    if (signal == 0 || ended_on_signal_) return;
    // A move in progress is let finish; a game busy for longer is in a box
    // (the About box of a first start), between two moves.
    if (game && game->busy) {
        const double now = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
        if (!busy_since_) busy_since_ = now;
        if (now - *busy_since_ < TERMINATION_BUSY_SECONDS) return;
    }
    if (!round_taken) {
        // Before the first game the player has made nothing to save, and
        // the options may not even be read yet: the signal ends the run.
        std::fflush(nullptr);
        std::signal(signal, SIG_DFL);
        std::raise(signal);
        std::_Exit(128 + signal);
    }
    endOnSignal(signal);
}

void Application::endOnSignal(int signal) {
    ended_on_signal_ = true;
    // As Hold and quit: the deal is not counted, it goes on at the next
    // start. A game that cannot be held ends as Quit ends it. Written
    // before the game's loop is asked to end, which in the touch front end
    // runs the rest of the game loop at once.
    const bool hold = canHoldGame();
    printError("ending on signal " + std::to_string(signal) + ": " +
                   (hold ? "holding the game" : game ? "ending the game, which cannot be held" : "no game") +
                   ", saving the options and statistics",
               1);
    quit_without_questions = true;
    if (game) game->endGame(false, false, hold);
    nextgame.id = 0;
    if (round_taken) options.last_gameid = last_round_id;
    writeQuitFiles(hold);
    quit_files_written_ = true;
    // Between two games no loop runs: the next round sees that the run is over.
    if (game) game->quitGame(0);
    // A modal window runs a loop of its own, and the game's loop ends only
    // after it: everything is written, so the process ends without waiting.
    if (timers)
        termination_timer_.start(*timers, TERMINATION_GRACE_MS, [] {
            std::fflush(nullptr);
            std::_Exit(0);
        });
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
    // A game is never drawn with cards of another type. The start set was
    // chosen for the game that start-up named, before a held or saved game
    // or the stand-in for an unknown game took its place. When no set fits,
    // the player has been told, and the game fails as one that cannot be built.
    if (!resources.prepareCardsetFor(id)) throw std::runtime_error("no card set fits the game " + gdb->get(id)->name);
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
    // The window went while the box was up (destroyed by another client):
    // the game was held as it stands, and nothing more is done on its table.
    if (root_window && !root_window->winfo_exists()) return;

    if (nextgame.startdemo) {
        // The demonstration is not part of this build yet; the deal is played as usual.
        nextgame.startdemo = 0;
    }
    if (new_deal) {
        game->autoPlay();
        game->stats.player_moves = 0;
    }
    game->busy = 0;
    for (const auto& tell : std::exchange(tell_at_table_, {})) {
        try {
            tell();
        } catch (const std::exception& e) {
            printError(e.what());
        }
    }
    // The start is over: the room the heap grew by at start need not stay.
    settleHeap();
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
    // Written when the last game ended, unless the loop ended by an error.
    if (!quit_files_written_) {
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
        quit_files_written_ = true;
    }
    termination_timer_.cancel();
    audio = nullptr;
    audio_client.reset();
}

}  // namespace tavro
