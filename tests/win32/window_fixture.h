// What the window tests share: a window with a clipboard the test controls, the message
// pump the program runs, typing and pasting as a teacher would, and the message boxes
// the window opens, read and closed while they are open.
#pragma once

#include "clipboard.h"
#include "handles.h"
#include "text.h"
#include "utessaro.h"

#include <doctest/doctest.h>

#include <windows.h>

#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Wide texts in failure messages, as UTF-8.
template <>
struct doctest::StringMaker<std::wstring> {
    static doctest::String convert(const std::wstring& text) { return win32::narrow(text).c_str(); }
};

namespace testing {

// A clipboard that keeps what it is given and succeeds or fails as the test says.
class FakeClipboard final : public Clipboard {
public:
    bool setText(HWND, std::wstring_view text) override
    {
        texts.emplace_back(text);
        return succeeds;
    }

    bool succeeds = true;
    std::vector<std::wstring> texts;
};

// Delivers what is waiting in the thread's queue the way the program's loop does.
inline void pumpMessages()
{
    MSG message{};
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (Form1 && Form1->PreTranslateMessage(message))
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

// A key pressed and released on the focused control, through the program's loop.
inline void pressKey(WPARAM key, bool shift = false)
{
    BYTE state[256] = {};
    GetKeyboardState(state);
    state[VK_SHIFT] = shift ? 0x80 : 0;
    SetKeyboardState(state);
    const HWND target = GetFocus();
    const UINT scan = MapVirtualKeyW(static_cast<UINT>(key), 0 /* MAPVK_VK_TO_VSC */);
    PostMessageW(target, WM_KEYDOWN, key, 1 | (static_cast<LPARAM>(scan) << 16));
    PostMessageW(target, WM_KEYUP, key, 1 | (static_cast<LPARAM>(scan) << 16) | (3LL << 30));
    pumpMessages();
    state[VK_SHIFT] = 0;
    SetKeyboardState(state);
}

namespace detail {

struct HeldKey {
    WPARAM key;
    LPARAM scan;
    int repeatsLeft;
    bool released;
};

inline HeldKey* heldKey = nullptr;

// One tick of a held key: the next repeat, or at the end the release, to whichever window
// has the keyboard focus now, as the keyboard's repeats go.
inline void CALLBACK repeatHeldKey(HWND, UINT, UINT_PTR, DWORD)
{
    if (!heldKey || heldKey->released)
        return;
    if (heldKey->repeatsLeft > 0) {
        --heldKey->repeatsLeft;
        PostMessageW(GetFocus(), WM_KEYDOWN, heldKey->key, 1 | heldKey->scan | (1LL << 30));
    } else {
        PostMessageW(GetFocus(), WM_KEYUP, heldKey->key, 1 | heldKey->scan | (3LL << 30));
        heldKey->released = true;
    }
}

}  // namespace detail

// A key held down: its first press to the focused control, then repeats automatic repeats
// (bit 30 set: the key was down already) a few milliseconds apart, each to whichever
// window has the focus by then (a message box the press opened, say), then its release.
// Every message goes through the loop that runs at the time: the program's, or a box's.
inline void holdKey(WPARAM key, int repeats)
{
    const LPARAM scan = static_cast<LPARAM>(MapVirtualKeyW(static_cast<UINT>(key), 0)) << 16;
    detail::HeldKey held{key, scan, repeats, false};
    detail::heldKey = &held;
    const UINT_PTR timer = SetTimer(nullptr, 0, 10, detail::repeatHeldKey);
    PostMessageW(GetFocus(), WM_KEYDOWN, key, 1 | scan);
    while (!held.released) {
        pumpMessages();
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    }
    KillTimer(nullptr, timer);
    detail::heldKey = nullptr;
    pumpMessages();
}

// The mouse wheel turned (or, horizontal, tilted) by delta with the pointer at point on
// the screen, as the mouse sends it: Windows delivers it to the window under the pointer.
inline void turnWheel(POINT point, int delta, bool horizontal = false)
{
    SetCursorPos(point.x, point.y);
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = horizontal ? MOUSEEVENTF_HWHEEL : MOUSEEVENTF_WHEEL;
    input.mi.mouseData = static_cast<DWORD>(delta);
    SendInput(1, &input, sizeof input);
    // The input comes through the system's queue: wait for it (a second at most), then
    // deliver it.
    MSG message{};
    for (int round = 0; round < 200; ++round) {
        if (PeekMessageW(&message, nullptr, WM_MOUSEWHEEL, WM_MOUSEHWHEEL, PM_NOREMOVE))
            break;
        pumpMessages();
        Sleep(5);
    }
    pumpMessages();
}

// The middle of a window's rectangle on the screen.
inline POINT centreOf(const RECT& rect)
{
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

// Characters typed into the focused control, one WM_CHAR each (UTF-16 units).
inline void type(std::wstring_view text)
{
    const HWND target = GetFocus();
    for (const wchar_t character : text)
        PostMessageW(target, WM_CHAR, character, 1);
    pumpMessages();
}

// Puts text on the real clipboard as a program would that the teacher copied from.
inline void putOnClipboard(std::wstring_view text)
{
    const win32::ClipboardOpen open(nullptr, 20, 50);
    REQUIRE(static_cast<bool>(open));
    EmptyClipboard();
    const std::wstring terminated(text);
    win32::GlobalMemory memory((terminated.size() + 1) * sizeof(wchar_t));
    {
        const win32::GlobalLockGuard lock(memory.get());
        REQUIRE(lock.data() != nullptr);
        std::memcpy(lock.data(), terminated.c_str(), (terminated.size() + 1) * sizeof(wchar_t));
    }
    REQUIRE(SetClipboardData(CF_UNICODETEXT, memory.get()) != nullptr);
    memory.release();
}

// Pastes text into control with Strg + V's message, through the real clipboard.
inline void paste(HWND control, std::wstring_view text)
{
    putOnClipboard(text);
    SetFocus(control);
    SendMessageW(control, WM_PASTE, 0, 0);
    pumpMessages();
}

// The edit field inside an editable list.
inline HWND editOf(HWND list)
{
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    GetComboBoxInfo(list, &info);
    return info.hwndItem;
}

// A message box as it was while open.
struct MessageBoxSeen {
    std::wstring title;
    std::wstring text;
    std::vector<std::wstring> buttons;
    bool showsIcon = false;
    HWND owner = nullptr;
    bool ownerEnabled = true;
};

namespace detail {

struct BoxWatch {
    std::vector<MessageBoxSeen> seen;
    std::function<void(HWND box)> whileOpen;
};

inline BoxWatch* activeWatch = nullptr;

inline BOOL CALLBACK readChild(HWND child, LPARAM data)
{
    auto& box = *reinterpret_cast<MessageBoxSeen*>(data);
    wchar_t className[32] = {};
    GetClassNameW(child, className, 32);
    const std::wstring text = win32::windowText(child);
    if (lstrcmpiW(className, L"Button") == 0) {
        if (IsWindowVisible(child))
            box.buttons.push_back(text);
    } else if (lstrcmpiW(className, L"Static") == 0) {
        const auto style = GetWindowLongPtrW(child, GWL_STYLE);
        if ((style & SS_TYPEMASK) == SS_ICON) {
            if (SendMessageW(child, STM_GETICON, 0, 0) != 0)
                box.showsIcon = true;
        } else if (!text.empty()) {
            box.text += text;
        }
    }
    return TRUE;
}

inline BOOL CALLBACK findBox(HWND window, LPARAM data)
{
    wchar_t className[16] = {};
    GetClassNameW(window, className, 16);
    if (lstrcmpW(className, L"#32770") == 0 && IsWindowVisible(window)) {
        *reinterpret_cast<HWND*>(data) = window;
        return FALSE;
    }
    return TRUE;
}

inline void CALLBACK closeOpenBox(HWND, UINT, UINT_PTR, DWORD)
{
    HWND box = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), findBox, reinterpret_cast<LPARAM>(&box));
    if (!box || !activeWatch)
        return;
    MessageBoxSeen seen;
    seen.title = win32::windowText(box);
    EnumChildWindows(box, readChild, reinterpret_cast<LPARAM>(&seen));
    seen.owner = GetWindow(box, GW_OWNER);
    seen.ownerEnabled = seen.owner && IsWindowEnabled(seen.owner);
    if (activeWatch->whileOpen)
        activeWatch->whileOpen(box);
    activeWatch->seen.push_back(seen);
    // The OK button, pressed as the teacher would.
    SendMessageW(box, WM_COMMAND, IDOK, 0);
}

}  // namespace detail

// Runs action and reads and closes every message box it opens; whileOpen, if given,
// looks at the window while a box is open.
inline std::vector<MessageBoxSeen> boxesDuring(const std::function<void()>& action,
                                               std::function<void(HWND box)> whileOpen = {})
{
    detail::BoxWatch watch{{}, std::move(whileOpen)};
    detail::activeWatch = &watch;
    const UINT_PTR timer = SetTimer(nullptr, 0, 30, detail::closeOpenBox);
    action();
    KillTimer(nullptr, timer);
    detail::activeWatch = nullptr;
    pumpMessages();
    return watch.seen;
}

// A window as the program shows it, its clipboard under the test's control.
struct WindowFixture {
    WindowFixture() : clipboard(new FakeClipboard), form(std::unique_ptr<Clipboard>(clipboard))
    {
        Form1 = &form;
        ShowWindow(form.handle(), SW_SHOW);
        SetForegroundWindow(form.handle());
        SetActiveWindow(form.handle());
        pumpMessages();
    }
    ~WindowFixture() { Form1 = nullptr; }
    WindowFixture(const WindowFixture&) = delete;
    WindowFixture& operator=(const WindowFixture&) = delete;

    // Presses "Prompt generieren" and reads and closes the boxes it opens.
    std::vector<MessageBoxSeen> pressPromptButton(std::function<void(HWND box)> whileOpen = {})
    {
        return boxesDuring([this] { SendMessageW(form.PromptButton, BM_CLICK, 0, 0); },
                           std::move(whileOpen));
    }

    FakeClipboard* clipboard;  // owned by the window
    TForm1 form;
};

// The text of a control as UTF-8, for comparing with the core.
inline std::string textOf(HWND control)
{
    return win32::narrow(win32::windowText(control));
}

}  // namespace testing
