// The start program: the front end chosen from the table of switches runs
// the program, and the process exits with its result.
#include <iostream>
#include <string>
#include <vector>

#include "app/heap.h"
#include "app/main_program.h"
#include "engine/solver/solver.h"
#include "nadir_api.h"
#include "orbex_api.h"
#include "program/frontends.h"

int main(int argc, char** argv) {
    tavro::prepareHeap();
    // The solvers are linked in: hints and the solver window pay no process start.
    tavro::setInProcessSolver("orbex", &tavro::orbex::runCommand);
    tavro::setInProcessSolver("nadir", [](const std::vector<std::string>& args, const std::string& input,
                                          std::string& out, std::string& err, const std::atomic<bool>* cancel,
                                          const std::function<void(std::string_view)>&) {
        return tavro::nadir::runCommand(args, input, out, err, cancel);
    });
    return tavro::startProgram(std::vector<std::string>(argv, argv + argc), tavro::frontEndTable(), std::cout,
                               std::cerr);
}
