// The solver adapters: the child-process runner, board texts, command lines,
// the reading of solver transcripts, the replay of a solution as hints, and
// the board readers. Runs against the real orbex and nadir commands.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/settings.h"
#include "engine/solver/solver.h"
#include "hint_testgame.h"
#include "solver_testing.h"
#include "../support/paths.h"

namespace tavro {
namespace {

using hinttest::HintTable;
using hinttest::Shape;
using testing_cards::C;

// Used to point ORBX_COMMAND back at the built orbex after the failed-probe check.
const std::string BUILD = testing_support::buildDir();

using solvertest::BuiltSolvers;
using solvertest::replay;

// Records every progress update readOutput sends, so tests can count the updates and read their
// iteration, depth and state fields.
struct ProgressLog : SolverDialog {
    std::vector<SolverProgress> seen;
    void setText(const SolverProgress& p) override { seen.push_back(p); }
};

// ------------------------------------------------------------------ run_solver

TEST(RunSolver, PassesArgumentsUnchangedAndCollectsBothStreams) {
    // printf reuses "%s|" for each of the five remaining arguments, so every argument shows up
    // literally and the empty last one adds a bare "|". Any shell reading of the metacharacters
    // would change this text.
    const std::vector<std::string> args{"%s|", "a b", "$(touch /tmp/x)", "; rm -rf /", "'\"", ""};
    const SolverOutput run = run_solver("printf", args, "");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "a b|$(touch /tmp/x)|; rm -rf /|'\"||");

    // Input larger than any pipe buffer, while the child writes back as much.
    std::string big;
    // Grows the text until it passes 3,000,000 bytes. Because cat echoes it back, the run only
    // finishes if input is fed while output is drained.
    for (int i = 0; big.size() < 3'000'000; ++i) big += "line " + std::to_string(i) + "\n";
    const SolverOutput cat = run_solver("cat", {}, big);
    EXPECT_EQ(cat.out, big);

