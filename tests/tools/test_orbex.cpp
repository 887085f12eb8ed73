// The orbex solver command, run as the program runs it: a child process
// with an argument vector, the board on its input and its lines read back.
#include <gtest/gtest.h>


#include <array>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <numeric>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/solver/solver.h"
#include "nadir_api.h"
#include "orbex_api.h"
#include "engine/tavro_cards/cards.h"
#include "engine/tavro_cards/random.h"
#include "../support/paths.h"

extern char** environ;

namespace tavro {
namespace test_orbex {
namespace {

using ChildRun = SolverOutput;

// Runs orbex as the program does (an argument vector, the board on its
// input) without the ORBEX_ settings of the test's own environment, plus
// `extra_env`; a bound of 60 seconds ends a run that hangs.
ChildRun runOrbex(const std::vector<std::string>& args, const std::string& input,
                  const std::vector<std::string>& extra_env = {}) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "ORBEX_", 6) != 0) env.emplace_back(*e);
    env.insert(env.end(), extra_env.begin(), extra_env.end());
    return run_child(testing_support::buildDir() + "/orbex", args, input,
                     {.timeout_seconds = 60, .environment = env});
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

std::vector<std::string> moveLines(const std::string& text) {
    std::vector<std::string> out;
    for (const auto& l : lines(text))
        if (l.rfind("Move ", 0) == 0) out.push_back(l);
    return out;
}

bool hasLineStarting(const std::string& text, const std::string& prefix) {
    for (const auto& l : lines(text))
        if (l.rfind(prefix, 0) == 0) return true;
    return false;
}

// The board of an MS FreeCell deal as the program deals it: the deck in
// creation order, MS-rearranged and shuffled; the talon deals its last card
// first, round-robin to the eight rows.
std::string msBoard(unsigned number) {
    std::vector<int> cards(52);
    std::iota(cards.begin(), cards.end(), 0);
    cards = ms_rearrange(cards);
    LCRandom31 generator{mpz_class(number)};
    generator.reset();
    generator.shuffle(cards);
    std::array<std::string, 8> rows;
    for (int k = 0; k < 52; ++k) {
        const int c = cards[51 - k];
        std::string& row = rows[k % 8];
        if (!row.empty()) row += ' ';
        row += "A23456789TJQK"[c % 13];
        row += "CSHD"[c / 13];
    }
    std::string text;
    for (const auto& r : rows) text += r + "\n";
    return text;
}

// An independent referee for FreeCell solutions: it reads the board text,
// plays the move lines by the rules of the game (one card at a time, or
// whole alternate-colour sequences when `unlimited`) and tells whether every
// card ends on the foundations.
class FreeCellReferee {
public:
    explicit FreeCellReferee(const std::string& board, int cells = 4, bool unlimited = false)
        : cells_(cells, ""), unlimited_(unlimited) {
        for (const auto& l : lines(board)) {
            std::istringstream in(l);
            std::vector<std::string> row;
            for (std::string t; in >> t;) row.push_back(t);
            rows_.push_back(row);
        }
    }

    // Plays one move line; an empty text when it is legal, else why not.
    std::string play(const std::string& line) {
        static const std::regex to_found(R"(Move a card from (stack|freecell) (\d+) to the foundations)");
        static const std::regex to_cell(R"(Move a card from (stack|freecell) (\d+) to freecell (\d+))");
        static const std::regex to_row(R"(Move (a card|(\d+) cards) from (stack|freecell) (\d+) to stack (\d+))");
        std::smatch m;
        if (std::regex_match(line, m, to_found)) {
            const std::string card = take(m[1] == "stack", std::stoi(m[2]), 1).at(0);
            if (card.empty()) return "no card";
            int& f = found_[suit(card)];
            if (rank(card) != f + 1) return "foundation refuses " + card;
            ++f;
            return {};
        }
        if (std::regex_match(line, m, to_cell)) {
            const int cell = std::stoi(m[3]);
            if (cell >= int(cells_.size()) || !cells_[cell].empty()) return "free cell taken";
            const auto cards = take(m[1] == "stack", std::stoi(m[2]), 1);
            if (cards.at(0).empty()) return "no card";
            cells_[cell] = cards[0];
            return {};
        }
        if (std::regex_match(line, m, to_row)) {
            const int n = m[2].matched ? std::stoi(m[2]) : 1;
            if (n > 1 && !unlimited_) return "a sequence moved as a unit";
            const int target = std::stoi(m[5]);
            if (target >= int(rows_.size())) return "no such stack";
            const auto cards = take(m[3] == "stack", std::stoi(m[4]), n);
            for (std::size_t i = 0; i < cards.size(); ++i) {
                if (cards[i].empty()) return "no card";
                const auto& below = i == 0 ? (rows_[target].empty() ? std::string() : rows_[target].back())
                                           : cards[i - 1];
                if (!below.empty() && !(rank(below) == rank(cards[i]) + 1 && red(below) != red(cards[i])))
                    return cards[i] + " does not go on " + below;
            }
            rows_[target].insert(rows_[target].end(), cards.begin(), cards.end());
            return {};
        }
        return "unreadable move";
    }

