// The window as data: every control with its name, kind, parent, place and size at 120
// pixels per inch, caption or initial text, font, list items, state, tab order and click
// handler, and the window's place and sizes. The Qt window, the Windows window and the page
// are all built from this table; each maps the names to its own controls.
#pragma once

#include <span>
#include <string_view>

namespace tessaro::form {

// The resolution the places and sizes are meant for.
inline constexpr int kDesignPpi = 120;

struct Point {
    int x, y;
};

struct Size {
    int width, height;
};

// The window: its place on the screen (never scaled), its client area, and the extent that
// holds every control whole (what the window scrolls when it is smaller).
inline constexpr Point kWindowPosition = {498, 131};
inline constexpr Size kClientSize = {1398, 898};
inline constexpr Size kExtent = {1281, 808};

// Where a group's client area starts inside its frame, below the caption, and how much of
// the frame lies right of and below it.
inline constexpr Point kGroupClientOrigin = {2, 23};
inline constexpr Point kGroupClientEnd = {2, 2};

enum class Kind { Label, Group, RadioButton, CheckBox, Button, List, Edit, Memo };

// The window's font, or one of a given character height (without internal leading);
// "draft" asks for the ANSI character set, variable pitch and draft quality.
struct FontSetting {
    int height = 0;  // 0: the window's font
    bool draft = false;

    friend bool operator==(const FontSetting&, const FontSetting&) = default;
};

struct Place {
    int left, top, width, height;
};

struct Control {
    std::string_view name;
    Kind kind;
    std::string_view parent;  // empty: the window; a group: placed in its client area
    Place place;              // at 120 ppi, in the parent's client area
    std::string_view text = {};  // caption or initial text
    FontSetting font = {};
    bool enabled = true;
    bool checked = false;
    bool tabStop = false;
    std::span<const std::string_view> items = {};
    std::string_view onClick = {};   // a button: the name of the window's handler it calls
    std::string_view labelFor = {};  // a label: the control it names
};

// The controls in tab order, each label just before the control it names, each group
// just before its children.
extern const std::span<const Control> kControls;

// The control of that name, or null.
const Control* find(std::string_view name);

}  // namespace tessaro::form
