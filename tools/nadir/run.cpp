// The nadir command's work, apart from its process: the command and the
// program (which runs it in-process) share it. nadir solves Black Hole, Golf, All in a Row and Binary Star positions given
// as board text on standard input, and prints the verdict and the moves.
#include <charconv>
#include <cstdio>
#include <iostream>
#include <new>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "board.h"
#include "nadir_api.h"
#include "rules.h"
#include "search.h"

namespace tavro::nadir {
namespace {

constexpr std::string_view kVersion = "1.0.0";
// Some 20 minutes of search; the table of positions has its own memory cap.
constexpr std::uint64_t kMaxItersLimit = 1'000'000'000;

// Printed as it stands by --help. The board format it describes is the one parseBoard reads, and
// the output format is the one printResult writes.
constexpr std::string_view kHelp =
    R"(nadir - solver for Black Hole, Golf, All in a Row and Binary Star

Usage: nadir --game NAME [options] < board

Options:
  --game NAME          the game: golf, black_hole, all_in_a_row or binary_star
  --rank-reach-prune   give up at once on positions that cannot be won: a rank
                       left on the rows that no chain of plays from a
                       foundation or talon card can reach any more, or row
                       cards with too few cards left to be played onto
  --max-iters N        check at most N positions (default 100000), then
                       report "Intractable!"
  --queens-on-kings    golf: a Queen may be played on a King (without this
                       and --wrap-ranks nothing may)
  --wrap-ranks         golf: ranks wrap round, so a King takes a Queen or an
                       Ace; the other games always wrap
  --help, -h           show this text
  --version            show the version

Board text on standard input, one line each:
  Talon: 5H QC ...     golf only, the talon's cards from the top card down
  Foundations: AS      the top card of each foundation, "-" when empty
  TD 3C <4H> ...       one line per row, cards from the bottom up;
                       face-down cards in angle brackets (they are
                       played like the others once uncovered)
Cards are a rank from "A23456789TJQK" and a suit from "CSHD".

Output: "Solved!", "Unsolved!" or "Intractable!", then one line per move,
"Deal talon" or "Move a card from stack N to the foundations" (rows counted
from 0; the card goes to the first foundation that takes it), then
"Total number of states checked is N." and "This scan generated N states."
When intractable, the moves are the longest line found so far.
)";

// Kept apart from BoardError so that run adds the pointer to --help only for argument errors.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// help and version end the command before any board is read. game stays empty until --game is
// seen, and rules gets its kind only after all arguments are read.
struct Command {
    bool help = false;
    bool version = false;
    std::optional<GameKind> game;
    Rules rules;
    SearchOptions search;
};

// from_chars takes no sign or leading space, and the end check rejects trailing text, so "10k"
// fails. Values too large for the type set ec. Zero and anything over kMaxItersLimit fail too.
std::uint64_t parseCount(std::string_view text) {
    std::uint64_t n = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (ec != std::errc() || end != text.data() + text.size() || n == 0 || n > kMaxItersLimit)
        throw UsageError("--max-iters needs a whole number from 1 to " + std::to_string(kMaxItersLimit) +
                         ", not '" + std::string(text.substr(0, 32)) + "'");
    return n;
}

Command parseCommand(const std::vector<std::string_view>& args) {
    Command cmd;
    // Arguments are read in order, and a repeated option overwrites the earlier value.
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        std::optional<std::string_view> inlineValue;
        // Only "--" options take an inline value: "--max-iters=500" splits into "--max-iters" and
        // "500". "-h=x" stays whole and is an unknown option. An empty value such as "--game=" is
        // kept and then fails as a game name.
        if (const auto eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
            inlineValue = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
        }
        // value() takes the inline value, or else consumes the next argument and advances i so
        // that argument is not read as an option.
        const auto value = [&]() -> std::string_view {
            if (inlineValue) return *inlineValue;
            if (i + 1 >= args.size()) throw UsageError(std::string(arg) + " needs a value");
            return args[++i];
        };
        // Rejects an inline value on options that take none, such as "--help=1".
        const auto flag = [&] {
            if (inlineValue) throw UsageError(std::string(arg) + " takes no value");
        };
        if (arg == "--help" || arg == "-h") {
            flag();
            cmd.help = true;
        } else if (arg == "--version") {
            flag();
            cmd.version = true;
        } else if (arg == "--game") {
            const auto name = value();
            cmd.game = gameKindFromName(name);
            if (!cmd.game)
                throw UsageError("unknown game '" + std::string(name.substr(0, 32)) +
                                 "': use golf, black_hole, all_in_a_row or binary_star");
        } else if (arg == "--max-iters") {
            cmd.search.maxIters = parseCount(value());
        } else if (arg == "--rank-reach-prune") {
            flag();
            cmd.search.rankReachPrune = true;
        } else if (arg == "--queens-on-kings") {
            flag();
            cmd.rules.queensOnKings = true;
        } else if (arg == "--wrap-ranks") {
            flag();
            cmd.rules.wrapRanks = true;
        } else {
            throw UsageError("unknown option '" + std::string(arg.substr(0, 32)) + "'");
        }
    }
    // help or version lets the command run without --game. Since run checks help first, giving
    // both prints only the help text.
    if (!cmd.help && !cmd.version && !cmd.game) throw UsageError("--game is required");
    if (cmd.game) cmd.rules.kind = *cmd.game;
    return cmd;
}

