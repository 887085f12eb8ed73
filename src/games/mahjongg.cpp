// Mahjongg: the tile set, the layout strings, the table, play and the
// solvable deals; each layout is a game of its own.
#include "games/mahjongg.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <map>
#include <set>
#include <tuple>

#include "engine/core/acard.h"
#include "engine/core/cards.h"
#include "engine/core/errors.h"
#include "engine/core/gamedb.h"
#include "engine/core/gamerecords.h"
#include "engine/core/mygettext.h"
#include "engine/core/options.h"
#include "engine/core/text.h"
#include "engine/host/canvas.h"
#include "engine/host/dialogs.h"
#include "engine/host/eventpattern.h"
#include "engine/host/host.h"
#include "engine/host/images.h"
#include "engine/stacks/talon.h"
#include "engine/tavro_cards/random_base.h"
#include "engine/view/layout.h"
#include "games/family.h"

namespace tavro {

namespace mahjongg {

// Splits a tile count into suit ranks and trump kinds, with four tiles to a kind. Counts above 144
// are read as two full sets. Example: 144 tiles give 36 kinds, which is 12 ranks and 0 trumps.
// Ranks are capped at 10, which moves 2 * 3 = 6 kinds to trumps. The 6 trumps then become 4 + 2 *
// 4 = 12. 288 tiles halve to the same 36 kinds with sets = 2. 120 tiles give 30 kinds: 10 ranks
// and no trumps.
TileSet comp_cardset(int ncards) {
    TAVRO_ASSERT_MSG(ncards % 4 == 0 && ncards >= 1 && ncards <= 288,
                     "no tile set of " + std::to_string(ncards) + " tiles");
    TileSet t;
    int kinds = ncards / 4;
    // Above 144 the tiles come as two sets, so only half the kinds are distinct, and the count
    // must split into two equal sets of whole kinds.
    if (ncards > 144) {
        TAVRO_ASSERT_MSG(ncards % 8 == 0, "no tile set of " + std::to_string(ncards) + " tiles");
        t.sets = 2;
        kinds /= 2;
    }
    t.ranks = kinds / 3;
    t.trumps = kinds % 3;
    // Suits 0–2 hold at most ten ranks. Each rank past ten is three kinds, one per suit, and turns
    // into three trump kinds.
    if (t.ranks > 10) {
        t.trumps += (t.ranks - 10) * 3;
        t.ranks = 10;
    }
    // Each trump kind beyond the fourth stands for a group of four once-only tiles.
    if (t.trumps > 4) t.trumps = 4 + (t.trumps - 4) * 4;
    TAVRO_ASSERT(t.ranks >= 0 && t.ranks <= 10 && t.trumps >= 0 && t.trumps <= 12);
    return t;
}

// Tiles match only within one suit. In suit 3, ranks 4–7 form one group and ranks 8 and up form
// another, and any two tiles of a group match. Ranks below 4 there, and all ranks of other suits,
// need equal ranks.
bool cardsMatch(int suit1, int rank1, int suit2, int rank2) {
    if (suit1 != suit2) return false;
    if (suit1 == 3) {
        if (rank1 >= 8) return rank2 >= 8;
        if (rank1 >= 4) return rank2 >= 4 && rank2 < 8;
    }
    return rank1 == rank2;
}

// Maps a tile to one of 36 removed-tile piles. Suits 0–2 use pile 9 * suit + rank for ranks 0–8
// (suit 1, rank 5 → 14) and one pile each, 27–29, for higher ranks. Suit 3 uses 30–33 for ranks
// 0–3, 34 for the group 4–7 and 35 for 8 and up, so matching tiles share a pile.
int pileOf(int suit, int rank) {
    if (suit < 3) return rank < 9 ? 9 * suit + rank : 27 + suit;
    if (rank < 4) return 30 + rank;
    return rank < 8 ? 34 : 35;
}

namespace {
// A layout symbol's value is its index here, 0 to 51.
constexpr std::string_view kAlphabet = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
// Gives -1 for a character outside the alphabet, which getTiles rejects.
int symbol(char c) {
    const auto i = kAlphabet.find(c);
    return i == std::string_view::npos ? -1 : static_cast<int>(i);
}
}  // namespace

// Reads a layout string: a leading 0, then triples of symbols giving a stack code and x and y on a
// half-tile grid. Each triple expands to one Tile per level. The largest level, x and y are kept
// for sizing the table, and the total must equal ncards.
Tiles getTiles(std::string_view layout, int ncards) {
    TAVRO_ASSERT_MSG(!layout.empty() && layout[0] == '0', "a layout string begins with 0");
    TAVRO_ASSERT_MSG((layout.size() - 1) % 3 == 0, "a layout string holds whole triples");
    Tiles out;
    for (std::size_t i = 1; i < layout.size(); i += 3) {
        const int n = symbol(layout[i]), tx = symbol(layout[i + 1]), ty = symbol(layout[i + 2]);
        TAVRO_ASSERT_MSG(n >= 0 && tx >= 0 && ty >= 0,
                         "a layout string symbol out of the alphabet: " + std::string(layout.substr(i, 3)));
        // The stack code packs a base level and a height. Code 10 is level 10 / 7 = 1 and height
        // 10 % 7 + 1 = 4, so it gives tiles at levels 1 through 4 on the same (tx, ty).
        const int level = n / 7, height = n % 7 + 1;
        for (int l = level; l < level + height; ++l) out.tiles.push_back({l, tx, ty});
        out.max_level = std::max(out.max_level, level + height - 1);
        out.max_tx = std::max(out.max_tx, tx);
        out.max_ty = std::max(out.max_ty, ty);
    }
    TAVRO_ASSERT_MSG(static_cast<int>(out.tiles.size()) == ncards,
                     "the layout holds " + std::to_string(out.tiles.size()) + " tiles, not " +
                         std::to_string(ncards));
    return out;
}

// Orders tiles by lowest level first and, within a level, by ty - tx. The resulting index becomes
// each tile's position id in s.rows and in the block maps, and so its draw order. stable_sort
// keeps layout order for equal keys, so a layout always yields the same ids.
std::vector<Tile> tableOrder(std::vector<Tile> tiles) {
    std::stable_sort(tiles.begin(), tiles.end(), [](const Tile& a, const Tile& b) {
        return std::make_pair(a.level, a.ty - a.tx) < std::make_pair(b.level, b.ty - b.tx);
    });
    return tiles;
}

// For each tile, indexed as in tiles, collects the positions covering it, under it and touching it
// left and right, plus the transitive left and right chains. A tile covers a 2x2 block of
// half-cells from (tx, ty). The map from each occupied cell to its tile drives every later lookup.
std::vector<BlockMap> buildBlockMaps(const std::vector<Tile>& tiles) {
    std::map<std::tuple<int, int, int>, int> cells;  // (level, x, y) -> position
    int max_level = 0;
    for (int i = 0; i < static_cast<int>(tiles.size()); ++i) {
        const Tile& t = tiles[static_cast<std::size_t>(i)];
        max_level = std::max(max_level, t.level);
        for (const auto& [dx, dy] : {std::pair{0, 0}, {1, 0}, {0, 1}, {1, 1}}) {
            // Two tiles on one level may not share a cell. emplace fails on the second claim and
            // the assertion stops the build.
            const auto [it, fresh] = cells.emplace(std::tuple{t.level, t.tx + dx, t.ty + dy}, i);
            TAVRO_ASSERT_MSG(fresh, "two tiles of level " + std::to_string(t.level) + " overlap at (" +
                                        std::to_string(t.tx) + ", " + std::to_string(t.ty) + ")");
        }
    }
    // Gives -1 for an empty cell, which add then ignores.
    const auto at = [&](int level, int x, int y) {
        const auto it = cells.find({level, x, y});
        return it == cells.end() ? -1 : it->second;
    };
    // Adds a position once only, since a neighbour covering two of the tile's cells would
    // otherwise appear twice.
    const auto add = [](std::vector<int>& v, int p) {
        if (p >= 0 && std::find(v.begin(), v.end(), p) == v.end()) v.push_back(p);
    };
    std::vector<BlockMap> maps(tiles.size());
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        const Tile& t = tiles[i];
        BlockMap& m = maps[i];
        for (const auto& [dx, dy] : {std::pair{0, 0}, {1, 0}, {0, 1}, {1, 1}}) {
            // above holds the tiles one level up that overlap any of this tile's four cells; any
            // one of them blocks it.
            add(m.above, at(t.level + 1, t.tx + dx, t.ty + dy));
        }
        // below holds overlapping tiles on every lower level, not only the level just beneath.
        for (int l = 0; l < t.level; ++l)
            for (const auto& [dx, dy] : {std::pair{0, 0}, {1, 0}, {0, 1}, {1, 1}}) add(m.below, at(l, t.tx + dx, t.ty + dy));
        // Left neighbours are same-level tiles holding cell tx - 1 in either of the tile's two
        // rows. Right neighbours hold cell tx + 2, just past the tile's two-cell width.
        add(m.left, at(t.level, t.tx - 1, t.ty));
        add(m.left, at(t.level, t.tx - 1, t.ty + 1));
        add(m.right, at(t.level, t.tx + 2, t.ty));
        add(m.right, at(t.level, t.tx + 2, t.ty + 1));
    }
    // The transitive sides, each filled once.
    std::vector<char> done_l(tiles.size()), done_r(tiles.size());
    // Builds all_left or all_right recursively: the direct neighbours on that side plus everything
    // beyond them, with each tile's list built once. Example: if A.left = {B} and B.left = {C},
    // then B.all_left = {C} and A.all_left = {C, B}.
    const auto fill = [&](auto& self, int i, bool left) -> void {
        auto& done = left ? done_l : done_r;
        if (done[static_cast<std::size_t>(i)]) return;
        done[static_cast<std::size_t>(i)] = 1;
        BlockMap& m = maps[static_cast<std::size_t>(i)];
        std::vector<int> all;
        for (int t : left ? m.left : m.right) {
            self(self, t, left);
            const BlockMap& n = maps[static_cast<std::size_t>(t)];
            for (int p : left ? n.all_left : n.all_right) add(all, p);
            add(all, t);
        }
        (left ? m.all_left : m.all_right) = std::move(all);
    };
    for (int i = 0; i < static_cast<int>(tiles.size()); ++i) {
        fill(fill, i, true);
        fill(fill, i, false);
    }
    return maps;
}

// A tile can be taken when nothing above it is occupied and at least one side is clear. occupied
// is indexed by position, and nonzero means a tile is still there.
bool isFree(const BlockMap& m, const std::vector<char>& occupied) {
    const auto any = [&](const std::vector<int>& v) {
        return std::any_of(v.begin(), v.end(), [&](int p) { return occupied[static_cast<std::size_t>(p)] != 0; });
    };
    return !any(m.above) && !(any(m.left) && any(m.right));
}

namespace {

using Clock = std::chrono::steady_clock;

// Stop rule shared by both deal searches. It combines a per-attempt cap of ntiles *
// steps_per_tile, an optional overall step cap, a wall-clock deadline and a cancel flag.
struct Budget {
    const SearchLimits& limits;
    Clock::time_point deadline;
    long attempt_limit;
    long steps = 0;        // this attempt
    long total = 0;        // all attempts
    bool cut = false;      // time, steps or cancel stopped this attempt
    bool hard_stop = false;  // time, total steps or cancel: no more attempts
    // seconds may be fractional; it is converted to the clock's own duration.
    explicit Budget(const SearchLimits& l, std::size_t ntiles)
        : limits(l),
          deadline(Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(l.seconds))),
          attempt_limit(static_cast<long>(ntiles) * l.steps_per_tile) {}
    // False when the search must stop.
    bool check() {
        // Once cut is set, every call fails until the caller clears it. The whole recursion then
        // unwinds without trying further choices.
        if (hard_stop || cut) return false;
        if ((limits.cancel && limits.cancel->load()) || (limits.total_steps > 0 && total > limits.total_steps) ||
            ((total & 63) == 0 && Clock::now() > deadline)) {
            cut = hard_stop = true;
            return false;
        }
        // Only the per-attempt cap leaves hard_stop false, so the caller may try again with new
        // random draws.
        if (steps > attempt_limit) {
            cut = true;
            return false;
        }
        return true;
    }
};

// Takes the first tile and its first match out of the list.
std::pair<int, int> takePair(std::vector<int>& list, const std::vector<Kind>& tiles) {
    // step makes sure the list is not empty before calling. c1 is removed even when nothing
    // matches it, and c2 = -1 then fails the branch.
    const int c1 = list.front();
    list.erase(list.begin());
    int c2 = -1;
    for (auto it = list.begin(); it != list.end(); ++it) {
        const Kind& a = tiles[static_cast<std::size_t>(c1)];
        const Kind& b = tiles[static_cast<std::size_t>(*it)];
        if (cardsMatch(a.suit, a.rank, b.suit, b.rank)) {
            c2 = *it;
            list.erase(it);
            break;
        }
    }
    return {c1, c2};
}

// UNASSIGNED positions still need a tile. OUTSIDE positions take no part; being neither assigned
// nor unassigned, they never block suitability.
constexpr int UNASSIGNED = -1, OUTSIDE = -2;

// Fills positions pair by pair with the tiles of the list, backtracking when a choice leads
// nowhere. pairs records each pair's positions in the order they were placed.
struct Bounded {
    const std::vector<BlockMap>& maps;
    const std::vector<int>& rows;
    const std::vector<Kind>& tiles;
    RandomBase& random;
    Budget& budget;
    std::vector<int> array;  // per position: a tile index, UNASSIGNED or OUTSIDE
    std::vector<std::pair<int, int>> pairs;

