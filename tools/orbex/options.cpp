// Parsing the orbex command line, the rule presets and the search
// configurations of --load-config (built in, or from a presets file).
#include "options.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <map>

namespace tavro::orbex {

namespace {

// One row of RULE_PRESETS: the table size and play rules that --preset copies into Rules;
// parseCommandLine applies it before any single rule option, so an explicit option such as
// --stacks-num wins whatever its place on the command line.
struct RulePreset {
    const char* name;
    int stacks;
    int freecells;
    int decks;
    BuildBy build;
    bool unlimited;
    EmptyFill fill;
    // When set, turns on both Rules::whole_suit_foundation and Rules::suit_runs_move; only the
    // simple_simon row sets it.
    bool simple_simon;
};

// Short aliases so that each RULE_PRESETS row fits on one line.
constexpr BuildBy AC = BuildBy::AlternateColor;
constexpr BuildBy SUIT = BuildBy::Suit;
constexpr BuildBy RANK = BuildBy::Rank;
constexpr EmptyFill ANY = EmptyFill::Any;
constexpr EmptyFill KINGS = EmptyFill::Kings;
constexpr EmptyFill NONE = EmptyFill::None;

// Searched in order by findRulePreset and listed in this order by rulePresetNames and the help
// text; names are matched after normalName, so "Bakers-Game" finds "bakers_game".
constexpr RulePreset RULE_PRESETS[] = {
    {"american_canister", 8, 0, 1, AC, true, ANY, false},
    {"bakers_dozen", 13, 0, 1, RANK, false, NONE, false},
    {"bakers_game", 8, 4, 1, SUIT, false, ANY, false},
    {"beleaguered_castle", 8, 0, 1, RANK, false, ANY, false},
    {"british_canister", 8, 0, 1, AC, false, KINGS, false},
    {"canister", 8, 0, 1, RANK, true, ANY, false},
    {"castles_in_spain", 13, 0, 1, AC, false, ANY, false},
    {"citadel", 8, 0, 1, RANK, false, ANY, false},
    {"der_katzenschwanz", 9, 8, 2, AC, true, NONE, false},
    {"die_schlange", 9, 7, 2, AC, false, NONE, false},
    {"eight_off", 8, 8, 1, SUIT, false, KINGS, false},
    {"fan", 18, 0, 1, SUIT, false, KINGS, false},
    {"forecell", 8, 4, 1, AC, false, KINGS, false},
    {"freecell", 8, 4, 1, AC, false, ANY, false},
    {"good_measure", 10, 0, 1, RANK, false, NONE, false},
    {"kings", 8, 8, 2, AC, true, NONE, false},
    {"kings_only_bakers_game", 8, 4, 1, SUIT, false, KINGS, false},
    {"ko_bakers_game", 8, 4, 1, SUIT, false, KINGS, false},
    {"penguin", 7, 7, 1, SUIT, true, KINGS, false},
    {"portuguese_solitaire", 13, 0, 1, RANK, false, KINGS, false},
    {"relaxed_freecell", 8, 4, 1, AC, true, ANY, false},
    {"relaxed_seahaven_towers", 10, 4, 1, SUIT, true, KINGS, false},
    {"seahaven_towers", 10, 4, 1, SUIT, false, KINGS, false},
    {"simple_simon", 10, 0, 1, RANK, false, ANY, true},
    {"somerset", 10, 0, 1, AC, false, ANY, false},
    {"streets_and_alleys", 8, 0, 1, RANK, false, ANY, false},
    {"tuxedo", 7, 7, 1, SUIT, true, ANY, false},
};

// The search configurations that --load-config names, in the format of a
// presets file. The first one is the default scan.
constexpr std::string_view BUILTIN_CONFIGS = R"(# Search configurations of orbex.
# A section names a configuration; its lines hold search options, as on the
# command line: --method, --weights, --depth-weight, and --add-scan to start
# another scan that takes turns with the ones before it.

# The default: three best-first scans in turn that fail on different deals.
# One is held back strongly by the moves made and digs twice as hard for
# the next foundation cards once the free cells and empty stacks are used
# up; one looks at the order within each suit instead of across suits; the
# third cares much for empty stacks, free cells and the cards under the
# sequence on top of each stack, and digs hard. The last two shun taking
# the last free cell, which cuts the positions of the slowest deals.
[video-editing]
--method best-first --weights 10,6,2,5,13,2,0,4 --depth-weight 8
--add-scan --method best-first --weights 10,0,1,5,12,2,6,0,0,1,3 --depth-weight 3
--add-scan --method best-first --weights 10,3,1,6,14,4,0,2,2,4,6 --depth-weight 5

# One plain best-first scan: quick on most FreeCell deals, slow on a few.
[abra-kadabra]
--weights 10,6,2,5,12,2 --depth-weight 4

# Ignores how well the rows are ordered beyond the blocked cards.
[blue-yonder]
--weights 10,6,0,5,12,2 --depth-weight 3

# Plain depth-first: quick on easy deals, erratic on hard ones.
[conspiracy-theory]
--method depth-first --weights 10,6,2,5,12,2

# Cares less about free cells and empty stacks.
[cookie-monster]
--weights 10,6,2,3,8,2 --depth-weight 3

# Weighs blocked cards heavily; short solutions.
[cool-jives]
--weights 10,8,0,3,8,2 --depth-weight 3

# Digs for the next foundation cards.
[crooked-nose]
--weights 10,6,0,3,8,4 --depth-weight 3

# Weighs blocked cards lightly.
[fools-gold]
--weights 10,4,0,3,8,2 --depth-weight 3

# A plain best-first scan taking turns with a depth-first one.
[good-intentions]
--weights 10,6,2,5,12,2 --depth-weight 3
--add-scan --method depth-first --weights 10,6,0,3,8,2

# Digs a little more than abra-kadabra.
[hello-world]
--weights 10,6,2,5,12,3 --depth-weight 3

# Values empty stacks most.
[john-galt-line]
--weights 10,6,0,3,12,2 --depth-weight 3

# Short solutions at some cost in speed.
[looking-glass]
--weights 10,6,0,3,8,2 --depth-weight 4

# Cautious: keeps the solution short.
[one-big-family]
--weights 10,6,2,5,12,2 --depth-weight 5

# A plain best-first scan taking turns with a greedy one.
[rin-tin-tin]
--weights 10,6,2,5,12,2 --depth-weight 3
--add-scan --weights 10,6,0,3,8,2 --depth-weight 1

# Purely greedy: the fastest on easy deals, easily lost on hard ones.
[slick-rock]
--weights 10,6,0,3,8,2 --depth-weight 0

# Close to a shortest-path search: short solutions, slow.
[the-last-mohican]
--weights 10,6,0,3,8,2 --depth-weight 8

# Abra-kadabra taking turns with a scan that seeks short solutions.
[yellow-brick-road]
--weights 10,6,2,5,12,2 --depth-weight 4
--add-scan --weights 10,6,0,3,8,2 --depth-weight 8
)";

// Names compare without regard to case, "-" and "_" alike.
std::string normalName(std::string_view s) {
    // Lowers each byte and turns '_' into '-', so "Video_Editing" and "video-editing" both become
    // "video-editing"; this is also the form of every key in a parsed presets map.
    std::string out;
    for (const char c : s) out += c == '_' ? '-' : char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Normalizes both the query and each table name before comparing; returns nullptr when nothing
// matches, which parseCommandLine turns into an "unknown preset" error.
const RulePreset* findRulePreset(std::string_view name) {
    const std::string n = normalName(name);
    for (const auto& p : RULE_PRESETS)
        if (normalName(p.name) == n) return &p;
    return nullptr;
}

// Quotes a user-supplied string for an error message: at most its first 60 bytes, each unprintable
// byte shown as '?', and "..." appended when it was cut, so a long or binary argument cannot flood
// or garble the message.
std::string shown(std::string_view s) {
    std::string out;
    for (const char c : s.substr(0, 60)) out += std::isprint(static_cast<unsigned char>(c)) ? c : '?';
    if (s.size() > 60) out += "...";
    return "\"" + out + "\"";
}

// Parses the whole of v as an unsigned decimal and checks lo <= n <= hi inclusively; any leftover
// character (as in "5x"), an empty value or an overflow fails, and the error names the option and
// the allowed range.
std::uint64_t parseCount(std::string_view opt, std::string_view v, std::uint64_t lo, std::uint64_t hi) {
    std::uint64_t n = 0;
    const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
    // end must reach the end of v, so from_chars stopping early on a trailing character counts as
    // failure, not as a partial number.
    if (v.empty() || ec != std::errc() || end != v.data() + v.size() || n < lo || n > hi)
        throw UsageError(std::string(opt) + ": expected a whole number from " + std::to_string(lo) + " to " +
                         std::to_string(hi) + ", got " + shown(v));
    return n;
}

// Splits v on commas into at most eleven numbers of 0..1000 each; fewer than six is refused, and
// the slots not given stay 0, so "10,6,2,5,12,2" yields those six and five zeros.
Weights parseWeights(std::string_view v) {
    int w[11] = {};
    int n = 0;
    std::size_t pos = 0;
    const std::string expected = "--weights: expected six numbers, or up to eleven, got ";
    while (true) {
        const std::size_t comma = v.find(',', pos);
        // An empty part, from ",," or a trailing comma, reaches parseCount as an empty string and
        // is refused there.
        const std::string_view part = v.substr(pos, comma == std::string_view::npos ? v.npos : comma - pos);
        // Tested before storing, so a twelfth value throws instead of writing past w[10].
        if (n == 11) throw UsageError(expected + shown(v));
        w[n++] = int(parseCount("--weights", part, 0, 1000));
        if (comma == std::string_view::npos) break;
        pos = comma + 1;
    }
    if (n < 6) throw UsageError(expected + shown(v));
    return Weights{w[0], w[1], w[2], w[3], w[4], w[5], w[6], w[7], w[8], w[9], w[10]};
}

// The settings of one scan as given; unset ones come from elsewhere.
struct ScanSettings {
    // Each field stays empty until an option sets it; parseCommandLine fills what is still empty
    // from the default configuration's first scan.
    std::optional<Method> method;
    std::optional<Weights> weights;
    std::optional<int> depth_weight;
};

// The scans of one configuration or of the command line.
struct SearchSettings {
    // Starts with one empty scan, so options before any --add-scan go into the first scan and
    // back() is never taken on an empty vector.
    std::vector<ScanSettings> scans{ScanSettings{}};
};

// Takes one search option with its value into the last scan.
void takeSearchOption(std::string_view opt, std::string_view value, SearchSettings& s) {
    // Every option except --add-scan writes into the newest scan; the caller enforces MAX_SCANS
    // before an --add-scan reaches here.
    ScanSettings& scan = s.scans.back();
    if (opt == "--add-scan") {
        // Opens a fresh scan with nothing set; the options that follow configure it.
        s.scans.emplace_back();
    } else if (opt == "--method") {
        if (value == "best-first")
            scan.method = Method::BestFirst;
        else if (value == "depth-first")
            scan.method = Method::DepthFirst;
        else
            throw UsageError("--method: expected best-first or depth-first, got " + shown(value));
    } else if (opt == "--weights") {
        scan.weights = parseWeights(value);
    } else if (opt == "--depth-weight") {
        // Zero is allowed; the built-in configurations describe depth weight 0 as purely greedy.
        scan.depth_weight = int(parseCount(opt, value, 0, 1000));
    }
}

// The only options a presets file may hold; parseCommandLine also routes these four into its
// search settings.
bool isSearchOption(std::string_view opt) {
    return opt == "--method" || opt == "--weights" || opt == "--depth-weight" || opt == "--add-scan";
}

// --add-scan is the single search option without a value; both the presets reader and the command
// line use this to decide whether to consume the next token.
bool takesValue(std::string_view opt) { return opt != "--add-scan"; }

// Bounds the number of scans, the first one included, both within a presets section and on the
// command line.
constexpr std::size_t MAX_SCANS = 16;

// Reads a presets text into configurations by name. The text is untrusted:
// its size, line lengths and names are bounded and any other option is
// refused.
std::map<std::string, SearchSettings> parsePresets(std::string_view text, const std::string& source) {
    // Limits applied before any parsing: 256 KiB for the whole text and 1000 bytes per line, the
    // latter checked before surrounding whitespace is trimmed.
    constexpr std::size_t MAX_TEXT = 256 * 1024;
    constexpr std::size_t MAX_LINE = 1000;
    auto fail = [&](int line, const std::string& msg) -> UsageError {
        return UsageError(source + (line > 0 ? " line " + std::to_string(line) : std::string()) + ": " + msg);
    };
    if (text.size() > MAX_TEXT) throw fail(0, "too large");
    std::map<std::string, SearchSettings> out;
    SearchSettings* current = nullptr;
    int line_no = 0;
    std::size_t pos = 0;
    // Line numbers count from 1 and include blank and comment lines; a final newline does not
    // produce an extra empty line because pos then equals text.size().
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        // May step one past the end when the last line has no newline, which simply ends the loop.
        pos = end + 1;
        ++line_no;
        if (line.size() > MAX_LINE) throw fail(line_no, "line too long");
        while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.remove_suffix(1);
        while (!line.empty() && std::isspace(static_cast<unsigned char>(line.front()))) line.remove_prefix(1);
        // Comment lines are recognised only after trimming, so an indented "# ..." is a comment
        // too, but a '#' later in a line is not.
        if (line.empty() || line.front() == '#') continue;
        if (line.front() == '[') {
            // Size 3 allows a one-character name as in "[a]"; 66 caps the name between the
            // brackets at 64 characters.
            if (line.back() != ']' || line.size() < 3 || line.size() > 66) throw fail(line_no, "bad section name");
            const std::string_view name = line.substr(1, line.size() - 2);
            for (const char c : name)
                if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_' && c != '.')
                    throw fail(line_no, "bad section name " + shown(name));
            // std::map keeps element addresses stable across later insertions, so current stays
            // valid while other sections are added; a repeated section name starts over rather
            // than adding to the earlier one.
            current = &out[normalName(name)];
            *current = SearchSettings{};
            continue;
        }
        // Options before the first section header have no configuration to go into and are
        // refused.
        if (!current) throw fail(line_no, "an option outside a section");
        std::vector<std::string_view> tokens;
        std::size_t i = 0;
        // Splits the trimmed line on runs of whitespace; several options may share one line, as in
        // "--method best-first --weights ...".
        while (i < line.size()) {
            while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
            const std::size_t start = i;
            while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
            if (i > start) tokens.push_back(line.substr(start, i - start));
        }
        for (std::size_t t = 0; t < tokens.size(); ++t) {
            std::string_view opt = tokens[t], value;
            bool inline_value = false;
            // Accepts both "--weights=1,2,3,4,5,6" and "--weights 1,2,3,4,5,6"; only the first '='
            // splits, so a value may itself contain '='.
            if (const auto eq = opt.find('='); eq != std::string_view::npos) {
                value = opt.substr(eq + 1);
                opt = opt.substr(0, eq);
                inline_value = true;
            }
            if (!isSearchOption(opt)) throw fail(line_no, "not a search option: " + shown(opt));
            if (!takesValue(opt)) {
                if (inline_value) throw fail(line_no, std::string(opt) + " takes no value");
                // Checked before takeSearchOption appends, so a section can hold at most MAX_SCANS
                // scans, its first included.
                if (current->scans.size() == MAX_SCANS) throw fail(line_no, "too many scans");
            } else if (!inline_value) {
                // A value-taking option that ends the line is an error; values never continue onto
                // the next line.
                if (t + 1 >= tokens.size()) throw fail(line_no, std::string(opt) + " needs a value");
                value = tokens[++t];
            }
            // Errors from value parsing carry no location, so they are rethrown with the source
            // name and line number prepended.
            try {
                takeSearchOption(opt, value, *current);
            } catch (const UsageError& e) {
                throw fail(line_no, e.what());
            }
        }
    }
    return out;
}

const std::map<std::string, SearchSettings>& builtinConfigs() {
    // Parsed once, on first use, and then shared; an error in BUILTIN_CONFIGS would surface as a
    // UsageError thrown from that first call.
    static const auto configs = parsePresets(BUILTIN_CONFIGS, "built-in configurations");
    return configs;
}

// Must be a key of builtinConfigs() in normalized form, since parseCommandLine looks it up with
// at(), which throws std::out_of_range for a missing key.
const char* const DEFAULT_CONFIG = "video-editing";

}  // namespace

