// The start program: runs the initialiser and the application, and exits with its result.
#include <cstdio>
#include <cstring>

#include "engine/settings.h"

int main(int argc, char** argv) {
    using tavro::settings;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("%s %s\n", settings().TITLE.c_str(), settings().VERSION.c_str());
            return 0;
        }
    }
    std::fprintf(stderr, "%s %s: the game window is not available yet in this build.\n",
                 settings().TITLE.c_str(), settings().VERSION.c_str());
    return 0;
}