    bool assigned(int p) const { return array[static_cast<std::size_t>(p)] >= 0; }
    bool unassigned(int p) const { return array[static_cast<std::size_t>(p)] == UNASSIGNED; }
    // A position can be filled when every position under it is filled. It also needs no empty
    // direct side neighbour that has a filled position further out on that side, since filling p
    // would leave that neighbour as an empty gap between filled tiles.
    bool suitable(int p) const {
        const BlockMap& m = maps[static_cast<std::size_t>(p)];
        for (int b : m.below)
            if (unassigned(b)) return false;
        for (int s : m.left)
            if (unassigned(s))
                for (int q : maps[static_cast<std::size_t>(s)].all_left)
                    if (assigned(q)) return false;
        for (int s : m.right)
            if (unassigned(s))
                for (int q : maps[static_cast<std::size_t>(s)].all_right)
                    if (assigned(q)) return false;
        return true;
    }
    // list is taken by value, so each level of recursion owns its remaining tiles and a failed
    // branch leaves the caller's list intact. The first tile and its first match are placed
    // together, and the rest recursively.
    bool step(std::vector<int> list) {
        ++budget.steps;
        ++budget.total;
        if (!budget.check()) return false;
        if (list.empty()) return true;
        const auto [c1, c2] = takePair(list, tiles);
        if (c2 < 0) return false;
        std::vector<int> free;
        // The candidates are the empty positions in rows that may be filled now.
        for (int p : rows)
            if (unassigned(p) && suitable(p)) free.push_back(p);
        const long n = static_cast<long>(free.size());
        if (n < 2) return false;
        std::set<std::pair<long, long>> tried;
        // Each unordered pair of distinct candidates is tried at most once, in random order; 4
        // candidates give 6 tries.
        const long tries = n * (n - 1) / 2;
        for (long t = 0; t < tries; ++t) {
            if (!budget.check()) return false;
            long r1 = 0, r2 = 0;
            // Draws until an untried pair of distinct indices appears; the loop bound ensures one
            // is left.
            do {
                r1 = random.randrange(0, n);
                r2 = random.randrange(0, n);
            } while (r1 == r2 || tried.count({std::min(r1, r2), std::max(r1, r2)}));
            tried.insert({std::min(r1, r2), std::max(r1, r2)});
            const int p1 = free[static_cast<std::size_t>(r1)], p2 = free[static_cast<std::size_t>(r2)];
            array[static_cast<std::size_t>(p1)] = c1;
            // Filling p1 can change whether p2 is suitable, for example when p1 lies under p2. So
            // p2 is checked only after p1 is filled, and p1 is emptied again if the pair does not
            // fit.
            if (!suitable(p2)) {
                array[static_cast<std::size_t>(p1)] = UNASSIGNED;
                continue;
            }
            array[static_cast<std::size_t>(p2)] = c2;
            pairs.emplace_back(p1, p2);
            if (step(list)) return true;
            pairs.pop_back();
            array[static_cast<std::size_t>(p1)] = UNASSIGNED;
            array[static_cast<std::size_t>(p2)] = UNASSIGNED;
            // A cut attempt stops here instead of trying the remaining pairs; the budget decides
            // whether another attempt follows.
            if (budget.cut) return false;
        }
        return false;
    }
};

}  // namespace

