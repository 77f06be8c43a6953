// UTF-8/UTF-16 conversion and window texts.
#include "text.h"

#include <limits>
#include <stdexcept>

namespace win32 {

namespace {

// The Win32 conversions count in int; a larger size would not survive the cast, so it throws
// instead.
int checkedLength(std::size_t size)
{
    if (size > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        throw std::length_error("text too long for Windows");
    return static_cast<int>(size);
}

}  // namespace

std::wstring widen(std::string_view utf8)
{
    // MultiByteToWideChar rejects a length of 0, so empty text has to return here.
    if (utf8.empty())
        return {};
    const int length = checkedLength(utf8.size());
    // With no buffer this call only measures. The explicit length keeps a terminator out of the
    // count: "ü" is 2 bytes in, 1 unit out.
    const int wide = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, nullptr, 0);
    std::wstring result(static_cast<std::size_t>(wide), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, result.data(), wide);
    return result;
}

std::string narrow(std::wstring_view utf16)
{
    if (utf16.empty())
        return {};
    const int length = checkedLength(utf16.size());
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, utf16.data(), length, nullptr, 0, nullptr, nullptr);
    std::string result(static_cast<std::size_t>(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, utf16.data(), length, result.data(), bytes, nullptr, nullptr);
    return result;
}

std::wstring windowText(HWND window)
{
    const int length = GetWindowTextLengthW(window);
    if (length <= 0)
        return {};
    // GetWindowTextW needs room for the terminator but leaves it out of copied. The length asked
    // for beforehand may exceed the real one, so the text is cut to copied.
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const int copied = GetWindowTextW(window, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
    return text;
}

}  // namespace win32
