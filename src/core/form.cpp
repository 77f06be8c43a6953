// The window's control table. The rows are in tab order, and each label comes just before
// the control it names, so screen readers name a field by its label.
#include "form.h"

#include "texts.h"

namespace tessaro::form {

namespace {

constexpr FontSetting kWindowFont{};
constexpr FontSetting kHeight20{20};
constexpr FontSetting kHeight20Draft{20, true};

constexpr Control kTable[] = {
    {"Label1", Kind::Label, {}, {40, 14, 354, 46}, kProgramHeading, {34}},

    {"RadioGroup1", Kind::Group, {}, {794, 74, 210, 200}, kGradingGroup, kWindowFont, false},
    {"RadioButton1", Kind::RadioButton, "RadioGroup1", {6, 0, 194, 44}, kGradesOneToSix, kHeight20,
     false},
    {"RadioButton2", Kind::RadioButton, "RadioGroup1", {6, 44, 194, 44}, kPointsToFifteen,
     kHeight20, false},
    {"RadioButton3", Kind::RadioButton, "RadioGroup1", {6, 88, 194, 44}, kPointsToHundred,
     kHeight20, false},
    {"RadioButton4", Kind::RadioButton, "RadioGroup1", {6, 132, 194, 43}, kFeedbackOnly, kHeight20,
     false, true, true},

    {"CheckGroup1", Kind::Group, {}, {440, 74, 320, 186}, kAssessGroup},
    {"CheckBox1", Kind::CheckBox, "CheckGroup1", {6, 6, 304, 50}, kSubjectCorrectnessOption, kWindowFont,
     false, false, true},
    {"CheckBox2", Kind::CheckBox, "CheckGroup1", {6, 56, 304, 50}, kSpellingOption, kWindowFont, true,
     false, true},
    {"CheckBox3", Kind::CheckBox, "CheckGroup1", {6, 106, 304, 49}, kStructureOption, kWindowFont, false,
     false, true},

    {"CheckGroup2", Kind::Group, {}, {200, 71, 225, 140}, kFeedbackKindGroup},
    {"CheckBox6", Kind::CheckBox, "CheckGroup2", {6, 6, 209, 52}, kErrorMarkingOption, kWindowFont, true,
     false, true},
    {"CheckBox7", Kind::CheckBox, "CheckGroup2", {6, 58, 209, 51}, kImprovementsOption, kWindowFont, false,
     false, true},

    {"PromptButton", Kind::Button, {}, {986, 346, 295, 75}, kPromptButton, kWindowFont, true, false,
     true, {}, "PromptButtonClick"},

    {"Label4", Kind::Label, {}, {40, 160, 41, 20}, kGradeLabel, kWindowFont, true, false, false, {},
     {}, "ComboBox1"},
    {"ComboBox1", Kind::List, {}, {30, 184, 150, 28}, kInitialGrade, kWindowFont, true, false, true,
     kGrades},

    {"HilfeButton", Kind::Button, {}, {1060, 94, 94, 31}, kHelpButton, kWindowFont, true, false,
     true, {}, "HilfeButtonClick"},
    {"InfoButton", Kind::Button, {}, {1060, 146, 94, 31}, kInfoButton, kWindowFont, true, false,
     true, {}, "InfoButtonClick"},

    {"Label3", Kind::Label, {}, {40, 80, 29, 20}, kSubjectLabel, kWindowFont, true, false, false, {},
     {}, "ComboBox2"},
    {"ComboBox2", Kind::List, {}, {30, 106, 150, 28}, kInitialSubject, kWindowFont, true, false,
     true, kSubjects},

    {"Label5", Kind::Label, {}, {40, 306, 58, 28}, kTopicLabel, kHeight20Draft, true, false, false,
     {}, {}, "Edit1"},
    {"Edit1", Kind::Edit, {}, {40, 340, 880, 28}, kInitialTopic, kWindowFont, true, false, true},

    {"Label2", Kind::Label, {}, {40, 440, 97, 28}, kStudentTextLabel, kHeight20, true, false, false,
     {}, {}, "Memo1"},
    {"Memo1", Kind::Memo, {}, {40, 474, 580, 334}, {}, kWindowFont, true, false, true},
    {"NamenButton", Kind::Button, {}, {470, 440, 150, 28}, kReplaceNamesButton, kWindowFont, true,
     false, true, {}, "NamenButtonClick"},

    {"Label6", Kind::Label, {}, {40, 374, 154, 28}, kTaskLabel, kHeight20Draft, true, false, false,
     {}, {}, "Edit2"},
    {"Edit2", Kind::Edit, {}, {40, 406, 881, 28}, kInitialTask, kWindowFont, true, false, true},

    {"Label7", Kind::Label, {}, {670, 440, 171, 28}, kExpectationsLabel, kHeight20, true, false,
     false, {}, {}, "Memo2"},
    {"Memo2", Kind::Memo, {}, {670, 474, 580, 334}, {}, kWindowFont, false, false, true},
};

}  // namespace

const std::span<const Control> kControls = kTable;

const Control* find(std::string_view name)
{
    for (const Control& control : kControls) {
        if (control.name == name)
            return &control;
    }
    return nullptr;
}

}  // namespace tessaro::form
