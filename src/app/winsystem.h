// Window-system set-up, the part every front end shares: the main window's
// title and icon name, its minimum size for the screen, and its size and
// place within the screen. The toolkit's own part (icons, themes, option
// database, fonts) lives with each front end.
#pragma once

#include <string>

#include "engine/host/geometry.h"

namespace tavro {

// The program title, a blank and the version.
std::string mainWindowTitle();
// 400 x 300 on a screen narrower than 640 or lower than 480 pixels, else 520 x 360.
Size minimumWindowSize(Size screen);

// A rectangle of the screen: the work area the window manager leaves to
// windows (the screen less its panels), or a window's frame.
struct ScreenRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

// The main window's own size (its frame left out) for a table of `table`
// pixels with `around` pixels of bars beside and above it: the table's own
// size where `most` holds it, else as much as fits, so that a table larger
// than the screen scrolls instead of pushing the window past the screen's
// edges. A table cut one way gets the room of its scroll bar the other way
// (`bars`: a vertical bar's width and a horizontal bar's height), as far as
// that fits too.
Size mainWindowSize(Size table, Size around, Size most, Size bars = {});
// Where a window's frame of that size goes when it is first shown: centred in
// the area; where it is larger than the area, at the area's top or left edge.
Point centredIn(Size frame, const ScreenRect& area);
// The frame's top-left corner moved the least so that the frame lies in the
// area; one larger than the area keeps to the area's top or left edge.
Point keptInside(const ScreenRect& frame, const ScreenRect& area);

}  // namespace tavro
