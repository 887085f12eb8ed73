// The engine headers nearly every family file includes, compiled once for the
// games library (CMakeLists.txt): each family file then skips reading them.
// A family file still includes what it uses itself.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/acard.h"
#include "engine/core/game.h"
#include "engine/core/gamedb.h"
#include "engine/core/mygettext.h"
#include "engine/hint/hint.h"
#include "engine/host/canvas.h"
#include "engine/solver/solver.h"
#include "engine/stacks/foundation.h"
#include "engine/stacks/rowstack.h"
#include "engine/stacks/stackkinds.h"
#include "engine/stacks/talon.h"
#include "engine/view/layout.h"
#include "games/family.h"
