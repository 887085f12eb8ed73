// The adapters to the outside solvers: orbex for open games of the FreeCell
// kind, nadir for the Golf and Black Hole kinds. An adapter writes the
// position as board text, runs the solver as a child process, reads the
// solution back and replays it one move per hint; the same board text is
// what the export command writes and the readers deal from.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/hintbase.h"

namespace tavro {

class AbstractCard;

// How long a solver run may take and how it is cancelled. The cancel hook is
// polled while the program waits for the child (every few milliseconds).
struct SolverRunLimits {
    double timeout_seconds = 60.0;
    std::function<bool()> cancelled = {};
    // The child's environment: null inherits the program's.
    std::optional<std::vector<std::string>> environment = {};
};

// What the child left behind: its exit status (128 + the signal number when
// a signal ended it) and everything it wrote.
struct SolverOutput {
    int status = 0;
    std::string out;
    std::string err;
};

// A solver run that gave no usable answer. The message is the program's own
// ("Solver exited with 1"); `details` holds what the solver said on its error
// stream, so that a refused board is not mistaken for a missing solver.
class SolverError : public std::runtime_error {
public:
    // UnknownCards: the game holds cards the solver has no name for; nothing was run.
    enum class Kind { NotFound, Failed, TimedOut, Cancelled, UnknownCards };
    SolverError(Kind kind, int status, const std::string& message, std::string details = {});
    Kind kind;
    int status;  // 127 when the command could not be started
    std::string details;
    bool notFound() const { return kind == Kind::NotFound; }
};

// Runs `command` (looked up in PATH when it holds no "/") with `args`, each
// handed over unchanged as one argument, never through a shell. The input is
// written to the child's standard input, which is then closed; its output
// and error output are collected. The child inherits no descriptor but the
// three pipes. A command that cannot be started gives status 127. Throws
// SolverError when the time bound passes or the run is cancelled; the child
// is killed then.
SolverOutput run_child(const std::string& command, const std::vector<std::string>& args, const std::string& input,
                       const SolverRunLimits& limits = {});
// run_child for a solver: status 127 (not there) and 1 (the solver refused
// its arguments or board) throw SolverError.
SolverOutput run_solver(const std::string& command, const std::vector<std::string>& args, const std::string& input,
                        const SolverRunLimits& limits = {});

// A solver linked into the program, run in the calling thread as its command
// would run: the command's arguments and board text in, its output and error
// text out, its exit status returned. It stops soon after `cancel` is set, and
// hands its output to `on_output` while it runs (progress lines).
using InProcessSolver = int (*)(const std::vector<std::string>& args, const std::string& input, std::string& out,
                                std::string& err, const std::atomic<bool>* cancel,
                                const std::function<void(std::string_view)>& on_output);
// The program registers its solvers ("orbex", "nadir") here at start; the
// adapters then run them in-process, without a child process, and use their
// commands only when none is registered. Null unregisters.
void setInProcessSolver(std::string_view name, InProcessSolver solver);
InProcessSolver inProcessSolver(std::string_view name);
// run_solver for a registered solver, under the same limits, errors and
// cancelling as the command route.
SolverOutput run_in_process(std::string_view name, InProcessSolver solver, const std::vector<std::string>& args,
                            const std::string& input, const SolverRunLimits& limits = {},
                            const std::function<void(std::string_view)>& on_output = {});

// A solver run in three steps, so that the search may run off the event
// thread: prepareRun reads the table (event thread), executeRun touches only
// its strings (any thread), finishRun reads the answer into the adapter
// (event thread, the same game).
struct PreparedSolverRun {
    std::string name;  // "orbex", "nadir": the in-process solver, when linked
    std::string command;
    std::vector<std::string> args;
    std::string board;
};
// The settings a game gives its solver; an absent one passes nothing.
struct SolverSettings {
    std::optional<std::string> preset = {};  // orbex: "--preset"; nadir: the game kind ("--game")
    std::optional<std::string> sbb = {};     // orbex: "--sequences-are-built-by" ("rank", "suit")
    std::optional<std::string> sm = {};      // orbex: "--sequence-move" ("unlimited")
    std::optional<std::string> esf = {};     // orbex: "--empty-stacks-filled-by" ("kings", "none")
    bool queens_on_kings = false;            // nadir
    bool wrap_ranks = false;                 // nadir
    std::optional<int> base_rank = {};       // the rank written as an Ace; else the first foundation's
};

// The player's options of one run, as the solver window sets them.
struct SolverOptions {
    int iters_step = 100;
    int max_iters = 10000;
    bool progress = false;
    std::optional<std::string> preset = {};  // orbex "--load-config"; "none" or empty for none
    SolverRunLimits limits = {};
};

// What `config` merges into the options; unset fields stay.
struct SolverConfig {
    std::optional<std::string> preset = {};
    std::optional<int> max_iters = {};
    std::optional<bool> progress = {};
    std::optional<int> iters_step = {};
};

// The counts a run reports to the solver window; each may be absent.
struct SolverProgress {
    std::optional<long long> iter = {};
    std::optional<long long> depth = {};
    std::optional<long long> states = {};
};

// The solver window as the adapters see it.
class SolverDialog {
public:
    virtual ~SolverDialog() = default;
    virtual void setText(const SolverProgress& progress) = 0;
};

// One move of a solution: the top `ncards` cards of `source` onto `destination`,
// or to the foundations when that is null.
struct SolverMove {
    int ncards = 1;
    Stack* source = nullptr;
    Stack* destination = nullptr;
    friend bool operator==(const SolverMove&, const SolverMove&) = default;
};

// A board file that cannot be dealt: its message, the cards it concerns and
// the line (from 1; -1 for the whole file).
class TavroHintLayoutImportError : public std::runtime_error {
public:
    TavroHintLayoutImportError(std::string msg, std::vector<std::string> cards, int line_num);
    std::string msg;
    std::vector<std::string> cards;
    int line_num;
    // The message, a colon, an empty line and the card names.
    std::string format() const;
};

// The part both adapters share: options, the solution and its replay, card
// names, and the import of board files.
class Base_Solver_Hint : public HintInterface {
public:
    Base_Solver_Hint(Game& game, SolverDialog* dialog, SolverSettings game_type);

