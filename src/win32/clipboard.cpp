// The Windows clipboard: written with retries while another program holds it open,
// with the history and cloud markers, and checked by reading the text back.
#include "clipboard.h"

#include "handles.h"

#include <cstring>
#include <string>

namespace {

// Another program may hold the clipboard open for a moment: try for about half a second.
constexpr int kOpenAttempts = 10;
constexpr DWORD kOpenPause = 50;  // milliseconds

// Puts bytes under format; the clipboard owns the memory once that succeeds.
bool putData(UINT format, const void* bytes, SIZE_T size)
{
    win32::GlobalMemory memory(size);
    {
        const win32::GlobalLockGuard lock(memory.get());
        if (!lock.data())
            return false;
        std::memcpy(lock.data(), bytes, size);
    }
    if (!SetClipboardData(format, memory.get()))
        return false;
    memory.release();
    return true;
}

// Windows 10 and later read these registered formats: a DWORD 0 keeps the content out of
// the clipboard history and out of the cloud clipboard. Remote-desktop sharing still
// sees the text.
bool putPrivacyMarkers()
{
    const DWORD no = 0;
    for (const wchar_t* name : {L"CanIncludeInClipboardHistory", L"CanUploadToCloudClipboard"}) {
        const UINT format = RegisterClipboardFormatW(name);
        if (format == 0 || !putData(format, &no, sizeof no))
            return false;
    }
    return true;
}

}  // namespace

bool SystemClipboard::setText(HWND owner, std::wstring_view text)
{
    {
        const win32::ClipboardOpen open(owner, kOpenAttempts, kOpenPause);
        if (!open || !EmptyClipboard())
            return false;
        const std::wstring terminated(text);
        if (!putData(CF_UNICODETEXT, terminated.c_str(), (terminated.size() + 1) * sizeof(wchar_t)) ||
            !putPrivacyMarkers())
            return false;
    }
    // Only what can be read back counts as copied.
    return win32::clipboardText(owner) == text;
}

namespace win32 {

std::optional<std::wstring> clipboardText(HWND owner)
{
    const ClipboardOpen open(owner, kOpenAttempts, kOpenPause);
    if (!open)
        return std::nullopt;
    const HANDLE data = GetClipboardData(CF_UNICODETEXT);
    const GlobalLockGuard lock(data);
    if (!lock.data())
        return std::nullopt;
    const auto* characters = static_cast<const wchar_t*>(lock.data());
    // The block may be larger than the text; the text ends at its first NUL.
    const std::size_t capacity = GlobalSize(data) / sizeof(wchar_t);
    std::size_t length = 0;
    while (length < capacity && characters[length] != L'\0')
        ++length;
    return std::wstring(characters, length);
}

}  // namespace win32