    bool won() const { return found_ == std::array<int, 4>{13, 13, 13, 13}; }

private:
    static int rank(const std::string& c) { return int(std::string("A23456789TJQK").find(c[0])) + 1; }
    static int suit(const std::string& c) { return int(std::string("CSHD").find(c[1])); }
    static bool red(const std::string& c) { return suit(c) >= 2; }

    // The top n cards of a row (bottom first) or the card of a free cell,
    // taken away; empty names when they are not there.
    std::vector<std::string> take(bool from_row, int index, int n) {
        if (from_row) {
            if (index >= int(rows_.size()) || int(rows_[index].size()) < n) return std::vector<std::string>(n);
            auto& row = rows_[index];
            std::vector<std::string> cards(row.end() - n, row.end());
            row.resize(row.size() - n);
            return cards;
        }
        if (index >= int(cells_.size()) || n != 1) return {""};
        std::vector<std::string> cards{cells_[index]};
        cells_[index].clear();
        return cards;
    }

    std::vector<std::vector<std::string>> rows_;
    std::vector<std::string> cells_;
    std::array<int, 4> found_{};
    bool unlimited_;
};

// The arguments the program's adapter passes with its default options.
std::vector<std::string> adapterArgs(int max_iters = 100000) {
    return {"-m", "-p", "-opt", "-sel", "-hoi", "--iter-output", "--iter-output-step", "100",
            "--load-config", "video-editing", "--max-iters", std::to_string(max_iters),
            "--decks-num", "1", "--stacks-num", "8", "--freecells-num", "4"};
}

TEST(Orbex, AnswersTheProbe) {
    const ChildRun help = runOrbex({"--help"}, "");
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("orbex", 0), 0u) << help.out.substr(0, 80);

    const ChildRun version = runOrbex({"--version"}, "");
    EXPECT_EQ(version.status, 0);
    std::smatch m;
    ASSERT_TRUE(std::regex_search(version.out, m, std::regex(R"(version (\d+)\.(\d+)\.(\d+))"))) << version.out;
    // From 4.20.0 on the program asks for hints on intractable deals and
    // for thinned-out progress lines, both of which orbex serves.
    const std::array<int, 3> v{std::stoi(m[1]), std::stoi(m[2]), std::stoi(m[3])};
    EXPECT_GE(v, (std::array<int, 3>{4, 20, 0}));
}

TEST(Orbex, MsDealIsDealtAsTheProgramDealsIt) {
    EXPECT_EQ(lines(msBoard(1)).at(0), "JD KD 2S 4C 3S 6D 6S");
    EXPECT_EQ(lines(msBoard(1)).at(7), "5H 3H 3C 7S 7D TC");
}

