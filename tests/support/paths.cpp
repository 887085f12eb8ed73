// The paths the build passes in, for the tests.
#include "paths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace tavro::testing_support {

// Each folder is read once into a static string, so the reference returned stays valid for the
// whole process.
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

// Called outside any test, the folder is "outside-a-test"; each call makes the folder if it is not
// there yet, so the first call needs no setup.
std::string screenshotsDir() {
    std::string name = "outside-a-test";
    if (const auto* test = ::testing::UnitTest::GetInstance()->current_test_info())
        name = std::string(test->test_suite_name()) + "." + test->name();
    // Parameterised tests' names hold slashes.
    std::replace(name.begin(), name.end(), '/', '_');
    // For test Foo.Bar this gives buildDir()/screenshots/Foo.Bar.
    const std::string dir = buildDir() + "/screenshots/" + name;
    std::filesystem::create_directories(dir);
    return dir;
}

}  // namespace tavro::testing_support
