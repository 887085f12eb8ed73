// The orbex command line, its rule presets and its search configurations.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "cards.h"
#include "solver.h"

namespace tavro::orbex {

inline constexpr const char* ORBEX_VERSION = "5.0.0";

// A bad command line or presets file: the message for the error stream.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Options {
    bool help = false;
    bool version = false;
    Rules rules;
    SearchConfig search;
    Limits limits;
    bool display_moves = false;
    bool display_positions = false;
    bool optimize = false;
    bool show_limits = false;
    bool hint_on_intractable = false;
    bool state_output = false;
    bool iter_output = false;
    std::uint64_t iter_step = 1;
    // The board file; empty or "-" for the standard input.
    std::string board_file;
};

// Where --load-config looks: the text of the presets file named by
// ORBEX_PRESETRC (null when there is none or it could not be read), and
// the name shown in messages about it.
struct PresetSource {
    const std::string* text = nullptr;
    std::string name;
};

// Settings given by name win over a preset's, whatever their order; a
// later --preset or --load-config replaces an earlier one, and --reset
// forgets everything given before it.
Options parseCommandLine(const std::vector<std::string>& args, const PresetSource& presets);

std::string helpText();

// Names of the rule presets and of the built-in search configurations.
std::vector<std::string> rulePresetNames();
std::vector<std::string> configNames();

}  // namespace tavro::orbex
