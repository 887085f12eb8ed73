// The nadir solver command, run as a child process the way the program runs
// it: options, board errors, verdicts, and solutions replayed to a win by a
// small rule checker of the test's own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/solver/solver.h"
#include "../support/paths.h"

namespace tavro {
namespace test_nadir {
namespace {

using ChildRun = SolverOutput;

// Runs nadir with the arguments as an argv vector (no shell), feeds it the
// input and collects both output streams.
ChildRun runNadir(const std::vector<std::string>& args, std::string_view input) {
    // The board goes to the child as its input, and 120 seconds bounds each run, including the
    // large generated deals.
    return run_child(testing_support::buildDir() + "/nadir", args, std::string(input), {.timeout_seconds = 120});
}

// Splits at '\n' only. A '\r' stays at the end of its line, and a last line without '\n' is still
// returned.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// --- An independent checker: board text, rules and replay. ---------------

struct Game {
    const char* name;
    bool queensOnKings = false;
    bool wrapRanks = false;

    // The game flags come first and the extra arguments after them, so --rank-reach-prune or
    // --max-iters follow the rule options.
    std::vector<std::string> args(std::vector<std::string> extra = {}) const {
        std::vector<std::string> a{"--game", name};
        if (queensOnKings) a.push_back("--queens-on-kings");
        if (wrapRanks) a.push_back("--wrap-ranks");
        a.insert(a.end(), extra.begin(), extra.end());
        return a;
    }