// Searches for a placement of tiles onto the positions in rows, attempt after attempt, each from
// an empty table with new random draws. rows and tiles must be the same length, or the result is
// returned untouched. On success, placement[k] is the tile index for rows[k].
SearchResult createSolvableBounded(const std::vector<BlockMap>& maps, const std::vector<int>& rows,
                                   const std::vector<Kind>& tiles, RandomBase& random, const SearchLimits& limits) {
    SearchResult result;
    if (rows.size() != tiles.size()) return result;
    Budget budget(limits, tiles.size());
    // Positions not in rows are OUTSIDE and the search ignores them, which lets a partly cleared
    // table be dealt again.
    std::vector<int> start(maps.size(), OUTSIDE);
    for (int p : rows) start[static_cast<std::size_t>(p)] = UNASSIGNED;
    std::vector<int> list(tiles.size());
    for (std::size_t i = 0; i < list.size(); ++i) list[i] = static_cast<int>(i);
    for (;;) {
        // Each new Bounded copies start, so every attempt begins empty. steps and cut are reset,
        // but total keeps counting across attempts.
        Bounded b{maps, rows, tiles, random, budget, start, {}};
        budget.steps = 0;
        budget.cut = false;
        const bool ok = b.step(list);
        result.steps = budget.total;
        if (ok) {
            result.check = DealCheck::Solvable;
            for (int p : rows) result.placement.push_back(b.array[static_cast<std::size_t>(p)]);
            result.pairs = std::move(b.pairs);
            return result;
        }
        // A stop for time, overall steps or cancel leaves the deal unchecked, and the caller deals
        // it as it stands.
        if (budget.hard_stop) {
            result.check = DealCheck::NotChecked;
            return result;
        }
        // Not cut off: every choice was tried, and none clears the table.
        if (!budget.cut) {
            result.check = DealCheck::Failed;
            return result;
        }
    }
}

namespace {

// Plays the table forward from full. Each step takes the first listed tile and its match, puts
// them on two positions free at that moment, and marks those positions empty. array records which
// tile ends on which position, and pairs the removal order.
struct Clearing {
    const std::vector<BlockMap>& maps;
    const std::vector<Kind>& tiles;
    RandomBase& random;
    Budget& budget;
    std::vector<char> occupied;  // an unassigned position still holds a tile
    std::vector<int> array;
    std::vector<std::pair<int, int>> pairs;

