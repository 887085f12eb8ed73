// The orbex command's work, apart from its process: the command and the
// program (which runs it in-process) share it.
#include "orbex_api.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "board.h"
#include "options.h"
#include "solver.h"

namespace tavro::orbex {
namespace {

// The bound on a board's text: 1 << 20 is 1,048,576 bytes. A larger board, given or read, ends the
// run with status 2.
constexpr std::size_t MAX_BOARD_BYTES = 1 << 20;

// A non-empty value other than exactly "0" silences the presets warning; ORBEX_QUIET=0 or an empty
// value leaves it on.
bool quiet() {
    const char* q = std::getenv("ORBEX_QUIET");
    return q && *q && std::string(q) != "0";
}

// The whole of a stream, or nullopt-like false when it is larger than the bound.
bool readAll(FILE* f, std::string& out, std::size_t limit) {
    char buf[8192];
    std::size_t n;
    // Reads whole chunks, so the text can pass the limit by up to one chunk before false comes
    // back, and `out` keeps what was read.
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) {
        out.append(buf, n);
        if (out.size() > limit) return false;
    }
    return true;
}

// plural(1, "move") gives "1 move"; plural(0, "move") and plural(3, "move") give "0 moves" and "3
// moves".
std::string plural(std::size_t n, const char* word) {
    return std::to_string(n) + " " + word + (n == 1 ? "" : "s");
}

}  // namespace

// Status 0 for help, version and every finished search, solved or not; 1 for a usage error; 2 for
// an unopenable, oversized or unparsable board.
int run(const std::vector<std::string>& args, const std::string* board_text, FILE* out, FILE* err,
        const std::atomic<bool>* cancel) {

    std::string presets_text;
    PresetSource presets;
    // Read before the command line is parsed, so that --load-config can find it. An unreadable
    // file, or one over 256 KiB, leaves `text` null while `name` stays set for messages.
    if (const char* rc = std::getenv("ORBEX_PRESETRC"); rc && *rc) {
        presets.name = rc;
        FILE* f = std::fopen(rc, "rb");
        if (f && readAll(f, presets_text, 256 * 1024)) {
            presets.text = &presets_text;
        } else if (!quiet()) {
            std::fprintf(err, "orbex: warning: cannot read the presets file %s; using the built-in ones\n", rc);
        }
        // Closed whether or not the read succeeded.
        if (f) std::fclose(f);
    }

    Options o;
    try {
        o = parseCommandLine(args, presets);
    } catch (const UsageError& e) {
        std::fprintf(err, "orbex: %s\nTry 'orbex --help' for more information.\n", e.what());
        return 1;
    }
    if (o.help) {
        std::fputs(helpText().c_str(), out);
        return 0;
    }
    if (o.version) {
        std::fprintf(out, "orbex version %s\n", ORBEX_VERSION);
        return 0;
    }

    std::string text;
    const bool from_stdin = o.board_file.empty() || o.board_file == "-";
    bool fits = true;
    // A given text stands in for the standard input only; a named board file is still opened.
    if (from_stdin && board_text) {
        text = *board_text;
        fits = text.size() <= MAX_BOARD_BYTES;
    } else {
        FILE* in = from_stdin ? stdin : std::fopen(o.board_file.c_str(), "rb");
        if (!in) {
            std::fprintf(err, "orbex: cannot open the board file %s\n", o.board_file.c_str());
            return 2;
        }
        fits = readAll(in, text, MAX_BOARD_BYTES);
        // The standard input stays open: the process owns it.
        if (!from_stdin) std::fclose(in);
    }
    if (!fits) {
        std::fprintf(err, "orbex: the board is larger than %zu bytes\n", MAX_BOARD_BYTES);
        return 2;
    }

    Board board;
    try {
        // The board is parsed by the parsed rules, so this has to follow the command line.
        board = parseBoard(text, o.rules);
    } catch (const BoardError& e) {
        std::fprintf(err, "orbex: %s\n", e.what());
        return 2;
    }

    Reporting rep;
    rep.out = out;
    rep.iterations = o.iter_output;
    rep.step = o.iter_step;
    rep.positions = o.state_output;
    SolveOptions so;
    so.optimize = o.optimize;
    so.hint_on_intractable = o.hint_on_intractable;
    // The caller's flag goes to the search through its limits.
    o.limits.cancel = cancel;
    const SolveResult res = solve(board, o.rules, o.search, o.limits, rep, so);

    // Anything the search reported while it ran comes before this line.
    std::fputs("-=-=-=-=-=-=-=-=-=-=-=-\n", out);
    auto printMoves = [&] {
        if (!o.display_moves) return;
        // A copy of the start board is played forward, so that each printed position is the one
        // after its move.
        Board b = board;
        if (o.display_positions) std::fprintf(out, "%s\n", formatBoard(b, o.rules).c_str());
        for (const Move& m : res.moves) {
            std::fprintf(out, "%s\n", moveText(m).c_str());
            if (o.display_positions) {
                applyMove(b, o.rules, m);
                std::fprintf(out, "\n%s\n", formatBoard(b, o.rules).c_str());
            }
        }
    };
    auto printCounts = [&] {
        std::fprintf(out, "Total number of states checked is %llu.\n", static_cast<unsigned long long>(res.iterations));
        std::fprintf(out, "This scan generated %llu states.\n", static_cast<unsigned long long>(res.stored));
    };
    switch (res.verdict) {
    case Verdict::Solved:
        std::fprintf(out, "Solution found: %s.\n", plural(res.moves.size(), "move").c_str());
        printMoves();
        printCounts();
        break;
    case Verdict::Unsolved:
        printCounts();
        std::fputs("I could not solve this game.\n", out);
        break;
    case Verdict::Intractable:
        // The moves are there only when a hint was asked for: the path to the best-scoring
        // position reached.
        if (!res.moves.empty() && o.display_moves) {
            std::fprintf(out, "The search was stopped; %s lead to the most promising position reached:\n",
                        plural(res.moves.size(), "move").c_str());
            printMoves();
        }
        printCounts();
        // A cancelled search sets iteration_limit too, so with --show-limits it is reported as the
        // expanded-positions bound.
        if (!o.show_limits)
            std::fputs("Iterations count exceeded.\n", out);
        else if (res.iteration_limit)
            std::fprintf(out, "Iterations count exceeded: the bound of %llu expanded positions was reached.\n",
                        static_cast<unsigned long long>(o.limits.max_iters));
        else
            std::fprintf(out, "Iterations count exceeded: the bound of %llu stored positions was reached.\n",
                        static_cast<unsigned long long>(o.limits.max_stored));
        break;
    }
    std::fflush(out);
    return 0;
}

