// How the window takes the mouse wheel, pasted text and held keys: the wheel over a closed
// list or a one-line field scrolls the window, deltas count to the pixel; a paste arrives as
// the core's rule makes it; a held Enter presses a message box's button once.
#include "input.h"

#include "clipboard.h"
#include "text.h"

#include <commctrl.h>

#include <algorithm>

namespace {

constexpr UINT_PTR kWheelSubclass = 3;

LRESULT CALLBACK wheelToWindow(HWND control, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                               DWORD_PTR listData)
{
    if (message == WM_MOUSEWHEEL || message == WM_MOUSEHWHEEL) {
        const auto list = reinterpret_cast<HWND>(listData);
        if (!list || !SendMessageW(list, CB_GETDROPPEDSTATE, 0, 0))
            return SendMessageW(GetAncestor(control, GA_ROOT), message, wParam, lParam);
    }
    if (message == WM_NCDESTROY)
        RemoveWindowSubclass(control, wheelToWindow, kWheelSubclass);
    return DefSubclassProc(control, message, wParam, lParam);
}

constexpr UINT_PTR kPasteSubclass = 1;

// An edit takes pasted text as its rule makes it. A multi-line edit takes every line
// break as CR LF: the edit itself would keep a lone LF or CR, show it as no break at all,
// and hand it on unchanged. A one-line field takes several lines as one: Windows' edit
// would keep only the first line, Wine's everything up to the first LF.
LRESULT CALLBACK pasteByRule(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                             DWORD_PTR rule)
{
    if (message == WM_PASTE) {
        const std::optional<std::wstring> pasted = win32::clipboardText(edit);
        if (pasted && !(GetWindowLongPtrW(edit, GWL_STYLE) & ES_READONLY)) {
            const auto apply = reinterpret_cast<win32::TextRule>(rule);
            const std::wstring text = win32::widen(apply(win32::narrow(*pasted)));
            SendMessageW(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
        }
        return 0;
    }
    if (message == WM_NCDESTROY)
        RemoveWindowSubclass(edit, pasteByRule, kPasteSubclass);
    return DefSubclassProc(edit, message, wParam, lParam);
}

bool isRepeatedEnter(const MSG& message)
{
    return message.message == WM_KEYDOWN && message.wParam == VK_RETURN && win32::isRepeat(message);
}

// Called by the modal loops of dialogs and message boxes before they handle a message;
// a message said to be done with here goes no further.
LRESULT CALLBACK ignoreRepeatedEnter(int code, WPARAM wParam, LPARAM lParam)
{
    if ((code == MSGF_DIALOGBOX || code == MSGF_MESSAGEBOX) && isRepeatedEnter(*reinterpret_cast<const MSG*>(lParam)))
        return 1;
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace

namespace win32 {

int WheelAccumulator::pixels(int delta, int notchPixels)
{
    // Turned the other way, what was left over from before no longer counts.
    if ((delta < 0 && remainder_ > 0) || (delta > 0 && remainder_ < 0))
        remainder_ = 0;
    const long long total = remainder_ + static_cast<long long>(delta) * notchPixels;
    remainder_ = total % WHEEL_DELTA;
    return static_cast<int>(total / WHEEL_DELTA);
}

int wheelNotchPixels(bool horizontal, int lineLength, int page)
{
    UINT perNotch = 3;  // Windows' default for both wheels
    SystemParametersInfoW(horizontal ? SPI_GETWHEELSCROLLCHARS : SPI_GETWHEELSCROLLLINES, 0,
                          &perNotch, 0);
    if (perNotch == WHEEL_PAGESCROLL)
        return page;
    // Settings beyond a page scroll a page: a notch never jumps past what the window shows.
    return static_cast<int>(std::min<long long>(static_cast<long long>(perNotch) * lineLength,
                                                std::max(page, lineLength)));
}

void passWheelToWindow(HWND control, HWND list)
{
    SetWindowSubclass(control, wheelToWindow, kWheelSubclass, reinterpret_cast<DWORD_PTR>(list));
}

void pasteWith(HWND edit, TextRule rule)
{
    SetWindowSubclass(edit, pasteByRule, kPasteSubclass, reinterpret_cast<DWORD_PTR>(rule));
}


HeldEnterFilter::HeldEnterFilter()
    : hook_(SetWindowsHookExW(WH_MSGFILTER, ignoreRepeatedEnter, nullptr, GetCurrentThreadId()))
{
}

HeldEnterFilter::~HeldEnterFilter()
{
    if (hook_)
        UnhookWindowsHookEx(hook_);
}

}  // namespace win32
