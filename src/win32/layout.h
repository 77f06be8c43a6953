// What a row of the window's control table says: the description the window is built
// from, at the design resolution of 120 pixels per inch.
#pragma once

#include <windows.h>

#include <span>
#include <string_view>

class TForm1;

namespace layout {

inline constexpr int kDesignPpi = 120;

// The window: its place on the screen (never scaled) and its client area.
inline constexpr POINT kWindowPosition = {498, 131};
inline constexpr SIZE kClientSize = {1398, 898};

// Where a group's client area starts inside its frame, below the caption.
inline constexpr POINT kGroupClientOrigin = {2, 23};

enum class Kind { Label, Group, RadioButton, CheckBox, Button, List, Edit, Memo };

// The window's font, or one of a given character height (without internal leading);
// "draft" asks for the ANSI character set, variable pitch and draft quality.
struct FontSetting {
    int height = 0;  // 0: the window's font
    bool draft = false;
};

struct Place {
    int left, top, width, height;
};

struct Control {
    std::string_view name;
    Kind kind;
    HWND TForm1::*field;
    HWND TForm1::*parent;  // nullptr: the window; a group: placed in its client area
    Place place;           // at 120 ppi, in the parent's client area
    std::string_view text = {};  // caption or initial text, UTF-8
    FontSetting font = {};
    bool enabled = true;
    bool checked = false;
    bool tabStop = false;
    std::span<const std::string_view> items = {};
    void (TForm1::*onClick)() = nullptr;
};

}  // namespace layout