TEST(Orbex, SolvesMsDealsWithMovesARefereeAccepts) {
    // 21554 once ran out of the window's bound of 100000 positions.
    for (const unsigned deal : {1u, 617u, 1941u, 21554u}) {
        const std::string board = msBoard(deal);
        const ChildRun run = runOrbex(adapterArgs(), board);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_TRUE(hasLineStarting(run.out, "Iteration: 0"));
        EXPECT_TRUE(hasLineStarting(run.out, "-=-=")) << deal;
        EXPECT_FALSE(hasLineStarting(run.out, "Iterations count exceeded")) << deal;
        EXPECT_FALSE(hasLineStarting(run.out, "I could not solve this game")) << deal;
        EXPECT_TRUE(hasLineStarting(run.out, "Total number of states checked is ")) << deal;

        FreeCellReferee referee(board);
        const auto moves = moveLines(run.out);
        ASSERT_FALSE(moves.empty()) << deal;
        for (std::size_t i = 0; i < moves.size(); ++i) {
            const std::string why = referee.play(moves[i]);
            ASSERT_EQ(why, "") << "deal " << deal << " move " << i << ": " << moves[i];
        }
        EXPECT_TRUE(referee.won()) << deal;
    }
}

TEST(Orbex, UnlimitedSequenceMovesStayLegal) {
    const std::string board = msBoard(3);
    const ChildRun run = runOrbex({"-m", "--sequence-move", "unlimited"}, board);
    ASSERT_EQ(run.status, 0) << run.err;
    FreeCellReferee referee(board, 4, true);
    bool multi = false;
    for (const auto& move : moveLines(run.out)) {
        multi = multi || move.find(" cards from ") != std::string::npos;
        ASSERT_EQ(referee.play(move), "") << move;
    }
    EXPECT_TRUE(referee.won());
    EXPECT_TRUE(multi) << "no sequence moved as a unit";
}

TEST(Orbex, ReportsTheFamousUnsolvableDeal) {
    const ChildRun run = runOrbex({"-m", "-sel"}, msBoard(11982));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(hasLineStarting(run.out, "I could not solve this game"));
    EXPECT_TRUE(moveLines(run.out).empty());
}

TEST(Orbex, EveryOneDeckRulePresetEndsWithAVerdict) {
    // Each preset's rules steer the search (which moves exist, what goes
    // home by itself, what a super-move may carry); a slip there shows as
    // a solution the solver's own check refuses, and an internal error.
    const char* presets[] = {"american_canister", "bakers_dozen", "bakers_game", "beleaguered_castle",
                             "british_canister", "canister", "castles_in_spain", "citadel", "eight_off", "fan",
                             "forecell", "freecell", "good_measure", "kings_only_bakers_game",
                             "portuguese_solitaire", "relaxed_freecell", "relaxed_seahaven_towers",
                             "seahaven_towers", "simple_simon", "somerset", "streets_and_alleys"};
    for (const char* preset : presets) {
        for (const unsigned deal : {1u, 2u}) {
            const ChildRun run = runOrbex({"-m", "-sel", "--max-iters", "3000", "--preset", preset}, msBoard(deal));
            ASSERT_EQ(run.status, 0) << preset << " ms" << deal << ": " << run.err;
            EXPECT_TRUE(hasLineStarting(run.out, "Solution found") ||
                        hasLineStarting(run.out, "I could not solve this game") ||
                        hasLineStarting(run.out, "Iterations count exceeded"))
                << preset << " ms" << deal;
        }
    }
}

