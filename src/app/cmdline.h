// The command line: its options record, the parser and the usage text.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace tavro {

struct CommandLineOptions {
    bool help = false;
    std::optional<std::string> deal;
    std::optional<std::string> game;
    std::optional<std::string> gameid;
    bool random_game = false;
    bool french_only = false;
    bool noplugins = false;
    bool nosound = false;
    std::optional<std::string> sound_mod;  // "tss", "mixer", "oss" or "win"
};

struct ParsedCommandLine {
    CommandLineOptions options;
    std::optional<std::string> file;  // a saved game to open
};

// `argv` has the program path first. Options come before the file: parsing
// stops at the first argument that is not an option, or after "--". Long
// options may be shortened to an unambiguous prefix. Nothing is returned
// after the usage text (on `out`) or an error (on `err`).
std::optional<ParsedCommandLine> parse_option(const std::vector<std::string>& argv, std::ostream& out,
                                              std::ostream& err);

std::string usageText(const std::string& program);

}  // namespace tavro
