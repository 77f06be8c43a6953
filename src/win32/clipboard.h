// The system clipboard as the window uses it, behind a small interface so that a test
// can put a clipboard in its place that fails.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

class Clipboard {
public:
    virtual ~Clipboard() = default;

    // Replaces the clipboard's content with text as plain text, on behalf of owner.
    // Returns whether the clipboard holds exactly that text afterwards.
    virtual bool setText(HWND owner, std::wstring_view text) = 0;
};

// The Windows clipboard. The text goes with the two markers that keep it out of the
// clipboard history (Win + V) and out of the cloud clipboard.
class SystemClipboard final : public Clipboard {
public:
    bool setText(HWND owner, std::wstring_view text) override;
};

namespace win32 {

// The clipboard's plain text (CF_UNICODETEXT); nothing when it holds none or stays busy.
std::optional<std::wstring> clipboardText(HWND owner);

}  // namespace win32
