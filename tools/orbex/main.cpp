// orbex: solves open patience games of the FreeCell kind given as board
// text, printing a verdict and the moves in the lines the program reads.
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "board.h"
#include "options.h"
#include "solver.h"

namespace tavro::orbex {
namespace {

constexpr std::size_t MAX_BOARD_BYTES = 1 << 20;

bool quiet() {
    const char* q = std::getenv("ORBEX_QUIET");
    return q && *q && std::string(q) != "0";
}

// The whole of a stream, or nullopt-like false when it is larger than the bound.
bool readAll(FILE* f, std::string& out, std::size_t limit) {
    char buf[8192];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) {
        out.append(buf, n);
        if (out.size() > limit) return false;
    }
    return true;
}

std::string plural(std::size_t n, const char* word) {
    return std::to_string(n) + " " + word + (n == 1 ? "" : "s");
}

int run(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);

    std::string presets_text;
    PresetSource presets;
    if (const char* rc = std::getenv("ORBEX_PRESETRC"); rc && *rc) {
        presets.name = rc;
        FILE* f = std::fopen(rc, "rb");
        if (f && readAll(f, presets_text, 256 * 1024)) {
            presets.text = &presets_text;
        } else if (!quiet()) {
            std::fprintf(stderr, "orbex: warning: cannot read the presets file %s; using the built-in ones\n", rc);
        }
        if (f) std::fclose(f);
    }

    Options o;
    try {
        o = parseCommandLine(args, presets);
    } catch (const UsageError& e) {
        std::fprintf(stderr, "orbex: %s\nTry 'orbex --help' for more information.\n", e.what());
        return 1;
    }
    if (o.help) {
        std::fputs(helpText().c_str(), stdout);
        return 0;
    }
    if (o.version) {
        std::printf("orbex version %s\n", ORBEX_VERSION);
        return 0;
    }

    std::string text;
    const bool from_stdin = o.board_file.empty() || o.board_file == "-";
    FILE* in = from_stdin ? stdin : std::fopen(o.board_file.c_str(), "rb");
    if (!in) {
        std::fprintf(stderr, "orbex: cannot open the board file %s\n", o.board_file.c_str());
        return 2;
    }
    const bool fits = readAll(in, text, MAX_BOARD_BYTES);
    if (!from_stdin) std::fclose(in);
    if (!fits) {
        std::fprintf(stderr, "orbex: the board is larger than %zu bytes\n", MAX_BOARD_BYTES);
        return 2;
    }

    Board board;
    try {
        board = parseBoard(text, o.rules);
    } catch (const BoardError& e) {
        std::fprintf(stderr, "orbex: %s\n", e.what());
        return 2;
    }

    static char out_buffer[1 << 16];
    std::setvbuf(stdout, out_buffer, _IOFBF, sizeof out_buffer);

    Reporting rep;
    rep.out = stdout;
    rep.iterations = o.iter_output;
    rep.step = o.iter_step;
    rep.positions = o.state_output;
    SolveOptions so;
    so.optimize = o.optimize;
    so.hint_on_intractable = o.hint_on_intractable;
    const SolveResult res = solve(board, o.rules, o.search, o.limits, rep, so);

    std::puts("-=-=-=-=-=-=-=-=-=-=-=-");
    auto printMoves = [&] {
        if (!o.display_moves) return;
        Board b = board;
        if (o.display_positions) std::printf("%s\n", formatBoard(b, o.rules).c_str());
        for (const Move& m : res.moves) {
            std::printf("%s\n", moveText(m).c_str());
            if (o.display_positions) {
                applyMove(b, o.rules, m);
                std::printf("\n%s\n", formatBoard(b, o.rules).c_str());
            }
        }
    };
    auto printCounts = [&] {
        std::printf("Total number of states checked is %llu.\n", static_cast<unsigned long long>(res.iterations));
        std::printf("This scan generated %llu states.\n", static_cast<unsigned long long>(res.stored));
    };
    switch (res.verdict) {
    case Verdict::Solved:
        std::printf("Solution found: %s.\n", plural(res.moves.size(), "move").c_str());
        printMoves();
        printCounts();
        break;
    case Verdict::Unsolved:
        printCounts();
        std::puts("I could not solve this game.");
        break;
    case Verdict::Intractable:
        if (!res.moves.empty() && o.display_moves) {
            std::printf("The search was stopped; %s lead to the most promising position reached:\n",
                        plural(res.moves.size(), "move").c_str());
            printMoves();
        }
        printCounts();
        if (!o.show_limits)
            std::puts("Iterations count exceeded.");
        else if (res.iteration_limit)
            std::printf("Iterations count exceeded: the bound of %llu expanded positions was reached.\n",
                        static_cast<unsigned long long>(o.limits.max_iters));
        else
            std::printf("Iterations count exceeded: the bound of %llu stored positions was reached.\n",
                        static_cast<unsigned long long>(o.limits.max_stored));
        break;
    }
    std::fflush(stdout);
    return 0;
}

}  // namespace
}  // namespace tavro::orbex

int main(int argc, char** argv) {
    try {
        return tavro::orbex::run(argc, argv);
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "orbex: out of memory\n");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "orbex: internal error: %s\n", e.what());
    }
    return 3;
}