    Game& game;
    SolverDialog* dialog;  // may be null (export and import)
    const SolverSettings game_type;
    SolverOptions options;
    int base_rank;
    std::vector<SolverMove> hints;  // the solution; its end is the end marker
    std::size_t hints_index = 0;
    std::string solver_state;  // "solved", "unsolved", "intractable", "unknown", or empty

    void config(const SolverConfig& values);
    // Solves the current position; throws SolverError when the solver fails.
    virtual void computeHints();
    virtual PreparedSolverRun prepareRun() const = 0;
    virtual void finishRun(const SolverOutput& output) = 0;
    // The board text of the current position, as the solver reads it.
    virtual std::string calcBoardString() const = 0;
    // What the export command writes: the board text, with the talon and the
    // waste when the solver's text leaves them out, so that importing it
    // gives the same position.
    virtual std::string exportBoardString() const;
    // One hint of the solution per call; null after the last move.
    std::shared_ptr<HintList> getHints(const Hint* taken_hint = nullptr) override;

    // Ends the game and deals a new one of the same kind from the board file;
    // a TavroHintLayoutImportError passes to the caller.
    void importFile(std::istream& file, Game& game);
    // The solver's board reader, dealing from the talon's shuffled cards.
    virtual void importFileHelper(const std::string& bytes, Game& game) {}

    // "TD" for the ten of diamonds; "H-5" for the five of hearts.
    std::string card2str1(const AbstractCard& card) const;
    std::string card2str2(const AbstractCard& card) const;

protected:
    // A row's cards from the bottom, face-down ones in angle brackets.
    std::string rowLine(const Stack& row) const;
    // The talon's cards from the top down.
    std::string talonLine() const;
    void reportProgress(const SolverProgress& progress) const;
    // Reads the counts lines both solvers print; true when the line was one.
    bool readCountsLine(const std::string& line) const;
};

// `on_progress` gets the counts as the search reports them (in-process only),
// on the thread that runs it.
SolverOutput executeSolverRun(const PreparedSolverRun& run, const SolverRunLimits& limits,
                              const std::function<void(const SolverProgress&)>& on_progress = {});

class Orbex_Hint : public Base_Solver_Hint {
public:
    using Base_Solver_Hint::Base_Solver_Hint;
    std::string calcBoardString() const override;
    PreparedSolverRun prepareRun() const override;
    void finishRun(const SolverOutput& output) override;
    // The arguments of a run with this orbex version (computeHints adds none of its own).
    std::vector<std::string> solverArguments(const std::array<int, 3>& version) const;
    // Fills hints and solver_state from the output of a run.
    void readOutput(const std::string& out, const std::array<int, 3>& version);
    void importFileHelper(const std::string& bytes, Game& game) override;
};

class Nadir_Hint : public Base_Solver_Hint {
public:
    using Base_Solver_Hint::Base_Solver_Hint;
    std::string calcBoardString() const override;
    std::string exportBoardString() const override;
    PreparedSolverRun prepareRun() const override;
    void finishRun(const SolverOutput& output) override;
    std::vector<std::string> solverArguments() const;
    void readOutput(const std::string& out);
    void importFileHelper(const std::string& bytes, Game& game) override;
};

// The orbex version, asked of the command once per run ("--version"); a
// failed probe throws SolverError and is tried again next time.
std::array<int, 3> orbexVersion();
// The version in a "--version" text; (0, 0, 0) when there is none.
std::array<int, 3> parseOrbexVersion(const std::string& text);
// Forgets the version, as a new program run would.
void resetOrbexVersion();

// A game's `Solver_Class`: holds the game's settings; called with the game
// and the solver window it makes a fresh adapter.
struct OrbexWrapper {
    SolverSettings settings = {};
    std::unique_ptr<Base_Solver_Hint> operator()(Game& game, SolverDialog* dialog) const;
};

struct NadirWrapper {
    SolverSettings settings = {};
    std::unique_ptr<Base_Solver_Hint> operator()(Game& game, SolverDialog* dialog) const;
};

}  // namespace tavro
