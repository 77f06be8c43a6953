// The window on small and scaled screens: where it opens and how large, within the work
// area of the monitor, and that every control can be reached. Each row is one screen;
// screens.sh starts an X server of that size and resolution with that work area (as a
// taskbar or panel leaves it) and runs this program there, which picks the row that
// matches the screen it finds. "--screens" lists the rows for screens.sh.
#include "window_fixture.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <string_view>

using testing::WindowFixture;

namespace {

// Where the window's frame ends up on one axis.
enum class Edge {
    AtItsPlace,     // left at 498 or top at 131, at its full size
    AgainstTheEnd,  // moved back just so far that it ends where the work area ends, at its full size
    Spans,          // larger than the work area: exactly as large as it
};

struct Screen {
    const char* name;
    int width, height, ppi;
    RECT workArea;
    Edge horizontal, vertical;
    bool horizontalBar, verticalBar;
};

constexpr std::array<Screen, 6> kScreens = {{
    {"school notebook, 100 %", 1366, 768, 96, {0, 0, 1366, 768}, Edge::AgainstTheEnd, Edge::AgainstTheEnd, false, false},
    {"school notebook, 100 %, taskbar", 1366, 768, 96, {0, 0, 1366, 728}, Edge::AgainstTheEnd, Edge::Spans, false, false},
    {"school notebook, 125 %, taskbar", 1366, 768, 120, {0, 0, 1366, 728}, Edge::Spans, Edge::Spans, false, true},
    {"laptop, 150 %", 1920, 1080, 144, {0, 0, 1920, 1080}, Edge::AgainstTheEnd, Edge::Spans, false, false},
    {"laptop, 150 %, taskbar on the left", 1920, 1080, 144, {60, 0, 1920, 1080}, Edge::AgainstTheEnd, Edge::Spans, false, false},
    {"full HD, 100 %, taskbar", 1920, 1080, 96, {0, 0, 1920, 1040}, Edge::AtItsPlace, Edge::AtItsPlace, false, false},
}};

int scaled(const TForm1& form, int designPixels)
{
    return static_cast<int>(std::lround(designPixels * form.ppi() / 120.0));
}

RECT workAreaHere()
{
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromPoint({498, 131}, MONITOR_DEFAULTTONEAREST), &monitor);
    return monitor.rcWork;
}

bool sameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// One axis of the frame against one row: its start and end, the work area's, the place
// the window asks for, and its client length at full size against the one it has.
void checkAxis(Edge edge, LONG start, LONG end, LONG areaStart, LONG areaEnd, LONG place,
               int clientLength, int fullClientLength)
{
    CHECK(start >= areaStart);
    CHECK(end <= areaEnd);
    switch (edge) {
    case Edge::AtItsPlace:
        CHECK(start == place);
        CHECK(std::abs(clientLength - fullClientLength) <= 1);
        break;
    case Edge::AgainstTheEnd:
        CHECK(start < place);
        CHECK(end == areaEnd);
        CHECK(std::abs(clientLength - fullClientLength) <= 1);
        break;
    case Edge::Spans:
        CHECK(start == areaStart);
        CHECK(end == areaEnd);
        CHECK(clientLength < fullClientLength);
        break;
    }
}

// A control's rectangle in the window's client area.
RECT placeOf(HWND control, HWND window)
{
    RECT rect{};
    GetWindowRect(control, &rect);
    MapWindowPoints(HWND_DESKTOP, window, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

}  // namespace

TEST_CASE("the window opens within the work area, moved and shrunk only as far as it must")
{
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    const RECT work = workAreaHere();
    WindowFixture window;
    const TForm1& form = window.form;
    const Screen* screen = nullptr;
    for (const Screen& candidate : kScreens) {
        if (candidate.width == screenWidth && candidate.height == screenHeight &&
            candidate.ppi == form.ppi() && sameRect(candidate.workArea, work))
            screen = &candidate;
    }
    INFO("screen ", screenWidth, "x", screenHeight, " at ", form.ppi(), " ppi, work area ", work.left,
         ",", work.top, "-", work.right, ",", work.bottom);
    REQUIRE(screen != nullptr);
    INFO(std::string(screen->name));

    const HWND handle = form.handle();
    RECT frame{};
    GetWindowRect(handle, &frame);
    RECT client{};
    GetClientRect(handle, &client);
    // The client area without the scroll bars the window shows.
    const auto style = GetWindowLongPtrW(handle, GWL_STYLE);
    const int barWidth = (style & WS_VSCROLL) ? GetSystemMetrics(SM_CXVSCROLL) : 0;
    const int barHeight = (style & WS_HSCROLL) ? GetSystemMetrics(SM_CYHSCROLL) : 0;
    checkAxis(screen->horizontal, frame.left, frame.right, work.left, work.right, 498,
              client.right + barWidth, scaled(form, 1398));
    checkAxis(screen->vertical, frame.top, frame.bottom, work.top, work.bottom, 131,
              client.bottom + barHeight, scaled(form, 898));
    CHECK(((style & WS_HSCROLL) != 0) == screen->horizontalBar);
    CHECK(((style & WS_VSCROLL) != 0) == screen->verticalBar);

    // Every control can be reached: scrolled to the far end, "Prompt generieren" and the
    // student text lie wholly inside the client area, which lies wholly on the screen.
    SendMessageW(handle, WM_VSCROLL, SB_BOTTOM, 0);
    SendMessageW(handle, WM_HSCROLL, SB_BOTTOM, 0);
    for (const HWND control : {form.PromptButton, form.Memo1, form.Memo2}) {
        const RECT place = placeOf(control, handle);
        CHECK(place.left >= 0);
        CHECK(place.top >= 0);
        CHECK(place.right <= client.right);
        CHECK(place.bottom <= client.bottom);
    }
}

int main(int argc, char** argv)
{
    if (argc == 2 && std::string_view(argv[1]) == "--screens") {
        // WIDTHxHEIGHT PPI and the work area as _NET_WORKAREA gives it: X, Y, WIDTH, HEIGHT.
        for (const Screen& screen : kScreens)
            std::printf("%dx%d %d %ld,%ld,%ld,%ld\n", screen.width, screen.height, screen.ppi,
                        screen.workArea.left, screen.workArea.top,
                        screen.workArea.right - screen.workArea.left,
                        screen.workArea.bottom - screen.workArea.top);
        return 0;
    }
    doctest::Context context(argc, argv);
    return context.run();
}
