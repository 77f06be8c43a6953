// The window as data: every control with its name, kind, parent, place and size at 120
// pixels per inch, caption or initial text, font, list items, state, tab order, click
// handler and the piece of the prompt it feeds, and the window's place and sizes; the rules
// for the wheel and pasted text by kind of control; and the prompt's input read from the
// controls. The Qt window, the Windows window and the page are all built from this table;
// each maps the names to its own controls.
#pragma once

#include "prompt.h"

#include <functional>
#include <span>
#include <string>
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

// The height of an item in an open list.
inline constexpr int kListItemHeight = 20;

// What the mouse wheel does over a kind of control: what the control does with it, scroll the
// window as over its background, or scroll the window while the list is closed (an open list
// scrolls its items); a closed list never changes its value by the wheel.
enum class Wheel { Own, ToWindow, ToWindowWhileClosed };

// How a kind of control takes pasted (or dropped) text: as the toolkit does, as one line
// (asOneLine: each line break one space), or with its lines kept, each ended by CR LF
// (withCrLfBreaks); a paste with no text leaves the field as it is.
enum class Paste { AsIs, OneLine, Lines };

struct InputRules {
    Wheel wheel = Wheel::Own;
    Paste paste = Paste::AsIs;
};

constexpr InputRules inputRules(Kind kind)
{
    switch (kind) {
    case Kind::List:
        return {.wheel = Wheel::ToWindowWhileClosed, .paste = Paste::OneLine};
    case Kind::Edit:
        return {.wheel = Wheel::ToWindow, .paste = Paste::OneLine};
    case Kind::Memo:
        return {.wheel = Wheel::Own, .paste = Paste::Lines};
    default:
        return {};
    }
}

// The piece of the prompt (PromptInput) that a control's text or tick feeds.
enum class PromptField {
    None,
    Subject,
    Grade,
    Topic,
    Task,
    StudentText,
    SubjectCorrectness,
    Spelling,
    Structure,
    ErrorMarking,
    Improvements,
};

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

// A row names only what differs from these defaults: a plain, enabled control without tab stop.
struct Control {
    std::string_view name = {};
    Kind kind = Kind::Label;
    std::string_view parent = {};  // empty: the window; a group: placed in its client area
    Place place = {};              // at 120 ppi, in the parent's client area
    std::string_view text = {};  // caption or initial text
    FontSetting font = {};
    bool enabled = true;
    bool checked = false;
    bool tabStop = false;
    std::span<const std::string_view> items = {};
    std::string_view onClick = {};   // a button: the name of the window's handler it calls
    std::string_view labelFor = {};  // a label: the control it names
    PromptField feeds = PromptField::None;
};

// The controls in tab order, each label just before the control it names, each group
// just before its children.
extern const std::span<const Control> kControls;

// The control of that name, or null.
const Control* find(std::string_view name);

// How a front-end reads its controls: the text of a list, an edit or a text box (a text
// box's lines separated by CR LF), and whether an option is ticked.
using ReadText = std::function<std::string(const Control&)>;
using ReadChecked = std::function<bool(const Control&)>;

// The prompt's input as the controls hold it at this moment: each control that feeds the
// prompt is read once, through text or checked, by what it feeds.
PromptInput promptInput(const ReadText& text, const ReadChecked& checked);

}  // namespace tessaro::form
