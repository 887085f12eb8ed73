// Fuzzes the statistics-file reader: any bytes are either a statistics
// object of finite, showable numbers or a read error, and an object read
// survives a write and a read.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/stats.h"
#include "engine/core/errors.h"
#include "engine/core/value.h"
#include "engine/io/objfile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tavro;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    Statistics stats;
    try {
        stats = Statistics::fromValue(decodeValue(bytes));
    } catch (const ReadError&) {
        return 0;
    }
    // Every number taken is one the windows can show.
    const auto shown = [](double d) { return std::isfinite(d) && std::abs(d) <= 1e15; };
    const auto result = [&](const GameStatResult& r) {
        bool ok = shown(r.min) && shown(r.max) && shown(r.total) && shown(r.average) && r.num >= 0;
        for (const auto& e : r.top) ok = ok && shown(e.value) && shown(e.game_start_time);
        return ok;
    };
    for (const auto& [player, games] : stats.games_stats)
        for (const auto& [id, g] : games)
            if (!result(g.time_result) || !result(g.moves_result) || !result(g.total_moves_result) ||
                !result(g.score_result) || !result(g.score_casino_result) || g.num_total < 0)
                std::abort();
    for (const auto* logs : {&stats.prev_games, &stats.all_prev_games})
        for (const auto& [player, records] : *logs)
            for (const auto& r : records)
                if (!shown(r.start_time) || !shown(r.total_time) || !shown(r.score.value_or(0)) ||
                    !shown(r.casino_score.value_or(0)))
                    std::abort();
    const std::string once = encodeValue(stats.toValue());
    const Statistics back = Statistics::fromValue(decodeValue(once));
    if (encodeValue(back.toValue()) != once) std::abort();
    return 0;
}
