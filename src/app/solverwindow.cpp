/*
 * Runs the solver window: it lists the games the solver can handle and runs the solver for the
 * connected game on a worker thread. start prepares the run and launches the thread, which writes
 * progress counts and the outcome into a Shared block. poll, called from the window's side, copies
 * the counts into the texts. Once the run is done, poll joins the thread and calls finish, which
 * turns the output into the result text and enables Play. cancel only sets the flag that the run's
 * limits check. The destructor cancels and then joins.
 */
#include "app/solverwindow.h"

#include <algorithm>
#include <charconv>
#include <string_view>
#include <tuple>

#include "app/app.h"
#include "engine/core/game.h"
#include "engine/core/mygettext.h"
#include "engine/core/text.h"
#include "engine/host/bars.h"

namespace tavro {

// Games without a title name are left out, and a repeated title keeps the last id. The empty first
// entry of gamenames stands for no game.
SolverWindowModel::SolverWindowModel(Application& a) : app(a) {
    for (const int id : app.getGamesForSolver())
        if (const auto title = app.getGameTitleName(id)) games[*title] = id;
    gamenames.push_back("");
    for (const auto& [title, id] : games) gamenames.push_back(title);
}

// cancel comes before join, so the run sees the flag and stops instead of the destructor waiting
// for it to end.
SolverWindowModel::~SolverWindowModel() {
    cancel();
    join();
}

// Worked example: 100 entries on a 1000-pixel screen gives fit 43, then 100 / (2 + 1) = 33 per
// column.
int SolverWindowModel::entriesPerColumn(int n, int screen_height) {
    const int fit = std::max(1, screen_height / 23);
    return n / (n / fit + 1);
}

// The whole text must be a decimal integer. Empty text, non-digits, trailing characters or an
// out-of-range value give 100000. A negative number passes through here, and start raises it to 1.
int SolverWindowModel::maxIterations(const std::string& text) {
    int n = 0;
    const char* end = text.data() + text.size();
    const auto [p, ec] = std::from_chars(text.data(), end, n);
    if (text.empty() || ec != std::errc() || p != end) return 100000;
    return n;
}

// With zero moves, only the state "unsolved" gives "could not solve"; any other state reads as
// intractable.
std::string SolverWindowModel::resultText(std::size_t n, const std::string& state) {
    if (n == 0)
        return state == "unsolved" ? _("I could not solve this game.") : _("Iterations count exceeded (Intractable)");
    if (state == "intractable")
        return fillNumber(ungettext("This game can be hinted in %d move.", "This game can be hinted in %d moves.", n),
                          static_cast<long>(n));
    return fillNumber(ungettext("This game is solvable in %d move.", "This game is solvable in %d moves.", n),
                      static_cast<long>(n));
}

// Play is disabled on every connect. Start is enabled only when the game's id is in the list and
// the game has a solver class. Dropping solver_ and shared_ means finish never reports the
// abandoned run.
std::string SolverWindowModel::connectGame(Game* g) {
    // A run on the game that is going away has nothing left to play on.
    if (running() && g != game) {
        cancel();
        join();
        solver_.reset();
        shared_.reset();
    }
    game = g;
    play_enabled = false;
    std::string entry;
    if (g != nullptr)
        for (const auto& [title, id] : games)
            if (id == g->id) entry = title;
    start_enabled = !entry.empty() && g != nullptr && static_cast<bool>(g->getSolverClass());
    if (!start_enabled) entry.clear();
    return entry;
}

void SolverWindowModel::reset() {
    play_enabled = false;
    iter_text.clear();
    depth_text.clear();
    states_text.clear();
    result_text.clear();
}

// This refuses while a run is going, without a game, or without a solver class. If preparation
// fails, the message goes to result_text, no thread starts and game->solver is left as it was.
bool SolverWindowModel::start(const std::string& preset, int max_iters, bool progress) {
    if (running() || game == nullptr || !game->getSolverClass()) return false;
    reset();
    auto solver = std::shared_ptr<Base_Solver_Hint>(game->getSolverClass()(*game, nullptr));
    SolverConfig config;
    config.preset = preset;
    config.max_iters = std::max(1, max_iters);
    config.progress = progress;
    config.iters_step = app.options.solver_iterations_output_step;
    solver->config(config);
    PreparedSolverRun run;
    try {
        run = solver->prepareRun();
    } catch (const SolverError& e) {
        result_text = e.notFound() ? _("Solver not found in the PATH") : std::string(e.what());
        return false;
    } catch (const std::exception& e) {
        result_text = e.what();
        return false;
    }
    // The thread holds its own copy of shared, so the block outlives connectGame dropping shared_.
    game->solver = solver;
    solver_ = solver;
    shared_ = std::make_shared<Shared>();
    auto shared = shared_;
    SolverRunLimits limits = solver->options.limits;
    // A window run is stopped by its button, not by the hint's time bound.
    limits.timeout_seconds = 24 * 3600.0;
    limits.cancelled = [shared] { return shared->cancel.load(); };
    worker_ = std::thread([shared, run = std::move(run), limits, progress] {
        std::function<void(const SolverProgress&)> on_progress;
        if (progress)
            on_progress = [&shared](const SolverProgress& p) {
                if (p.iter) shared->iter = *p.iter;
                if (p.depth) shared->depth = *p.depth;
                if (p.states) shared->states = *p.states;
            };
        try {
            SolverOutput out = executeSolverRun(run, limits, on_progress);
            // The outcome is stored under the mutex, and done is set only after that, so poll sees
            // a complete result once done is set.
            const std::lock_guard lock(shared->m);
            shared->output = std::move(out);
        } catch (const SolverError& e) {
            const std::lock_guard lock(shared->m);
            shared->error = e;
        } catch (const std::exception& e) {
            const std::lock_guard lock(shared->m);
            shared->other_error = e.what();
        }
        shared->done = true;
    });
    return true;
}

// Returns false only while a run is still going. A negative count shows as empty text.
bool SolverWindowModel::poll() {
    if (!running()) return true;
    const auto text = [](long long v) { return v < 0 ? std::string() : std::to_string(v); };
    iter_text = text(shared_->iter);
    depth_text = text(shared_->depth);
    states_text = text(shared_->states);
    if (!shared_->done) return false;
    join();
    finish();
    return true;
}

void SolverWindowModel::cancel() {
    if (shared_) shared_->cancel = true;
}

void SolverWindowModel::join() {
    if (worker_.joinable()) worker_.join();
}

// Moving shared_ and solver_ out makes this report each run once. Errors are checked in order:
// solver errors, then other failures or missing output, then finishRun's own exception.
void SolverWindowModel::finish() {
    auto shared = std::move(shared_);
    auto solver = std::move(solver_);
    if (!shared || !solver) return;
    play_enabled = false;
    if (shared->error) {
        const SolverError& e = *shared->error;
        if (e.notFound()) result_text = _("Solver not found in the PATH");
        else if (e.kind == SolverError::Kind::Cancelled) result_text = _("Solver run cancelled");
        else result_text = e.what();
        return;
    }
    if (!shared->other_error.empty() || !shared->output) {
        result_text = shared->other_error;
        return;
    }
    try {
        solver->finishRun(*shared->output);
    } catch (const std::exception& e) {
        result_text = e.what();
        return;
    }
    // The last counts: a short search may end before its first progress report.
    for (const auto& [prefix, suffix, text] :
         {std::tuple{std::string_view("Total number of states checked is "), std::string_view("."), &iter_text},
          std::tuple{std::string_view("This scan generated "), std::string_view(" states."), &states_text}}) {
        const std::string& out = shared->output->out;
        // rfind takes the last report. For example, "Total number of states checked is 1234." puts
        // "1234" into iter_text.
        const auto at = out.rfind(prefix);
        if (at == std::string::npos) continue;
        const auto end = out.find(suffix, at + prefix.size());
        if (end != std::string::npos) *text = out.substr(at + prefix.size(), end - at - prefix.size());
    }
    // The hints list has no end marker of its own: its length is the move count.
    const std::size_t n = solver->hints.size();
    result_text = resultText(n, solver->solver_state);
    play_enabled = n > 0;
}

// Play is disabled after one use. A paused game is first handled through the menubar's mPause,
// when there is a menubar.
void SolverWindowModel::play() {
    play_enabled = false;
    if (game == nullptr || !game->solver) return;
    if (game->pause && app.menubar != nullptr) app.menubar->mPause();
    game->startDemo(0, 3);
}

}  // namespace tavro