    bool step(std::vector<int> list) {
        ++budget.steps;
        ++budget.total;
        if (!budget.check()) return false;
        if (list.empty()) return true;
        const auto [c1, c2] = takePair(list, tiles);
        if (c2 < 0) return false;
        std::vector<int> free;
        // Free positions are those still holding a tile that isFree allows to be taken.
        for (int p = 0; p < static_cast<int>(maps.size()); ++p)
            if (occupied[static_cast<std::size_t>(p)] && isFree(maps[static_cast<std::size_t>(p)], occupied))
                free.push_back(p);
        const long n = static_cast<long>(free.size());
        if (n < 2) return false;
        std::set<std::pair<long, long>> tried;
        const long tries = n * (n - 1) / 2;
        for (long t = 0; t < tries; ++t) {
            if (!budget.check()) return false;
            long r1 = 0, r2 = 0;
            do {
                r1 = random.randrange(0, n);
                // Drawing r2 from n - 1 values and stepping past r1 gives a distinct index with no
                // redraw. With n = 4 and r1 = 2, a draw of 2 becomes 3 and a draw of 1 stays 1.
                r2 = random.randrange(0, n - 1);
                if (r2 >= r1) ++r2;
            } while (tried.count({std::min(r1, r2), std::max(r1, r2)}));
            tried.insert({std::min(r1, r2), std::max(r1, r2)});
            const auto p1 = static_cast<std::size_t>(free[static_cast<std::size_t>(r1)]);
            const auto p2 = static_cast<std::size_t>(free[static_cast<std::size_t>(r2)]);
            array[p1] = c1;
            array[p2] = c2;
            // Both positions leave the table before recursing, so deeper steps see them as gone;
            // the lines after the call restore them.
            occupied[p1] = occupied[p2] = 0;
            pairs.emplace_back(static_cast<int>(p1), static_cast<int>(p2));
            if (step(list)) return true;
            pairs.pop_back();
            occupied[p1] = occupied[p2] = 1;
            array[p1] = array[p2] = UNASSIGNED;
            if (budget.cut) return false;
        }
        return false;
    }
};

}  // namespace

// Runs the forward search once, with no retry. maps and tiles must be the same length. On success,
// placement is indexed by position over the whole table.
SearchResult createSolvableClearing(const std::vector<BlockMap>& maps, const std::vector<Kind>& tiles,
                                    RandomBase& random, const SearchLimits& limits) {
    SearchResult result;
    if (maps.size() != tiles.size()) return result;
    SearchLimits one = limits;
    // One attempt, bounded by the total: the step factor does not cut it short.
    one.steps_per_tile = 1 << 20;
    // With 144 tiles the per-attempt cap is 144 * 2^20 = 150,994,944 steps.
    Budget budget(one, tiles.size());
    std::vector<int> list(tiles.size());
    for (std::size_t i = 0; i < list.size(); ++i) list[i] = static_cast<int>(i);
    Clearing c{maps, tiles, random, budget, std::vector<char>(maps.size(), 1),
               std::vector<int>(maps.size(), UNASSIGNED), {}};
    const bool ok = c.step(list);
    result.steps = budget.total;
    if (ok) {
        result.check = DealCheck::Solvable;
        result.placement = c.array;
        result.pairs = std::move(c.pairs);
    } else {
        // Any cut, the step cap included, ends the search unfinished, so the deal is NotChecked.
        // Failed means every pair choice was exhausted.
        result.check = budget.cut ? DealCheck::NotChecked : DealCheck::Failed;
    }
    return result;
}

}  // namespace mahjongg

using mahjongg::BlockMap;
using mahjongg::DealCheck;

// --- Tile positions ----------------------------------------------------------

Mahjongg_RowStack::Mahjongg_RowStack(double x, double y, Game& game, const StackArgs& args)
    : OpenStack(x, y, game, args.filled({.base_rank = NO_RANK, .max_move = 1, .max_accept = 1, .max_cards = 2})) {}

// A position without a block map is never blocked. Block map entries index s.rows, so a tile is
// blocked by any non-empty position above it, or by non-empty positions on both sides.
bool Mahjongg_RowStack::basicIsBlocked() const {
    if (!blockmap) return false;
    const auto any = [&](const std::vector<int>& v) {
        return std::any_of(v.begin(), v.end(),
                           [&](int p) { return !game->s.rows[static_cast<std::size_t>(p)]->cards.empty(); });
    };
    return any(blockmap->above) || (any(blockmap->left) && any(blockmap->right));
}

bool Mahjongg_RowStack::acceptsCards(const Stack* from_stack, const CardList& cs) const {
    // A tile is accepted only onto a non-empty, unblocked position, one tile at a time, face up
    // and matching the tile there. max_cards 2 leaves room for exactly that one.
    if (from_stack == this || basicIsBlocked() || cs.size() != 1 || cards.empty()) return false;
    if (cards.size() + cs.size() > static_cast<std::size_t>(cap.max_cards) || !cs.front()->face_up) return false;
    return AbstractMahjonggGame::cardsMatch(*cards.back(), *cs.front());
}

void Mahjongg_RowStack::moveMove(int ncards, Stack& to_stack, int frames, int shadow) {
    // A pair flies home with the animation the options ask for, whatever the caller passed.
    _dropPairMove(ncards, to_stack, -1, shadow);
}

void Mahjongg_RowStack::_dropPairMove(int n, Stack& other_stack, int frames, int shadow) {
    // this is the source and other_stack the target. Both tops must form a pair, meaning this
    // position would accept the other's top tile.
    TAVRO_ASSERT_MSG(n == 1 && !other_stack.cards.empty() && acceptsCards(&other_stack, {other_stack.cards.back()}),
                     str() + ": not a pair");
    Game& g = *game;
    if (!g.demo) g.playSample("droppair", 200);
    const AbstractCard* c = cards.back();
    // Both tiles go to the pile of this tile; pileOf gives matching tiles the same pile, so the
    // pair lands together.
    Stack& pile = *g.s.foundations[static_cast<std::size_t>(mahjongg::pileOf(c->suit, c->rank))];
    {
        // The moves run inside S_FILL, which ends with the scope; fillStack then runs on both
        // emptied positions.
        const StateScope fill(g, S_FILL);
        g.moveMove(1, *this, pile, frames, shadow);
        g.moveMove(1, other_stack, pile, frames, shadow);
    }
    fillStack();
    other_stack.fillStack();
}

