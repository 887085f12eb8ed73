// The initialiser: runs before any front end is chosen and fixes the build
// settings of the run (toolkit, debug level, solver) from the environment
// and the switches it takes out of the argument vector.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace tavro {

// Edits `argv` (program path first) in place. An exit status when the
// process must end at once (after "--version"). The solver probe it starts
// runs on: USE_ORBEX is set by finishSolverProbe. For the Tk toolkit it
// loads the image library and sets USE_IMAGE_LIBRARY.
std::optional<int> init(std::vector<std::string>& argv, std::ostream& out);
std::optional<int> init(std::vector<std::string>& argv);

// Waits for the solver probe init started, if any, and sets USE_ORBEX from it.
void finishSolverProbe();

// True when the command, run with "--help" as an argument vector (never
// through a shell), prints a first line starting with "orbex" within the
// time; a command that hangs is killed. Never throws.
bool probeSolverCommand(const std::string& command, double timeout_seconds = 2.0);

// The folder of the running executable (from /proc), or the folder of
// `argv0` when that cannot be read; "." for a bare name.
std::string programFolder(const std::string& argv0);

}  // namespace tavro
