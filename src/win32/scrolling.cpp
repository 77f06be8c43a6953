// Scrolling the window: its scroll bars follow the client area, the controls move with
// them, the keyboard focus scrolls into view, and the wheel and the touchpad scroll by
// the system's setting, small deltas included (counted in input.cpp).
#include "input.h"
#include "utessaro.h"

#include <commctrl.h>

#include <algorithm>

namespace {

constexpr int kScrollLine = 20;  // one click on a scroll arrow, at 120 ppi
}  // namespace

void TForm1::updateScrollBars()
{
    // Showing or hiding one scroll bar changes the client area and may call for the
    // other; the nested WM_SIZE is left to this loop.
    if (updatingScrollBars_)
        return;
    updatingScrollBars_ = true;
    for (int round = 0; round < 3; ++round) {
        RECT client{};
        GetClientRect(window_, &client);
        for (const int bar : {SB_HORZ, SB_VERT}) {
            SCROLLINFO info{};
            info.cbSize = sizeof info;
            info.fMask = SIF_RANGE | SIF_PAGE;
            info.nMax = (bar == SB_HORZ ? extent_.cx : extent_.cy) - 1;
            info.nPage = static_cast<UINT>(bar == SB_HORZ ? client.right : client.bottom);
            SetScrollInfo(window_, bar, &info, TRUE);
        }
        RECT after{};
        GetClientRect(window_, &after);
        if (after.right == client.right && after.bottom == client.bottom)
            break;
    }
    updatingScrollBars_ = false;
    scrollTo(scrollPosition_.x, scrollPosition_.y);
}

void TForm1::scroll(int bar, int code)
{
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    GetScrollInfo(window_, bar, &info);
    int position = info.nPos;
    const int page = static_cast<int>(info.nPage);
    switch (code) {
    case SB_LINEUP:
        position -= scaled(kScrollLine);
        break;
    case SB_LINEDOWN:
        position += scaled(kScrollLine);
        break;
    case SB_PAGEUP:
        position -= page;
        break;
    case SB_PAGEDOWN:
        position += page;
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        position = info.nTrackPos;
        break;
    case SB_TOP:
        position = info.nMin;
        break;
    case SB_BOTTOM:
        position = info.nMax;
        break;
    default:
        return;
    }
    if (bar == SB_HORZ)
        scrollTo(position, scrollPosition_.y);
    else
        scrollTo(scrollPosition_.x, position);
}

void TForm1::scrollByWheel(bool horizontal, int delta)
{
    RECT client{};
    GetClientRect(window_, &client);
    const int page = horizontal ? client.right : client.bottom;
    win32::WheelAccumulator& wheel = horizontal ? horizontalWheel_ : verticalWheel_;
    const int pixels = wheel.pixels(delta, win32::wheelNotchPixels(horizontal, scaled(kScrollLine), page));
    // Turned away from the user the wheel scrolls up; tilted to the right it scrolls right.
    if (horizontal)
        scrollTo(scrollPosition_.x + pixels, scrollPosition_.y);
    else
        scrollTo(scrollPosition_.x, scrollPosition_.y - pixels);
}

void TForm1::scrollTo(int x, int y)
{
    RECT client{};
    GetClientRect(window_, &client);
    x = std::clamp<int>(x, 0, std::max<int>(0, extent_.cx - client.right));
    y = std::clamp<int>(y, 0, std::max<int>(0, extent_.cy - client.bottom));
    const int dx = scrollPosition_.x - x;
    const int dy = scrollPosition_.y - y;
    scrollPosition_ = {x, y};
    SetScrollPos(window_, SB_HORZ, x, TRUE);
    SetScrollPos(window_, SB_VERT, y, TRUE);
    if (dx != 0 || dy != 0)
        ScrollWindowEx(window_, dx, dy, nullptr, nullptr, nullptr, nullptr,
                       SW_SCROLLCHILDREN | SW_INVALIDATE | SW_ERASE);
}

void TForm1::scrollIntoView(HWND control)
{
    RECT rect{};
    GetWindowRect(control, &rect);
    MapWindowPoints(HWND_DESKTOP, window_, reinterpret_cast<POINT*>(&rect), 2);
    RECT client{};
    GetClientRect(window_, &client);
    // How far to scroll so that the far edge comes into sight, but never the near one out.
    const auto shift = [](LONG nearEdge, LONG farEdge, LONG size) {
        return std::min<LONG>(std::max<LONG>(0, farEdge - size), nearEdge);
    };
    scrollTo(scrollPosition_.x + shift(rect.left, rect.right, client.right),
             scrollPosition_.y + shift(rect.top, rect.bottom, client.bottom));
}
