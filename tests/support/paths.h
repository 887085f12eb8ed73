// The source and build folders and the test fixtures. Only paths.cpp is compiled with
// them, so that every other test source compiles alike in any build folder
// and the compiler cache finds it.
#pragma once

#include <string>

namespace tavro::testing_support {

const std::string& sourceDir();
const std::string& buildDir();
const std::string& fixturesDir();
// The folder the running test keeps its pictures in: the build's
// "screenshots" folder, a subfolder per test (made here). Tests that run side
// by side often name their pictures alike, and one would read a file the
// other is writing.
std::string screenshotsDir();

}  // namespace tavro::testing_support
