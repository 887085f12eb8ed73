// Reading a finished deal out of a game for the statistics.
#include "app/stats.h"
#include "engine/core/game.h"

namespace tavro {

DealResult dealResultOf(Game& game, int status) {
    DealResult d;
    d.gameid = game.id;
    d.game_number = game.getGameNumber(false);
    d.start_time = game.gstats.start_time;
    d.total_elapsed_time = game.gstats.total_elapsed_time;
    d.game_version = game.gameVersion();
    if (status >= 0) game.updateTime();
    d.elapsed_time = game.stats.elapsed_time;
    d.moves = game.moves.index;
    d.total_moves = game.stats.total_moves;
    return d;
}

}  // namespace tavro
