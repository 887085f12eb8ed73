// Derivations on the game's records: stack groups, drop regions, counters.
// The game reaches the utilities' clock and console through this file, whose
// headers do not clash with the drawing ones.
#include "engine/core/gamerecords.h"

#include <algorithm>
#include <cmath>

#include "engine/io/platform.h"
#include "engine/stacks/stack.h"

namespace tavro {

// Drops from openstacks every stack whose max_accept is below its min_accept, since no count of
// cards fits that range. It then rebuilds hp_stacks from dropstacks in their order, keeping only
// the stacks that can move two or more cards at once.
void StackGroups::to_tuples() {
    std::erase_if(openstacks, [](const Stack* s) { return s->cap.max_accept < s->cap.min_accept; });
    hp_stacks.clear();
    for (Stack* s : dropstacks)
        if (s->cap.max_move >= 2) hp_stacks.push_back(s);
}

// Orders the declared regions by priority and then by declaration order, highest first; the stable
// sort keeps equal pairs as declared. Each region's stacks are erased from rest, and whatever is
// left becomes remaining.
void StackRegions::optimize(StackList rest) {
    std::stable_sort(data.begin(), data.end(), [](const Declared& a, const Declared& b) {
        return std::pair(a.priority, a.order) > std::pair(b.priority, b.order);
    });
    info.clear();
    for (const auto& d : data) {
        info.emplace_back(d.stacks, d.rect);
        for (Stack* s : d.stacks) std::erase(rest, s);
    }
    remaining = std::move(rest);
    // Kept unscaled so that calc_info can rescale from it again.
    init_info = info;
}

// Rebuilds info from init_info on every call, so repeated scalings never compound. The pad is
// added before scaling, then rounded to the nearest integer: rect[0]=10, widthpad=2, xf=1.5 gives
// 18.
void StackRegions::calc_info(double xf, double yf, double widthpad, double heightpad) {
    auto r = [](double v) { return static_cast<int>(std::nearbyint(v)); };
    info.clear();
    for (const auto& [stacks, rect] : init_info) {
        info.emplace_back(stacks, Rect{r((rect[0] + widthpad) * xf), r((rect[1] + heightpad) * yf),
                                       r((rect[2] + widthpad) * xf), r((rect[3] + heightpad) * yf)});
    }
}

GameStatsStruct::GameStatsStruct() : update_time(uclock()) {}

void GameStatsStruct::_reset_statistics() {
    undo_moves = 0;
    redo_moves = 0;
    player_moves = 0;
    demo_moves = 0;
    total_moves = 0;
    quickplay_moves = 0;
    goto_bookmark_moves = 0;
}

GameGlobalStatsStruct::GameGlobalStatsStruct() : start_time(uclock()) {}

}  // namespace tavro
