// The dialog of "Namen ersetzen …" as data, as form.h describes the window: its title, its
// controls from top to bottom with their texts (the tab order of those that take the focus),
// which button is the default and which one Escape presses, and its measures at 120 pixels per
// inch. The Qt dialog, the Windows dialog and the page's dialog are all drawn from this: the
// intro, the findings as check boxes in a list that scrolls when it is long, the reminder, and
// the buttons side by side at the bottom right; each front-end names its controls "Names" and
// the row's name.
#pragma once

#include "form.h"
#include "texts.h"

#include <string_view>

namespace tessaro::form::names {

// A text that wraps at the dialog's width; the list of findings, one check box a line; a
// push button, in the row of buttons.
enum class Part { Text, Findings, Button };

// What a button does besides being pressed: Enter presses the default one, Escape (and closing
// the dialog) the cancel one.
enum class Role { None, Default, Cancel };

struct DialogControl {
    std::string_view name = {};
    Part part = Part::Text;
    std::string_view text = {};
    bool tabStop = false;
    Role role = Role::None;
};

inline constexpr std::string_view kTitle = kReplaceNamesTitle;

// Top to bottom; the buttons left to right.
inline constexpr DialogControl kControls[] = {
    {.name = "Intro", .part = Part::Text, .text = kReplaceNamesIntro},
    {.name = "List", .part = Part::Findings, .tabStop = true},
    {.name = "Reminder", .part = Part::Text, .text = kReplaceNamesReminder},
    {.name = "Replace", .part = Part::Button, .text = kReplaceNamesReplace, .tabStop = true,
     .role = Role::Default},
    {.name = "Cancel", .part = Part::Button, .text = kReplaceNamesCancel, .tabStop = true,
     .role = Role::Cancel},
};

// The measures, at kDesignPpi: the margin around the content, the gap between the parts and
// between the buttons, a button's size, the least width of the dialog's client area (wider
// where a line of the list needs it, never wider than the screen's work area), and the
// least number of lines the list shows (it is as high as its lines need within the work area).
inline constexpr int kMargin = 14;
inline constexpr int kGap = 10;
inline constexpr Size kButton = {110, 31};
inline constexpr int kMinClientWidth = 600;
inline constexpr int kMinListLines = 3;

}  // namespace tessaro::form::names
