// Fuzzes the custom-game reader: any text either reads or is refused with a
// plug-in error; settings that read and resolve write back to a file that
// reads to the same settings, and the game they describe registers and deals.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/gamedb.h"
#include "engine/core/tavrorandom.h"
#include "engine/stacks/stack.h"
#include "frontend/headless/headless_app.h"
#include "games/custom.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tavro;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CustomGameSettings read;
    try {
        read = parseCustomGameText(text, "fuzz.game");
        get_settings(read);
    } catch (const PluginError&) {
        return 0;
    }
    const std::string written = formatCustomGameFile(read);
    const CustomGameSettings again = parseCustomGameText(written, "again.game");
    if (formatCustomGameFile(again) != written) std::abort();

    GameManager gm;
    try {
        registerCustomGame(gm, "customgame1", read);
    } catch (const GameInfoException&) {
        return 0;  // an id the database refuses
    }
    const GameInfo* gi = gm.get(customGameId(read));
    if (gi == nullptr) std::abort();
    HeadlessApp app;
    app.game_factory = [gi](int id) -> std::shared_ptr<Game> { return id == gi->id ? gi->gameclass.create(*gi) : nullptr; };
    auto game = app.constructGame(gi->id);
    game->create(app);
    game->newGame(std::shared_ptr<RandomBase>(construct_random("123456")));
    std::size_t cards = 0;
    for (const Stack* s : game->allstacks) cards += s->cards.size();
    if (cards != game->cards.size()) std::abort();
    return 0;
}
