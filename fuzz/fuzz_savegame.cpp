// Fuzzes the saved-game reader: any bytes are either refused, leaving the
// table as it was, or a position that the table takes, plays back to the
// deal and forward to its end, and writes again in a form it reads back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "../tests/engine/core_testgame.h"
#include "engine/core/errors.h"
#include "engine/core/gamedb.h"
#include "engine/core/tavrorandom.h"
#include "engine/io/objfile.h"

namespace {

using namespace tavro;

// The engine tests' game, taking the values of save-state moves leniently:
// they come from the file, and checking them is each game's own business.
class FuzzGame : public coretest::TestGame {
public:
    using TestGame::TestGame;
    void setState(const Value& v) override {
        if (v.isList() && v.asList().size() == 1 && v.asList()[0].isInteger()) {
            try {
                counter = v.asList()[0].asInt32();
            } catch (const ValueError&) {
            }
        }
    }
    void animatedMoveTo(Stack&, Stack&, const CardList&, int, int, int, int) override {}
};

// A fresh application and table per input, so that every run stands alone.
struct Fixture {
    GameManager gdb;
    const GameInfo& info;
    HeadlessApp app;
    std::shared_ptr<FuzzGame> game;

    Fixture() : info(gdb.registerGame(coretest::testGameInfo())) {
        app.gdb = &gdb;
        app.options.confirm = false;
        app.game_factory = [this](int id) -> std::shared_ptr<Game> {
            if (id != info.id) return nullptr;
            return std::make_shared<FuzzGame>(info);
        };
        game = std::make_shared<FuzzGame>(info);
        game->create(app);
        game->newGame(std::shared_ptr<RandomBase>(construct_random("123456789")));
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fixture f;
    Game& g = *f.game;
    std::shared_ptr<Game> loaded;
    try {
        ObjectReader reader(std::string(reinterpret_cast<const char*>(data), size));
        loaded = g._undumpGame(reader);
    } catch (const ReadError&) {
        return 0;
    } catch (const ProgrammingError&) {
        return 0;
    }
    const coretest::Position before = coretest::positionOf(g);
    try {
        g.restoreGame(*loaded);
    } catch (const ReadError&) {
        if (!(coretest::positionOf(g) == before)) std::abort();
        return 0;
    }
    // From here on nothing may fail: the reader let the position through.
    g.finishMove();
    while (g.moves.index > 0) g.undo();
    while (g.moves.index < static_cast<int>(g.moves.history.size())) g.redo();
    for (int n = -1; n <= 8; ++n) g.gotoBookmark(n, 0);
    ObjectWriter writer;
    g._dumpGame(writer, 0);
    ObjectReader again(writer.take());
    g.restoreGame(*g._undumpGame(again));
    return 0;
}
