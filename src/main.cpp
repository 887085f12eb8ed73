// The start program: the front end chosen from the table of switches runs
// the program, and the process exits with its result.
#include <iostream>
#include <string>
#include <vector>

#include "app/main_program.h"
#include "program/frontends.h"

int main(int argc, char** argv) {
    return tavro::startProgram(std::vector<std::string>(argv, argv + argc), tavro::frontEndTable(), std::cout,
                               std::cerr);
}
