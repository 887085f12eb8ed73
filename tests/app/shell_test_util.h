// Helpers of the application-shell tests: temporary folders, files, and
// guards that restore process-wide settings and variables.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "../support/tempdir.h"
#include "engine/core/settings.h"

namespace tavro::testing_support {

namespace fs = std::filesystem;


inline void writeText(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

inline std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Restores an environment variable when the test ends.
struct EnvGuard {
    std::string name;
    std::optional<std::string> saved;
    explicit EnvGuard(std::string n) : name(std::move(n)) {
        if (const char* v = std::getenv(name.c_str())) saved = v;
    }
    ~EnvGuard() {
        if (saved) ::setenv(name.c_str(), saved->c_str(), 1);
        else ::unsetenv(name.c_str());
    }
};

// Restores the build settings when the test ends.
struct SettingsGuard {
    BuildSettings saved = settings();
    ~SettingsGuard() { settings() = saved; }
};

}  // namespace tavro::testing_support