// Names come back as written in RULE_PRESETS, with underscores, in table order.
std::vector<std::string> rulePresetNames() {
    std::vector<std::string> out;
    for (const auto& p : RULE_PRESETS) out.emplace_back(p.name);
    return out;
}

// Names come from the map, so they are normalized and listed in sorted order, not in the order of
// BUILTIN_CONFIGS.
std::vector<std::string> configNames() {
    std::vector<std::string> out;
    for (const auto& [name, settings] : builtinConfigs()) out.push_back(name);
    return out;
}

// Runs in two passes: the loop only records what each option says (later occurrences overwrite
// earlier ones), and after it the rules and scans are assembled from the preset, the named
// settings and the chosen configuration.
Options parseCommandLine(const std::vector<std::string>& args, const PresetSource& presets) {
    // Holds settings as given, so that their order of application is fixed after the loop rather
    // than by argument order.
    struct Given {
        std::optional<int> decks, stacks, freecells;
        std::optional<BuildBy> build;
        std::optional<bool> unlimited;
        std::optional<EmptyFill> fill;
        const RulePreset* preset = nullptr;
        std::optional<std::string> config;
        SearchSettings search;
    } given;
    Options o;

    // Options listed here consume a value, either after '=' or as the next argument; any other
    // option given with '=' is refused.
    const std::vector<std::string_view> flags_with_value = {
        "--max-iters", "--max-stored-states", "--decks-num", "--stacks-num", "--freecells-num",
        "--sequences-are-built-by", "--sequence-move", "--empty-stacks-filled-by", "--preset", "--load-config",
        "--method", "--weights", "--depth-weight", "--iter-output-step"};
    // Counts search options of any kind, not scans; it is only tested for being nonzero.
    std::size_t scans_given = 0;

    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view opt = args[i];
        std::string_view value;
        bool has_value = false;
        // Only long options split at '='; a short one such as "-m=1" keeps its '=' and ends up as
        // an unknown option.
        if (opt.size() > 2 && opt.substr(0, 2) == "--") {
            if (const auto eq = opt.find('='); eq != std::string_view::npos) {
                value = opt.substr(eq + 1);
                opt = opt.substr(0, eq);
                has_value = true;
            }
        }
        const bool wants_value =
            std::find(flags_with_value.begin(), flags_with_value.end(), opt) != flags_with_value.end();
        if (wants_value && !has_value) {
            if (i + 1 >= args.size()) throw UsageError(std::string(opt) + " needs a value");
            value = args[++i];
        } else if (!wants_value && has_value) {
            throw UsageError(std::string(opt) + " takes no value");
        }

        if (opt == "-h" || opt == "--help") {
            o.help = true;
        } else if (opt == "--version") {
            o.version = true;
        } else if (opt == "--reset") {
            // Forgets rules, preset, configuration, search options and limits given so far, but
            // keeps --help, --version and the board file name.
            given = Given{};
            scans_given = 0;
            const bool help = o.help, version = o.version;
            const std::string file = o.board_file;
            o = Options{};
            o.help = help;
            o.version = version;
            o.board_file = file;
        } else if (opt == "--max-iters") {
            o.limits.max_iters = parseCount(opt, value, 0, UINT64_MAX);
        } else if (opt == "--max-stored-states") {
            // At least 1; the upper bound is just below 2^32.
            o.limits.max_stored = parseCount(opt, value, 1, 0xfffffff0ULL);
        } else if (opt == "--decks-num") {
            given.decks = int(parseCount(opt, value, 1, 4));
        } else if (opt == "--stacks-num") {
            given.stacks = int(parseCount(opt, value, 1, 64));
        } else if (opt == "--freecells-num") {
            given.freecells = int(parseCount(opt, value, 0, 32));
        } else if (opt == "--sequences-are-built-by") {
            if (value == "alternate_color")
                given.build = BuildBy::AlternateColor;
            else if (value == "suit")
                given.build = BuildBy::Suit;
            else if (value == "rank")
                given.build = BuildBy::Rank;
            else
                throw UsageError(std::string(opt) + ": expected alternate_color, suit or rank, got " + shown(value));
        } else if (opt == "--sequence-move") {
            if (value == "limited")
                given.unlimited = false;
            else if (value == "unlimited")
                given.unlimited = true;
            else
                throw UsageError(std::string(opt) + ": expected limited or unlimited, got " + shown(value));
        } else if (opt == "--empty-stacks-filled-by") {
            if (value == "any")
                given.fill = EmptyFill::Any;
            else if (value == "kings")
                given.fill = EmptyFill::Kings;
            else if (value == "none")
                given.fill = EmptyFill::None;
            else
                throw UsageError(std::string(opt) + ": expected any, kings or none, got " + shown(value));
        } else if (opt == "--preset") {
            // A later --preset replaces an earlier one; the rule options given by name still
            // override it afterwards.
            given.preset = findRulePreset(value);
            if (!given.preset) throw UsageError("unknown preset " + shown(value) + " (see --help for the list)");
        } else if (opt == "--load-config") {
            given.config = std::string(value);
        } else if (isSearchOption(opt)) {
            // Refuses the --add-scan that would make a seventeenth scan, before takeSearchOption
            // appends it.
            if (!takesValue(opt) && given.search.scans.size() == MAX_SCANS)
                throw UsageError("more than " + std::to_string(MAX_SCANS) + " scans");
            takeSearchOption(opt, value, given.search);
            ++scans_given;
        } else if (opt == "--iter-output-step") {
            o.iter_step = parseCount(opt, value, 0, UINT64_MAX);
        } else if (opt == "-m" || opt == "--display-moves") {
            o.display_moves = true;
        } else if (opt == "-p" || opt == "--display-positions") {
            o.display_positions = true;
        } else if (opt == "-opt" || opt == "--optimize-solution") {
            o.optimize = true;
        } else if (opt == "-sel" || opt == "--show-exceeded-limits") {
            o.show_limits = true;
        } else if (opt == "-hoi" || opt == "--hint-on-intractable") {
            o.hint_on_intractable = true;
        } else if (opt == "-s" || opt == "--state-output") {
            o.state_output = true;
        } else if (opt == "--iter-output") {
            o.iter_output = true;
        } else if (!opt.empty() && opt.front() == '-' && opt != "-") {
            throw UsageError("unknown option " + shown(opt));
        } else {
            // Only one positional argument is accepted as the board file.
            if (!o.board_file.empty()) throw UsageError("more than one board file: " + shown(opt));
            o.board_file = std::string(opt);
        }
    }

    // Rules: the preset's, then each setting given by name.
    if (const RulePreset* p = given.preset) {
        // Copies every field of the preset; when no preset is given, the Rules defaults stay in
        // force for anything not set by name.
        o.rules.stacks = p->stacks;
        o.rules.freecells = p->freecells;
        o.rules.decks = p->decks;
        o.rules.build = p->build;
        o.rules.unlimited_move = p->unlimited;
        o.rules.empty_fill = p->fill;
        o.rules.whole_suit_foundation = p->simple_simon;
        o.rules.suit_runs_move = p->simple_simon;
    }
    // Applied after the preset, so "--stacks-num 10 --preset freecell" gives 10 stacks, not the
    // preset's 8.
    if (given.decks) o.rules.decks = *given.decks;
    if (given.stacks) o.rules.stacks = *given.stacks;
    if (given.freecells) o.rules.freecells = *given.freecells;
    if (given.build) o.rules.build = *given.build;
    if (given.unlimited) o.rules.unlimited_move = *given.unlimited;
    if (given.fill) o.rules.empty_fill = *given.fill;

    // Search: the configuration's scans, each setting given by name
    // replacing the one of the scan with the same place, and anything still
    // unset from the default scan.
    const ScanSettings fallback = builtinConfigs().at(DEFAULT_CONFIG).scans.front();
    // Starts from all scans of the default configuration, so without --load-config the
    // command-line scans overlay these three scans by position.
    SearchSettings search = builtinConfigs().at(DEFAULT_CONFIG);
    if (given.config) {
        const std::string name = normalName(*given.config);
        std::map<std::string, SearchSettings> from_file;
        const SearchSettings* found = nullptr;
        // The presets file is parsed only when --load-config is given, so its errors surface only
        // then; its sections hide built-in ones of the same normalized name.
        if (presets.text) {
            from_file = parsePresets(*presets.text, "presets file " + presets.name);
            if (const auto it = from_file.find(name); it != from_file.end()) found = &it->second;
        }
        if (!found) {
            const auto& builtin = builtinConfigs();
            if (const auto it = builtin.find(name); it != builtin.end()) found = &it->second;
        }
        if (!found) throw UsageError("unknown configuration " + shown(*given.config) + " for --load-config");
        search = *found;
    }
    // Merges scan i of the command line into scan i of the chosen configuration, field by field.
    // With the default, "--weights 1,2,3,4,5,6" changes only the first scan's weights and keeps
    // the other two scans unchanged.
    if (scans_given) {
        for (std::size_t i = 0; i < given.search.scans.size(); ++i) {
            const ScanSettings& g = given.search.scans[i];
            // Command-line scans beyond those of the configuration are appended empty and then
            // filled by the given fields and the fallback.
            if (i == search.scans.size()) search.scans.emplace_back();
            ScanSettings& t = search.scans[i];
            if (g.method) t.method = g.method;
            if (g.weights) t.weights = g.weights;
            if (g.depth_weight) t.depth_weight = g.depth_weight;
        }
    }
    o.search.scans.clear();
    for (const ScanSettings& sc : search.scans) {
        Scan scan;
        // A field still unset takes the fallback's value, and only if that is unset too the fixed
        // default: best-first, all-zero weights, depth weight 0.
        scan.method = sc.method.value_or(fallback.method.value_or(Method::BestFirst));
        scan.weights = sc.weights.value_or(fallback.weights.value_or(Weights{}));
        scan.depth_weight = sc.depth_weight.value_or(fallback.depth_weight.value_or(0));
        o.search.scans.push_back(scan);
    }
    return o;
}