namespace {

// A stream whose writes land in a string, handed on as they come.
struct Sink {
    std::string* text;
    const std::function<void(std::string_view)>* on_output;
};

// Each piece lands in the string, and goes to the callback too when one is set; reporting the full
// size keeps the stream from treating the write as failed.
ssize_t sinkWrite(void* cookie, const char* buf, std::size_t size) {
    auto* sink = static_cast<Sink*>(cookie);
    sink->text->append(buf, size);
    if (*sink->on_output) (*sink->on_output)(std::string_view(buf, size));
    return static_cast<ssize_t>(size);
}

FILE* openSink(Sink& sink) {
    cookie_io_functions_t io{};
    io.write = sinkWrite;
    return fopencookie(&sink, "w", io);
}

}  // namespace

int runCommand(const std::vector<std::string>& args, const std::string& input, std::string& out, std::string& err,
               const std::atomic<bool>* cancel, const std::function<void(std::string_view)>& on_output) {
    // An empty function, so that the error stream is collected but never forwarded.
    const std::function<void(std::string_view)> none;
    Sink out_sink{&out, &on_output};
    Sink err_sink{&err, &none};
    FILE* o = openSink(out_sink);
    FILE* e = openSink(err_sink);
    // If either stream cannot be opened, the other is closed and no status is returned.
    if (!o || !e) {
        if (o) std::fclose(o);
        if (e) std::fclose(e);
        throw std::bad_alloc();
    }
    // Stays 3 when run throws; the message then goes to the error string.
    int status = 3;
    try {
        status = run(args, &input, o, e, cancel);
    } catch (const std::bad_alloc&) {
        std::fprintf(e, "orbex: out of memory\n");
    } catch (const std::exception& ex) {
        std::fprintf(e, "orbex: internal error: %s\n", ex.what());
    }
    // Closing flushes the streams' buffered output into the strings. The sinks live in this frame,
    // so the streams must be closed before it returns.
    std::fclose(o);
    std::fclose(e);
    return status;
}

}  // namespace tavro::orbex