void Mahjongg_RowStack::_position(AbstractCard* card) {
    OpenStack::_position(card);
    // Tiles lie on the canvas in table order: a tile put back goes just below
    // the first later tile on the table, which is the lowest of the later ones.
    // (Raising every later tile instead costs a canvas call per tile on each undo.)
    if (!card->item) return;
    const auto& rows = game->s.rows;
    // Rows are in table order, so a position with a higher id is drawn above this one.
    for (std::size_t i = static_cast<std::size_t>(id) + 1; i < rows.size(); ++i) {
        const CardList& later = rows[i]->cards;
        if (!later.empty() && later.back()->item) {
            card->item->lower(later.back()->item.get());
            return;
        }
    }
    // No later tile is on the canvas, so this tile goes on top.
    card->tkraise(false);
}

// Nothing is bound without a canvas group. Left click goes to the click handler, while right click
// and Control-left click go to the control-click handler.
void Mahjongg_RowStack::initBindings() {
    if (!group) return;
    using P = EventPattern;
    group->bind(_calcMouseBind(P::press(1)), [this](const Event& e) { return tileClick(e, false); });
    group->bind(_calcMouseBind(P::press(3)), [this](const Event& e) { return tileClick(e, true); });
    group->bind(_calcMouseBind(P::press(1, MOD_CONTROL)), [this](const Event& e) { return tileClick(e, true); });
}

// Marks the event handled even when the game is busy and the click is dropped.
int Mahjongg_RowStack::tileClick(const Event& event, bool control) {
    Game& g = *game;
    g.event_handled = true;
    // A click stops the demo and is then handled as any other.
    if (g.demo) g.stopDemo();
    g.interruptSleep();
    if (g.busy) return EVENT_HANDLED;
    if (control) controlclickHandler(&event);
    else clickHandler(&event);
    return EVENT_HANDLED;
}

// Every branch returns 1. A click on the selected tile clears the selection, and a blocked tile
// does nothing. If another tile is selected and this one accepts its top, that tile moves here and
// the pair is removed. Otherwise this tile becomes the selection.
int Mahjongg_RowStack::clickHandler(const Event*) {
    Game& g = *game;
    if (cards.empty()) return 1;
    if (g.drag.stack == this) {
        g.playSample("nomove");
        cancelDrag();
        return 1;
    }
    if (basicIsBlocked()) return 1;
    Stack* selected = g.drag.stack;
    if (selected && !selected->cards.empty() && acceptsCards(selected, {selected->cards.back()})) {
        // The selection's highlight is dropped before the pair moves away.
        selected->cancelDrag();
        selected->playMoveMove(1, *this, 0);
        return 1;
    }
    if (selected) selected->cancelDrag();
    g.drag.stack = this;
    g.playSample("startdrag");
    // The highlight is a separate image placed at the top tile's corner and raised over
    // everything. It stays in drag.shade_img until the selection is cancelled.
    if (CardImages* im = g.app ? g.app->images : nullptr; im && g.app->canvas) {
        const AbstractCard* top = cards.back();
        if (ImageRef img = im->getHighlightedCard(top->deck, top->suit, top->rank)) {
            auto item = g.app->canvas->createImage(static_cast<int>(top->x), static_cast<int>(top->y), std::move(img),
                                                   ANCHOR_NW, group.get());
            item->tkraise();
            g.drag.shade_img = std::move(item);
            g.drag.shade_stack = this;
        }
    }
    return 1;
}

void Mahjongg_RowStack::cancelDrag(const Event* event) {
    // The game's own cancel, before a menu command, clears the selection; a
    // click elsewhere leaves it.
    if (event) return;
    Game& g = *game;
    if (g.drag.stack == this || g.drag.shade_stack == this) {
        g.drag.shade_img.reset();
        g.drag.shade_stack = nullptr;
        g.drag.stack = nullptr;
    }
}

// --- Removed-tile piles -------------------------------------------------------

Mahjongg_Foundation::Mahjongg_Foundation(double x, double y, Game& game, const StackArgs& args)
    : OpenStack(x, y, game, args.filled({.max_move = 0, .max_accept = 0})) {}

void Mahjongg_Foundation::_position(AbstractCard* card) {
    OpenStack::_position(card);
    // Column 0 ends on top, and within a column each row above the one before:
    // the tile goes just below the lowest tile of the first pile that lies
    // above its own in that order.
    const auto& f = game->s.foundations;
    // Only the table of 36 piles with a drawn tile is ordered; mine >= 36 means this pile is not
    // one of them.
    if (f.size() != 36 || !card->item) return;
    const int mine = static_cast<int>(std::find(f.begin(), f.end(), this) - f.begin());
    if (mine >= 36) return;
    // Piles are created column by column, nine per column, so pile p is column p / 9 and row p %
    // 9. rank puts column 3 first and column 0 last. The formula is its own inverse, so the loop
    // maps k back to a pile the same way. Example: pile 2 (column 0, row 2) has rank 29, so the
    // loop checks piles 3 to 8.
    const auto rank = [](int pile) { return (3 - pile / 9) * 9 + pile % 9; };
    for (int k = rank(mine) + 1; k < 36; ++k) {
        const Stack* p = f[static_cast<std::size_t>((3 - k / 9) * 9 + k % 9)];
        if (!p->cards.empty() && p->cards.front()->item) {
            card->item->lower(p->cards.front()->item.get());
            return;
        }
    }
    card->tkraise(false);
}

// --- Hints ------------------------------------------------------------------------

void Mahjongg_Hint::computeHints() {
    // Hints pair every two free tiles whose tops match, taking each pair once with i < j.
    StackList free;
    for (Stack* r : game.s.rows)
        if (!r->cards.empty() && !r->basicIsBlocked()) free.push_back(r);
    // Gives the size of one block-map list of a position, or 0 without a map.
    const auto size = [](const Stack* s, auto member) {
        const auto* m = static_cast<const Mahjongg_RowStack*>(s)->blockmap;
        return m ? static_cast<int>((m->*member).size()) : 0;
    };
    for (std::size_t i = 0; i < free.size(); ++i) {
        for (std::size_t j = i + 1; j < free.size(); ++j) {
            Stack* r = free[i];
            Stack* t = free[j];
            if (!AbstractMahjonggGame::cardsMatch(*r->cards.back(), *t->cards.back())) continue;
            // Tiles high on piles and in long rows first.
            const double score = 10000 + 1000 * (size(r, &BlockMap::below) + size(t, &BlockMap::below)) +
                                 size(r, &BlockMap::all_left) + size(r, &BlockMap::all_right) +
                                 size(t, &BlockMap::all_left) + size(t, &BlockMap::all_right);
            // Example: tiles with 2 and 1 positions below and side chains of 3 and 5 score 10000 +
            // 3000 + 8 = 13008. The hint moves r's tile onto t.
            addHint(score, 1, *r, t);
        }
    }
}