TEST(Orbex, SmallBoards) {
    const std::string all_but_clubs = "Founds: S-K H-K D-K C-";
    struct Case {
        const char* what;
        std::vector<std::string> args;
        std::string board;
        std::string verdict;               // a line the output must hold
        std::vector<std::string> moves;    // the exact move lines
    };
    const Case cases[] = {
        {"already solved", {"-m"}, "Founds: C-K S-K H-K D-K\n", "Solution found: 0 moves.", {}},
        {"one move", {"-m"}, all_but_clubs + "Q\nKC\n", "Solution found: 1 move.",
         {"Move a card from stack 0 to the foundations"}},
        {"from a free cell", {"-m"}, all_but_clubs + "Q\nFC: - KC\n", "Solution found: 1 move.",
         {"Move a card from freecell 1 to the foundations"}},
        {"face-down card uncovered", {"-m", "--stacks-num", "1"}, all_but_clubs + "J\n<QC> KC\n", "Solution found: 3 moves.",
         {"Move a card from stack 0 to freecell 0", "Move a card from stack 0 to the foundations",
          "Move a card from freecell 0 to the foundations"}},
        {"face-down card never uncovered", {"-m"}, all_but_clubs + "J\nQC\n<KC>\n",
         "I could not solve this game.", {}},
        {"nowhere to go", {"-m", "--stacks-num", "1", "--freecells-num", "0"},
         all_but_clubs + "0\nAC KC QC JC TC 9C 8C 7C 6C 5C 4C 3C 2C\n", "I could not solve this game.", {}},
        // Nothing can need the five of hearts any more: the black fours
        // could go home as soon as they came free, and so could the red
        // threes that could lie on them. The whole row goes home unsearched.
        {"safe moves home", {"-m"},
         "Founds: C-3 S-3 H-4 D-2\nKS KH KD KC QS QH QD QC JS JH JD JC TS TH TD TC 9S 9H 9D 9C 8S 8H 8D 8C "
         "7S 7H 7D 7C 6S 6H 6D 6C 5S 5D 5C 4S 4D 4C 3D 5H\n",
         "Total number of states checked is 0.",
         std::vector<std::string>(40, "Move a card from stack 0 to the foundations")},
        {"two decks", {"-m", "--decks-num", "2"}, "Founds: C-Q C-K S-K S-K H-K H-K D-K D-K\nKC\n",
         "Solution found: 1 move.", {"Move a card from stack 0 to the foundations"}},
        {"whole suits", {"-m", "--preset", "simple_simon"},
         "Founds: C-K H-K D-K\n\n\nKS QS JS TS 9S 8S 7S 6S 5S 4S 3S 2S AS\n", "Solution found: 1 move.",
         {"Move the sequence on top of Stack 2 to the foundations"}},
        {"bound reached", {"-m", "-sel", "--max-iters", "2"}, msBoard(1),
         "Iterations count exceeded: the bound of 2 expanded positions was reached.", {}},
    };
    for (const auto& c : cases) {
        const ChildRun run = runOrbex(c.args, c.board);
        ASSERT_EQ(run.status, 0) << c.what << ": " << run.err;
        const auto out = lines(run.out);
        EXPECT_NE(std::find(out.begin(), out.end(), c.verdict), out.end()) << c.what << ":\n" << run.out;
        EXPECT_EQ(moveLines(run.out), c.moves) << c.what;
    }
}

TEST(Orbex, HintsWhenTheBoundStopsTheSearch) {
    const std::string board = msBoard(1);
    const ChildRun run = runOrbex({"-m", "-hoi", "--max-iters", "20"}, board);
    ASSERT_EQ(run.status, 0) << run.err;
    const auto out = lines(run.out);
    ASSERT_FALSE(out.empty());
    // The verdict comes last, since the program stops reading there.
    EXPECT_EQ(out.back(), "Iterations count exceeded.");
    const auto moves = moveLines(run.out);
    ASSERT_FALSE(moves.empty());
    FreeCellReferee referee(board);
    for (const auto& move : moves) ASSERT_EQ(referee.play(move), "") << move;
}

TEST(Orbex, RefusesBadCommandLinesAndBoards) {
    const std::string good = msBoard(2);
    std::string duplicate = good;
    duplicate.replace(duplicate.find(lines(good)[0].substr(0, 2)), 2, lines(good)[1].substr(0, 2));
    struct Case {
        std::vector<std::string> args;
        std::string board;
        int status;
        std::string message;
    };
    const Case cases[] = {
        {{"--bogus"}, good, 1, "unknown option \"--bogus\""},
        {{"--max-iters", "lots"}, good, 1, "--max-iters: expected a whole number"},
        {{"--max-iters"}, good, 1, "--max-iters needs a value"},
        {{"--preset", "no_such_game"}, good, 1, "unknown preset"},
        {{"--load-config", "no-such-config"}, good, 1, "unknown configuration"},
        {{"--sequence-move", "sideways"}, good, 1, "--sequence-move: expected limited or unlimited"},
        {{"--stacks-num", "0"}, good, 1, "--stacks-num: expected a whole number from 1"},
        {{"--weights", "1,2,3"}, good, 1, "--weights: expected six numbers"},
        {{"--weights", "1,2,3,4,5,6,7,8,9,10,11,12"}, good, 1, "--weights: expected six numbers, or up to eleven"},
        {{}, "XX 9S\n", 2, "board line 1: invalid card \"XX\""},
        {{}, duplicate, 2, "duplicate cards"},
        {{}, "AS 2S\n", 2, "missing cards"},
        {{}, good + "AS\n", 2, "more rows than the 8 stacks"},
        {{}, "Founds: X-9\n" + good, 2, "invalid foundation \"X-9\""},
        {{}, "FC: 1 2 3 4 5\n", 2, "5 free-cell entries for 4 free cells"},
        {{}, "Talon: AS\n" + good, 2, "a talon line"},
        {{}, std::string("\x01\xff\0junk\n", 8), 2, "board line 1"},
    };
    for (const auto& c : cases) {
        const ChildRun run = runOrbex(c.args, c.board);
        EXPECT_EQ(run.status, c.status) << c.message << "\n" << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_TRUE(run.out.empty()) << c.message;
    }
}

