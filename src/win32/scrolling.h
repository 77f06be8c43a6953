// Scrolling with the mouse wheel and the touchpad: deltas turned into pixels, with what
// is left over kept for the next delta, and the controls that pass the wheel on to the
// window instead of using it themselves.
#pragma once

#include <windows.h>

namespace win32 {

// Adds up wheel deltas and turns them into pixels. One notch (WHEEL_DELTA) is worth a
// given number of pixels; a precision touchpad sends many small deltas, and whatever is
// left over below a whole pixel waits for the next one in the same direction instead of
// being dropped.
class WheelAccumulator {
public:
    // The pixels that delta is worth, in the delta's direction, together with what was
    // left over from before.
    int pixels(int delta, int notchPixels);

private:
    long long remainder_ = 0;  // in 1/WHEEL_DELTA of a pixel
};

// How far one wheel notch scrolls, in pixels: the system's setting of lines (for the
// horizontal wheel, characters) per notch times lineLength, or one page where the system
// scrolls "one screen at a time"; 0 where it is set to no scrolling.
int wheelNotchPixels(bool horizontal, int lineLength, int page);

// The wheel over control scrolls the window that holds it, as it does over the window's
// background. For the parts of a list (list: the drop-down list itself, or null for a
// control of its own) only while the list is closed: a closed list never changes its
// value by the wheel; an open one scrolls its items as usual.
void passWheelToWindow(HWND control, HWND list);

}  // namespace win32
