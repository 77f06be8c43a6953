// Where a window opens: at its own place and size wherever they fit into the work area of
// the screen (the screen without task bars, panels and docks), else moved and made smaller
// just as far as the work area asks. Plain rectangles, in the screen's pixels.
#pragma once

namespace tessaro {

struct ScreenRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    bool operator==(const ScreenRect&) const = default;
};

// The window's outer rectangle, frame included, moved into workArea as little as possible,
// after taking the work area's width or height where it is wider or higher. A window that
// fits stays exactly where it is, and so does one for which the work area is empty (unknown).
ScreenRect fitIntoWorkArea(const ScreenRect& window, const ScreenRect& workArea);

}  // namespace tessaro
