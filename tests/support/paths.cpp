// The paths the build passes in, for the tests.
#include "paths.h"

namespace tavro::testing_support {

const std::string& sourceDir() {
    static const std::string dir = TAVRO_SOURCE_DIR;
    return dir;
}

const std::string& buildDir() {
    static const std::string dir = TAVRO_BUILD_DIR;
    return dir;
}

const std::string& fixturesDir() {
    static const std::string dir = TAVRO_FIXTURES;
    return dir;
}

}  // namespace tavro::testing_support
