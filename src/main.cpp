// The start program: runs the initialiser, then the program, and exits with its result.
#include <iostream>
#include <string>
#include <vector>

#include "app/init.h"
#include "app/main_program.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv, argv + argc);
    if (const auto status = tavro::init(args, std::cout)) return *status;
    return tavro::tavro_main(args, std::cout, std::cerr);
}
