// The start program: runs the initialiser, then the program on the front end
// the toolkit setting names, and exits with its result.
#include <iostream>
#include <string>
#include <vector>

#include "app/init.h"
#include "app/main_program.h"
#include "engine/settings.h"
#include "tile/frontend.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv, argv + argc);
    if (const auto status = tavro::init(args, std::cout)) return *status;
    // The themed Tk front end serves the Tk toolkit (both widget sets, until the classic one exists).
    if (tavro::settings().TOOLKIT == "tk") return tavro::tile::runTile(args, std::cout, std::cerr);
    return tavro::tavro_main(args, std::cout, std::cerr);
}
