// Where the window opens on the screen: at its own place and size wherever they fit, moved
// or made smaller only as far as the monitor's work area (the screen without the taskbar)
// asks.
#pragma once

#include <windows.h>

namespace win32 {

// The window, given as its outer rectangle, frame included, moved left and up just far
// enough to lie within workArea; where it is wider or higher than workArea, it takes the
// work area's width or height. A window that fits stays exactly where it is, and so does
// one for which the work area is empty (unknown).
RECT fitIntoWorkArea(const RECT& window, const RECT& workArea);

// The work area of the monitor at point, or of the monitor nearest to it.
RECT workAreaAt(POINT point);

}  // namespace win32
