// Windows-side probe for the end-to-end test and the Windows benchmarks, run under Wine in
// the same prefix and on the same display as Tessaro.exe. It sees the clipboard and the
// window as a Windows program does, which the X11 side cannot: Wine hands text to X11 with
// CR LF turned into LF, and the controls are no X windows.
//
//   winprobe text          the clipboard's CF_UNICODETEXT as exact UTF-8 bytes on stdout
//   winprobe formats       the DWORD value of each privacy format, or "absent"
//   winprobe put FILE      puts the UTF-8 file's text on the clipboard as CF_UNICODETEXT
//   winprobe window TITLE  of the top-level window titled TITLE that is not a message box:
//                          "LEFT TOP CLIENT_LEFT CLIENT_TOP CLIENT_WIDTH CLIENT_HEIGHT" on
//                          the screen
//   winprobe watch TITLE   a heartbeat until that window is gone: asks its first enabled
//                          multi-line edit for its text length every 20 ms and prints one
//                          line per answer, "SENT_MS WAITED_MS LENGTH" (SENT_MS since the
//                          Unix epoch, so that a shell can relate it to `date +%s%3N`)
//
// Exit status 0 on success, 1 when the clipboard or window is not as asked, 2 on misuse.
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <fstream>
#include <iterator>
#include <string>

#include "handles.h"

namespace {

using win32::ClipboardOpen;
using win32::GlobalLockGuard;
using win32::GlobalMemory;

// Another program may hold the clipboard for a moment; Tessaro itself holds it while it
// writes and reads back. Try for about two seconds.
constexpr int kOpenAttempts = 100;
constexpr DWORD kOpenPause = 20;

int complain(const char* message)
{
    std::fprintf(stderr, "winprobe: %s\n", message);
    return 1;
}

bool writeStdout(const std::string& bytes)
{
    const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    std::size_t done = 0;
    while (done < bytes.size()) {
        DWORD written = 0;
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1 << 20));
        if (!WriteFile(out, bytes.data() + done, chunk, &written, nullptr) || written == 0)
            return false;
        done += written;
    }
    return true;
}

// UTF-16 to UTF-8 and back with the system's conversion; unpaired surrogates would be
// replaced, which the caller notices as a difference in the bytes. Written here rather
// than taken from the program, so that the probe does not share a fault it should find.
std::string toUtf8(const wchar_t* text, std::size_t length)
{
    if (length == 0)
        return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), nullptr, 0,
                                         nullptr, nullptr);
    std::string result(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), result.data(), size, nullptr,
                        nullptr);
    return result;
}

std::wstring toUtf16(const std::string& text)
{
    if (text.empty())
        return {};
    const int size = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(),
                                         static_cast<int>(text.size()), nullptr, 0);
    std::wstring result(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), static_cast<int>(text.size()),
                        result.data(), size);
    return result;
}

int printText()
{
    const ClipboardOpen clipboard(nullptr, kOpenAttempts, kOpenPause);
    if (!clipboard)
        return complain("cannot open the clipboard");
    const HANDLE data = GetClipboardData(CF_UNICODETEXT);
    if (!data)
        return complain("the clipboard holds no CF_UNICODETEXT");
    const GlobalLockGuard locked(data);
    const auto* text = static_cast<const wchar_t*>(locked.data());
    if (!text)
        return complain("cannot lock the clipboard's text");
    // The text ends at its terminating null, not at the end of the memory block.
    const std::size_t capacity = GlobalSize(data) / sizeof(wchar_t);
    const std::size_t length = wcsnlen(text, capacity);
    if (length == capacity)
        return complain("the clipboard's text has no terminating null");
    return writeStdout(toUtf8(text, length)) ? 0 : complain("cannot write to stdout");
}

int printFormats()
{
    const ClipboardOpen clipboard(nullptr, kOpenAttempts, kOpenPause);
    if (!clipboard)
        return complain("cannot open the clipboard");
    for (const wchar_t* name : {L"CanIncludeInClipboardHistory", L"CanUploadToCloudClipboard"}) {
        std::printf("%ls ", name);
        const UINT format = RegisterClipboardFormatW(name);
        const HANDLE data = format && IsClipboardFormatAvailable(format) ? GetClipboardData(format)
                                                                         : nullptr;
        if (!data) {
            std::printf("absent\n");
            continue;
        }
        const GlobalLockGuard locked(data);
        const auto* value = static_cast<const DWORD*>(locked.data());
        if (!value || GlobalSize(data) < sizeof(DWORD))
            std::printf("unreadable (%zu bytes)\n", static_cast<std::size_t>(GlobalSize(data)));
        else
            std::printf("%lu\n", static_cast<unsigned long>(*value));
    }
    return 0;
}

