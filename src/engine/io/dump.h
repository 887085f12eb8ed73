// The writer of the saved-game stream: a game's whole position as a sequence
// of values, read back by tavroUndumpGame (gamestate.h).
#pragma once

#include <cstdint>

#include "engine/io/objfile.h"

namespace tavro {

class Game;

// Stream kinds.
inline constexpr int STREAM_SAVED_GAME = 0;  // a saved-game file or the held game
inline constexpr int STREAM_CARRIED_OVER = 1;  // a game carried over to a rebuilt game object
inline constexpr int STREAM_BOOKMARK = 2;  // holds no statistics or save records

// A carried-over game never leaves memory, so its stream is bounded in depth
// alone: a game too long to be saved still survives a rebuilt table.
inline constexpr StreamLimits CARRY_OVER_LIMITS{.max_values = SIZE_MAX, .max_bytes = SIZE_MAX};

// Writes the stream of `game`; `bookmark` is the kind. A kind-0 stream first
// counts itself in the game's gstats.saved.
void tavroDumpGame(Game& game, ObjectWriter& writer, int bookmark = STREAM_SAVED_GAME);

}  // namespace tavro
