// The one Application of the run: it owns what outlives a game (options,
// statistics, windows, random sources, the next-game record), answers the
// catalogue queries of menus and selectors, and plays one game after another.
#pragma once

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/facade.h"
#include "app/gamecatalogue.h"
#include "app/options_file.h"
#include "app/stats.h"
#include "engine/core/options.h"
#include "engine/core/tavrorandom.h"
#include "engine/host/audio.h"
#include "engine/host/host.h"
#include "engine/host/timers.h"

namespace tavro {

// The exit status of a run whose game loop ended by an error.
inline constexpr int EXIT_GAME_FAILED = 1;

class DataLoader;
class SavedGameIO;
class StartupResources;
struct GameInfo;

// What the command line asked for (filled by start-up).
struct CommandLine {
    std::optional<std::string> loadgame;  // a saved game to open
    std::optional<std::string> game;      // a game name as typed
    std::optional<int> gameid;
    std::optional<std::string> deal;      // a deal number as typed, for `game`
};

// The user folders and files, normalised.
struct UserFolders {
    std::string config;
    std::string plugins;
    std::string savegames;
    std::string boards;
    std::string maint;
};
struct UserFiles {
    std::string opt;       // "options.dat", the legacy options, read once
    std::string opt_cfg;   // "options.cfg"
    std::string stats;     // "statistics.dat"
    std::string holdgame;  // "holdgame.dat"
};

// The services an Application is built on; the front end and the two seams
// outlive it. `err` receives every warning the shell prints.
struct AppServices {
    FrontEnd& frontend;
    StartupResources& resources;
    SavedGameIO& savedgames;
    std::ostream* err = nullptr;
    std::string prefdir;         // empty: the user's preferences folder
    GameManager* games = nullptr;  // null: the process's game database
};

// The file name of a game's rules page in the data folder's "html/rules":
// the reduced English name (lower case, letters, digits and underscores).
std::string rulesPageName(const GameInfo& gi);

class Application : public App {
public:
    explicit Application(AppServices services);
    ~Application() override;
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // ---- Catalogue queries ----
    // The game lists and orders over this application's games, statistics and player.
    GameCatalogue catalogue() const { return GameCatalogue(*gdb, statistics, options.player); }
    std::shared_ptr<Game> constructGame(int id) override;
    const GameInfo* getGameInfo(int id) const;
    std::optional<std::string> getGameTitleName(int id) override;
    std::optional<std::string> getGameMenuitemName(int id) const;
    // Empty when the game has no rules page; the answer is kept in the record.
    std::string getGameRulesFilename(int id) override;
    std::optional<std::string> getGameSaveName(int id) const;
    std::vector<int> getGamesIdSortedById() const;
    std::vector<int> getGamesIdSortedByName(const std::string& player = {}) const;
    std::vector<int> getGamesIdSortedByPlayed(const std::string& player = {}) const;
    std::vector<int> getGamesIdSortedByWon(const std::string& player = {}) const;
    std::vector<int> getGamesIdSortedByLost(const std::string& player = {}) const;
    std::vector<int> getGamesIdSortedByPercent(const std::string& player = {}) const;
    std::vector<int> getGamesIdSortedByPlayingTime(const std::string& player = {}) const;
    std::vector<int> getGamesIdSortedByMoves(const std::string& player = {}) const;
    int chooseRandomOutOfGames(const std::vector<int>& games);
    int getRandomGameId() override;
    std::vector<std::string> getAllUserNames() const;
    std::vector<int> getGamesForSolver() const;
    static bool checkSearchString(const std::string& search, const std::string& text);

    // ---- Persistence ----
    // Each throws what the files throw; the callers print it and go on.
    // An options file that cannot be used is told in a box: a damaged one
    // is kept aside and written anew at the end of the run.
    void loadOptions();
    void saveOptions();
    // A broken statistics file is renamed aside (".broken", then ".broken.1",
    // ".broken.2" ..., never over an earlier one) and told in a box; the run
    // goes on with empty statistics.
    void loadStatistics();
    void saveStatistics();
    // A Hold and quit cut between writing the held game and writing the
    // options leaves options that do not name the held game: they are set
    // as that write would have set them, so the game loop restores it. Runs
    // once the games are registered, before anything uses `last_gameid`.
    void recoverHeldGame();
    // Called once the held game is taken at start, or told unreadable: it
    // is not taken for a cut hold again, whatever the clock says.
    void markHeldGameTaken();