int putText(const wchar_t* path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return complain("cannot read the file");
    const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    const std::wstring text = toUtf16(bytes);
    if (text.empty() != bytes.empty())
        return complain("the file is not valid UTF-8");

    GlobalMemory memory((text.size() + 1) * sizeof(wchar_t));
    {
        const GlobalLockGuard target(memory.get());
        if (!target.data())
            return complain("out of memory");
        std::memcpy(target.data(), text.c_str(), (text.size() + 1) * sizeof(wchar_t));
    }
    const ClipboardOpen clipboard(nullptr, kOpenAttempts, kOpenPause);
    if (!clipboard || !EmptyClipboard() || !SetClipboardData(CF_UNICODETEXT, memory.get()))
        return complain("cannot put the text on the clipboard");
    memory.release();  // the clipboard owns it now
    return 0;
}

struct Search {
    const wchar_t* title;
    HWND found;
};

BOOL CALLBACK matchTopLevel(HWND window, LPARAM parameter)
{
    auto* search = reinterpret_cast<Search*>(parameter);
    wchar_t title[256] = {};
    wchar_t className[64] = {};
    GetWindowTextW(window, title, static_cast<int>(std::size(title)));
    GetClassNameW(window, className, static_cast<int>(std::size(className)));
    // "#32770" is the dialog class of message boxes, which carry the same title.
    if (IsWindowVisible(window) && std::wcscmp(title, search->title) == 0 &&
        std::wcscmp(className, L"#32770") != 0) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

HWND findWindow(const wchar_t* title)
{
    Search search{title, nullptr};
    EnumWindows(matchTopLevel, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

int printWindow(const wchar_t* title)
{
    const HWND window = findWindow(title);
    if (!window)
        return complain("no such window");
    RECT frame{};
    RECT client{};
    POINT origin{0, 0};
    if (!GetWindowRect(window, &frame) || !GetClientRect(window, &client) ||
        !ClientToScreen(window, &origin))
        return complain("cannot read the window's place");
    std::printf("%ld %ld %ld %ld %ld %ld\n", static_cast<long>(frame.left),
                static_cast<long>(frame.top), static_cast<long>(origin.x),
                static_cast<long>(origin.y), static_cast<long>(client.right),
                static_cast<long>(client.bottom));
    return 0;
}

BOOL CALLBACK matchMemo(HWND control, LPARAM parameter)
{
    wchar_t className[16] = {};
    GetClassNameW(control, className, static_cast<int>(std::size(className)));
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(control, GWL_STYLE));
    if (_wcsicmp(className, L"Edit") == 0 && (style & ES_MULTILINE) && IsWindowEnabled(control)) {
        *reinterpret_cast<HWND*>(parameter) = control;
        return FALSE;
    }
    return TRUE;
}

// Milliseconds since the Unix epoch; under Wine the same clock as the shell's.
long long epochMilliseconds()
{
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    const long long ticks =
        (static_cast<long long>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
    return (ticks - 116444736000000000LL) / 10000;  // 100 ns ticks since 1601
}

int watch(const wchar_t* title)
{
    HWND window = nullptr;
    for (int attempt = 0; attempt < 1000 && !window; ++attempt) {
        window = findWindow(title);
        if (!window)
            Sleep(20);
    }
    if (!window)
        return complain("no such window");
    HWND memo = nullptr;
    EnumChildWindows(window, matchMemo, reinterpret_cast<LPARAM>(&memo));
    if (!memo)
        return complain("the window has no enabled multi-line edit");
    // The message goes through the window's own message handling, so the answer waits as
    // long as the window's thread is busy: the wait is how long the window was frozen.
    while (IsWindow(window)) {
        const long long sent = epochMilliseconds();
        DWORD_PTR length = 0;
        if (!SendMessageTimeoutW(memo, WM_GETTEXTLENGTH, 0, 0, SMTO_NORMAL, 600000, &length))
            break;
        std::printf("%lld %lld %llu\n", sent, epochMilliseconds() - sent,
                    static_cast<unsigned long long>(length));
        std::fflush(stdout);
        Sleep(20);
    }
    return 0;
}

}  // namespace

int wmain(int argc, wchar_t* argv[])
{
    // Lines end in LF alone, as the shell that reads them expects.
    _setmode(_fileno(stdout), _O_BINARY);
    if (argc == 2 && std::wcscmp(argv[1], L"text") == 0)
        return printText();
    if (argc == 2 && std::wcscmp(argv[1], L"formats") == 0)
        return printFormats();
    if (argc == 3 && std::wcscmp(argv[1], L"put") == 0)
        return putText(argv[2]);
    if (argc == 3 && std::wcscmp(argv[1], L"window") == 0)
        return printWindow(argv[2]);
    if (argc == 3 && std::wcscmp(argv[1], L"watch") == 0)
        return watch(argv[2]);
    std::fprintf(stderr, "usage: winprobe text | formats | put FILE | window TITLE | watch TITLE\n");
    return 2;
}
