// UTF-8 (the core's texts) and UTF-16 (Windows' texts) at the Win32 boundary, converted
// with the system's UTF-8 code page so that no character is lost or changed.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace win32 {

std::wstring widen(std::string_view utf8);
std::string narrow(std::wstring_view utf16);

// A window's whole text, of any length.
std::wstring windowText(HWND window);

}  // namespace win32
