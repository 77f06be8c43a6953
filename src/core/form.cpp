// The window's control table, and the prompt's input read from its controls. The rows are in
// tab order, and each label comes just before the control it names, so screen readers name a
// field by its label; each row names only what differs from the defaults in form.h.
#include "form.h"

#include "texts.h"

namespace tessaro::form {

namespace {

// Sets only the height, so draft stays false. The captions of the four radio buttons and the
// labels of the two memos use it; Label1 gives its own height of 34, and rows without a font keep
// height 0, the window's font.
constexpr FontSetting kHeight20{.height = 20};
// Same height as kHeight20, but the two compare unequal because draft differs. Label5 and Label6,
// which name the two one-line edits, use it.
constexpr FontSetting kHeight20Draft{.height = 20, .draft = true};

// A child's place counts from its group's client area: CheckBox3 at 6, 106 in CheckGroup1 (440,
// 74) lies at 440 + 2 + 6 = 448 and 74 + 23 + 106 = 203 in the window, using kGroupClientOrigin.
// The farthest edges give kExtent: PromptButton ends at 986 + 295 = 1281 and the memos at 474 +
// 334 = 808, so a control reaching further needs a larger kExtent. The names in parent, labelFor
// and onClick are plain strings that the compiler does not check, so renaming a control means
// changing each row that refers to it.
constexpr Control kTable[] = {
    {.name = "Label1", .kind = Kind::Label, .place = {40, 14, 354, 46}, .text = kProgramHeading,
     .font = {.height = 34}},

    {.name = "RadioGroup1", .kind = Kind::Group, .place = {794, 74, 210, 200}, .text = kGradingGroup,
     .enabled = false},
    {.name = "RadioButton1", .kind = Kind::RadioButton, .parent = "RadioGroup1", .place = {6, 0, 194, 44},
     .text = kGradesOneToSix, .font = kHeight20, .enabled = false},
    {.name = "RadioButton2", .kind = Kind::RadioButton, .parent = "RadioGroup1", .place = {6, 44, 194, 44},
     .text = kPointsToFifteen, .font = kHeight20, .enabled = false},
    {.name = "RadioButton3", .kind = Kind::RadioButton, .parent = "RadioGroup1", .place = {6, 88, 194, 44},
     .text = kPointsToHundred, .font = kHeight20, .enabled = false},
    {.name = "RadioButton4", .kind = Kind::RadioButton, .parent = "RadioGroup1", .place = {6, 132, 194, 43},
     .text = kFeedbackOnly, .font = kHeight20, .enabled = false, .checked = true, .tabStop = true},

    {.name = "CheckGroup1", .kind = Kind::Group, .place = {440, 74, 320, 186}, .text = kAssessGroup},
    {.name = "CheckBox1", .kind = Kind::CheckBox, .parent = "CheckGroup1", .place = {6, 6, 304, 50},
     .text = kSubjectCorrectnessOption, .enabled = false, .tabStop = true,
     .feeds = PromptField::SubjectCorrectness},
    {.name = "CheckBox2", .kind = Kind::CheckBox, .parent = "CheckGroup1", .place = {6, 56, 304, 50},
     .text = kSpellingOption, .tabStop = true, .feeds = PromptField::Spelling},
    {.name = "CheckBox3", .kind = Kind::CheckBox, .parent = "CheckGroup1", .place = {6, 106, 304, 49},
     .text = kStructureOption, .enabled = false, .tabStop = true, .feeds = PromptField::Structure},

    {.name = "CheckGroup2", .kind = Kind::Group, .place = {200, 71, 225, 140}, .text = kFeedbackKindGroup},
    {.name = "CheckBox6", .kind = Kind::CheckBox, .parent = "CheckGroup2", .place = {6, 6, 209, 52},
     .text = kErrorMarkingOption, .tabStop = true, .feeds = PromptField::ErrorMarking},
    {.name = "CheckBox7", .kind = Kind::CheckBox, .parent = "CheckGroup2", .place = {6, 58, 209, 51},
     .text = kImprovementsOption, .enabled = false, .tabStop = true, .feeds = PromptField::Improvements},

    {.name = "PromptButton", .kind = Kind::Button, .place = {986, 346, 295, 75}, .text = kPromptButton,
     .tabStop = true, .onClick = "PromptButtonClick"},

    {.name = "Label4", .kind = Kind::Label, .place = {40, 160, 41, 20}, .text = kGradeLabel,
     .labelFor = "ComboBox1"},
    {.name = "ComboBox1", .kind = Kind::List, .place = {30, 184, 150, 28}, .text = kInitialGrade,
     .tabStop = true, .items = kGrades, .feeds = PromptField::Grade},

    {.name = "HilfeButton", .kind = Kind::Button, .place = {1060, 94, 94, 31}, .text = kHelpButton,
     .tabStop = true, .onClick = "HilfeButtonClick"},
    {.name = "InfoButton", .kind = Kind::Button, .place = {1060, 146, 94, 31}, .text = kInfoButton,
     .tabStop = true, .onClick = "InfoButtonClick"},

    {.name = "Label3", .kind = Kind::Label, .place = {40, 80, 29, 20}, .text = kSubjectLabel,
     .labelFor = "ComboBox2"},
    {.name = "ComboBox2", .kind = Kind::List, .place = {30, 106, 150, 28}, .text = kInitialSubject,
     .tabStop = true, .items = kSubjects, .feeds = PromptField::Subject},

    {.name = "Label5", .kind = Kind::Label, .place = {40, 306, 58, 28}, .text = kTopicLabel,
     .font = kHeight20Draft, .labelFor = "Edit1"},
    {.name = "Edit1", .kind = Kind::Edit, .place = {40, 340, 880, 28}, .text = kInitialTopic,
     .tabStop = true, .feeds = PromptField::Topic},

    {.name = "Label2", .kind = Kind::Label, .place = {40, 440, 97, 28}, .text = kStudentTextLabel,
     .font = kHeight20, .labelFor = "Memo1"},
    {.name = "Memo1", .kind = Kind::Memo, .place = {40, 474, 580, 334}, .tabStop = true,
     .feeds = PromptField::StudentText},
    {.name = "NamenButton", .kind = Kind::Button, .place = {470, 440, 150, 28}, .text = kReplaceNamesButton,
     .tabStop = true, .onClick = "NamenButtonClick"},

    {.name = "Label6", .kind = Kind::Label, .place = {40, 374, 154, 28}, .text = kTaskLabel,
     .font = kHeight20Draft, .labelFor = "Edit2"},
    {.name = "Edit2", .kind = Kind::Edit, .place = {40, 406, 881, 28}, .text = kInitialTask,
     .tabStop = true, .feeds = PromptField::Task},

    {.name = "Label7", .kind = Kind::Label, .place = {670, 440, 171, 28}, .text = kExpectationsLabel,
     .font = kHeight20, .labelFor = "Memo2"},
    {.name = "Memo2", .kind = Kind::Memo, .place = {670, 474, 580, 334}, .enabled = false, .tabStop = true},
};

}  // namespace

// A view of the table, not a copy. The table lives as long as the program, so pointers and
// references to its rows stay valid.
const std::span<const Control> kControls = kTable;

// Compares the whole name, case included, and returns a pointer into the table itself, which the
// caller must not free. The first match wins, so names have to stay unique.
const Control* find(std::string_view name)
{
    for (const Control& control : kControls) {
        if (control.name == name)
            return &control;
    }
    // The numbering has gaps: "CheckBox4", for one, is not in the table and ends here.
    return nullptr;
}

// Calls text or checked during the pass and keeps neither. Both must hold a callable, as calling
// an empty std::function throws. The enabled flag is not consulted, so a disabled control that
// feeds a field, such as CheckBox1, is read like the others.
PromptInput promptInput(const ReadText& text, const ReadChecked& checked)
{
    // A field that no row feeds keeps the value PromptInput starts with.
    PromptInput input;
    // Reads in table order, not in the order of PromptField: the grade comes before the subject,
    // and the student text before the task. If two rows fed the same field, the later one would
    // win.
    for (const Control& control : kControls) {
        // There is no default case, so a new PromptField value needs its own case here; without
        // one its control would be passed over silently.
        switch (control.feeds) {
        // Labels, groups, buttons, the radio buttons and Memo2 feed nothing, so neither callback
        // is called for them.
        case PromptField::None: break;
        case PromptField::Subject: input.subject = text(control); break;
        case PromptField::Grade: input.grade = text(control); break;
        case PromptField::Topic: input.topic = text(control); break;
        case PromptField::Task: input.task = text(control); break;
        // Stored as the callback returns it; the CR LF between lines has to come from the
        // front-end.
        case PromptField::StudentText: input.studentText = text(control); break;
        case PromptField::SubjectCorrectness: input.subjectCorrectness = checked(control); break;
        case PromptField::Spelling: input.spelling = checked(control); break;
        case PromptField::Structure: input.structure = checked(control); break;
        case PromptField::ErrorMarking: input.errorMarking = checked(control); break;
        case PromptField::Improvements: input.improvements = checked(control); break;
        }
    }
    return input;
}

}  // namespace tessaro::form
