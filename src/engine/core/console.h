// Messages on the console.
#pragma once

#include <iosfwd>
#include <string_view>

namespace tavro {

// One line on the error stream: "<PACKAGE>: ERROR: <message>" for level 0,
// "WARNING" for 1 and "DEBUG WARNING" for 2.
void print_err(std::string_view message, int level = 1);
void print_err(std::ostream& out, std::string_view message, int level = 1);

}  // namespace tavro
