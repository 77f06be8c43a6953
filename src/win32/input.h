// How the window takes the mouse wheel over its controls, text pasted into its fields, and
// held keys on its buttons and in its message boxes.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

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

// A text rule of the core: how pasted text arrives in a field.
using TextRule = std::string (*)(std::string_view);

// The edit takes pasted text as rule makes it (see input.cpp).
void pasteWith(HWND edit, TextRule rule);

// Whether a key message is an automatic repeat of a key held down (bit 30 of lParam:
// the key was down already).
inline bool isRepeat(const MSG& message)
{
    return (message.lParam & (LPARAM{1} << 30)) != 0;
}

// While it lives, the message boxes of this thread let a held Enter press their button
// once, at its first press: a repeat of Enter that reaches a box (for instance from the
// Enter that pressed PromptButton and opened the box) does not close it.
class HeldEnterFilter {
public:
    HeldEnterFilter();
    ~HeldEnterFilter();
    HeldEnterFilter(const HeldEnterFilter&) = delete;
    HeldEnterFilter& operator=(const HeldEnterFilter&) = delete;

private:
    HHOOK hook_;
};

}  // namespace win32