std::string readInput(std::FILE* in) {
    std::string text;
    char buf[4096];
    std::size_t n;
    // Reads in 4096-byte chunks and stops at the first chunk that takes the text past
    // kMaxBoardBytes, leaving the rest unread. fread returns 0 both at end of file and on error,
    // so ferror tells them apart.
    while ((n = std::fread(buf, 1, sizeof buf, in)) > 0) {
        text.append(buf, n);
        if (text.size() > kMaxBoardBytes)
            throw BoardError("board text too long (over " + std::to_string(kMaxBoardBytes) + " bytes)");
    }
    if (std::ferror(in)) throw BoardError("cannot read standard input");
    return text;
}

void printResult(const SearchResult& result, std::ostream& out) {
    switch (result.verdict) {
    case Verdict::Solved: out << "Solved!\n"; break;
    case Verdict::Unsolved: out << "Unsolved!\n"; break;
    case Verdict::Intractable: out << "Intractable!\n"; break;
    }
    // A deal prints no row, and every other move prints its row index counted from 0.
    for (const auto& m : result.moves) {
        if (m.isDeal())
            out << "Deal talon\n";
        else
            out << "Move a card from stack " << m.row << " to the foundations\n";
    }
    out << "Total number of states checked is " << result.iterations << ".\n"
              << "This scan generated " << result.states << " states.\n";
}

}  // namespace

int run(const std::vector<std::string>& args, const std::string* board_text, std::ostream& out, std::ostream& err,
        const std::atomic<bool>* cancel) {
    try {
        Command cmd = parseCommand(std::vector<std::string_view>(args.begin(), args.end()));
        if (cmd.help) {
            out << kHelp;
            return 0;
        }
        if (cmd.version) {
            out << "nadir version " << kVersion << "\n";
            return 0;
        }
        // A given text that is too long is rejected before parsing. Without one, the board comes
        // from stdin through C stdio rather than std::cin.
        if (board_text && board_text->size() > kMaxBoardBytes)
            throw BoardError("board text too long (over " + std::to_string(kMaxBoardBytes) + " bytes)");
        const Board board = parseBoard(board_text ? *board_text : readInput(stdin));
        // Syntax errors from parseBoard are reported before rule errors, and both come before any
        // search starts.
        checkBoard(board, cmd.rules);
        // The search polls this flag while it runs, and null means it cannot be cancelled.
        cmd.search.cancel = cancel;
        printResult(solve(board, cmd.rules, cmd.search), out);
        // Flushing first makes a failed write show in the stream state, so it yields status 1 and
        // a message on err.
        out.flush();
        if (out) return 0;
        err << "nadir: cannot write the output\n";
    } catch (const UsageError& e) {
        err << "nadir: " << e.what() << " (see nadir --help)\n";
    } catch (const BoardError& e) {
        err << "nadir: bad board: " << e.what() << "\n";
    } catch (const std::bad_alloc&) {
        err << "nadir: out of memory\n";
    }
    // Reached after any caught error or a failed write. Exceptions of other types are not caught
    // and leave run.
    return 1;
}

int runCommand(const std::vector<std::string>& args, const std::string& input, std::string& out, std::string& err,
               const std::atomic<bool>* cancel) {
    // The text from these streams replaces whatever out and err held. Since input is passed as the
    // board text, stdin is never read.
    std::ostringstream o, e;
    const int status = run(args, &input, o, e, cancel);
    out = o.str();
    err = e.str();
    return status;
}

}  // namespace tavro::nadir

