// orbex: solves open patience games of the FreeCell kind given as board
// text, printing a verdict and the moves in the lines the program reads.
#include <cstdio>
#include <exception>
#include <new>
#include <string>
#include <vector>

#include "orbex_api.h"

int main(int argc, char** argv) {
    static char out_buffer[1 << 16];
    std::setvbuf(stdout, out_buffer, _IOFBF, sizeof out_buffer);
    try {
        return tavro::orbex::run(std::vector<std::string>(argv + 1, argv + argc), nullptr, stdout, stderr, nullptr);
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "orbex: out of memory\n");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "orbex: internal error: %s\n", e.what());
    }
    return 3;
}
