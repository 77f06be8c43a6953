// The yardstick for the Windows start-up benchmark: a bare Win32 window as large and as
// placed as Tessaro's, with one label and one edit and nothing else.
#include <windows.h>

namespace {

// Closing the window reaches this in two steps: DefWindowProcW answers WM_CLOSE by destroying the
// window, which sends WM_DESTROY here. Without PostQuitMessage the loop in wWinMain would go on
// waiting after the window is gone.
LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show)
{
    // Has to come before the screen is asked for its ppi and before any window exists; otherwise
    // Windows reports 96 and stretches the finished window.
    SetProcessDPIAware();
    const HDC screen = GetDC(nullptr);
    const int ppi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    // The sizes below are written for 120 ppi and MulDiv rounds to the nearest pixel: at 96 ppi
    // 1398 x 898 becomes 1118 x 718.
    const auto scaled = [ppi](int value) { return MulDiv(value, ppi, 120); };

    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = windowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = L"BenchBareWindow";
    RegisterClassW(&windowClass);

    RECT frame{0, 0, scaled(1398), scaled(898)};
    const DWORD style = WS_OVERLAPPEDWINDOW;
    // Grows the client area by borders and caption. Left and top turn negative, so the outer size
    // has to be taken as a difference.
    AdjustWindowRectEx(&frame, style, FALSE, 0);
    const HWND window = CreateWindowExW(0, windowClass.lpszClassName, L"Leer", style, 498, 131,
                                        frame.right - frame.left, frame.bottom - frame.top,
                                        nullptr, nullptr, instance, nullptr);
    const auto font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    const HWND label = CreateWindowExW(0, L"STATIC", L"Thema", WS_CHILD | WS_VISIBLE, scaled(40),
                                       scaled(306), scaled(58), scaled(28), window, nullptr,
                                       instance, nullptr);
    const HWND edit = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"Thema eingeben",
                                      WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL,
                                      scaled(40), scaled(340), scaled(880), scaled(28), window,
                                      nullptr, instance, nullptr);
    // Without this the controls draw in the old system font. FALSE asks for no redraw, as the
    // parent is still hidden; a stock font needs no DeleteObject.
    SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    SendMessageW(edit, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    ShowWindow(window, show);
    // Sends WM_PAINT at once instead of leaving it until the message queue is empty.
    UpdateWindow(window);

    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}
