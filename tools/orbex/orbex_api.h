// The orbex command as a library: the command and the program both run it.
#pragma once

#include <atomic>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tavro::orbex {

// The command's work with its arguments (without the program name): the
// board is `board_text`, or read as the arguments say when that is null.
// Returns the exit status; `cancel`, when set, stops the search soon after.
int run(const std::vector<std::string>& args, const std::string* board_text, FILE* out, FILE* err,
        const std::atomic<bool>* cancel);

// The command run in the calling thread with `input` as its standard input:
// what it would print is collected in `out` and `err`, and the output is
// also handed to `on_output` piece by piece while the search runs.
int runCommand(const std::vector<std::string>& args, const std::string& input, std::string& out, std::string& err,
               const std::atomic<bool>* cancel, const std::function<void(std::string_view)>& on_output = {});

}  // namespace tavro::orbex
