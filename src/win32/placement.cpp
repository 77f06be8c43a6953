// Fitting the window into the work area of the monitor it opens on.
#include "placement.h"

#include "workarea.h"

namespace win32 {

namespace {

tessaro::ScreenRect screenRect(const RECT& rect)
{
    return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

}  // namespace

RECT fitIntoWorkArea(const RECT& window, const RECT& workArea)
{
    const tessaro::ScreenRect fitted = tessaro::fitIntoWorkArea(screenRect(window), screenRect(workArea));
    return {fitted.left, fitted.top, fitted.left + fitted.width, fitted.top + fitted.height};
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