// --- The game ---------------------------------------------------------------------

AbstractMahjonggGame::AbstractMahjonggGame(const GameInfo& gi) : Game(gi) {
    Hint_Class = hintKind<Mahjongg_Hint>();
    RowStack_Class = stackKind<Mahjongg_RowStack>();
    GAME_VERSION = 3;
}

bool AbstractMahjonggGame::cardsMatch(const AbstractCard& a, const AbstractCard& b) {
    return mahjongg::cardsMatch(a.suit, a.rank, b.suit, b.rank);
}

// With four decks only deck 0 creates the suit-3 tiles of rank 4 and up, so each exists once. With
// eight decks, decks 0 and 4 create them, once per set; other tiles are made for every deck.
std::unique_ptr<AbstractCard> AbstractMahjonggGame::_createCard(int id, int deck, int suit, int rank, int x, int y) {
    // The two groups of four different tiles exist once per full set.
    if (deck % 4 != 0 && suit == 3 && rank >= 4) return nullptr;
    return Game::_createCard(id, deck, suit, rank, x, y);
}

namespace {

// The info text beside the board: tiles removed and remaining, free pairs,
// and a note when the solvable-deal search gave up and the deal was dealt as shuffled.
std::string mahjonggInfoText(int removed, int remaining, int pairs, bool not_checked) {
    // Each block is a count with its singular or plural label. The not-checked note is added only
    // when asked for.
    std::string text =
        fillNumber(ungettext("%d\nTile\nRemoved\n\n", "%d\nTiles\nRemoved\n\n", removed), removed) +
        fillNumber(ungettext("%d\nTile\nRemaining\n\n", "%d\nTiles\nRemaining\n\n", remaining), remaining) +
        (pairs == 0 ? std::string(_("No Free\nMatching\nPairs"))
                    : fillNumber(ungettext("%d Free\nMatching\nPair", "%d Free\nMatching\nPairs", pairs), pairs));
    if (not_checked) text += _("\n\nDeal not\nchecked");
    return text;
}

}  // namespace

// Lays out the removed-tile piles on the left when shown, then the tile area, then the info text
// column. Tile positions are shifted per level by dx and dy and created in table order, so their
// ids match the block maps.
void AbstractMahjonggGame::createGame() {
    const mahjongg::Tiles parsed = getTiles();
    const bool show_removed = app && app->opt && app->opt->mahjongg_show_removed;
    Layout l(*this);
    // By default each level shifts tiles 3 pixels right and 3 up. Card images with a shadow supply
    // their own offsets.
    int dx = 3, dy = -3, d_x = 0, d_y = 0;
    if (CardImages* im = app ? app->images : nullptr; im && (im->SHADOW_XOFFSET || im->SHADOW_YOFFSET)) {
        dx = im->CARD_XOFFSET;
        dy = -im->CARD_YOFFSET;
        d_x = im->SHADOW_XOFFSET;
        d_y = im->SHADOW_YOFFSET;
        if (preview) {
            int div = 2;
            // Previews shrink the offsets by 2, or by max(CW, CH) / 100 when half a card exceeds
            // 100 pixels.
            if (l.CW / 2 > 100 || l.CH / 2 > 100) div = std::max(l.CW, l.CH) / 100;
            // Divides rounding down for negative values too: with div 2, -5 gives -3 and 5 gives
            // 2.
            const auto fdiv = [div](int v) { return v >= 0 ? v / div : -((-v + div - 1) / div); };
            dx = fdiv(dx);
            dy = fdiv(dy);
            d_x = fdiv(d_x);
            d_y = fdiv(d_y);
        }
        _delta_x = dx;
        _delta_y = -dy;
    }
    const int levels = parsed.max_level + 1;
    // dxx and dyy leave room for the level shifts of the highest stack.
    const int dxx = std::abs(dx) * levels, dyy = std::abs(dy) * levels;
    // Each removed pile gets room for fsteps level shifts: 8 with more than 144 tiles, else 4.
    const int fsteps = knobs.ncards > 144 ? 8 : 4;
    const int fdxx = std::abs(dx) * fsteps, fdyy = std::abs(dy) * fsteps;
    const int cardw = l.CW - d_x, cardh = l.CH - d_y;
    const int left = show_removed ? l.XM + 4 * cardw + fdxx + d_x + l.XM : l.XM;
    // x is in half-tile units and a tile spans two, so max_tx + 2 halves give the width; max_tx 28
    // gives 15 tile widths.
    const int area_w = (parsed.max_tx + 2) * cardw / 2 + dxx + d_x;
    // The text column is 80 pixels, or as wide as the longest line of the
    // text in its font when that is wider (a larger font, a translation).
    const int n = knobs.ncards;
    // Measures the text with the largest numbers it can show, both with and without a pair count.
    const int column = l.textColumnWidth({mahjonggInfoText(n, n, n / 2, true), mahjonggInfoText(n, n, 0, true)}, 80);
    const int w = left + area_w + l.XM + column + l.XM;
    int h = l.YM + dyy + (parsed.max_ty + 2) * cardh / 2 + d_y + l.YM;
    // The shown removed piles need nine rows of tiles below their own stacking room.
    if (show_removed) h = std::max(h, l.YM + fdyy + 9 * cardh + d_y + l.YM);
    setSize(w, h);
    // check_dist is the squared card diagonal; _getClosestStack uses it to decide when blocked
    // positions count.
    check_dist = l.CW * l.CW + l.CH * l.CH;

    const std::vector<mahjongg::Tile> order = mahjongg::tableOrder(parsed.tiles);
    blockmaps = mahjongg::buildBlockMaps(order);
    for (std::size_t i = 0; i < order.size(); ++i) {
        const mahjongg::Tile& t = order[i];
        const int x = left + t.tx * cardw / 2 + t.level * dx;
        // Higher levels move up by dy each, and dyy at the top keeps the highest stack inside the
        // table.
        const int y = l.YM + dyy + t.ty * cardh / 2 + t.level * dy;
        Stack& r = RowStack_Class(x, y, *this);
        r.CARD_XOFFSET = dx;
        r.CARD_YOFFSET = dy;
        auto* row = dynamic_cast<Mahjongg_RowStack*>(&r);
        TAVRO_ASSERT_MSG(row, "a tile position is a Mahjongg_RowStack");
        // Positions keep pointers into blockmaps, so the vector must stay as built while they
        // exist.
        row->blockmap = &blockmaps[i];
        s.rows.push_back(&r);
    }
    const auto [ix, iy] = getInvisibleCoords();
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 9; ++j) {
            Stack* f = nullptr;
            // When the removed piles are hidden, all 36 of them sit at the invisible x.
            if (show_removed) {
                f = &addStack<Mahjongg_Foundation>(l.XM + i * cardw, l.YM + fdyy + j * cardh,
                                                   {.max_cards = knobs.ncards});
                f->CARD_XOFFSET = dx;
                f->CARD_YOFFSET = dy;
            } else {
                f = &addStack<Mahjongg_Foundation>(ix, l.YM + dyy, {.max_cards = knobs.ncards});
            }
            s.foundations.push_back(f);
        }
    texts.info = l.createGameText({w - l.XM - column, l.YM + dyy, ANCHOR_NW});
    // The text keeps its size when the table is scaled: so does its column.
    text_column = texts.info ? column : 0;
    s.talon = &addStack<InitialDealTalonStack>(ix, iy);
    l.defaultStackGroups();
}

