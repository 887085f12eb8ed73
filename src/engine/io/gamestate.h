// The position of a game as a stream of values: what bookmarks, carried-over
// games and saved games hold, written and read back with the object files.
#pragma once

#include <memory>
#include <string>

#include "engine/core/move.h"
#include "engine/core/value.h"

namespace tavro {

class App;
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

// Reads one stream (written by tavroDumpGame, dump.h) into a new object of
// the stream's game: the caller's own class for its own id, else the one the
// application (`app`, by default the caller's) builds. Nothing reaches the
// caller unless the whole stream is sound. Damaged data, a game id that this
// program lacks and a stream that ends early are a ReadError with one of the
// messages above; a value of the wrong type is a ProgrammingError carrying the
// damaged-file message, as is a wrong type met by the game's load hook.
std::shared_ptr<Game> tavroUndumpGame(Game& caller, ObjectReader& reader, App* app = nullptr);

// Reads a saved-game file into a new object of its game and counts the load
// in its gstats.loaded. `caller` may be null: the application (`app`, by
// default the caller's) then builds the game object whatever its id. A file
// that cannot be read is a filesystem_error; otherwise errors as above.
std::shared_ptr<Game> readSavedGameFile(Game* caller, const std::string& filename, App* app = nullptr);
// For callers without a game object, as at start-up with the held game.
std::shared_ptr<Game> loadSavedGameFile(const std::string& filename, App& app);

// A ReadError with the damaged-file message unless the position read into
// `loaded` fits the table of `table`: the same stacks, every card once, and a
// history whose every entry can be undone back to the deal and redone to its
// end. restoreGame asks this before it changes anything.
void checkPositionFits(const Game& table, const Game& loaded);

// Records and moves as values, and back. The readers check kinds and throw
// ValueError on anything else; the stream reader checks the ranges.
Value toValue(const AtomicMove& move);
AtomicMove atomicMoveFromValue(const Value& value);
Value toValue(const RandomState& state);
RandomState randomStateFromValue(const Value& value);
Value toValue(const GameMoves& moves);
void fromValue(const Value& value, GameMoves& moves);
// The value of toValue(moves), written with its entries made one at a time:
// a long history never exists whole as values.
void dumpMoves(ObjectWriter& writer, const GameMoves& moves);
Value toValue(const GameSaveInfo& info);
void fromValue(const Value& value, GameSaveInfo& info);
Value toValue(const GameGlobalSaveInfo& info);
void fromValue(const Value& value, GameGlobalSaveInfo& info);
Value toValue(const GameGlobalStatsStruct& gstats);
void fromValue(const Value& value, GameGlobalStatsStruct& gstats);
Value toValue(const GameStatsStruct& stats);
void fromValue(const Value& value, GameStatsStruct& stats);

}  // namespace tavro
