// nadir: solves Black Hole, Golf, All in a Row and Binary Star positions given
// as board text on standard input, and prints the verdict and the moves.
#include <iostream>
#include <string>
#include <vector>

#include "nadir_api.h"

int main(int argc, char** argv) {
    return tavro::nadir::run(std::vector<std::string>(argv + 1, argv + argc), nullptr, std::cout, std::cerr, nullptr);
}
