// The source and build folders and the test fixtures. Only paths.cpp is compiled with
// them, so that every other test source compiles alike in any build folder
// and the compiler cache finds it.
#pragma once

#include <string>

namespace tavro::testing_support {

const std::string& sourceDir();
const std::string& buildDir();
const std::string& fixturesDir();

}  // namespace tavro::testing_support
