// The start program's table of front ends: each switch with the front end
// it starts, in the order the initialiser tests them.
#pragma once

#include <vector>

#include "app/init.h"

namespace tavro {

const std::vector<FrontEndChoice>& frontEndTable();

}  // namespace tavro
