// Where the window opens on the screen: at its own place and size wherever they fit, moved
// or made smaller only as far as the monitor's work area (the screen without the taskbar)
// asks.
#pragma once

#include <windows.h>

namespace win32 {

// The core's rule for where a window opens, on Windows' rectangles: the window's outer
// rectangle, frame included, moved into workArea as little as possible, first made no wider
// or higher than workArea.
RECT fitIntoWorkArea(const RECT& window, const RECT& workArea);

// The work area of the monitor at point, or of the monitor nearest to it.
RECT workAreaAt(POINT point);

}  // namespace win32
