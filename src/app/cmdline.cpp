// Command-line parsing in the manner of getopt: short options with attached
// or separate arguments, long options with "=" or a separate argument.
#include "app/cmdline.h"

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <stdexcept>

#include "engine/core/console.h"

namespace tavro {

namespace {

// The table order matters only for how a shortened name is matched, since an exact name is taken
// at once.
struct LongOption {
    const char* name;
    bool takes_argument;
};

// The long options accepted. The short ones (-g, -i, -h and -D) are recognised separately below.
constexpr LongOption LONG_OPTIONS[] = {
    {"deal", true},         {"game", true},     {"gameid", true}, {"random-game", false}, {"french-only", false},
    {"noplugins", false},   {"nosound", false}, {"sound-mod", true}, {"help", false},
};

// The only values --sound-mod accepts; anything else is an error.
constexpr const char* SOUND_MODULES[] = {"tss", "mixer", "oss", "win"};

// Thrown for any bad option and caught inside parse_option, so it never leaves this file.
class OptionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A repeated option overwrites the earlier value. A name not listed here, which can only be "D",
// changes nothing.
void apply(CommandLineOptions& o, const std::string& name, const std::string& arg) {
    if (name == "g" || name == "game") o.game = arg;
    else if (name == "i" || name == "gameid") o.gameid = arg;
    else if (name == "h" || name == "help") o.help = true;
    else if (name == "deal") o.deal = arg;
    else if (name == "random-game") o.random_game = true;
    else if (name == "french-only") o.french_only = true;
    else if (name == "noplugins") o.noplugins = true;
    else if (name == "nosound") o.nosound = true;
    else if (name == "sound-mod") {
        if (std::find(std::begin(SOUND_MODULES), std::end(SOUND_MODULES), arg) == std::end(SOUND_MODULES))
            throw OptionError("option --sound-mod: unknown sound module " + arg);
        o.sound_mod = arg;
    }
    // -D takes an argument and has no effect.
}

}  // namespace

std::string usageText(const std::string& program) {
    return "Usage: " + program +
           " [OPTIONS] [FILE]\n"
           "  -g    --game=GAMENAME        start game GAMENAME\n"
           "  -i    --gameid=GAMEID        start game with ID GAMEID\n"
           "        --deal=DEAL            start game deal by number DEAL\n"
           "        --random-game          start a random game\n"
           "        --french-only          disable non-french games\n"
           "        --sound-mod=MOD        use a certain sound module\n"
           "        --nosound              disable sound support\n"
           "        --noplugins            disable loading plugins\n"
           "  -h    --help                 display this help and exit\n"
           "\n"
           "  FILE - file name of a saved game\n"
           "  MOD - one of following: tss(default), mixer, oss, win\n"
           "\n";
}

std::optional<ParsedCommandLine> parse_option(const std::vector<std::string>& argv, std::ostream& out,
                                              std::ostream& err) {
    // With an empty argv the loop below does not run, and messages name the program "tavro".
    const std::string program = argv.empty() ? std::string("tavro") : argv.front();
    ParsedCommandLine result;
    std::vector<std::string> rest;
    try {
        std::size_t i = 1;
        for (; i < argv.size(); ++i) {
            const std::string& a = argv[i];
            // "--" is itself skipped, so an argument after it such as "-x" is taken as a file
            // name.
            if (a == "--") {
                ++i;
                break;
            }
            // In "--name=value" the name is the text between "--" and the first '='. A bare "--"
            // was handled above.
            if (a.size() >= 2 && a.compare(0, 2, "--") == 0) {
                const std::size_t eq = a.find('=');
                const std::string name = a.substr(2, eq == std::string::npos ? std::string::npos : eq - 2);
                std::vector<const LongOption*> matches;
                // An exact name wins even when it also begins other names; otherwise every option
                // the name begins is collected. "--game" is game, although gameid starts the same
                // way. "--g" matches both and is not unique. "--so" is sound-mod. "--=x" has an
                // empty name, which begins every option, so it fails as not unique.
                for (const auto& opt : LONG_OPTIONS) {
                    if (name == opt.name) {
                        matches = {&opt};
                        break;
                    }
                    if (std::string_view(opt.name).starts_with(name)) matches.push_back(&opt);
                }
                if (matches.empty()) throw OptionError("option --" + name + " not recognized");
                if (matches.size() > 1) throw OptionError("option --" + name + " not a unique prefix");
                const LongOption& opt = *matches.front();
                std::string arg;
                // The argument is the text after '=', which may be empty as in "--deal=", or else
                // the next argument, which is taken even when it starts with '-'.
                if (opt.takes_argument) {
                    if (eq != std::string::npos) arg = a.substr(eq + 1);
                    else if (i + 1 < argv.size()) arg = argv[++i];
                    else throw OptionError(std::string("option --") + opt.name + " requires argument");
                } else if (eq != std::string::npos) {
                    throw OptionError(std::string("option --") + opt.name + " must not have an argument");
                }
                // The full name is passed on, so a shortened option acts as the one it matched.
                apply(result.options, opt.name, arg);
                continue;
            }
            // A lone "-" is too short to be an option and ends the options as a file name. Short
            // options may be bundled: "-hg x" sets help and then reads x as the argument of -g.
            if (a.size() >= 2 && a[0] == '-') {
                for (std::size_t k = 1; k < a.size(); ++k) {
                    const char c = a[k];
                    if (c != 'g' && c != 'i' && c != 'h' && c != 'D')
                        throw OptionError(std::string("option -") + c + " not recognized");
                    std::string arg;
                    // Every short option except -h takes an argument: the rest of the word when
                    // there is one ("-gKlondike"), else the next argument. Moving k to the end
                    // stops the rest of the word being read as options.
                    if (c != 'h') {
                        if (k + 1 < a.size()) arg = a.substr(k + 1);
                        else if (i + 1 < argv.size()) arg = argv[++i];
                        else throw OptionError(std::string("option -") + c + " requires argument");
                        k = a.size();
                    }
                    apply(result.options, std::string(1, c), arg);
                }
                continue;
            }
            break;  // the first argument that is no option ends the options
        }
        // Everything from the first non-option, or after "--", on is taken as a file name.
        rest.assign(argv.begin() + static_cast<std::ptrdiff_t>(std::min(i, argv.size())), argv.end());
    } catch (const OptionError& e) {
        print_err(err, std::string(e.what()) + "\ntry " + program + " --help for more information", 0);
        return std::nullopt;
    }

    // Help is looked at only after every option has parsed, so a bad option anywhere wins over
    // --help. With help, the usage is printed and the file checks are skipped.
    if (result.options.help) {
        out << usageText(program);
        out.flush();
        return std::nullopt;
    }
    if (rest.size() > 1) {
        print_err(err, "too many files\ntry " + program + " --help for more information", 0);
        return std::nullopt;
    }
    if (rest.size() == 1) {
        std::error_code ec;
        // The error_code form reports a missing or unreachable path as false instead of throwing,
        // so any such path gives "invalid file name".
        if (!std::filesystem::is_regular_file(rest.front(), ec)) {
            print_err(err, "invalid file name\ntry " + program + " --help for more information", 0);
            return std::nullopt;
        }
        result.file = rest.front();
    }
    return result;
}

}  // namespace tavro
