// The window's control table: every control with its place and size at 120 pixels per
// inch, caption or initial text, font, state and click handler. The rows are in tab
// order, and each label comes just before the control it names, so screen readers
// name a field by its label.
#include "texts.h"
#include "utessaro.h"

using layout::Kind;

namespace {

// Height 0 selects the window's own font, the same as leaving the font out. It has a name because
// the rows are filled by position: a row that sets enabled, checked, tabStop, items or onClick has
// to give a font first, as CheckBox1 does to start disabled.
constexpr layout::FontSetting kWindowFont{};
// A character height of 20 without internal leading, in design pixels like the places below; draft
// stays false, so only the size departs from the window's font setting. The radio buttons and the
// labels above the two memos use it.
constexpr layout::FontSetting kHeight20{20};
// The same height with the draft flag set, which asks for the ANSI character set, variable pitch
// and draft quality. Only Label5 and Label6 take it, so a change here leaves the other height 20
// rows as they are.
constexpr layout::FontSetting kHeight20Draft{20, true};

}  // namespace

// The size must match the rows: one too many fails to compile, one too few leaves an empty row
// with null member pointers. Each group stands before its children, whose places count from its
// client area: RadioButton2 at {6, 44} in RadioGroup1 at {794, 74} lands at 794+2+6 = 802,
// 74+23+44 = 141 in the window. NamenButton sits above Memo1 on screen but follows it here,
// keeping Label2 directly before the memo it names. Buttons pass {} for items to reach onClick.
// Texts and items are views, so their strings must outlive the table.
const std::array<layout::Control, 29> TForm1::Layout = {{
    {"Label1", Kind::Label, &TForm1::Label1, nullptr, {40, 14, 354, 46}, "Tessaro beta v.0.5", {34}},

    {"RadioGroup1", Kind::Group, &TForm1::RadioGroup1, nullptr, {794, 74, 210, 200},
     "Bewertung / Notenskala", kWindowFont, false},
    {"RadioButton1", Kind::RadioButton, &TForm1::RadioButton1, &TForm1::RadioGroup1, {6, 0, 194, 44},
     "1 - 6", kHeight20, false},
    {"RadioButton2", Kind::RadioButton, &TForm1::RadioButton2, &TForm1::RadioGroup1, {6, 44, 194, 44},
     "0 - 15", kHeight20, false},
    {"RadioButton3", Kind::RadioButton, &TForm1::RadioButton3, &TForm1::RadioGroup1, {6, 88, 194, 44},
     "0 - 100", kHeight20, false},
    {"RadioButton4", Kind::RadioButton, &TForm1::RadioButton4, &TForm1::RadioGroup1, {6, 132, 194, 43},
     "nur Feedback", kHeight20, false, true, true},

    {"CheckGroup1", Kind::Group, &TForm1::CheckGroup1, nullptr, {440, 74, 320, 186}, "zu bewerten"},
    {"CheckBox1", Kind::CheckBox, &TForm1::CheckBox1, &TForm1::CheckGroup1, {6, 6, 304, 50},
     "fachliche Richtigkeit und Fachsprache", kWindowFont, false, false, true},
    {"CheckBox2", Kind::CheckBox, &TForm1::CheckBox2, &TForm1::CheckGroup1, {6, 56, 304, 50},
     "Rechtschreibung", kWindowFont, true, false, true},
    {"CheckBox3", Kind::CheckBox, &TForm1::CheckBox3, &TForm1::CheckGroup1, {6, 106, 304, 49},
     "Struktur", kWindowFont, false, false, true},

    {"CheckGroup2", Kind::Group, &TForm1::CheckGroup2, nullptr, {200, 71, 225, 140}, "Feedback-Art"},
    {"CheckBox6", Kind::CheckBox, &TForm1::CheckBox6, &TForm1::CheckGroup2, {6, 6, 209, 52},
     "Fehlermarkierung", kWindowFont, true, false, true},
    {"CheckBox7", Kind::CheckBox, &TForm1::CheckBox7, &TForm1::CheckGroup2, {6, 58, 209, 51},
     "Verbesserungsvorschläge", kWindowFont, false, false, true},

    {"PromptButton", Kind::Button, &TForm1::PromptButton, nullptr, {986, 346, 295, 75},
     "Prompt generieren", kWindowFont, true, false, true, {}, &TForm1::PromptButtonClick},

    {"Label4", Kind::Label, &TForm1::Label4, nullptr, {40, 160, 41, 20}, "Klasse"},
    {"ComboBox1", Kind::List, &TForm1::ComboBox1, nullptr, {30, 184, 150, 28},
     tessaro::kInitialGrade, kWindowFont, true, false, true, tessaro::kGrades},

    {"HilfeButton", Kind::Button, &TForm1::HilfeButton, nullptr, {1060, 94, 94, 31}, "Hilfe",
     kWindowFont, true, false, true, {}, &TForm1::HilfeButtonClick},
    {"InfoButton", Kind::Button, &TForm1::InfoButton, nullptr, {1060, 146, 94, 31}, "Info",
     kWindowFont, true, false, true, {}, &TForm1::InfoButtonClick},

    {"Label3", Kind::Label, &TForm1::Label3, nullptr, {40, 80, 29, 20}, "Fach"},
    {"ComboBox2", Kind::List, &TForm1::ComboBox2, nullptr, {30, 106, 150, 28},
     tessaro::kInitialSubject, kWindowFont, true, false, true, tessaro::kSubjects},

    {"Label5", Kind::Label, &TForm1::Label5, nullptr, {40, 306, 58, 28}, "Thema", kHeight20Draft},
    {"Edit1", Kind::Edit, &TForm1::Edit1, nullptr, {40, 340, 880, 28}, tessaro::kInitialTopic,
     kWindowFont, true, false, true},

    {"Label2", Kind::Label, &TForm1::Label2, nullptr, {40, 440, 97, 28}, "Schülertext", kHeight20},
    {"Memo1", Kind::Memo, &TForm1::Memo1, nullptr, {40, 474, 580, 334}, "", kWindowFont, true,
     false, true},
    {"NamenButton", Kind::Button, &TForm1::NamenButton, nullptr, {470, 440, 150, 28},
     tessaro::kReplaceNamesButton, kWindowFont, true, false, true, {}, &TForm1::NamenButtonClick},

    {"Label6", Kind::Label, &TForm1::Label6, nullptr, {40, 374, 154, 28}, "Aufgabenstellung",
     kHeight20Draft},
    {"Edit2", Kind::Edit, &TForm1::Edit2, nullptr, {40, 406, 881, 28}, tessaro::kInitialTask,
     kWindowFont, true, false, true},

    {"Label7", Kind::Label, &TForm1::Label7, nullptr, {670, 440, 171, 28}, "Erwartungshorizont",
     kHeight20},
    {"Memo2", Kind::Memo, &TForm1::Memo2, nullptr, {670, 474, 580, 334}, "", kWindowFont, false,
     false, true},
}};
