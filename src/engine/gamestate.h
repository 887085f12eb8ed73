// The position of a game as a stream of values: what bookmarks, carried-over
// games and saved games hold, written and read back with the object files.
#pragma once

#include <memory>
#include <string>

#include "engine/move.h"
#include "engine/value.h"

namespace tavro {

class Game;
class ObjectReader;
class ObjectWriter;
struct GameGlobalSaveInfo;
struct GameGlobalStatsStruct;
struct GameMoves;
struct GameSaveInfo;
struct GameStatsStruct;

// The reader's messages, with the edition name and the stream's version put in.
std::string damagedFileMessage();
std::string versionMessage(const std::string& version);
std::string rulesMessage(const std::string& version);

// Writes the stream of `game`; `bookmark` is the kind: 0 a saved game (counted
// in gstats.saved), 1 a game carried over to a new object, 2 a bookmark,
// which holds no statistics or save records.
void tavroDumpGame(Game& game, ObjectWriter& writer, int bookmark = 0);

// Reads one stream into a new object of the stream's game, made from the
// caller's class for its own id and by the application otherwise. Every check
// that fails throws before anything reaches the caller: a ReadError with one
// of the messages above for damaged data, a ProgrammingError (carrying the
// damaged-file message) for a value of the wrong type.
std::shared_ptr<Game> tavroUndumpGame(Game& caller, ObjectReader& reader);

// Records and moves as values, and back. The readers check kinds and ranges
// and throw ValueError on anything else.
Value toValue(const AtomicMove& move);
AtomicMove atomicMoveFromValue(const Value& value);
Value toValue(const RandomState& state);
RandomState randomStateFromValue(const Value& value);
Value toValue(const GameMoves& moves);
void fromValue(const Value& value, GameMoves& moves);
Value toValue(const GameSaveInfo& info);
void fromValue(const Value& value, GameSaveInfo& info);
Value toValue(const GameGlobalSaveInfo& info);
void fromValue(const Value& value, GameGlobalSaveInfo& info);
Value toValue(const GameGlobalStatsStruct& gstats);
void fromValue(const Value& value, GameGlobalStatsStruct& gstats);
Value toValue(const GameStatsStruct& stats);
void fromValue(const Value& value, GameStatsStruct& stats);

}  // namespace tavro
