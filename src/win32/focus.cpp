// The window's keyboard: Tab and Shift+Tab in tab order past greyed controls, with focus
// rectangles from then on; Enter presses a focused button once however long it is held,
// makes a new line in the student text and leaves what was typed into a list.
#include "input.h"

#include "text.h"
#include "utessaro.h"

#include <algorithm>

namespace {

bool hasClass(HWND window, const wchar_t* name)
{
    wchar_t buffer[16] = {};
    GetClassNameW(window, buffer, static_cast<int>(std::size(buffer)));
    return lstrcmpiW(buffer, name) == 0;
}

bool isPushButton(HWND window)
{
    return hasClass(window, L"BUTTON") &&
           (GetWindowLongPtrW(window, GWL_STYLE) & BS_TYPEMASK) <= BS_DEFPUSHBUTTON;
}

bool isMultiLineEdit(HWND window)
{
    return hasClass(window, L"EDIT") && (GetWindowLongPtrW(window, GWL_STYLE) & ES_MULTILINE);
}

}  // namespace

bool TForm1::PreTranslateMessage(const MSG& message)
{
    if (message.message != WM_KEYDOWN || (message.wParam != VK_TAB && message.wParam != VK_RETURN))
        return false;
    const HWND control = focusableOf(message.hwnd);
    if (!control && message.hwnd != window_)
        return false;  // not ours, for instance a message box
    if (message.wParam == VK_TAB) {
        if (GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_MENU) < 0)
            return false;
        moveFocus(control, GetKeyState(VK_SHIFT) < 0);
        // The keyboard is in use: from now on the focused control shows its focus rectangle.
        SendMessageW(window_, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
        return true;
    }
    // Enter: a new line in Memo1; presses a focused button, once however long the key is
    // held; otherwise nothing (there is no default button), and a list keeps what was
    // typed into it.
    if (!control || isMultiLineEdit(control))
        return false;
    if (isPushButton(control)) {
        if (!win32::isRepeat(message))
            SendMessageW(control, BM_CLICK, 0, 0);
    } else if (hasClass(control, L"COMBOBOX")) {
        keepTypedText(control);
    }
    return true;
}

HWND TForm1::focusableOf(HWND window) const
{
    for (HWND candidate = window; candidate && candidate != window_; candidate = GetParent(candidate)) {
        if (std::find(tabOrder_.begin(), tabOrder_.end(), candidate) != tabOrder_.end())
            return candidate;
    }
    return nullptr;
}

bool TForm1::canFocus(HWND control) const
{
    // A control takes the focus only if it and every group around it can.
    for (HWND window = control; window && window != window_; window = GetParent(window)) {
        if (!IsWindowEnabled(window) || !IsWindowVisible(window))
            return false;
    }
    return true;
}

void TForm1::moveFocus(HWND from, bool backwards)
{
    const auto count = static_cast<std::ptrdiff_t>(tabOrder_.size());
    if (count == 0)
        return;
    // From no control, Tab goes to the first and Shift+Tab to the last.
    const std::ptrdiff_t start =
        from ? std::find(tabOrder_.begin(), tabOrder_.end(), from) - tabOrder_.begin() : (backwards ? count : -1);
    if (from && hasClass(from, L"COMBOBOX"))
        keepTypedText(from);
    for (std::ptrdiff_t step = 1; step <= count; ++step) {
        const std::ptrdiff_t index = ((start + (backwards ? -step : step)) % count + count) % count;
        const HWND next = tabOrder_[static_cast<std::size_t>(index)];
        if (!canFocus(next))
            continue;
        SetFocus(next);
        // As in dialogs: a single-line field is entered with its text selected.
        if (hasClass(next, L"EDIT") && !isMultiLineEdit(next))
            SendMessageW(next, EM_SETSEL, 0, -1);
        else if (hasClass(next, L"COMBOBOX"))
            SendMessageW(next, CB_SETEDITSEL, 0, MAKELPARAM(0, -1));
        scrollIntoView(next);
        return;
    }
}

void TForm1::keepTypedText(HWND list) const
{
    // An open list would put its highlighted item into the edit field as it closes.
    if (!SendMessageW(list, CB_GETDROPPEDSTATE, 0, 0))
        return;
    const std::wstring typed = win32::windowText(list);
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(list, CB_GETEDITSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    SendMessageW(list, CB_SHOWDROPDOWN, FALSE, 0);
    if (win32::windowText(list) != typed) {
        SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
        SetWindowTextW(list, typed.c_str());
        SendMessageW(list, CB_SETEDITSEL, 0, MAKELPARAM(start, end));
    }
}
