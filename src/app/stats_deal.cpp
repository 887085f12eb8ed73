// Reading a finished deal out of a game for the statistics.
#include "app/stats.h"

#include "engine/errors.h"

namespace tavro {

// The game class is not part of this build yet, so no deal can end; the
// first game to reach here is a wiring fault, not a lost result.
DealResult dealResultOf(Game&, int) { throw ProgrammingError("deal results need the game core"); }

}  // namespace tavro