    const SolverOutput err = run_solver("sh", {"-c", "echo out; echo err >&2; exit 3"}, "");
    // A non-zero exit that is not a failure case still returns normally, with both streams kept
    // apart.
    EXPECT_EQ(err.status, 3);  // other statuses are answers, not failures
    EXPECT_EQ(err.out, "out\n");
    EXPECT_EQ(err.err, "err\n");
}

TEST(RunSolver, FailuresSayWhatWentWrong) {
    struct Case {
        std::string command;
        std::vector<std::string> args;
        SolverError::Kind kind;
        std::string message;
        std::string details;
    };
    // A missing command and a shell that exits 127 are both NotFound with the same message. A
    // solver that exits 1 is Failed, and its stderr is carried in details.
    const Case cases[] = {
        {"no-such-solver-command", {}, SolverError::Kind::NotFound, "Solver exited with 127", ""},
        {"sh", {"-c", "exit 127"}, SolverError::Kind::NotFound, "Solver exited with 127", ""},
        // A solver that refuses its board is there: not "not found".
        {"sh", {"-c", "echo 'bad board' >&2; exit 1"}, SolverError::Kind::Failed, "Solver exited with 1",
         "bad board\n"},
    };
    for (const auto& c : cases) {
        try {
            run_solver(c.command, c.args, "board\n");
            ADD_FAILURE() << c.command << " did not fail";
        } catch (const SolverError& e) {
            EXPECT_EQ(e.kind, c.kind) << c.command;
            EXPECT_EQ(e.notFound(), c.kind == SolverError::Kind::NotFound);
            EXPECT_EQ(std::string(e.what()), c.message);
            // details is compared only where a case gives it, so the NotFound cases leave it
            // unchecked.
            if (!c.details.empty()) {
                EXPECT_EQ(e.details, c.details);
            }
        }
    }
}

// Both runs sleep for 30 seconds, so the ten-second bound at the end holds only if the child is
// killed rather than waited for.
TEST(RunSolver, TimeBoundAndCancelKillTheChild) {
    const auto started = std::chrono::steady_clock::now();
    try {
        run_solver("sleep", {"30"}, "", {.timeout_seconds = 0.2});
        ADD_FAILURE() << "no time bound";
    } catch (const SolverError& e) {
        EXPECT_EQ(e.kind, SolverError::Kind::TimedOut);
    }
    // The callback returns true from its fourth call on, so run_solver must poll it repeatedly
    // while the child is still running.
    int asked = 0;
    try {
        run_solver("sleep", {"30"}, "", {.cancelled = [&] { return ++asked > 3; }});
        ADD_FAILURE() << "not cancelled";
    } catch (const SolverError& e) {
        EXPECT_EQ(e.kind, SolverError::Kind::Cancelled);
    }
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
}

TEST(RunSolver, ChildInheritsNoOtherDescriptors) {
    // Because close-on-exec is not set, only run_solver's own descriptor handling can keep this
    // descriptor from the child. Being at least 3, it is none of the three standard streams.
    const int fd = ::open("/dev/null", O_RDONLY);  // deliberately without O_CLOEXEC
    ASSERT_GE(fd, 3);
    // /proc/$$/fd lists the descriptors held by the shell itself.
    const std::string probe = "[ -e /proc/$$/fd/" + std::to_string(fd) + " ] && echo open || echo closed";
    EXPECT_EQ(run_solver("sh", {"-c", probe}, "").out, "closed\n");
    ::close(fd);
}

// ------------------------------------------------------------------ orbex board and command line

// Two rows, two reserves and the four foundations of the hint tests.
struct OrbexTable : HintTable {
    // The club foundation holds ranks up to 1, reserve 0 holds the spade of rank 4, row 0 holds
    // the diamond king under the club queen, and row 1 holds a face-down heart of rank 3 under the
    // spade of rank 8.
    OrbexTable() : HintTable(Shape{.rows = 2, .reserves = 2}) {
        place(found(CLUB), upTo(CLUB, 1));
        place(reserve(0), {{SPADE, 4}});
        place(row(0), {{DIAMOND, KING}, {CLUB, QUEEN}});
        place(row(1), {{HEART, 3, false}, {SPADE, 8}});
    }
};

TEST(OrbexAdapter, BoardText) {
    OrbexTable t;
    // The text names each rank one higher than its value: C-2 for clubs, 5S in the first cell, "-"
    // for the empty cell, and angle brackets around the face-down 4H.
    EXPECT_EQ(OrbexWrapper{}(t.g(), nullptr)->calcBoardString(), "Founds: C-2\nFC: 5S -\nKD QC\n<4H> 9S\n");
    // A base rank of -1: every card one rank letter further.
    EXPECT_EQ(OrbexWrapper{{.base_rank = -1}}(t.g(), nullptr)->calcBoardString(),
              "Founds: C-3\nFC: 6S -\nAD KC\n<5H> TS\n");
    // Simple Simon names each foundation's bottom card.
    EXPECT_EQ(OrbexWrapper{{.preset = "simple_simon"}}(t.g(), nullptr)->calcBoardString(),
              "Founds: C-A\nFC: 5S -\nKD QC\n<4H> 9S\n");
}

TEST(OrbexAdapter, ArgumentsByVersionOptionsAndSettings) {
    OrbexTable t;
    // The table's shape sets these trailing arguments: one deck, two stacks and two freecells,
    // after the default 10000 iterations.
    const std::vector<std::string> counts{"--max-iters", "10000", "--decks-num", "1", "--stacks-num", "2",
                                          "--freecells-num", "2"};
    // Returns a copy of a with b appended.
    const auto with = [](std::vector<std::string> a, const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    struct Case {
        std::array<int, 3> version;
        SolverConfig config;
        SolverSettings settings;
        std::vector<std::string> args;
    };
    // -hoi appears from 4.20.0 on and not for 4.19.9 or an unknown 0.0.0. progress adds
    // --iter-output, iters_step adds its step, and a config preset adds --load-config unless it is
    // "none" or empty. In the last case max_iters 7 replaces 10000, and the settings' preset and
    // rule names follow the counts.
    const Case cases[] = {
        {{4, 20, 0}, {}, {}, with({"-m", "-p", "-opt", "-sel", "-hoi"}, counts)},
        {{4, 19, 9}, {}, {}, with({"-m", "-p", "-opt", "-sel"}, counts)},
        {{0, 0, 0}, {.progress = true}, {}, with({"-m", "-p", "-opt", "-sel", "--iter-output"}, counts)},
        {{5, 0, 0},
         {.preset = "video-editing", .progress = true, .iters_step = 50},
         {},
         with({"-m", "-p", "-opt", "-sel", "-hoi", "--iter-output", "--iter-output-step", "50", "--load-config",
               "video-editing"},
              counts)},
        {{4, 19, 9}, {.preset = "none"}, {}, with({"-m", "-p", "-opt", "-sel"}, counts)},
        {{4, 19, 9}, {.preset = ""}, {}, with({"-m", "-p", "-opt", "-sel"}, counts)},
        {{4, 19, 9},
         {.max_iters = 7},
         {.preset = "fan", .sbb = "rank", .sm = "unlimited", .esf = "kings"},
         {"-m", "-p", "-opt", "-sel", "--max-iters", "7", "--decks-num", "1", "--stacks-num", "2", "--freecells-num",
          "2", "--preset", "fan", "--sequences-are-built-by", "rank", "--sequence-move", "unlimited",
          "--empty-stacks-filled-by", "kings"}},
    };
    for (const auto& c : cases) {
        // The adapter is built with the case's settings, and its config is applied before the
        // arguments are asked for at the case's version.
        Orbex_Hint adapter(t.g(), nullptr, c.settings);
        adapter.config(c.config);
        EXPECT_EQ(adapter.solverArguments(c.version), c.args) << c.version[0] << "." << c.version[1];
    }
}

TEST(OrbexAdapter, VersionText) {
    // The first three dotted numbers in the text are the version. Text without them, including an
    // empty string, gives 0.0.0.
    EXPECT_EQ(parseOrbexVersion("orbex version 4.20.0\n"), (std::array<int, 3>{4, 20, 0}));
    EXPECT_EQ(parseOrbexVersion("fc version 10.2.33 (beta)"), (std::array<int, 3>{10, 2, 33}));
    EXPECT_EQ(parseOrbexVersion("orbex version four"), (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ(parseOrbexVersion(""), (std::array<int, 3>{0, 0, 0}));

    BuiltSolvers built;
    EXPECT_GE(orbexVersion(), (std::array<int, 3>{4, 20, 0}));
    // A failed probe is not remembered.
    resetOrbexVersion();
    settings().ORBX_COMMAND = "no-such-orbex";
    EXPECT_THROW(orbexVersion(), SolverError);
    settings().ORBX_COMMAND = BUILD + "/orbex";
    EXPECT_GE(orbexVersion(), (std::array<int, 3>{4, 20, 0}));
}

// ------------------------------------------------------------------ orbex transcripts

TEST(OrbexAdapter, ReadsTranscripts) {
    OrbexTable t;
    // These pointers are the from and to stacks expected in SolverMove; a null destination stands
    // for the foundations.
    Stack* r0 = &t.row(0);
    Stack* r1 = &t.row(1);
    Stack* c0 = &t.reserve(0);
    Stack* c1 = &t.reserve(1);
    struct Case {
        const char* what;
        std::string out;
        std::string state;
        std::vector<SolverMove> moves;
    };
    // "a card" is 1, "3 cards" is 3 and "the sequence" to the foundations is 13. Stack N maps to
    // row N and freecell N to reserve N. Stack 7 and the sideways line are dropped. An intractable
    // transcript keeps only the moves before "Iterations count exceeded.". The last case has no
    // separator line and leaves the state unknown.
    const Case cases[] = {
        {"solved",
         "-=-=-=-=-=-=-=-=-=-=-=-\nSolution found: 5 moves.\n"
         "Move a card from stack 0 to freecell 1\n"
         "Move 3 cards from stack 1 to stack 0\n"
         "Move a card from freecell 0 to the foundations\n"
         "Move the sequence on top of Stack 1 to the foundations\n"
         "Move a card from freecell 1 to stack 1\n"
         "Move a card from freecell 1 to freecell 0\n"
         "Move a card from stack 7 to the foundations\n"  // no such row: skipped
         "Move a card sideways\n"
         "Total number of states checked is 42.\nThis scan generated 77 states.\n",
         "solved",
         {{1, r0, c1}, {3, r1, r0}, {1, c0, nullptr}, {13, r1, nullptr}, {1, c1, r1}, {1, c1, c0}}},
        {"unsolved", "-=-=\nTotal number of states checked is 9.\nI could not solve this game.\n", "unsolved", {}},
        {"intractable with hints",
         "-=-=\nThe search was stopped; 1 move lead to the most promising position reached:\n"
         "Move a card from stack 1 to freecell 1\nIterations count exceeded.\n"
         "Move a card from stack 0 to freecell 0\n",
         "intractable",
         {{1, r1, c1}}},
        {"nothing decided", "Solution found: 0 moves.\n", "unknown", {}},
    };
    for (const auto& c : cases) {
        ProgressLog log;
        Orbex_Hint adapter(t.g(), &log, {});
        adapter.readOutput(c.out, {4, 20, 0});
        EXPECT_EQ(adapter.solver_state, c.state) << c.what;
        EXPECT_EQ(adapter.hints, c.moves) << c.what;
    }

    ProgressLog log;
    Orbex_Hint adapter(t.g(), &log, {});
    // After the separator, the states-checked line sends one update carrying iter 42, and the
    // states-generated line sends another carrying states 77.
    adapter.readOutput("-=-=\nTotal number of states checked is 42.\nThis scan generated 77 states.\n", {4, 20, 0});
    ASSERT_EQ(log.seen.size(), 2u);
    EXPECT_EQ(log.seen[0].iter, 42);
    EXPECT_EQ(log.seen[1].states, 77);
}

TEST(OrbexAdapter, ReadsProgressLines) {
    OrbexTable t;
    // Three progress blocks at iterations 0, 50 and 100, then the separator and a one-move
    // solution.
    const std::string out =
        "Iteration: 0\nDepth: 1\nStored-States: 5\nIteration: 50\nDepth: 2\nStored-States: 9\n"
        "Iteration: 100\nDepth: 3\nStored-States: 12\n-=-=-=\nSolution found: 1 move.\n"
        "Move a card from stack 0 to the foundations\n";
    // Returns the iteration of each update in order, with -1 for updates that carry none.
    const auto iters = [&](std::array<int, 3> version, int step) {
        ProgressLog log;
        Orbex_Hint adapter(t.g(), &log, {});
        adapter.config({.progress = true, .iters_step = step});
        adapter.readOutput(out, version);
        std::vector<long long> seen;
        for (const auto& p : log.seen) seen.push_back(p.iter.value_or(-1));
        EXPECT_EQ(adapter.hints.size(), 1u);
        // The closing update repeats the last depth and stored-state count seen.
        EXPECT_EQ(log.seen.back().depth, 3);
        EXPECT_EQ(log.seen.back().states, 12);
        return seen;
    };
    // Older versions report every hundredth iteration, newer ones every line; then once more.
    EXPECT_EQ(iters({4, 19, 0}, 100), (std::vector<long long>{0, 100, 100}));
    // From 4.20.0 with a step of 100, every iteration line is reported: 0, 50 and 100, then the
    // closing 100.
    EXPECT_EQ(iters({4, 20, 0}, 100), (std::vector<long long>{0, 50, 100, 100}));
    // A step of 0 reports as the older versions do: 0 and 100, then the closing 100.
    EXPECT_EQ(iters({4, 20, 0}, 0), (std::vector<long long>{0, 100, 100}));
}

// ------------------------------------------------------------------ replay

TEST(SolverReplay, FlipsUncoveredCardsAndEndsForGood) {
    // Reserve 1 now holds 9S and reserve 0 holds 9H, and row 1 ends with JD and TS above the
    // face-down 4H.
    OrbexTable t;
    t.place(t.reserve(1), {{SPADE, 8}});
    t.place(t.row(1), {{DIAMOND, JACK}, {SPADE, 9}});  // <4H> JD TS
    t.place(t.reserve(0), {{HEART, 8}});               // 9H
    Orbex_Hint adapter(t.g(), nullptr, {});
    // The two moves are JD and TS from row 1 onto QC in row 0, then 9H from reserve 0 onto TS.
    adapter.hints = {{2, &t.row(1), &t.row(0)}, {1, &t.reserve(0), &t.row(0)}};

    // Moving two cards off row 1 uncovers the face-down 4H, so the hint carries a forced flip
    // whose from and to stack are both row 1.
    auto first = adapter.getHints();
    ASSERT_TRUE(first);
    ASSERT_EQ(first->size(), 1u);
    const Hint h = first->front();
    EXPECT_EQ(h.score, 999999);
    EXPECT_EQ(h.ncards, 2);
    EXPECT_EQ(h.from_stack, &t.row(1));
    EXPECT_EQ(h.to_stack, &t.row(0));
    ASSERT_TRUE(h.forced_move);
    EXPECT_EQ(h.forced_move->from_stack, &t.row(1));
    EXPECT_EQ(h.forced_move->to_stack, &t.row(1));
    // The forced flip comes next, without using up a move of the solution.
    auto forced = adapter.getHints(&h);
    ASSERT_TRUE(forced);
    EXPECT_EQ(forced->front().from_stack, forced->front().to_stack);
    EXPECT_EQ(adapter.hints_index, 1u);
    // The two moves played: each hint is asked for on the table as it then is.
    t.place(t.row(0), {{DIAMOND, JACK}, {SPADE, 9}});
    t.row(1).cards.back()->showFace();

    auto second = adapter.getHints(&forced->front());
    ASSERT_TRUE(second);
    EXPECT_FALSE(second->front().forced_move);
    // Once the solution is spent, each further call returns null, so the replay stays ended.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(adapter.getHints(&second->front()), nullptr);
}

// A solver whose rules are wider than the table's: the first move the
// table refuses ends the replay instead of being played.
TEST(SolverReplay, AMoveTheTableRefusesEndsIt) {
    OrbexTable t;
    Orbex_Hint adapter(t.g(), nullptr, {});
    // The table refuses 5S onto QC, so getHints returns null and hints_index does not advance.
    adapter.hints = {{1, &t.reserve(0), &t.row(0)}};  // 5S onto QC
    EXPECT_EQ(adapter.getHints(), nullptr);
    EXPECT_EQ(adapter.hints_index, 0u);
}

TEST(SolverReplay, ToTheFoundationsMeansTheFirstThatTakesTheCards) {
    OrbexTable t;
    // A move with a null destination goes to the first foundation that accepts the card, here the
    // heart one for the heart ace.
    t.place(t.reserve(1), {{HEART, ACE}});
    Orbex_Hint adapter(t.g(), nullptr, {});
    adapter.hints = {{1, &t.reserve(1), nullptr}};
    const auto list = adapter.getHints();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->front().to_stack, &t.found(HEART));
}

// ------------------------------------------------------------------ orbex against the real command

TEST(OrbexAdapter, SolvesAndReplaysToAWonGame) {
    BuiltSolvers built;
    OrbexTable t;
    t.clear();
    // Every suit home but for a few cards spread over rows and cells.
    for (int suit : {CLUB, SPADE, HEART, DIAMOND}) t.place(t.found(suit), HintTable::upTo(suit, 9));
    t.place(t.row(0), {{CLUB, KING}, {HEART, JACK}, {DIAMOND, QUEEN, false}, {SPADE, JACK}});
    t.place(t.row(1), {{SPADE, KING}, {HEART, KING}, {DIAMOND, JACK}});
    t.place(t.reserve(0), {{CLUB, JACK}});
    t.place(t.reserve(1), {{HEART, QUEEN}});
    t.place(t.row(1), {{CLUB, QUEEN}, {DIAMOND, KING}, {SPADE, QUEEN}});

    ProgressLog log;
    // The wrapper builds the adapter for this game and log and hands it out as the base hint
    // interface.
    std::shared_ptr<Base_Solver_Hint> adapter = OrbexWrapper{}(t.g(), &log);
    // Progress is switched on so the real command's iteration output reaches the log.
    adapter->config({.progress = true});
    adapter->computeHints();
    EXPECT_EQ(adapter->solver_state, "solved");
    EXPECT_FALSE(log.seen.empty());
    // replay plays the solution and returns the number of moves played, which must be positive and
    // end in a won game.
    EXPECT_GT(replay(t.g(), adapter), 0);
    EXPECT_TRUE(t.g().isGameWon());
}

// ------------------------------------------------------------------ orbex reader

TEST(OrbexReader, RefusesBadBoardsWithTheLineAndCards) {
    OrbexTable t;
    // The two row lines of OrbexTable's own board text.
    const std::string rest = "KD QC\n<4H> 9S\n";
    struct Case {
        std::string board;
        std::string msg;
        std::vector<std::string> cards;
        int line;
    };
    const Case cases[] = {
        {"Founds: C-X\n", "Invalid Foundations line", {}, 1},
        {"Founds: C2\n", "Invalid Foundations line", {}, 1},
        {"FC: 5S ZZ\n", "Invalid Freecells line", {}, 1},
        {"FC: - - 5S\n", "Invalid Freecells line", {}, 1},  // more tokens than cells
        {"Founds: C-2\n9S 1H\n", "Invalid column text", {}, 2},
        {"KD QC\nQC\n", "Duplicate cards in input", {"QC"}, 2},
        {"Founds: C-2\nAC\n", "Duplicate cards in input", {"AC"}, 2},
        {"Founds: C-2\nFC: 5S -\n" + rest, "Missing cards in input", {}, -1},
    };
    for (const auto& c : cases) {
        auto adapter = OrbexWrapper{}(t.g(), nullptr);
        std::istringstream in(c.board);
        try {
            adapter->importFile(in, t.g());
            ADD_FAILURE() << c.board;
        } catch (const TavroHintLayoutImportError& e) {
            EXPECT_EQ(e.msg, c.msg) << c.board;
            EXPECT_EQ(e.line_num, c.line) << c.board;
            if (!c.cards.empty()) {
                EXPECT_EQ(e.cards, c.cards) << c.board;
            }
            if (c.msg == "Missing cards in input") {
                // Seven cards are named: two clubs home, one in a cell and four in rows.
                EXPECT_EQ(e.cards.size(), 52u - 7u);
            }
        }
    }
    // format() gives the message, a blank line, then the cards joined by ", ".
    const TavroHintLayoutImportError e("Duplicate cards in input", {"QC", "5H"}, 3);
    EXPECT_EQ(e.format(), "Duplicate cards in input:\n\nQC, 5H");
}

TEST(OrbexReader, ReadsWhatItWrites) {
    HintTable t(Shape{.rows = 8, .reserves = 3});
    t.newDeal("777");
    // Every card on the table: some home, one in the second cell, the rest in rows, a few face down.
    t.clear();
    for (int suit : {CLUB, SPADE}) t.place(t.found(suit), HintTable::upTo(suit, 2));
    t.place(t.reserve(1), {{HEART, 4}});
    // Deals until spare runs out, one card per row in turn, with every fifth card (n divisible by
    // 5) face down.
    for (int n = 0; !t.g().spare->cards.empty(); ++n) {
        const AbstractCard* c = t.g().spare->cards.back();
        t.place(t.row(n % 8), {{c->suit, c->rank, n % 5 != 0}});
    }
    const auto adapter = OrbexWrapper{}(t.g(), nullptr);
    const std::string board = adapter->exportBoardString();
    // The second of the three cells holds 5H between two empty ones, and at least one card is face
    // down.
    EXPECT_NE(board.find("FC: - 5H -\n"), std::string::npos) << board;
    EXPECT_NE(board.find('<'), std::string::npos) << board;
    // The dump taken before the import must match the one taken after reading back the exported
    // text.
    const std::string before = testing_cards::cardsDump(t.g());

    std::istringstream in(board);
    adapter->importFile(in, t.g());
    EXPECT_EQ(testing_cards::cardsDump(t.g()), before) << board;
    // The import leaves the game with a CustomRandom as its random source.
    EXPECT_TRUE(dynamic_cast<const CustomRandom*>(t.g().random.get()));
}

// ------------------------------------------------------------------ nadir

// A table of the Golf kind: a talon, one foundation taking any card one rank
// up or down, and rows whose top cards go to the foundation.
class UpOrDownFoundation : public AbstractFoundationStack {
public:
    // Takes cards of any suit, up to 52 of them.
    UpOrDownFoundation(double x, double y, Game& g, const StackArgs& a = {})
        : AbstractFoundationStack(x, y, g, StackArgs(a).filled({.suit = ANY_SUIT, .max_cards = 52})) {}
    // Only single cards are taken. Any card from the talon is accepted, and so is any card on an
    // empty foundation. Otherwise the ranks must differ by exactly one: a top card of rank 2 takes
    // rank 1 or 3.
    bool acceptsCards(const Stack* from, const CardList& cards) const override {
        if (cards.size() != 1) return false;
        if (from && from == game->s.talon) return true;
        if (this->cards.empty()) return true;
        const int d = this->cards.back()->rank - cards.front()->rank;
        return d == 1 || d == -1;
    }
};

// Three open rows serve both as open and as drop stacks, and the game is won when every row is
// empty, whatever the talon holds.
class GolfLike : public Game {
public:
    using Game::Game;
    Stack* spare = nullptr;
    void createGame() override {
        s.talon = &addStack<TalonStack>(10, 10);
        s.foundations.push_back(&addStack<UpOrDownFoundation>(110, 10));
        for (int i = 0; i < 3; ++i) s.rows.push_back(&addStack<OpenStack>(10 + 100 * i, 150));
        // The spare is an invisible internal stack that can hold cards off the table.
        spare = &addStack<InvisibleStack>(0, 0);
        s.internals.push_back(spare);
        sg.openstacks = s.rows;
        sg.dropstacks = s.rows;
        sg.talonstacks = {s.talon};
        setSize(600, 400);
    }
    // Left empty, because GolfTable lays out the cards itself.
    void startGame() override {}
    bool isGameWon() const override {
        for (const Stack* r : s.rows)
            if (!r->cards.empty()) return false;
        return true;
    }
};

struct GolfTable {
    HeadlessApp app;
    // One deck of clubs only, with all thirteen ranks, and a class entry that creates a GolfLike.
    GameInfo info = [] {
        GameInfoArgs a;
        a.id = 4546;
        a.name = "Golf Test";
        a.decks = 1;
        a.suits = {CLUB};
        a.ranks = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
        a.gameclass.name = "GolfLike";
        a.gameclass.create = [](const GameInfo& gi) { return std::make_unique<GolfLike>(gi); };
        return GameInfo(std::move(a));
    }();
    TavroRandom gamerandom{mpz_class(4242)};
    std::shared_ptr<GolfLike> game;

    GolfTable() {
        // With automatic dealing and face-up turning off, the placed layout stays exactly as laid.
        app.options.autodeal = false;
        app.options.autofaceup = false;
        app.gamerandom = &gamerandom;
        // The factory builds a game only for this table's id and returns null for any other.
        app.game_factory = [this](int id) -> std::shared_ptr<Game> {
            return id == info.id ? std::make_shared<GolfLike>(info) : nullptr;
        };
        game = std::make_shared<GolfLike>(info);
        game->create(app);
        // The deal from "99" is then overwritten by the placements below.
        game->newGame(std::shared_ptr<RandomBase>(construct_random("99")));
        // The thirteen clubs. Talon (top first) 5 9 A T J Q K; foundation 3; rows 4 2 | <7> 8 | 6.
        std::vector<C> talon;
        // Listed bottom first, so rank 4, placed last, is the top card and is written 5C.
        for (int rank : {KING, QUEEN, JACK, 9, ACE, 8, 4}) talon.push_back({CLUB, rank, false});
        testing_cards::placeCards(*game, *game->s.talon, talon);
        testing_cards::placeCards(*game, *game->s.foundations[0], {{CLUB, 2}});
        testing_cards::placeCards(*game, row(0), {{CLUB, 3}, {CLUB, 1}});
        testing_cards::placeCards(*game, row(1), {{CLUB, 6, false}, {CLUB, 7}});
        testing_cards::placeCards(*game, row(2), {{CLUB, 5}});
        game->startMoves();
    }
    Stack& row(int i) { return *game->s.rows.at(static_cast<size_t>(i)); }
};

TEST(NadirAdapter, BoardTextAndArguments) {
    GolfTable t;
    // The talon is written top first, then the foundation card, then each row with face-down cards
    // in brackets.
    EXPECT_EQ(NadirWrapper{{.preset = "golf"}}(*t.game, nullptr)->calcBoardString(),
              "Talon: 5C 9C AC TC JC QC KC\nFoundations: 3C\n4C 2C\n<7C> 8C\n6C\n");
    // Moving the foundation's card to the spare leaves the foundation empty, which is written as
    // "-".
    t.game->spare->addCard(t.game->s.foundations[0]->removeCard());
    EXPECT_NE(NadirWrapper{}(*t.game, nullptr)->calcBoardString().find("Foundations: -\n"), std::string::npos);

    // A preset gives --game, --rank-reach-prune and the default 10000 iterations. queens_on_kings
    // and wrap_ranks add their flags last, and a config max_iters of 5 replaces 10000.
    Nadir_Hint plain(*t.game, nullptr, {.preset = "golf"});
    EXPECT_EQ(plain.solverArguments(),
              (std::vector<std::string>{"--game", "golf", "--rank-reach-prune", "--max-iters", "10000"}));
    Nadir_Hint both(*t.game, nullptr, {.preset = "black_hole", .queens_on_kings = true, .wrap_ranks = true});
    both.config({.max_iters = 5});
    EXPECT_EQ(both.solverArguments(),
              (std::vector<std::string>{"--game", "black_hole", "--rank-reach-prune", "--max-iters", "5",
                                        "--queens-on-kings", "--wrap-ranks"}));
}

TEST(NadirAdapter, ReadsTranscripts) {
    GolfTable t;
    Stack* talon = t.game->s.talon;
    struct Case {
        std::string out;
        std::string state;
        std::vector<SolverMove> moves;
    };
    // "Deal talon" is read even when indented and followed by a space, as one card from the talon
    // to the foundations, and the move from the absent stack 9 is dropped. Trailing spaces after
    // "Unsolved!" are allowed. An unknown first line, or "Solvedish", sets no state and keeps no
    // moves.
    const Case cases[] = {
        {"Solved!\nMove a card from stack 2 to the foundations\n  Deal talon \nMove a card from stack 9 to the "
         "foundations\nTotal number of states checked is 3.\nThis scan generated 4 states.\n",
         "solved",
         {{1, &t.row(2), nullptr}, {1, talon, nullptr}}},
        {"Unsolved!  \nTotal number of states checked is 3.\n", "unsolved", {}},
        {"Intractable!\n", "intractable", {}},
        {"nadir: something odd\n", "", {}},
        {"Solvedish\nDeal talon\n", "", {}},
    };
    for (const auto& c : cases) {
        ProgressLog log;
        Nadir_Hint adapter(*t.game, &log, {.preset = "golf"});
        adapter.readOutput(c.out);
        EXPECT_EQ(adapter.solver_state, c.state) << c.out;
        EXPECT_EQ(adapter.hints, c.moves) << c.out;
        // Every transcript yields at least one update, and the first one reports iteration 0.
        ASSERT_FALSE(log.seen.empty());
        EXPECT_EQ(log.seen.front().iter, 0);
    }
}

TEST(NadirAdapter, DealTalonTurnsTheTalonCardFirst) {
    GolfTable t;
    Nadir_Hint adapter(*t.game, nullptr, {.preset = "golf"});
    adapter.hints = {{1, t.game->s.talon, nullptr}};
    const auto list = adapter.getHints();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->front().from_stack, t.game->s.talon);
    EXPECT_EQ(list->front().to_stack, t.game->s.foundations[0]);
    // The hint turns the talon's top card face up so it can go to the foundation.
    EXPECT_TRUE(t.game->s.talon->cards.back()->face_up);
}

TEST(NadirAdapter, SolvesAndReplaysToAWonGame) {
    BuiltSolvers built;
    GolfTable t;
    std::shared_ptr<Base_Solver_Hint> adapter = NadirWrapper{{.preset = "golf"}}(*t.game, nullptr);
    adapter->computeHints();
    EXPECT_EQ(adapter->solver_state, "solved");
    EXPECT_GT(replay(*t.game, adapter), 0);
    EXPECT_TRUE(t.game->isGameWon());
}

TEST(NadirReader, ReadsWhatItWritesWithTalonEmptyFoundationsAndBaseRank) {
    // Round trips for base ranks 0 and -1, which shift the rank letters written.
    for (const int base : {0, -1}) {
        GolfTable t;
        const auto adapter = NadirWrapper{{.preset = "golf", .base_rank = base}}(*t.game, nullptr);
        const std::string board = adapter->exportBoardString();
        const std::string before = testing_cards::cardsDump(*t.game);
        std::istringstream in(board);
        adapter->importFile(in, *t.game);
        EXPECT_EQ(testing_cards::cardsDump(*t.game), before) << board;
    }
    GolfTable t;
    const auto adapter = NadirWrapper{{.preset = "golf"}}(*t.game, nullptr);
    // Putting the foundation's 3C on row 2 empties the foundation, so it is exported as "-".
    testing_cards::placeCards(*t.game, t.row(2), {{CLUB, 2}});
    const std::string board = adapter->exportBoardString();
    EXPECT_NE(board.find("Foundations: -\n"), std::string::npos);
    const std::string before = testing_cards::cardsDump(*t.game);
    std::istringstream in(board);
    adapter->importFile(in, *t.game);
    EXPECT_EQ(testing_cards::cardsDump(*t.game), before) << board;
}

TEST(NadirReader, CardsNotNamedGoBeneathTheFoundationCard) {
    GolfTable t;
    const auto adapter = NadirWrapper{{.preset = "golf"}}(*t.game, nullptr);
    std::istringstream in("Foundations: 3C\n4C 2C\n");
    adapter->importFile(in, *t.game);
    const Stack& found = *t.game->s.foundations[0];
    // The 3C and the ten cards not named elsewhere make eleven, with 3C (rank 2) on top; the row
    // keeps its two cards and the talon is left empty.
    ASSERT_EQ(found.cards.size(), 11u);
    EXPECT_EQ(found.cards.back()->rank, 2);
    EXPECT_EQ(t.game->s.rows[0]->cards.size(), 2u);
    EXPECT_TRUE(t.game->s.talon->cards.empty());

    // Without a card on the first foundation the others have nowhere to go;
    // one foundation takes one card.
    const std::pair<std::string, std::string> bad[] = {{"Foundations: -\n4C 2C\n", "Missing cards in input"},
                                                       {"Foundations: 3C 4C\n", "Invalid Foundations line"}};
    for (const auto& [board, msg] : bad) {
        std::istringstream in(board);
        try {
            adapter->importFile(in, *t.game);
            ADD_FAILURE() << board;
        } catch (const TavroHintLayoutImportError& e) {
            EXPECT_EQ(e.msg, msg) << board;
        }
    }
}

}  // namespace
}  // namespace tavro
