// The solver window's model, shared by the front ends: the game and preset
// choosers, the options it keeps, the texts it shows, and a solver run that
// searches off the event thread, reports its progress, stops at once when
// asked, and hands its solution to the game's demonstration.
#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/solver/solver.h"

namespace tavro {

class Application;
class Game;

class SolverWindowModel {
public:
    explicit SolverWindowModel(Application& app);
    ~SolverWindowModel();
    SolverWindowModel(const SolverWindowModel&) = delete;
    SolverWindowModel& operator=(const SolverWindowModel&) = delete;

    Application& app;
    std::map<std::string, int> games;    // title to id, the games with a solver
    std::vector<std::string> gamenames;  // "" first, then the titles sorted

    // The window's state, read by the view after each call.
    Game* game = nullptr;
    bool start_enabled = false;
    bool play_enabled = false;
    std::string iter_text, depth_text, states_text, result_text;

    // The maximum a spin box text stands for: 100000 when it is not a whole number.
    static int maxIterations(const std::string& text);
    // How many of n entries a chooser menu shows in one column on a screen
    // that high: at most one per 23 pixels, the columns evenly filled (0 for
    // no entries).
    static int entriesPerColumn(int n, int screen_height);
    // The result line after a run that found `n` moves ending in `state`.
    static std::string resultText(std::size_t n, const std::string& state);

    // The game chooser's entry for the game ("" when it has no solver);
    // Start follows it and Play goes off.
    std::string connectGame(Game* g);
    // Play off, progress and result emptied.
    void reset();
    // Starts a run on the current position with the window's settings; the
    // search runs on a thread of its own. False when nothing was started.
    bool start(const std::string& preset, int max_iters, bool progress);
    bool running() const { return worker_.joinable(); }
    // Called on the event thread while a run lasts: updates the progress
    // texts, and when the search has ended, reads its answer. True once the
    // run is over (or none was running).
    bool poll();
    // Stops the search; the run ends at the next poll.
    void cancel();
    // Hands the solution to the game's demonstration.
    void play();

private:
    struct Shared {
        std::atomic<bool> cancel{false};
        std::atomic<bool> done{false};
        std::atomic<long long> iter{-1}, depth{-1}, states{-1};
        std::mutex m;
        std::optional<SolverOutput> output;
        std::optional<SolverError> error;
        std::string other_error;
    };
    void join();
    void finish();

    std::shared_ptr<Base_Solver_Hint> solver_;
    std::shared_ptr<Shared> shared_;
    std::thread worker_;
};

}  // namespace tavro
