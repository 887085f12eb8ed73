// The Application: construction, catalogue queries, the options and
// statistics files, and the window-state operations.
#include "app/app.h"

#include "app/fill.h"
#include "app/toolwindows.h"

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <iostream>
#include <optional>
#include <string>

#include "engine/core/console.h"
#include "engine/core/game.h"
#include "engine/core/gamedb.h"
#include "engine/core/mygettext.h"
#include "engine/core/settings.h"
#include "engine/core/text.h"
#include "engine/core/value.h"
#include "engine/host/dialogs.h"
#include "engine/io/dataloader.h"
#include "engine/io/objfile.h"
#include "engine/io/platform.h"

namespace tavro {

namespace fs = std::filesystem;

namespace {

// Normalising is purely textual and never touches the file system: for example, "a/./b/../c"
// becomes "a/c".
std::string normalised(const fs::path& p) { return p.lexically_normal().string(); }

}  // namespace

// Binds the host's services and points the inherited pointers at this object's own members. It
// also fixes every configuration path under one folder. Without a given stream, messages go to
// std::cerr.
Application::Application(AppServices services)
    : frontend(services.frontend),
      resources(services.resources),
      savedgames(services.savedgames),
      err(services.err ? *services.err : std::cerr) {
    // Without a catalogue among the services, the global game database is used.
    gdb = services.games ? services.games : &GAME_DB();
    opt = &options;
    stats = &statistics;
    gimages = &interface_images;
    gamerandom = &gamerandom_source;
    miscrandom = &miscrandom_source;
    timers = &frontend.timers();
    clock = &frontend.clock();
    dialogs = &frontend.dialogs();
    imagelib = frontend.imageLibrary();
    cardviews = &frontend.cardViews();

    // An empty user name becomes "unknown". Any name is then cut to PLAYER_NAME_LENGTH by
    // firstChars.
    const std::string name = getusername();
    options.player = firstChars(name.empty() ? std::string("unknown") : name, PLAYER_NAME_LENGTH);
    // The copy is taken before any options file is read, so it holds the defaults plus the player
    // name.
    startup_opt = options.copy();

    // An empty prefdir means the platform's preference folder. The folders and files below are
    // joined to it and normalised.
    const fs::path config = services.prefdir.empty() ? fs::path(getprefdir()) : fs::path(services.prefdir);
    dn.config = normalised(config);
    dn.plugins = normalised(config / "plugins");
    dn.savegames = normalised(config / "savegames");
    dn.boards = normalised(config / "boards");
    dn.maint = normalised(config / "maint");
    fn.opt = normalised(config / "options.dat");
    fn.opt_cfg = normalised(config / "options.cfg");
    fn.stats = normalised(config / "statistics.dat");
    fn.holdgame = normalised(config / "holdgame.dat");
}

Application::~Application() {
    // The game is told to destruct before the shared pointer held here is dropped.
    if (game) {
        game->destruct();
        game.reset();
    }
}

void Application::printError(const std::string& text, int level) const { print_err(err, text, level); }

// ---- Catalogue queries ----

std::shared_ptr<Game> Application::constructGame(int id) {
    const GameInfo* gi = gdb->get(id);
    // Both an unknown id and a game class without a create function throw, and the message names
    // the id.
    if (gi == nullptr || !gi->gameclass.create) throw std::runtime_error("Unknown game (id " + std::to_string(id) + ")");
    return std::shared_ptr<Game>(gi->gameclass.create(*gi));
}

const GameInfo* Application::getGameInfo(int id) const { return gdb->get(id); }

std::optional<std::string> Application::getGameTitleName(int id) {
    const GameInfo* gi = gdb->get(id);
    if (gi == nullptr) return std::nullopt;
    return gi->name;
}

std::optional<std::string> Application::getGameMenuitemName(int id) const {
    const GameInfo* gi = gdb->get(id);
    if (gi == nullptr) return std::nullopt;
    return gi->short_name;
}

// For example, an English name "Klondike" gives "Klondike.html", after latin1_normalize has
// reduced the name.
std::string rulesPageName(const GameInfo& gi) { return latin1_normalize(gi.en_name) + ".html"; }

// The answer is cached in gi->rules_filename, including an empty one. The data folder is therefore
// probed at most once per game. Later calls return the cached name even if the page appears
// afterwards.
std::string Application::getGameRulesFilename(int id) {
    const GameInfo* gi = gdb->get(id);
    if (gi == nullptr) return {};
    if (gi->rules_filename) return *gi->rules_filename;
    std::string name = rulesPageName(*gi);
    std::error_code ec;
    // The error_code form lets a path that cannot be checked count as missing instead of throwing.
    // No dataloader also means no page.
    if (dataloader == nullptr || !fs::is_regular_file(fs::path(dataloader->dir()) / "html" / "rules" / name, ec))
        name.clear();
    gi->rules_filename = name;
    return name;
}

std::optional<std::string> Application::getGameSaveName(int id) const {
    // File names here are bytes, not any Unicode text: the reduced English name.
    const GameInfo* gi = gdb->get(id);
    // There is no save name for an unknown game, nor for one without an English name.
    if (gi == nullptr || gi->en_name.empty()) return std::nullopt;
    return latin1_normalize(gi->en_name);
}

std::vector<int> Application::getGamesIdSortedById() const { return catalogue().getGamesIdSortedById(); }

std::vector<int> Application::getGamesIdSortedByName(const std::string& player) const {
    return catalogue().getGamesIdSortedByName(player);
}

std::vector<int> Application::getGamesIdSortedByPlayed(const std::string& player) const {
    return catalogue().getGamesIdSortedByPlayed(player);
}

std::vector<int> Application::getGamesIdSortedByWon(const std::string& player) const {
    return catalogue().getGamesIdSortedByWon(player);
}

std::vector<int> Application::getGamesIdSortedByLost(const std::string& player) const {
    return catalogue().getGamesIdSortedByLost(player);
}

std::vector<int> Application::getGamesIdSortedByPercent(const std::string& player) const {
    return catalogue().getGamesIdSortedByPercent(player);
}

std::vector<int> Application::getGamesIdSortedByPlayingTime(const std::string& player) const {
    return catalogue().getGamesIdSortedByPlayingTime(player);
}

std::vector<int> Application::getGamesIdSortedByMoves(const std::string& player) const {
    return catalogue().getGamesIdSortedByMoves(player);
}

// An empty list yields 0. Otherwise the pick draws from miscrandom_source, which is separate from
// the game's own random source.
int Application::chooseRandomOutOfGames(const std::vector<int>& games) {
    if (games.empty()) return 0;
    return miscrandom_source.choice(games);
}

// This asks the game database directly, not the catalogue the sorted lists use.
int Application::getRandomGameId() { return chooseRandomOutOfGames(gdb->getGamesIdSortedById()); }

std::vector<std::string> Application::getAllUserNames() const { return catalogue().getAllUserNames(); }

std::vector<int> Application::getGamesForSolver() const { return catalogue().getGamesForSolver(); }

void Application::reset_solver_dialog() {
    if (ToolWindows* w = frontend.toolWindows()) w->resetSolver();
}

bool Application::checkSearchString(const std::string& search, const std::string& text) {
    return GameCatalogue::checkSearchString(search, text);
}

// ---- Persistence ----

void Application::loadOptions() {
    // The screen is known only once a root window exists, and setDefaults receives it as optional.
    std::optional<ScreenInfo> screen;
    if (root_window) screen = root_window->screen();
    options.setDefaults(screen);
    // It is cleared for each load and later names whichever file could not be read; saveOptions
    // reads it to decide what to report.
    options_unreadable.clear();
    std::error_code ec;
    // Old values are taken only from an options.dat that exists and for which keepsNothing is
    // false.
    if (fs::exists(fn.opt, ec) && !keepsNothing(fn.opt)) {
        Value legacy;
        bool damaged = false;
        try {
            legacy = loadObject(fn.opt);
        } catch (const std::exception& e) {
            // A filesystem_error reports its error code's text, and other exceptions report their
            // own message. Only the second kind is tried with moveAside. Its result is empty for a
            // filesystem_error, and also when the move itself fails.
            const auto* fe = dynamic_cast<const fs::filesystem_error*>(&e);
            const std::string why = fe ? fe->code().message() : std::string(e.what());
            // A damaged one goes aside, as a damaged options.cfg does, and
            // options.cfg is read. One that cannot be read at all may be
            // sound: it ends the loading here, and options.cfg is neither
            // read nor, at the end of the run, overwritten.
            const std::optional<std::string> aside = fe ? std::nullopt : moveAside(fn.opt, ".broken");
            if (!aside) {
                options_unreadable = fn.opt;
                tellUnreadableFile(
                    _("Options error"),
                    fill(_("\nThe old options file could not be read:\n%s\n\n%s\n\nIt is left as it is: this run "
                           "starts with the default options,\nand changes you make to them are not saved.\n"),
                         {fn.opt, abridged(why, 200)}));
                // After the dialog is queued, this exception ends loading: options.cfg,
                // setConstants and the LANGUAGE setting are all skipped, and the options remain at
                // the defaults set above.
                throw std::runtime_error("old options file " + fn.opt + " cannot be read, it is left unchanged: " +
                                         why + "; the default options are used in this run");
            }
            printError("old options file " + fn.opt + " is damaged (" + why + "); it was kept as " + *aside +
                       " and " + fn.opt_cfg + " is read");
            tellUnreadableFile(_("Options error"),
                               fill(_("\nThe old options file could not be read:\n%s\n\n%s\n\nIt was kept as\n%s\n"),
                                    {fn.opt, abridged(why, 200), *aside}));
            // A damaged file contributes no values, so options.cfg is read over the defaults
            // alone.
            damaged = true;
        }
        if (!damaged) {
            // applyLegacyOptions writes the old values over the defaults; options.cfg, read next,
            // can still override them.
            applyLegacyOptions(options, legacy, err);
            // Removed only once its values are safely in options.cfg (saveOptions):
            // a run that cannot write that file must not lose them.
            legacy_options_taken = true;
        }
    }
    // Taken before the file is read: a damaged one goes aside.
    options_file_time_.reset();
    // The time is recorded only when it can be read; otherwise it stays empty.
    if (const auto t = fs::last_write_time(fn.opt_cfg, ec); !ec) options_file_time_ = t;
    options_file.load(options, fn.opt_cfg, err);
    // An empty filename after loading marks options.cfg as unreadable, and saveOptions then
    // refuses to write.
    if (!options_file.filename()) options_unreadable = fn.opt_cfg;
    if (const auto& failure = options_file.failure()) {
        // With kept_as the file was moved aside, so saving can recreate it. Without it the file
        // stays in place and is protected from being overwritten.
        const std::string text =
            failure->kept_as
                ? fill(_("\nThe options file could not be read:\n%s\n\n%s\n\nIt was kept as\n%s\n\n"
                         "This run starts with the default options, and your options\nwill be saved again.\n"),
                       {fn.opt_cfg, abridged(failure->error, 200), *failure->kept_as})
                : fill(_("\nThe options file could not be read:\n%s\n\n%s\n\nIt is left as it is: this run "
                         "starts with the default options,\nand changes you make to them are not saved.\n"),
                       {fn.opt_cfg, abridged(failure->error, 200)});
        tellUnreadableFile(_("Options error"), text);
    }
    // This runs only once the defaults, the old values and options.cfg have all been applied.
    options.setConstants();
    // The catalogue's language: gettext takes LANGUAGE before the locale's own.
    if (!options.language.empty()) ::setenv("LANGUAGE", options.language.c_str(), 1);
}

void Application::saveOptions() {
    // If options.cfg could not be read, nothing is written. The message names the old options file
    // when that was the cause, and options.cfg otherwise.
    if (!options_file.filename()) {
        if (!options_unreadable.empty() && options_unreadable != fn.opt_cfg)
            printError("the options are not saved: the old options file " + options_unreadable +
                           " could not be read at start, so " + fn.opt_cfg + " is left as it is",
                       1);
        else
            printError("the options file " + fn.opt_cfg + " could not be read at start, so it is not overwritten", 1);
        return;
    }
    options_file.save(options);
    if (legacy_options_taken) {
        std::error_code ec;
        // The error_code form means a failed removal goes unreported, and the flag is cleared
        // regardless.
        fs::remove(fn.opt, ec);
        legacy_options_taken = false;
    }
}

void Application::loadStatistics() {
    std::error_code ec;
    // A file linked to the null device keeps no statistics.
    if (!fs::exists(fn.stats, ec) || keepsNothing(fn.stats)) return;
    try {
        statistics.load(fn.stats);
    } catch (const std::exception& e) {
        // The damaged file is kept aside, never overwritten by this run's
        // statistics nor by a later damaged one.
        const std::optional<std::string> aside = moveAside(fn.stats, ".broken");
        printError(std::string(e.what()) + "; starting with empty statistics" +
                   (aside ? "; the file was kept as " + *aside : std::string()));
        // The statistics restart empty. The dialog names the moved copy only when moveAside
        // succeeded.
        statistics = Statistics{};
        tellUnreadableFile(_("Statistics error"),
                           fill(_("\nThe statistics file could not be read:\n%s\n\n%s\n\n"), {fn.stats, abridged(e.what(), 200)}) +
                               (aside ? fill(_("It was kept as\n%s\n\nThis run starts with empty statistics.\n"), {*aside})
                                      : _("This run starts with empty statistics.\n")));
    }
}

void Application::saveStatistics() {
    // save returns the number of log records dropped to keep within the size limit. Any nonzero
    // number is reported at level 1.
    if (const std::size_t dropped = statistics.save(fn.stats))
        printError("the statistics file reached its size limit: the oldest " + std::to_string(dropped) +
                       " records of the game logs were dropped; the totals and top lists are kept",
                   1);
}

void Application::tellUnreadableFile(const std::string& title, const std::string& text) {
    // The dialog is queued instead of shown now. The lambda copies the title and text but holds
    // this, so the queue must not outlive the Application. dialogs is checked only when the entry
    // runs.
    tell_at_table_.push_back([this, title, text] {
        if (dialogs != nullptr) dialogs->error(title, text);
    });
}

// ---- Window state ----

void Application::wm_save_state() {
    if (top == nullptr) return;
    const std::string state = top->wm_state();
    // Any state other than "zoomed" or "normal" leaves wm_maximized as it was.
    if (state == "zoomed") options.wm_maximized = true;
    else if (state == "normal") options.wm_maximized = false;
}

void Application::setIntroProgress(std::unique_ptr<ProgressBar> progress) {
    // Any previous bar is destroyed before the new one is owned here. intro.progress is a
    // non-owning pointer kept in step with it.
    destroyIntroProgress();
    intro_progress = std::move(progress);
    intro.progress = intro_progress.get();
}

void Application::destroyIntroProgress() {
    // With no bar held, only the owning pointer and the alias are cleared.
    if (intro_progress) intro_progress->destroy();
    intro_progress.reset();
    intro.progress = nullptr;
}

void Application::wm_withdraw() {
    destroyIntroProgress();
    if (root_window) {
        root_window->wm_withdraw();
        int no_game_busy = 0;
        // With no game loaded, busyUpdate receives a local 0.
        root_window->busyUpdate(game ? game->busy : no_game_busy);
    }
}

void Application::wm_toggle_fullscreen() {
    // The flag is flipped first, so wm_map receives the new fullscreen state together with the
    // current maximized one.
    options.wm_fullscreen = !options.wm_fullscreen;
    if (root_window) root_window->wm_map(options.wm_maximized, options.wm_fullscreen);
    raiseAll();
}

}  // namespace tavro