void AbstractMahjonggGame::startGame() {
    TAVRO_ASSERT_MSG(static_cast<int>(s.talon->cards.size()) == knobs.ncards, "the talon holds the whole tile set");
    auto& talon = static_cast<InitialDealTalonStack&>(*s.talon);
    // All but the last 12 tiles are dealt without animation, then the deal sound plays and the
    // last 12 are animated. 144 tiles deal 132 at once; fewer than 12 are all animated.
    const int quick = std::max(0, knobs.ncards - 12);
    talon.dealRow({.rows = StackList(s.rows.begin(), s.rows.begin() + quick), .frames = 0});
    startDealSample();
    talon.dealRow({.rows = StackList(s.rows.begin() + quick, s.rows.end())});
    TAVRO_ASSERT_MSG(s.talon->cards.empty(), "the deal leaves the talon empty");
}

// The game is won when every tile lies on a removed-tile pile.
bool AbstractMahjonggGame::isGameWon() const {
    std::size_t n = 0;
    for (const Stack* f : s.foundations) n += f->cards.size();
    return static_cast<int>(n) == knobs.ncards;
}

bool AbstractMahjonggGame::shallHighlightMatch(const Stack& s1, const AbstractCard& c1, const Stack& s2,
                                               const AbstractCard& c2) const {
    // Blocked tiles are never highlighted as a match.
    if (s1.basicIsBlocked() || s2.basicIsBlocked()) return false;
    return cardsMatch(c1, c2);
}

// Counts pairs removable now. Each free tile adds 1 when an odd number of later free tiles match
// it, so two or three free tiles of a kind count 1 and four count 2.
int AbstractMahjonggGame::freePairs() const {
    StackList free;
    for (Stack* r : s.rows)
        if (!r->cards.empty() && !r->basicIsBlocked()) free.push_back(r);
    int f = 0;
    for (std::size_t i = 0; i < free.size(); ++i) {
        int n = 0;
        for (std::size_t j = i + 1; j < free.size(); ++j)
            if (cardsMatch(*free[i]->cards.back(), *free[j]->cards.back())) ++n;
        f += n % 2;
    }
    return f;
}

void AbstractMahjonggGame::updateText() {
    // Nothing is updated for a preview above 1 or without a text item.
    if (preview > 1 || !texts.info) return;
    int t = 0;
    for (const Stack* f : s.foundations) t += static_cast<int>(f->cards.size());
    texts.info->config(mahjonggInfoText(t, knobs.ncards - t, freePairs(), deal_check == DealCheck::NotChecked));
}

int AbstractMahjonggGame::option_create_solvable() const {
    // Without options the bounded search is used. Option 0 deals the shuffle as it is, 1 uses the
    // forward clearing search, and any other value the bounded one.
    return app && app->opt ? app->opt->mahjongg_create_solvable : 2;
}

CardList AbstractMahjonggGame::_shuffleHook(CardList list) {
    const int opt = option_create_solvable();
    deal_check = DealCheck::Plain;
    // A plain deal, or block maps that do not match the tile count, keeps the shuffle and the
    // Plain mark.
    if (opt == 0 || blockmaps.size() != list.size()) return list;
    std::vector<mahjongg::Kind> kinds;
    for (const AbstractCard* c : list) kinds.push_back({c->suit, c->rank});
    mahjongg::SearchResult res;
    if (opt == 1) {
        res = mahjongg::createSolvableClearing(blockmaps, kinds, *random, search_limits);
    } else {
        std::vector<int> rows(list.size());
        // Every position takes part and rows is the identity, so in both searches placement[k] is
        // the tile for position k.
        for (std::size_t i = 0; i < rows.size(); ++i) rows[i] = static_cast<int>(i);
        res = mahjongg::createSolvableBounded(blockmaps, rows, kinds, *random, search_limits);
    }
    deal_check = res.check;
    if (res.check != DealCheck::Solvable) {
        // Only Failed prints a line. NotChecked deals the shuffle quietly, and the info text shows
        // the note.
        if (res.check == DealCheck::Failed) std::puts("oops! can't create a solvable game");
        return list;
    }
    // Position k takes the element n - 1 - k: the talon deals from its top.
    CardList out(list.size());
    // Example: n = 3 and placement {2, 0, 1} give out = {list[1], list[0], list[2]}. The top,
    // list[2], goes to position 0.
    for (std::size_t k = 0; k < list.size(); ++k)
        out[list.size() - 1 - k] = list[static_cast<std::size_t>(res.placement[k])];
    return out;
}

namespace {
// The talon deals face-down tiles and turns them up on the way.
void toTalon(Game& g, Stack& from) {
    // The tile moves with 0 frames and is turned over on the talon.
    g.moveMove(1, from, *g.s.talon, 0);
    g.flipMove(*g.s.talon);
}
}  // namespace

