// The nadir command as a library: the command and the program both run it.
#pragma once

#include <atomic>
#include <iosfwd>
#include <string>
#include <vector>

namespace tavro::nadir {

// The command's work with its arguments (without the program name): the
// board is `board_text`, or the standard input when that is null. Returns
// the exit status; `cancel`, when set, stops the search soon after.
int run(const std::vector<std::string>& args, const std::string* board_text, std::ostream& out, std::ostream& err,
        const std::atomic<bool>* cancel);

// The command run in the calling thread with `input` as its standard input.
int runCommand(const std::vector<std::string>& args, const std::string& input, std::string& out, std::string& err,
               const std::atomic<bool>* cancel);

}  // namespace tavro::nadir
