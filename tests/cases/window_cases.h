// The window as the teacher first sees it, written down on its own from the window's
// description (not taken from the program's table), so that a slip in the program shows: every
// control's name, kind, parent, place and size at 120 ppi, caption or initial text, font height,
// state and tab stop, the lists' items and the window's own numbers. The tests of the Qt window,
// the Windows window and the page check their real controls against it. UTF-8.
#pragma once

#include <array>
#include <span>
#include <string_view>

namespace tessaro::cases {

enum class ControlKind { Label, Group, RadioButton, CheckBox, Button, List, Edit, Memo };

struct WindowControl {
    std::string_view name;
    ControlKind kind;
    std::string_view parent;  // empty: the window
    int left, top, width, height;
    std::string_view text;    // caption or initial text
    int fontHeight;           // character height at 120 ppi; 0: the window's font
    bool enabled;
    bool checked;
    std::string_view labelFor;  // a label: the field it names
};

inline constexpr std::string_view kWindowCaption = "Tessaro";
inline constexpr int kWindowLeft = 498, kWindowTop = 131;
inline constexpr int kClientWidth = 1398, kClientHeight = 898;
inline constexpr int kExtentWidth = 1281, kExtentHeight = 808;
// Where a group's client area starts in its frame.
inline constexpr int kGroupClientLeft = 2, kGroupClientTop = 23;

inline constexpr std::string_view kVersionHeading = "Tessaro beta v.0.5";

// In the order of the window's description.
inline constexpr std::array<WindowControl, 29> kWindowControls = {{
    {"Label1", ControlKind::Label, {}, 40, 14, 354, 46, kVersionHeading, 34, true, false, {}},
    {"RadioGroup1", ControlKind::Group, {}, 794, 74, 210, 200, "Bewertung / Notenskala", 0, false, false, {}},
    {"RadioButton1", ControlKind::RadioButton, "RadioGroup1", 6, 0, 194, 44, "1 - 6", 20, false, false, {}},
    {"RadioButton2", ControlKind::RadioButton, "RadioGroup1", 6, 44, 194, 44, "0 - 15", 20, false, false, {}},
    {"RadioButton3", ControlKind::RadioButton, "RadioGroup1", 6, 88, 194, 44, "0 - 100", 20, false, false, {}},
    {"RadioButton4", ControlKind::RadioButton, "RadioGroup1", 6, 132, 194, 43, "nur Feedback", 20, false, true, {}},
    {"Label2", ControlKind::Label, {}, 40, 440, 97, 28, "Schülertext", 20, true, false, "Memo1"},
    {"CheckGroup1", ControlKind::Group, {}, 440, 74, 320, 186, "zu bewerten", 0, true, false, {}},
    {"CheckBox1", ControlKind::CheckBox, "CheckGroup1", 6, 6, 304, 50, "fachliche Richtigkeit und Fachsprache", 0, false, false, {}},
    {"CheckBox2", ControlKind::CheckBox, "CheckGroup1", 6, 56, 304, 50, "Rechtschreibung", 0, true, false, {}},
    {"CheckBox3", ControlKind::CheckBox, "CheckGroup1", 6, 106, 304, 49, "Struktur", 0, false, false, {}},
    {"CheckGroup2", ControlKind::Group, {}, 200, 71, 225, 140, "Feedback-Art", 0, true, false, {}},
    {"CheckBox6", ControlKind::CheckBox, "CheckGroup2", 6, 6, 209, 52, "Fehlermarkierung", 0, true, false, {}},
    {"CheckBox7", ControlKind::CheckBox, "CheckGroup2", 6, 58, 209, 51, "Verbesserungsvorschläge", 0, false, false, {}},
    {"PromptButton", ControlKind::Button, {}, 986, 346, 295, 75, "Prompt generieren", 0, true, false, {}},
    {"ComboBox1", ControlKind::List, {}, 30, 184, 150, 28, "Klasse", 0, true, false, {}},
    {"HilfeButton", ControlKind::Button, {}, 1060, 94, 94, 31, "Hilfe", 0, true, false, {}},
    {"InfoButton", ControlKind::Button, {}, 1060, 146, 94, 31, "Info", 0, true, false, {}},
    {"ComboBox2", ControlKind::List, {}, 30, 106, 150, 28, "Fach", 0, true, false, {}},
    {"Label3", ControlKind::Label, {}, 40, 80, 29, 20, "Fach", 0, true, false, "ComboBox2"},
    {"Label4", ControlKind::Label, {}, 40, 160, 41, 20, "Klasse", 0, true, false, "ComboBox1"},
    {"Label5", ControlKind::Label, {}, 40, 306, 58, 28, "Thema", 20, true, false, "Edit1"},
    {"Edit1", ControlKind::Edit, {}, 40, 340, 880, 28, "Thema eingeben", 0, true, false, {}},
    {"Memo1", ControlKind::Memo, {}, 40, 474, 580, 334, "", 0, true, false, {}},
    {"NamenButton", ControlKind::Button, {}, 470, 440, 150, 28, "Namen ersetzen \u2026", 0, true, false, {}},
    {"Edit2", ControlKind::Edit, {}, 40, 406, 881, 28, "Aufgabenstellung eingeben", 0, true, false, {}},
    {"Label6", ControlKind::Label, {}, 40, 374, 154, 28, "Aufgabenstellung", 20, true, false, "Edit2"},
    {"Memo2", ControlKind::Memo, {}, 670, 474, 580, 334, "", 0, false, false, {}},
    {"Label7", ControlKind::Label, {}, 670, 440, 171, 28, "Erwartungshorizont", 20, true, false, "Memo2"},
}};

inline constexpr std::array<std::string_view, 8> kGradeItems = {
    "5. Klasse", "6. Klasse", "7. Klasse", "8. Klasse", "9. Klasse", "10. Klasse", "E - Phase", "Q - Phase",
};

inline constexpr std::array<std::string_view, 15> kSubjectItems = {
    "Biologie", "Chemie", "Deutsch", "Englisch", "Ethik", "Französisch", "Geographie", "Geschichte",
    "Informatik", "Physik", "Politik und Wirtschaft", "Religion (evangelisch)",
    "Religion (katholisch)", "Spanisch", "Sport",
};

// The items of a list, by its name.
inline constexpr std::span<const std::string_view> itemsOf(std::string_view list)
{
    if (list == "ComboBox1")
        return kGradeItems;
    if (list == "ComboBox2")
        return kSubjectItems;
    return {};
}

// The controls that Tab visits, in order, from CheckBox2 around once: the enabled ones
// that take the focus, in the window's tab order.
inline constexpr std::array<std::string_view, 11> kTabOrder = {
    "CheckBox2", "CheckBox6", "PromptButton", "ComboBox1", "HilfeButton",
    "InfoButton", "ComboBox2", "Edit1", "Memo1", "NamenButton", "Edit2",
};

// The control of that name in the table, or null.
inline constexpr const WindowControl* windowControl(std::string_view name)
{
    for (const WindowControl& control : kWindowControls) {
        if (control.name == name)
            return &control;
    }
    return nullptr;
}

}  // namespace tessaro::cases
