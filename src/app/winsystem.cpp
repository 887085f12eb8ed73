// The window-system set-up every front end shares.
#include "app/winsystem.h"

#include <algorithm>

#include "engine/core/settings.h"

namespace tavro {

std::string mainWindowTitle() { return settings().TITLE + " " + settings().VERSION; }

Size minimumWindowSize(Size screen) {
    if (screen.width < 640 || screen.height < 480) return {400, 300};
    return {520, 360};
}

Size mainWindowSize(Size table, Size around, Size most, Size bars) {
    const int natural_w = around.width + table.width;
    const int natural_h = around.height + table.height;
    // A bar one way takes room the other way, which may cut the table that way too.
    bool vbar = natural_h > most.height;
    bool hbar = natural_w + (vbar ? bars.width : 0) > most.width;
    vbar = vbar || natural_h + (hbar ? bars.height : 0) > most.height;
    hbar = hbar || natural_w + (vbar ? bars.width : 0) > most.width;
    return {std::max(1, std::min(most.width, natural_w + (vbar ? bars.width : 0))),
            std::max(1, std::min(most.height, natural_h + (hbar ? bars.height : 0)))};
}

namespace {

// Where a span of `size` starts in [start, start + length): `wanted` moved in
// as little as it takes, the start itself when the span is longer.
int within(int wanted, int size, int start, int length) {
    return std::max(start, std::min(wanted, start + length - size));
}

}  // namespace

Point centredIn(Size frame, const ScreenRect& area) {
    return {within(area.x + (area.width - frame.width) / 2, frame.width, area.x, area.width),
            within(area.y + (area.height - frame.height) / 2, frame.height, area.y, area.height)};
}

Point keptInside(const ScreenRect& frame, const ScreenRect& area) {
    return {within(frame.x, frame.width, area.x, area.width), within(frame.y, frame.height, area.y, area.height)};
}

}  // namespace tavro
