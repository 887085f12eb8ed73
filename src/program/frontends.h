// The start program's table of front ends: each switch with the front end
// it starts, in the order the initialiser tests them, and the loading of
// the front-end modules.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/init.h"

namespace tavro {

const std::vector<FrontEndChoice>& frontEndTable();

// Where the program looks for its modules: beside the program (a build
// folder) and in lib/tavro beside its bin folder (an installation).
std::vector<std::string> frontEndModuleFolders();

// Loads `file` from the first of `folders` that has it (once for the run)
// and makes its front end `name`. Throws FrontEndModuleError, naming the
// file and the front end (`description`, chosen by `option`), when the
// module is missing or does not load, and FrontEndError when the window
// system cannot be opened.
std::unique_ptr<FrontEnd> createFromModule(const std::string& file, const std::string& name,
                                           const std::string& description, const std::string& option,
                                           const std::vector<std::string>& folders);

}  // namespace tavro
