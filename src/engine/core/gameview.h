// The game's records that belong to its picture: the drag in progress and
// the canvas texts.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/stackargs.h"
#include "engine/host/canvas.h"
#include "engine/host/geometry.h"
#include "engine/host/timers.h"

namespace tavro {

// The one drag in progress; `stack` is null when there is none.
struct GameDrag {
    std::optional<Event> event;  // the latest motion not yet applied
    TimerId timer = 0;
    int start_x = 0;
    int start_y = 0;
    int index = -1;
    Stack* stack = nullptr;
    Stack* shade_stack = nullptr;
    std::unique_ptr<CanvasItem> shade_img;
    CardList cards;
    StackList canshade_stacks;
    StackList noshade_stacks;
    std::vector<std::unique_ptr<CanvasItem>> shadows;
};

// The game's canvas texts, made by createGame.
struct GameTexts {
    std::unique_ptr<CanvasText> info;
    std::unique_ptr<CanvasText> help;
    std::unique_ptr<CanvasText> misc;
    std::unique_ptr<CanvasText> score;
    std::unique_ptr<CanvasText> base_rank;
    std::vector<std::unique_ptr<CanvasText>> list;
};

// One frame of a highlight request: the run of cards of a stack from
// `first` up to `last`, outlined in a colour ("#rrggbb").
struct HighlightEntry {
    Stack* stack = nullptr;
    AbstractCard* first = nullptr;
    AbstractCard* last = nullptr;
    std::string color;
    bool operator==(const HighlightEntry&) const = default;
};

// Where each of those texts stood right after createGame, for rescaling.
struct GameTextCoords {
    std::optional<Point> info, help, misc, score, base_rank;
    std::vector<Point> list;
};

}  // namespace tavro