    // ---- The end of a run ----
    // What could not be written, and why, as the error box tells it.
    struct WriteFailure {
        std::string what;
        std::string error;
    };
    // Writes what the end of a run keeps: the held game when `hold` (the
    // options then remember it), the window's size, the options and the
    // statistics. Each failure is printed and listed.
    std::vector<WriteFailure> writeQuitFiles(bool hold);
    // Writes the game to the held-game file and names it in the options
    // once the file is there; throws what the write throws. A game that
    // cannot be saved (Hold and quit is off for it) is not held: false.
    bool holdGame();
    // Whether there is a game that holdGame() would hold: one that can be
    // saved, with a held-game file that keeps what is written to it.
    bool canHoldGame() const;
    // Keeps the window's state and the table's size in the options; once
    // the window is gone, what was kept before stays.
    void rememberWindow();
    // Called by the commands that end the run before they end the deal: a
    // player who stays after a failed write goes back to the deal and the
    // statistics as they were.
    void rememberBeforeQuit();
    // Ends the run on SIGTERM or SIGHUP as Hold and quit does, without a
    // question: the files are written at once (a modal box may keep the
    // game's loop from ending; then the process ends soon after).
    void endOnSignal(int signal);
    // From the root window's creation on, SIGTERM and SIGHUP are looked for
    // (when their handlers are installed) as soon as they come, where the
    // front end wakes on the signal's pipe, else every quarter of a second:
    // before the first game they end the run at once, after it as
    // endOnSignal says.
    void watchTermination();
    // One such look, for a front end whose timers do not run while the
    // table waits (touch): its loop looks after every pass instead.
    void checkTermination();
    // Where nobody can answer a box (the touch front end being stopped), a
    // failed write at the end is printed and the run ends all the same.
    bool quit_without_questions = false;

    // ---- Window state ----
    void wm_save_state() override;
    void wm_withdraw();
    void wm_toggle_fullscreen();
    void raiseAll() {}
    void reset_solver_dialog() override;

    // ---- The game loop ----
    // Prepares the first game and the windows, plays games until one asks
    // for none, then saves options, statistics and the held game.
    // The exit status: 0, or EXIT_GAME_FAILED when the loop ended by an
    // error (shown in a box before the exit sequence).
    int mainloop();
    void mainproc();
    // Plays one round: the next game from the record. False when the loop ends.
    bool runRound();
    void exitSequence();
    void runGame(int id, std::shared_ptr<RandomBase> random);
    void freeGame();

    // ---- Fields ----
    Options options;
    Options startup_opt;
    Statistics statistics;
    OptionsFile options_file;
    // The options file that could not be read at start (options.dat or
    // options.cfg); empty when the options were read.
    std::string options_unreadable;
    // The old options file was taken over: it goes once options.cfg is written.
    bool legacy_options_taken = false;
    int splashscreen = 1;
    std::string top_bg;
    std::shared_ptr<Game> game;
    std::unique_ptr<DataLoader> dataloader;
    std::unique_ptr<AbstractAudioClient> audio_client;
    std::vector<ImageRef> progress_images;
    GImages interface_images;  // what `gimages` points at, filled by start-up
    CommandLine commandline;
    UserFolders dn;
    UserFiles fn;
    TavroRandom gamerandom_source;
    TavroRandom miscrandom_source;
    int last_round_id = 0;  // the id the last round took from the record
    int constructed_id = 0;  // the game the last round built (the fallback for an unknown id); 0 before
    bool round_taken = false;

    std::unique_ptr<RootWindow> root_window;
    std::unique_ptr<ProgressBar> intro_progress;
    std::unique_ptr<MenubarWidget> menubar_widget;
    std::unique_ptr<StatusbarWidget> statusbar_widget;
    std::unique_ptr<TableCanvas> table_canvas;
    std::unique_ptr<ToolbarWidget> toolbar_widget;

    FrontEnd& frontend;
    StartupResources& resources;
    SavedGameIO& savedgames;
    std::ostream& err;

    // Sets `intro` and the owned progress window together.
    void setIntroProgress(std::unique_ptr<ProgressBar> progress);
    void destroyIntroProgress();
    // Prints an error as the shell does: one line through print_err.
    void printError(const std::string& text, int level = 0) const;

private:
    bool startNext(int id, std::shared_ptr<RandomBase> random);
    // Runs the game's event loop; false when the game failed and the
    // fallback game is set up next (what cannot fall back is thrown on).
    bool playGuarded(int id, const std::function<void()>& play);
    // Makes a set of the next game's type current; true to play the next
    // round. When none can be had the round that ended is played again as a
    // new deal, or, `after_failure` (the fallback game), the run cannot go on.
    bool prepareNextCardset(bool after_failure);
    // The box after a failed write at the end: true when the player stays.
    bool askToStay(const std::vector<WriteFailure>& failures);
    // Takes back the command that ended the run: the same game plays on.
    void stayInGame();
    void tellUnreadableFile(const std::string& title, const std::string& text);
    // From a catch block: the saved game `file` could not be read, told in
    // the box File > Open shows, once a game is on the table.
    void tellLoadGameError(const std::string& file);
    // The held game file read; null, said and told, when it cannot be.
    std::shared_ptr<Game> readHeldGame();
    // When the options file was last written before this run; none without one.
    std::optional<std::filesystem::file_time_type> options_file_time_;

    struct QuitSnapshot;
    std::shared_ptr<QuitSnapshot> quit_snapshot_;
    // The options and statistics of this run are on disk (or the player
    // chose to quit without them): the exit sequence leaves them.
    bool quit_files_written_ = false;
    // What start-up could not use (a damaged file, a saved game from the
    // command line), told once the first game is on the table.
    std::vector<std::function<void()>> tell_at_table_;
    // Looks for the signal every quarter of a second (while a signal waits
    // for a busy game, or where the loop cannot wake on its pipe).
    void pollTermination();
    ScheduledTimer termination_timer_;
    bool termination_watched_ = false;  // the event loop wakes on the signal's pipe
    bool ended_on_signal_ = false;
    std::optional<double> busy_since_;  // when a signal found the game busy (seconds, steady clock)
};

}  // namespace tavro