// Reshuffles the tiles still on the table as one recorded move. Only positions holding a tile take
// part: their top tiles go to the talon and are dealt back to the same positions. Returns false
// when the table is empty or no solvable placement is found.
bool AbstractMahjonggGame::_mahjonggShuffle() {
    StackList rows;
    CardList tiles;
    for (Stack* r : s.rows)
        if (!r->cards.empty()) {
            rows.push_back(r);
            tiles.push_back(r->cards.back());
        }
    if (rows.empty()) return false;
    const int opt = option_create_solvable();
    playSample("turnwaste");
    auto& talon = static_cast<InitialDealTalonStack&>(*s.talon);
    // S_FILL covers the whole reshuffle, and both exits restore the old state.
    const int old = enterState(S_FILL);
    // The generator state is kept before saveSeedMove, so a failed search can put it back.
    const RandomState seed = random->getstate();
    saveSeedMove();
    if (opt == 0) {
        for (Stack* r : rows) toTalon(*this, *r);
        shuffleStackMove(*s.talon);
        talon.dealRow({.rows = rows, .frames = 0});
        leaveState(old);
        finishMove();
        return true;
    }
    std::vector<int> ids;
    std::vector<mahjongg::Kind> kinds;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        ids.push_back(rows[i]->id);
        kinds.push_back({tiles[i]->suit, tiles[i]->rank});
    }
    // ids are the positions still holding tiles; all others are OUTSIDE and block nothing.
    // placement[k] indexes rows and kinds.
    const mahjongg::SearchResult res = mahjongg::createSolvableBounded(blockmaps, ids, kinds, *random, search_limits);
    if (res.check != DealCheck::Solvable) {
        showMessage(_("Warning"), _("Sorry, I can't find\na solvable configuration."));
        leaveState(old);
        // Nothing moved but the recorded seed: the generator goes back and the move is dropped.
        random->setstate(seed);
        moves.current.clear();
        return false;
    }
    stats.shuffle_moves += 1;
    // The talon is dealt from its top: the last tile moved goes to the first position.
    for (auto it = res.placement.rbegin(); it != res.placement.rend(); ++it)
        toTalon(*this, *rows[static_cast<std::size_t>(*it)]);
    // dealRow walks rows in order, and each position takes the talon's current top.
    talon.dealRow({.rows = rows, .frames = 0});
    leaveState(old);
    finishMove();
    return true;
}

bool AbstractMahjonggGame::isBlockedPosition(int id) const {
    return s.rows[static_cast<std::size_t>(id)]->basicIsBlocked();
}

// Picks the nearest stack by squared distance to (cx, cy). Blocked stacks within check_dist are
// skipped, so a drop on or beside a blocked tile goes to the nearest free one, while beyond that
// radius blocked and free stacks compete alike. Stacks at a squared distance of 999999999 or more
// are never picked, and null is returned when none qualifies.
Stack* AbstractMahjonggGame::_getClosestStack(int cx, int cy, const StackList& stacks, const Stack*) {
    Stack* best = nullptr;
    long long best_d = 999999999;
    for (Stack* st : stacks) {
        const long long ddx = static_cast<long long>(st->x) - cx, ddy = static_cast<long long>(st->y) - cy;
        const long long d = ddx * ddx + ddy * ddy;
        if (d < best_d && (d > check_dist || !st->basicIsBlocked())) {
            best = st;
            best_d = d;
        }
    }
    return best;
}

// --- Registration ------------------------------------------------------------------

namespace {

// One layout: its id, short name, tile count, the name when not "Mahjongg
// <short name>", and the string.
struct LayoutRow {
    int id;
    const char* short_name;
    int ncards;
    const char* name;
    const char* layout;
};

// A game of one layout: the layout record gives the string and the count.
class MahjonggLayoutGame : public AbstractMahjonggGame {
public:
    explicit MahjonggLayoutGame(const GameInfo& gi);
};

const std::vector<LayoutRow>& layoutRows();

// A game id with no layout row leaves the knobs as they are.
MahjonggLayoutGame::MahjonggLayoutGame(const GameInfo& gi) : AbstractMahjonggGame(gi) {
    for (const LayoutRow& r : layoutRows())
        if (r.id == gi.id) {
            knobs.layout = r.layout;
            knobs.ncards = r.ncards;
            break;
        }
}

// In registration order: the modules in turn, each in id order. tools/mjlayout
// makes the rows from the descriptions in tools/mjlayout/layouts/.
const std::vector<LayoutRow>& layoutRows() {
    // Built once, on the first call, from the generated include.
    static const std::vector<LayoutRow> rows = {
#include "games/mahjongg_layouts.inc"
    };
    return rows;
}

// Keeps only letters, digits and underscores: "Mahjongg Hill 2" gives "MahjonggHill2".
std::string classNameOf(const std::string& name) {
    std::string out;
    for (const char c : name)
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '_') out += c;
    return out;
}

}  // namespace

// Registers one layout as a game. comp_cardset checks the count and picks ranks and trumps, listed
// as 0..ranks-1 and 0..trumps-1. Each set is four decks over suits 0–2, the 36 piles start empty,
// and each of the ncards positions gets one tile.
const GameInfo& registerMahjonggLayout(GameManager& gm, int id, const std::string& short_name,
                                       const std::string& name_arg, int ncards, const std::string& layout) {
    TAVRO_ASSERT_MSG(!layout.empty(), "a Mahjongg layout needs its string");
    const std::string name = name_arg.empty() ? "Mahjongg " + short_name : name_arg;
    const mahjongg::TileSet ts = mahjongg::comp_cardset(ncards);
    std::vector<int> ranks(static_cast<std::size_t>(ts.ranks)), trumps(static_cast<std::size_t>(ts.trumps));
    for (int i = 0; i < ts.ranks; ++i) ranks[static_cast<std::size_t>(i)] = i;
    for (int i = 0; i < ts.trumps; ++i) trumps[static_cast<std::size_t>(i)] = i;
    GameInfoArgs args = game<MahjonggLayoutGame>({
        .id = id, .name = name, .game_type = GI::GT_MAHJONGG, .decks = 4 * ts.sets, .redeals = 0,
        .si = {.decks = ts.sets, .ncards = ncards}, .category = GI::GC_MAHJONGG, .short_name = short_name,
        .suits = std::vector<int>{0, 1, 2}, .ranks = ranks, .trumps = trumps, .rules_filename = "mahjongg.html",
        .dealt = {.talon = 0, .foundations = dealt::same(36, 0), .rows = dealt::same(ncards, 1)},
    });
    args.gameclass.name = classNameOf(name);
    args.ncards = ncards;
    return gm.registerGame(GameInfo(std::move(args)));
}

void registerMahjonggGames(GameManager& gm) {
    // A null name falls back to "Mahjongg <short name>".
    for (const LayoutRow& r : layoutRows())
        registerMahjonggLayout(gm, r.id, r.short_name, r.name ? r.name : "", r.ncards, r.layout);
}

}  // namespace tavro
