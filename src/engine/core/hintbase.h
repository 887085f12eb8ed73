// The hint record that hint engines and solver adapters deliver, the
// interface they share, the factory by which a game names its engine, and
// the demonstration's record.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

namespace tavro {

class Base_Solver_Hint;
class Game;
class SolverDialog;
class Stack;

// One proposed move. ncards 0 is a deal from the talon (from_stack);
// from_stack == to_stack turns that stack's top card; otherwise the top
// ncards cards of from_stack go onto to_stack.
struct Hint {
    int score = 0;
    int pos = 0;  // minus the number of hints found before it: the tie-break
    int ncards = 0;
    Stack* from_stack = nullptr;
    Stack* to_stack = nullptr;
    std::optional<std::string> text_color;  // the colour a shown score is written in
    std::shared_ptr<const Hint> forced_move;  // to be played right after this one

    friend bool operator==(const Hint& a, const Hint& b);
};

// Hints best first: by score, then by pos, both descending.
struct HintList : std::vector<Hint> {
    using std::vector<Hint>::vector;
};

class HintInterface {
public:
    virtual ~HintInterface() = default;
    // The hints of the current position, best first; the taken hint is the
    // one played last. Null when the source has nothing more to give.
    virtual std::shared_ptr<HintList> getHints(const Hint* taken_hint = nullptr) {
        return std::make_shared<HintList>();
    }
};

// Makes a game's hint engine for a level; an empty factory means the game
// has no hints, no demonstration and no stuck detection.
class HintFactory {
public:
    using Fn = std::function<std::unique_ptr<HintInterface>(Game& game, int level)>;

    HintFactory() = default;
    HintFactory(std::string name, Fn fn) : name_(std::move(name)), fn_(std::move(fn)) {}

    std::unique_ptr<HintInterface> operator()(Game& game, int level) const { return fn_(game, level); }
    explicit operator bool() const { return static_cast<bool>(fn_); }
    // The engine's class name, shown by the demonstration's info text.
    const std::string& name() const { return name_; }

private:
    std::string name_;
    Fn fn_;
};

// The class name of an engine type without its namespace.
std::string hintClassName(const std::type_info& type);

// The factory of an engine class: `Hint_Class = hintKind<CautiousDefaultHint>();`.
template <class H>
HintFactory hintKind() {
    // Every game made names its engine: the name is worked out once.
    static const std::string name = hintClassName(typeid(H));
    return HintFactory(name, [](Game& game, int level) -> std::unique_ptr<HintInterface> {
        return std::make_unique<H>(game, level);
    });
}

// DefaultHint's factory, every game's engine unless it names another.
HintFactory defaultHintClass();

// A game's `Solver_Class` (engine/solver.h): makes a fresh solver adapter for
// the game and the solver window; empty for a game without solver support.
using SolverFactory = std::function<std::unique_ptr<Base_Solver_Hint>(Game& game, SolverDialog* dialog)>;

// The running demonstration (or the playing of a solver's solution).
struct GameDemo {
    int level = 2;  // 2 the demo, 3 a solution
    int mixed = 1;  // go on with other games afterwards
    double sleep = 1.0;  // how long each move's arrow shows
    std::vector<std::uint64_t> snapshots;  // positions right after the demo's deals
    std::optional<Hint> hint;  // the hint played last
    std::string keypress;  // a key the player pressed; stops the demo
    int start_demo_moves = 0;
};

}  // namespace tavro