    // Card `rank` onto foundation top `top` (-1 empty); ranks from Ace 0.
    bool fits(int top, int rank) const {
        // Ranks run from Ace 0 to King 12, so d == 12 is the King–Ace pair: outside golf, a King
        // on an Ace fits, and so does an Ace on a King.
        const int d = std::abs(top - rank);
        const std::string_view game = name;
        if (game != "golf") {
            // An empty foundation (-1) takes any card in all_in_a_row, but only an Ace in the
            // other non-golf games.
            if (top < 0) return game == "all_in_a_row" || rank == 0;
            return d == 1 || d == 12;
        }
        // In golf an empty foundation takes anything, and wrapRanks makes King and Ace neighbours.
        // Otherwise a King on top blocks every card unless queensOnKings is set, in which case a
        // Queen (11) follows by d == 1. Without wrapRanks, an Ace on a King never fits.
        if (top < 0) return true;
        if (wrapRanks) return d == 1 || d == 12;
        if (top == 12 && !queensOnKings) return false;
        return d == 1;
    }
};

struct Table {
    std::vector<int> talon;  // top first
    // One entry per foundation, -1 for "-".
    std::vector<int> tops;
    // Rows in board order, each listed as written, so back() is the last card on its line and the
    // one a move takes.
    std::vector<std::vector<int>> rows;
};

int rankOf(std::string token) {
    // Face-down cards are written like "<3D>"; the brackets are cut off before the rank is read.
    if (token.front() == '<') token = token.substr(1, token.size() - 2);
    // Only the rank letter's position matters: 'A' gives 0, 'T' gives 9 and 'K' gives 12. The suit
    // is ignored, since no rule here looks at it.
    return static_cast<int>(std::string_view("A23456789TJQK").find(token[0]));
}

Table readTable(const std::string& board) {
    Table t;
    // Every line other than the Talon and Foundations lines makes a row, empty lines included, so
    // row numbers count them as the solver does. A line holding only '\r' reads as no words and
    // becomes an empty row.
    for (const auto& line : lines(board)) {
        std::istringstream in(line);
        std::string word;
        std::vector<int>* target = nullptr;
        // The label word is read off first so only cards remain in the stream.
        if (line.rfind("Talon:", 0) == 0) {
            in >> word;
            target = &t.talon;
        } else if (line.rfind("Foundations:", 0) == 0) {
            in >> word;
            target = &t.tops;
        } else {
            target = &t.rows.emplace_back();
        }
        while (in >> word) target->push_back(word == "-" ? -1 : rankOf(word));
    }
    return t;
}

struct Outcome {
    std::string word;  // "Solved", "Unsolved", "Intractable"
    std::vector<std::string> moves;
    // Stays -1 until the states-checked line is seen; readVerdict then expects it to be set.
    long long iterations = -1;
};

Outcome readVerdict(const std::string& out) {
    Outcome v;
    const auto ls = lines(out);
    EXPECT_FALSE(ls.empty());
    if (ls.empty()) return v;
    EXPECT_TRUE(ls[0] == "Solved!" || ls[0] == "Unsolved!" || ls[0] == "Intractable!") << ls[0];
    // The verdict word without its '!'.
    v.word = ls[0].substr(0, ls[0].size() - 1);
    // After the first line, the states-checked line gives the count, lines starting "This scan
    // generated " are skipped, and every other line is taken as a move, in order.
    for (std::size_t i = 1; i < ls.size(); ++i) {
        const std::string checked = "Total number of states checked is ";
        if (ls[i].rfind(checked, 0) == 0)
            v.iterations = std::stoll(ls[i].substr(checked.size()));
        else if (ls[i].rfind("This scan generated ", 0) != 0)
            v.moves.push_back(ls[i]);
    }
    EXPECT_GE(v.iterations, 0) << out;
    return v;
}

// Plays the moves as the program replays them: a deal turns the talon's top
// card onto the first foundation, a row's top card goes to the first
// foundation that takes it. Returns whether every row ends empty.
bool replay(const Game& game, Table t, const std::vector<std::string>& moves) {
    // For "Move a card from stack 1 to the foundations", cutting the prefix leaves "1 to the
    // foundations", and stoi reads the leading 1.
    const std::string prefix = "Move a card from stack ";
    const std::string suffix = " to the foundations";
    for (const auto& m : moves) {
        // A deal replaces the first foundation's top with the talon's top card, with no rule
        // check.
        if (m == "Deal talon") {
            if (t.talon.empty()) {
                ADD_FAILURE() << "deal from an empty talon";
                return false;
            }
            t.tops[0] = t.talon.front();
            t.talon.erase(t.talon.begin());
            continue;
        }
        // The length check makes sure something lies between the prefix and the suffix for stoi to
        // read.
        if (m.rfind(prefix, 0) != 0 || m.size() <= prefix.size() + suffix.size() ||
            m.compare(m.size() - suffix.size(), suffix.size(), suffix) != 0) {
            ADD_FAILURE() << "not a move line: " << m;
            return false;
        }
        const auto row = static_cast<std::size_t>(std::stoi(m.substr(prefix.size())));
        if (row >= t.rows.size() || t.rows[row].empty()) {
            ADD_FAILURE() << "no card to move in: " << m;
            return false;
        }
        const int rank = t.rows[row].back();
        // Only the first foundation that fits is used. In the binary_star test with AS and 3H, the
        // 2C goes onto the Ace, which leaves the KD with no place; on the 3H it would have worked.
        std::size_t f = 0;
        while (f < t.tops.size() && !game.fits(t.tops[f], rank)) ++f;
        if (f == t.tops.size()) {
            ADD_FAILURE() << "no foundation takes the card of: " << m;
            return false;
        }
        t.tops[f] = rank;
        t.rows[row].pop_back();
    }
    // A win means every row is empty; the talon and the foundations are not looked at.
    for (const auto& r : t.rows)
        if (!r.empty()) return false;
    return true;
}

// Deals made from a fixed-seed shuffle of the test's own (mt19937's output is
// fixed by the standard), in the games' shapes.
std::vector<std::string> shuffledDeck(unsigned seed) {
    // 52 cards written rank then suit, from "AC" to "KD".
    std::vector<std::string> cards;
    for (const char s : std::string_view("CSHD"))
        for (const char r : std::string_view("A23456789TJQK")) cards.push_back(std::string{r, s});
    std::mt19937 rng(seed);
    // A hand-written Fisher–Yates shuffle using rng() % (i + 1). The standard fixes mt19937's
    // numbers but not the algorithms of its distributions, so this keeps the deals the same with
    // every standard library.
    for (std::size_t i = cards.size() - 1; i > 0; --i) std::swap(cards[i], cards[rng() % (i + 1)]);
    return cards;
}

std::string blackHoleDeal(unsigned seed) {
    auto cards = shuffledDeck(seed);
    // The Ace of spades starts on the foundation, and the other 51 cards fill 17 rows of three.
    std::erase(cards, "AS");
    std::string board = "Foundations: AS\n";
    for (int r = 0; r < 17; ++r) board += cards[3 * r] + " " + cards[3 * r + 1] + " " + cards[3 * r + 2] + "\n";
    return board;
}

std::string golfDeal(unsigned seed) {
    // Cards 0 to 34 make seven rows of five, card 35 starts the foundation, and cards 36 to 51
    // form the 16-card talon, top first.
    const auto cards = shuffledDeck(seed);
    std::string board = "Talon:";
    for (std::size_t i = 36; i < 52; ++i) board += " " + cards[i];
    board += "\nFoundations: " + cards[35] + "\n";
    for (int r = 0; r < 7; ++r) {
        for (int c = 0; c < 5; ++c) board += (c ? " " : "") + cards[5 * r + c];
        board += "\n";
    }
    return board;
}

// --- Tests. ------------------------------------------------------------------

TEST(Nadir, HelpAndVersion) {
    const ChildRun help = runNadir({"--help"}, "");
    EXPECT_EQ(help.status, 0);
    // The help text must start with the program's name and mention every option and game.
    EXPECT_EQ(help.out.rfind("nadir", 0), 0u);
    for (const char* option : {"--game", "--rank-reach-prune", "--max-iters", "--queens-on-kings", "--wrap-ranks",
                               "golf", "black_hole", "all_in_a_row", "binary_star"})
        EXPECT_NE(help.out.find(option), std::string::npos) << option;

    const ChildRun version = runNadir({"--version"}, "");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.rfind("nadir version ", 0), 0u) << version.out;
}

TEST(Nadir, BadCommandLinesFailWithAMessage) {
    // Every case must exit with status 1, print nothing on standard output and write a message
    // starting "nadir: ". The same one-line board is fed to each case.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"--game"},
        {"--game", "spider"},
        {"--game", "golf", "--max-iters"},
        {"--game", "golf", "--max-iters", "0"},
        {"--game", "golf", "--max-iters", "-5"},
        {"--game", "golf", "--max-iters", "12abc"},
        {"--game", "golf", "--max-iters", "99999999999999999999999"},
        {"--game", "golf", "--bogus"},
        {"--game", "golf", "board.txt"},
        {"--game", "golf", "--wrap-ranks=yes"},
    };
    for (const auto& args : cases) {
        const ChildRun run = runNadir(args, "Foundations: AS\n");
        std::string shown;
        for (const auto& a : args) shown += a + " ";
        EXPECT_EQ(run.status, 1) << shown;
        EXPECT_TRUE(run.out.empty()) << shown;
        EXPECT_EQ(run.err.rfind("nadir: ", 0), 0u) << shown << run.err;
    }
    // Both forms of a valued option are accepted.
    EXPECT_EQ(runNadir({"--game=black_hole", "--max-iters=10"}, "Foundations: AS\n2C\n").status, 0);
}

TEST(Nadir, MalformedBoardsFailWithAMessage) {
    struct Case {
        const char* game;
        std::string board;
        const char* expect;  // a piece of the message
    };
    // Each case gives the game and a piece of the message expected after "nadir: bad board: ". The
    // NUL board is built with an explicit length of 20 so that the embedded '\0' and the final
    // newline are kept; built from the literal alone, the string would end at the NUL.
    const std::vector<Case> cases = {
        {"black_hole", "", "Foundations"},
        {"black_hole", "2C 3C\n", "Foundations"},
        {"black_hole", "Foundations: AS\n1C\n", "bad card '1C'"},
        {"black_hole", "Foundations: AS\n2X\n", "bad card"},
        {"black_hole", "Foundations: AS\n2\n", "bad card"},
        {"black_hole", "Foundations: ZZ\n", "line 1"},
        {"black_hole", "Foundations: AS\n2C\n<3C\n", "line 3"},
        {"black_hole", "Foundations: AS KH\n2C\n", "foundation"},
        {"binary_star", "Foundations: AS\n2C\n", "foundation"},
        {"golf", "Talon: 2C\nFoundations:\n3C\n", "foundation"},
        {"black_hole", "Talon: 2C\nFoundations: AS\n3C\n", "talon"},
        {"black_hole", "Foundations: AS\n2C 2C\n", "2C"},
        {"black_hole", "Foundations: AS\nAS\n", "AS"},
        {"golf", "Foundations: AS\n2C 2C 2C\n", "2C"},
        {"black_hole", "Foundations: AS\n" + std::string(200, '\n'), "rows"},
        {"black_hole", "Foundations: AS\n" + std::string(70000, ' ') + "\n", "too long"},
        {"black_hole", std::string("Foundations: AS\n2C\0\n", 20), "NUL"},
    };
    for (const auto& c : cases) {
        const ChildRun run = runNadir({"--game", c.game}, c.board);
        EXPECT_EQ(run.status, 1) << c.board.substr(0, 60);
        EXPECT_TRUE(run.out.empty()) << c.board.substr(0, 60);
        EXPECT_EQ(run.err.rfind("nadir: bad board: ", 0), 0u) << run.err;
        EXPECT_NE(run.err.find(c.expect), std::string::npos) << run.err;
    }
}

TEST(Nadir, SmallBoardsGetTheRightVerdictAndMoves) {
    struct Case {
        Game game;
        std::string board;
        std::string verdict;
        std::vector<std::string> moves;  // checked when not empty
    };
    // Move lines exactly as the solver prints them, for rows 0 and 1.
    const std::string m0 = "Move a card from stack 0 to the foundations";
    const std::string m1 = "Move a card from stack 1 to the foundations";
    // Trace of the first case: the AS top is 0; row 0's 2C (1) fits, then 3D (2), then row 1's 4H
    // (3), giving m0, m0, m1. In the first golf case the deal puts 5H (4) on the KS, and 4D (3)
    // then follows it.
    const std::vector<Case> cases = {
        {{"black_hole"}, "Foundations: AS\n3D 2C\n4H\n", "Solved", {m0, m0, m1}},
        {{"black_hole"}, "Foundations: AS\n3D 2C\nKH\n", "Unsolved", {}},
        {{"black_hole"}, "Foundations: AS\nQC KD\n", "Solved", {m0, m0}},  // King and Ace are neighbours
        {{"black_hole"}, "Foundations: AS\n\n", "Solved", {}},
        // Row numbers count every line, an empty row and face-down cards included.
        {{"black_hole"}, "Foundations: AS\n\n<3D> 2C\n", "Solved", {m1, m1}},
        {{"black_hole"}, "Foundations: AS\r\n\r\n3D 2C\r\n", "Solved", {m1, m1}},
        {{"black_hole"}, "Foundations: -\n2C\n", "Unsolved", {}},
        {{"all_in_a_row"}, "Foundations: -\n5C\n6D\n", "Solved", {}},
        {{"all_in_a_row"}, "Foundations: -\n5C\n7D\n", "Unsolved", {}},
        // The program plays to the first foundation that takes a card, so a
        // line that needs the 2 on the second foundation is no solution.
        {{"binary_star"}, "Foundations: AS 3H\nKD 2C\n", "Unsolved", {}},
        {{"binary_star"}, "Foundations: AS KH\n2C\nQD\n", "Solved", {m0, m1}},
        {{"golf", true}, "Talon: 5H 9C\nFoundations: KS\n4D\n", "Solved", {"Deal talon", m0}},
        {{"golf", true}, "Talon: 9C 5H\nFoundations: KS\n4D\n", "Solved", {"Deal talon", "Deal talon", m0}},
        {{"golf", true}, "Foundations: KS\nQH\n", "Solved", {m0}},
        {{"golf"}, "Foundations: KS\nQH\n", "Unsolved", {}},
        {{"golf", false, true}, "Foundations: KS\nQH\n", "Solved", {}},
        {{"golf", false, true}, "Foundations: KS\nAH\n", "Solved", {}},
        {{"golf", true}, "Foundations: KS\nAH\n", "Unsolved", {}},
        {{"golf"}, "Foundations: QS\nKH\n", "Solved", {}},
        {{"golf"}, "Foundations: -\n9C\n", "Solved", {}},
    };
    for (const auto& c : cases) {
        // Every case is run with and without --rank-reach-prune and must get the same verdict both
        // times.
        for (const bool prune : {false, true}) {
            auto args = c.game.args();
            if (prune) args.push_back("--rank-reach-prune");
            const ChildRun run = runNadir(args, c.board);
            ASSERT_EQ(run.status, 0) << c.board << run.err;
            const Outcome v = readVerdict(run.out);
            EXPECT_EQ(v.word, c.verdict) << c.board;
            if (!c.moves.empty()) {
                EXPECT_EQ(v.moves, c.moves) << c.board;
            }
            // Solutions must replay to a win under the checker's rules; any other verdict must
            // come with no moves.
            if (v.word == "Solved") {
                EXPECT_TRUE(replay(c.game, readTable(c.board), v.moves)) << c.board;
            } else {
                EXPECT_TRUE(v.moves.empty()) << c.board;
            }
        }
    }
}

// A 7 with no 6 or 8 left can never be played, while the other cards allow
// plenty of play: the prune sees it at once, the plain search runs out.
TEST(Nadir, RankReachPruneCutsAHopelessBoard) {
    // After the 7C row, 36 more cards follow (ranks 2 to 5 and 9 to K, in four suits), in rows of
    // three because n % 3 starts a new line before every third card. With no 6 or 8 on the board,
    // the 7 can never reach a foundation.
    std::string board = "Foundations: AS\n7C";
    int n = 0;
    for (const char r : std::string_view("23459TJQK"))
        for (const char s : std::string_view("CSHD")) {
            board += n++ % 3 == 0 ? '\n' : ' ';
            board += r;
            board += s;
        }
    board += "\n";
    const Game game{"black_hole"};

    const Outcome pruned = readVerdict(runNadir(game.args({"--rank-reach-prune", "--max-iters", "1000"}), board).out);
    EXPECT_EQ(pruned.word, "Unsolved");
    // The prune gives its verdict after checking only the first state.
    EXPECT_EQ(pruned.iterations, 1);

    const Outcome plain = readVerdict(runNadir(game.args({"--max-iters", "1000"}), board).out);
    EXPECT_EQ(plain.word, "Intractable");
    EXPECT_EQ(plain.iterations, 1000);
    // The longest line found is still legal play.
    EXPECT_FALSE(plain.moves.empty());
    // The board cannot be cleared, so replay's result is dropped; only its failure reports on an
    // illegal move count.
    replay(game, readTable(board), plain.moves);
}

TEST(Nadir, IterationBoundGivesIntractable) {
    const Game game{"black_hole"};
    const std::string board = blackHoleDeal(7);
    // With a bound of 5 the solver must stop after exactly 5 states, and whatever moves it prints
    // must still replay without an illegal move.
    const Outcome v = readVerdict(runNadir(game.args({"--rank-reach-prune", "--max-iters", "5"}), board).out);
    EXPECT_EQ(v.word, "Intractable");
    EXPECT_EQ(v.iterations, 5);
    replay(game, readTable(board), v.moves);
}

TEST(Nadir, GeneratedDealsReplayToAWin) {
    struct Case {
        Game game;
        std::string board;
    };
    // Seeds whose deals are winnable, one per game and rule set.
    const std::vector<Case> cases = {
        {{"black_hole"}, blackHoleDeal(1)},
        {{"black_hole"}, blackHoleDeal(2)},
        {{"golf", true}, golfDeal(2)},
        {{"golf", false, true}, golfDeal(1)},
    };
    for (const auto& c : cases) {
        // A high bound, so that each winnable deal is searched until a solution is found.
        const ChildRun run = runNadir(c.game.args({"--rank-reach-prune", "--max-iters", "10000000"}), c.board);
        ASSERT_EQ(run.status, 0) << run.err;
        const Outcome v = readVerdict(run.out);
        ASSERT_EQ(v.word, "Solved") << c.board;
        EXPECT_TRUE(replay(c.game, readTable(c.board), v.moves)) << c.board;
    }
}

}  // namespace
}  // namespace test_nadir
}  // namespace tavro
