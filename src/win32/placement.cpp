// Fitting the window into the work area of the monitor it opens on.
#include "placement.h"

#include <algorithm>

namespace win32 {

namespace {

// One axis: the start and length of the window within the range [first, last).
void fitAxis(LONG& start, LONG& end, LONG first, LONG last)
{
    const LONG length = std::min(end - start, last - first);
    start = std::max(first, std::min(start, last - length));
    end = start + length;
}

}  // namespace

RECT fitIntoWorkArea(const RECT& window, const RECT& workArea)
{
    if (IsRectEmpty(&workArea))
        return window;  // nothing known about the screen: the window's own place
    RECT fitted = window;
    fitAxis(fitted.left, fitted.right, workArea.left, workArea.right);
    fitAxis(fitted.top, fitted.bottom, workArea.top, workArea.bottom);
    return fitted;
}

RECT workAreaAt(POINT point)
{
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (!GetMonitorInfoW(MonitorFromPoint(point, MONITOR_DEFAULTTONEAREST), &monitor))
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &monitor.rcWork, 0);
    return monitor.rcWork;
}

}  // namespace win32
