// The small named records in which a game keeps its state: stacks by role,
// stack groups, drop regions, hints, statistics, move history, load and save
// information. Their lifetimes are documented with Game::reset.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/move.h"
#include "engine/core/stackargs.h"
#include "engine/core/value.h"
#include "engine/host/canvas.h"
#include "engine/host/timers.h"

namespace tavro {

class TalonStack;

// Result codes of a deal and recording states of the move history.
inline constexpr int U_PLAY = 0;
inline constexpr int U_WON = -2;
inline constexpr int U_LOST = -3;
inline constexpr int U_PERFECT = -4;

inline constexpr int S_INIT = 0;
inline constexpr int S_DEAL = 16;
inline constexpr int S_FILL = 32;
inline constexpr int S_RESTORE = 48;
inline constexpr int S_PLAY = 64;
inline constexpr int S_UNDO = 80;
inline constexpr int S_REDO = 96;

// (x1, y1, x2, y2) with x1 < x2 and y1 < y2; a point is inside when
// x1 <= x < x2 and y1 <= y < y2.
using Rect = std::array<int, 4>;

// Groups of stacks by what the rules and the automatic functions do with them.
struct StackGroups {
    StackList dropstacks;
    StackList hp_stacks;   // derived: drop stacks that move two or more cards
    StackList openstacks;
    StackList reservestacks;
    StackList talonstacks;

    // Keeps only open stacks that can ever accept a card, and derives hp_stacks.
    void to_tuples();
};

struct StackRegions {
    struct Declared {
        int priority;
        int order;  // minus the number of regions declared before it
        StackList stacks;
        Rect rect;
    };
    std::vector<std::pair<StackList, Rect>> info;
    StackList remaining;
    std::vector<Declared> data;
    std::vector<std::pair<StackList, Rect>> init_info;

    void optimize(StackList remaining);
    void calc_info(double xf, double yf, double widthpad = 0, double heightpad = 0);
};

// The stacks by role. Games keep further groups as members of their own class.
struct GameStacks {
    TalonStack* talon = nullptr;
    Stack* waste = nullptr;
    StackList foundations;
    StackList rows;
    StackList reserves;
    StackList internals;
};

// The demonstration's state, kept by the demo while it plays (hintbase.h).
struct GameDemo;

// The hint list is made by the hint engine; null asks for a fresh computation.
struct HintList;
struct GameHints {
    std::shared_ptr<HintList> list;
    int index = -1;
    int level = -1;
};

// Counters of the current deal.
struct GameStatsStruct {
    int hints = 0;
    int peeks = 0;
    int highlight_piles = 0;
    int highlight_cards = 0;
    int highlight_samerank = 0;
    int undo_moves = 0;
    int redo_moves = 0;
    int total_moves = 0;
    int player_moves = 0;
    int demo_moves = 0;
    int autoplay_moves = 0;
    int quickplay_moves = 0;
    int goto_bookmark_moves = 0;
    int shuffle_moves = 0;
    int demo_updated = 0;
    double update_time;  // now, when made
    double elapsed_time = 0.0;
    double pause_start_time = 0.0;

    GameStatsStruct();
    void _reset_statistics();
    bool operator==(const GameStatsStruct&) const = default;
};

// Counters that survive a restart of the same deal.
struct GameGlobalStatsStruct {
    int holded = 0;
    int loaded = 0;
    int saved = 0;
    int restarted = 0;
    int goto_bookmark_moves = 0;
    int updated = U_PLAY;
    double start_time;  // now, when made
    double total_elapsed_time = 0.0;
    std::optional<std::string> start_player;

    GameGlobalStatsStruct();
    bool operator==(const GameGlobalStatsStruct&) const = default;
};

// State of the win animation: the faces it circles, their scaled forms by
// (image, percentage), the items of the frame on screen and the pending frame.
struct GameWinAnimation {
    // Held by pointer so that the record can be renewed; it cancels on destruction.
    std::unique_ptr<ScheduledTimer> timer = std::make_unique<ScheduledTimer>();
    int frame_num = 0;
    int width = 0;   // the canvas size at the start
    int height = 0;
    std::vector<ImageRef> images;
    std::map<std::pair<int, int>, ImageRef> saved_images;
    std::vector<std::unique_ptr<CanvasImage>> canvas_images;
    std::vector<ImageRef> frame_images;
};

struct GameMoves {
    MoveEntry current;  // the action being recorded
    MoveHistory history;
    int index = 0;
    int state = S_PLAY;
    bool operator==(const GameMoves&) const = default;
};

struct GameLoadInfo {
    int stream_kind = 0;  // kind of the stream read: 2 for a bookmark
    int ncards = 0;
    // Per stack in id order: (card id, face up) bottom first.
    std::vector<std::vector<std::pair<int, bool>>> stacks;
    int talon_round = 1;
    // Values a game's load hook keeps for its restore hook, by name.
    std::map<std::string, Value> extra;
};

struct Bookmark {
    std::string data;  // the position in bookmark form
    int index = 0;     // moves.index when it was set
    bool operator==(const Bookmark&) const = default;
};

struct GameGlobalSaveInfo {
    std::map<int, Bookmark> bookmarks;  // 0..8 the player's, -1 before the last jump
    std::string comment;
    bool operator==(const GameGlobalSaveInfo&) const = default;
};

struct GameSaveInfo {
    std::vector<std::pair<int, CapsUpdate>> stack_caps;
    bool operator==(const GameSaveInfo&) const = default;
};

}  // namespace tavro
