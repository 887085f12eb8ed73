// Console messages.
#include "engine/core/console.h"

#include <iostream>
#include <string>

#include "engine/core/settings.h"

namespace tavro {

void print_err(std::ostream& out, std::string_view message, int level) {
    // Level 0 or below reads as an error, 1 as a warning, and anything above 1 as a debug warning.
    const char* kind = level <= 0 ? ": ERROR:" : level == 1 ? ": WARNING:" : ": DEBUG WARNING:";
    std::string line = settings().PACKAGE + kind + " ";
    line += message;
    line += '\n';
    // The line is built whole, written in one call and flushed, so it shows at once.
    out << line;
    out.flush();
}

void print_err(std::string_view message, int level) { print_err(std::cerr, message, level); }

}  // namespace tavro