// A list of names after a heading, wrapped to the width of a terminal.
static std::string wrappedList(const std::string& heading, const std::vector<std::string>& names) {
    std::string out = heading, line;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string item = names[i] + (i + 1 < names.size() ? "," : "\n");
        // The first item of a line is always placed, so an item longer than 76 characters gets a
        // line of its own instead of looping.
        if (!line.empty() && line.size() + 1 + item.size() > 76) {
            out += line + "\n";
            line.clear();
        }
        line += (line.empty() ? "  " : " ") + item;
    }
    // Appends the last, unfinished line, whose final item already ends with a newline; for an
    // empty name list only the heading is returned.
    return out + line;
}

// The preset and configuration lists are built at call time from RULE_PRESETS and the parsed
// built-in configurations, so the help stays in step with both tables.
std::string helpText() {
    const std::string presets = wrappedList("Presets:\n", rulePresetNames());
    // The heading names DEFAULT_CONFIG, the configuration used when --load-config is absent.
    const std::string configs =
        wrappedList(std::string("Configurations (default ") + DEFAULT_CONFIG + "):\n", configNames());
    return std::string("orbex ") + ORBEX_VERSION +
           " - a solver for open patience games of the FreeCell kind\n"
           "\n"
           "Usage: orbex [options] [board-file]\n"
           "\n"
           "Reads a board from the file, or from the standard input when none or \"-\" is given:\n"
           "  Founds: H-5 C-A      foundations, each a suit, \"-\" and its top rank (0 for none)\n"
           "  FC: 5S - -           free cells, \"-\" for an empty one\n"
           "  KD QC JD             one line per stack, bottom card first; <4H> is face down\n"
           "and prints a verdict, then the moves that solve the game.\n"
           "\n"
           "Game rules:\n"
           "  --preset NAME                  a game's rules (and table, unless given below)\n"
           "  --decks-num N                  decks, 1 to 4 (default 1)\n"
           "  --stacks-num N                 stacks of the tableau, 1 to 64 (default 8)\n"
           "  --freecells-num N              free cells, 0 to 32 (default 4)\n"
           "  --sequences-are-built-by R     alternate_color (default), suit or rank\n"
           "  --sequence-move M              limited (default): one card at a time, longer\n"
           "                                 sequences through free cells and empty stacks;\n"
           "                                 unlimited: any sequence as a unit\n"
           "  --empty-stacks-filled-by F     any (default), kings or none\n"
           "Search:\n"
           "  --load-config NAME             a search configuration (from the file named by\n"
           "                                 ORBEX_PRESETRC, else built in)\n"
           "  --method M                     best-first (default) or depth-first\n"
           "  --weights O,B,S,F,E,D[,U,X,R,N,L]\n"
           "                                 score weights: cards not out, cards above a lower\n"
           "                                 card, cards out of sequence, used free cells,\n"
           "                                 empty stacks (a bonus), depth of the next cards;\n"
           "                                 optionally cards above a lower one of their suit,\n"
           "                                 that depth again with no free cell or empty\n"
           "                                 stack left, cards not in sequence from the bottom,\n"
           "                                 cards under the sequence on top of their stack,\n"
           "                                 every free cell taken\n"
           "  --depth-weight N               weight of the moves made so far\n"
           "  --add-scan                     start another scan, set up by the options after\n"
           "                                 it, that takes turns with the ones before it\n"
           "  --max-iters N                  expand at most N positions (default, and 0: no bound)\n"
           "  --max-stored-states N          keep at most N positions (default 4000000)\n"
           "Output:\n"
           "  -m, --display-moves            print the moves\n"
           "  -p, --display-positions        print the position after each move\n"
           "  -opt, --optimize-solution      shorten the solution before printing it\n"
           "  -sel, --show-exceeded-limits   name the bound that stopped the search\n"
           "  -hoi, --hint-on-intractable    when a bound stops the search, print the moves\n"
           "                                 to the most promising position reached\n"
           "  --iter-output                  print Iteration:, Depth: and Stored-States:\n"
           "  --iter-output-step N           ... for every N-th expanded position only\n"
           "  -s, --state-output             ... followed by that position\n"
           "  --reset                        forget every option given before it\n"
           "  -h, --help                     this text\n"
           "  --version                      the version\n"
           "\n" +
           presets + configs +
           "\n"
           "Exit status: 0 after a verdict, 1 for a bad command line or presets file,\n"
           "2 for a board that cannot be read, 3 for an internal failure.\n";
}

}  // namespace tavro::orbex