TEST(Orbex, ReadsConfigurationsFromThePresetsFile) {
    const std::string path = testing::TempDir() + "orbex_presetrc";
    {
        std::ofstream f(path);
        f << "# test presets\n[steady]\n--method best-first --weights 10,6,2,5,12,2\n--depth-weight 6\n"
             "[nine]\n--weights 10,6,2,5,12,2,3,4,1 --depth-weight 5\n";
    }
    for (const char* config : {"steady", "nine"}) {
        const ChildRun ok = runOrbex({"-m", "--load-config", config}, msBoard(5), {"ORBEX_PRESETRC=" + path});
        EXPECT_EQ(ok.status, 0) << config << ": " << ok.err;
        EXPECT_TRUE(hasLineStarting(ok.out, "Solution found")) << config;
    }
    // The built-in names stay available beside the file's.
    const ChildRun builtin = runOrbex({"-m", "--load-config", "slick-rock"}, msBoard(5), {"ORBEX_PRESETRC=" + path});
    EXPECT_EQ(builtin.status, 0) << builtin.err;
    {
        std::ofstream f(path);
        f << "[steady]\n--max-iters 5\n";
    }
    const ChildRun bad = runOrbex({"-m", "--load-config", "steady"}, msBoard(5), {"ORBEX_PRESETRC=" + path});
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.err.find("line 2: not a search option: \"--max-iters\""), std::string::npos) << bad.err;
    std::remove(path.c_str());
}

}  // namespace
}  // namespace test_orbex
}  // namespace tavro

namespace tavro {
namespace test_orbex {
namespace {

// The program runs orbex in-process: the same transcript as the command,
// and a raised cancel flag stops the search at once.
TEST(OrbexInProcess, AnswersAsTheCommandAndStopsWhenCancelled) {
    const std::string board = msBoard(1);
    const std::vector<std::string> args{"-m", "-sel", "--max-iters", "100000"};
    std::string out, err;
    ASSERT_EQ(tavro::orbex::runCommand(args, board, out, err, nullptr), 0) << err;
    EXPECT_EQ(out, runOrbex(args, board).out);

    const std::atomic<bool> cancel{true};
    out.clear();
    ASSERT_EQ(tavro::orbex::runCommand({"-m", "-sel", "--max-iters", "1000000000"}, msBoard(11982), out, err, &cancel),
              0);
    EXPECT_TRUE(hasLineStarting(out, "Total number of states checked is 0."));
    EXPECT_TRUE(hasLineStarting(out, "Iterations count exceeded"));
}

TEST(NadirInProcess, StopsWhenCancelled) {
    const std::string board = "Foundations: AS\n"
                              "2C 3D 4H\n5S 6C 7D\n8H 9S TC\nJD QH KS\n";
    const std::atomic<bool> cancel{true};
    std::string out, err;
    EXPECT_EQ(tavro::nadir::runCommand({"--game", "black_hole", "--max-iters", "1000000"}, board, out, err, &cancel),
              0) << err;
    EXPECT_EQ(out.rfind("Intractable!", 0), 0u) << out;
}

}  // namespace
}  // namespace test_orbex
}  // namespace tavro
