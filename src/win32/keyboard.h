// Keys as the window and its message boxes take them: a key held down repeats, and a
// repeat never presses a button again.
#pragma once

#include <windows.h>

namespace win32 {

// Whether a key message is an automatic repeat of a key held down (bit 30 of lParam:
// the key was down already).
inline bool isRepeat(const MSG& message)
{
    return (message.lParam & (LPARAM{1} << 30)) != 0;
}

// While it lives, the message boxes of this thread let a held Enter press their button
// once, at its first press: a repeat of Enter that reaches a box (for instance from the
// Enter that pressed "Prompt generieren" and opened the box) does not close it.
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
