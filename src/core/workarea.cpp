// Fitting a window into the work area of its screen, one axis at a time.
#include "workarea.h"

#include <algorithm>

namespace tessaro {
namespace {

// One axis: the window's start and length within the range [first, first + range).
void fitAxis(int& start, int& length, int first, int range)
{
    length = std::min(length, range);
    start = std::clamp(start, first, first + range - length);
}

}  // namespace

ScreenRect fitIntoWorkArea(const ScreenRect& window, const ScreenRect& workArea)
{
    if (workArea.width <= 0 || workArea.height <= 0)
        return window;
    ScreenRect fitted = window;
    fitAxis(fitted.left, fitted.width, workArea.left, workArea.width);
    fitAxis(fitted.top, fitted.height, workArea.top, workArea.height);
    return fitted;
}

}  // namespace tessaro
