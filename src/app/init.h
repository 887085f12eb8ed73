// The initialiser: runs before any front end is chosen and fixes the build
// settings of the run (toolkit, debug level, solver) from the environment
// and the switches it takes out of the argument vector.
#pragma once

#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace tavro {

struct BuildSettings;
struct FrontEndCaps;
class FrontEnd;

// One row of the start program's table of front ends: the switch that
// chooses it, what it is called in messages, the build settings it fixes
// (the toolkit's names, the games menu) and its factory, which is null
// while the front end is not built.
struct FrontEndChoice {
    std::string option;  // "--name"
    std::string description;
    std::function<void(BuildSettings&)> settings;
    std::function<std::unique_ptr<FrontEnd>()> create;
    bool is_default = false;  // taken when no switch is given
};

// A front end whose module is missing or does not load; the message names
// the module's file and the front end.
class FrontEndModuleError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Edits `argv` (program path first) in place. An exit status when the
// process must end at once (after "--version"). Of the table's switches the
// first present, in table order, is taken out and its settings applied (the
// default row's without one); its index goes to `chosen`. A further switch
// stays and the command-line parser refuses it. The solver probe it starts
// runs on: USE_ORBEX is set by finishSolverProbe. USE_IMAGE_LIBRARY is
// left to finishImageLibraryProbe, once the front end is made.
std::optional<int> init(std::vector<std::string>& argv, std::ostream& out,
                        std::span<const FrontEndChoice> frontends = {}, std::size_t* chosen = nullptr);

// Waits for the solver probe init started, if any, and sets USE_ORBEX from it.
void finishSolverProbe();

// Once the front end is made, before the options and the card images,
// whose defaults depend on it: sets USE_IMAGE_LIBRARY from the front end's
// capability and the presence of the image-library module.
void finishImageLibraryProbe(const FrontEndCaps& caps);

// True when the command, run with "--help" as an argument vector (never
// through a shell), prints a first line starting with "orbex" within the
// time; a command that hangs, or lingers after that line, is killed. Never
// throws.
bool probeSolverCommand(const std::string& command, double timeout_seconds = 10.0);

// The folder of the running executable (from /proc), or the folder of
// `argv0` when that cannot be read; "." for a bare name.
std::string programFolder(const std::string& argv0);

}  // namespace tavro
