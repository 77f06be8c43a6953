// What the three buttons do in the Windows window: the prompt built from the real
// controls against the core, pasted student texts with every kind of line break, texts
// of several lines pasted into the one-line fields, a key held on a button, the
// confirmation box, the emptied student text and undo buffer, a clipboard that fails or
// is held by another program, the clipboard's content and its history markers, help
// and info.
#include "window_fixture.h"

#include "linebreaks.h"
#include "one_line_cases.h"
#include "student_text_cases.h"
#include "texts.h"

#include <atomic>
#include <chrono>
#include <thread>

using testing::WindowFixture;

namespace {

constexpr std::string_view kLastFixedPiece = "Es folgt nun der zu bewertende Text: ";

// The prompt the core builds from what the window shows at its start.
tessaro::PromptInput startInput()
{
    tessaro::PromptInput input;
    input.subject = std::string(tessaro::kInitialSubject);
    input.grade = std::string(tessaro::kInitialGrade);
    input.topic = std::string(tessaro::kInitialTopic);
    input.task = std::string(tessaro::kInitialTask);
    return input;
}

std::wstring corePrompt(const tessaro::PromptInput& input)
{
    tessaro::PhraseSlots slots;
    return win32::widen(slots.compose(input));
}

// The test program's own file name without extension: the title every box must have.
constexpr wchar_t kProgramName[] = L"tst_win32_handlers";

void checkPlainBox(const testing::MessageBoxSeen& box, HWND owner, std::string_view text)
{
    CHECK(box.text == win32::widen(text));
    CHECK(box.title == kProgramName);
    CHECK(box.buttons == std::vector<std::wstring>{L"OK"});
    CHECK_FALSE(box.showsIcon);
    CHECK(box.owner == owner);
    CHECK_FALSE(box.ownerEnabled);  // modal: the window takes no input meanwhile
}

bool canUndo(HWND edit)
{
    return SendMessageW(edit, EM_CANUNDO, 0, 0) != 0;
}

// Holds the clipboard open from another thread, as a clipboard manager or a slow program
// would, for the given time.
class ClipboardHolder {
public:
    explicit ClipboardHolder(std::chrono::milliseconds hold)
        : thread_([this, hold] {
              opened_ = OpenClipboard(nullptr) != FALSE;
              ready_ = true;
              std::this_thread::sleep_for(hold);
              if (opened_)
                  CloseClipboard();
          })
    {
        while (!ready_)
            std::this_thread::yield();
        REQUIRE(opened_);
    }
    ClipboardHolder(const ClipboardHolder&) = delete;
    ClipboardHolder& operator=(const ClipboardHolder&) = delete;
    ~ClipboardHolder() { thread_.join(); }

private:
    std::atomic<bool> ready_{false};
    std::atomic<bool> opened_{false};
    std::thread thread_;
};

// The bytes under a registered clipboard format, empty when there are none.
std::vector<BYTE> clipboardBytes(const wchar_t* formatName)
{
    const UINT format = RegisterClipboardFormatW(formatName);
    const win32::ClipboardOpen open(nullptr, 20, 50);
    REQUIRE(static_cast<bool>(open));
    const HANDLE data = GetClipboardData(format);
    if (!data)
        return {};
    const win32::GlobalLockGuard lock(data);
    const auto* bytes = static_cast<const BYTE*>(lock.data());
    return std::vector<BYTE>(bytes, bytes + GlobalSize(data));
}

}  // namespace

TEST_CASE("the prompt is built from the real controls exactly as the core builds it")
{
    struct Settings {
        const char* name;
        int subjectItem;              // -1: typed instead
        std::wstring subjectTyped;
        int gradeItem;
        std::wstring topic;
        std::wstring task;
        bool spelling;
        bool marking;
    };
    const std::array<Settings, 4> cases = {{
        {"untouched", -1, L"Fach", -1, L"Thema eingeben", L"Aufgabenstellung eingeben", false, false},
        {"items chosen, both options", 5, L"", 6, L"Die Verwandlung", L"Erörtere die Frage.", true, true},
        {"typed lower case, emptied grade", -1, L"fach", -1, L"", L"", false, true},
        {"umlauts, quotes and emoji", -1, L"Sport \u201EKür\u201C", 0, L"\u00DCber \"Gr\u00F6\u00DFe\" \U0001F3C3",
         L"Aufgabenstellung eingeben und mehr", true, false},
    }};
    for (const Settings& settings : cases) {
        INFO(std::string(settings.name));
        WindowFixture window;
        TForm1& form = window.form;
        if (settings.subjectItem >= 0) {
            SendMessageW(form.ComboBox2, CB_SETCURSEL, static_cast<WPARAM>(settings.subjectItem), 0);
        } else {
            SetWindowTextW(form.ComboBox2, L"");
            SetFocus(testing::editOf(form.ComboBox2));
            testing::type(settings.subjectTyped);
        }
        if (settings.gradeItem >= 0)
            SendMessageW(form.ComboBox1, CB_SETCURSEL, static_cast<WPARAM>(settings.gradeItem), 0);
        else if (std::string_view(settings.name).find("emptied") != std::string_view::npos)
            SetWindowTextW(form.ComboBox1, L"");
        SetWindowTextW(form.Edit1, L"");
        SetFocus(form.Edit1);
        testing::type(settings.topic);
        SetWindowTextW(form.Edit2, settings.task.c_str());
        if (settings.spelling)
            SendMessageW(form.CheckBox2, BM_CLICK, 0, 0);
        if (settings.marking)
            SendMessageW(form.CheckBox6, BM_CLICK, 0, 0);
        testing::paste(form.Memo1, L"Ein Text.\r\nZweite Zeile.");

        tessaro::PromptInput input;
        input.subject = testing::textOf(form.ComboBox2);
        input.grade = testing::textOf(form.ComboBox1);
        input.topic = win32::narrow(settings.topic);
        input.task = win32::narrow(settings.task);
        input.studentText = "Ein Text.\r\nZweite Zeile.";
        input.spelling = settings.spelling;
        input.errorMarking = settings.marking;
        if (settings.subjectItem >= 0)
            CHECK(input.subject == tessaro::kSubjects[static_cast<std::size_t>(settings.subjectItem)]);
        else
            CHECK(input.subject == win32::narrow(settings.subjectTyped));

        const auto boxes = window.pressPromptButton();
        REQUIRE(boxes.size() == 1);
        REQUIRE(window.clipboard->texts.size() == 1);
        CHECK(window.clipboard->texts.front() == corePrompt(input));
        CHECK(win32::narrow(window.clipboard->texts.front()) == Phrases.PROMPT);
    }
}

TEST_CASE("pasted student texts arrive in the prompt as the shared table says")
{
    WindowFixture window;
    TForm1& form = window.form;
    for (const auto& studentText : tessaro::cases::kStudentTexts) {
        INFO(std::string(studentText.name));
        window.clipboard->texts.clear();
        testing::paste(form.Memo1, win32::widen(studentText.pasted));
        // The edit holds every line break as CR LF, so it shows the lines as lines.
        CHECK(testing::textOf(form.Memo1) == tessaro::withCrLfBreaks(studentText.pasted));
        REQUIRE(window.pressPromptButton().size() == 1);
        REQUIRE(window.clipboard->texts.size() == 1);
        tessaro::PromptInput input = startInput();
        input.studentText = std::string(studentText.arrives);
        CHECK(window.clipboard->texts.front() == corePrompt(input));
        const std::string prompt = win32::narrow(window.clipboard->texts.front());
        CHECK(prompt.ends_with(std::string(kLastFixedPiece) + std::string(studentText.arrives)));
    }
}

TEST_CASE("Strg + V with no text on the clipboard leaves the student text as it is")
{
    WindowFixture window;
    TForm1& form = window.form;
    testing::paste(form.Memo1, L"schon da");
    {
        const win32::ClipboardOpen open(nullptr, 20, 50);
        REQUIRE(static_cast<bool>(open));
        EmptyClipboard();
    }
    SendMessageW(form.Memo1, EM_SETSEL, 0, -1);
    SendMessageW(form.Memo1, WM_PASTE, 0, 0);
    CHECK(win32::windowText(form.Memo1) == L"schon da");
}

TEST_CASE("after the copy: the confirmation, then an empty student text that undo cannot bring back")
{
    WindowFixture window;
    TForm1& form = window.form;
    testing::paste(form.Memo1, L"Der Aufsatz von Lena.\r\nZweiter Absatz.");
    SetFocus(form.Edit1);
    testing::type(L"x");
    const std::wstring topic = win32::windowText(form.Edit1);
    REQUIRE(canUndo(form.Memo1));

    std::wstring memoWhileOpen;
    const auto boxes = window.pressPromptButton([&](HWND) { memoWhileOpen = win32::windowText(form.Memo1); });
    REQUIRE(boxes.size() == 1);
    checkPlainBox(boxes.front(), form.handle(), tessaro::kConfirmation);
    // The text stays until the box is closed.
    CHECK(memoWhileOpen == L"Der Aufsatz von Lena.\r\nZweiter Absatz.");

    CHECK(GetWindowTextLengthW(form.Memo1) == 0);
    CHECK_FALSE(canUndo(form.Memo1));
    SendMessageW(form.Memo1, WM_UNDO, 0, 0);
    CHECK(GetWindowTextLengthW(form.Memo1) == 0);
    // The other entries stay for the next student's text.
    CHECK(win32::windowText(form.Edit1) == topic);
    CHECK(IsWindowEnabled(form.handle()));

    // Pressed again at once, the prompt ends with its last fixed piece.
    REQUIRE(window.pressPromptButton().size() == 1);
    REQUIRE(window.clipboard->texts.size() == 2);
    const std::string second = win32::narrow(window.clipboard->texts.back());
    CHECK(second.ends_with(kLastFixedPiece));
    const std::string first = win32::narrow(window.clipboard->texts.front());
    CHECK(first.starts_with(second));
}

TEST_CASE("a clipboard that cannot be written: the German message, and the student text stays")
{
    WindowFixture window;
    TForm1& form = window.form;
    window.clipboard->succeeds = false;
    testing::paste(form.Memo1, L"Noch nicht kopiert.");
    const auto boxes = window.pressPromptButton();
    REQUIRE(boxes.size() == 1);
    checkPlainBox(boxes.front(), form.handle(), tessaro::kCopyFailed);
    CHECK(win32::windowText(form.Memo1) == L"Noch nicht kopiert.");
    CHECK(canUndo(form.Memo1));

    // Once the clipboard works again, the same press succeeds.
    window.clipboard->succeeds = true;
    const auto again = window.pressPromptButton();
    REQUIRE(again.size() == 1);
    CHECK(again.front().text == win32::widen(tessaro::kConfirmation));
    CHECK(GetWindowTextLengthW(form.Memo1) == 0);
}

TEST_CASE("the system clipboard: the prompt as text, with the markers that keep it out of histories")
{
    struct Holding {
        const char* name;
        std::chrono::milliseconds hold;  // another program keeps the clipboard open this long
        bool copied;
    };
    const std::array<Holding, 3> cases = {{
        {"free", std::chrono::milliseconds(0), true},
        {"held for a moment", std::chrono::milliseconds(200), true},
        {"held too long", std::chrono::milliseconds(1500), false},
    }};
    for (const Holding& holding : cases) {
        INFO(std::string(holding.name));
        TForm1 form;  // with the system clipboard
        Form1 = &form;
        testing::paste(form.Memo1, L"Text mit \u00DCmlauten und \U0001F600\r\nzweite Zeile");
        testing::putOnClipboard(L"vorher");
        std::vector<testing::MessageBoxSeen> boxes;
        {
            std::unique_ptr<ClipboardHolder> holder;
            if (holding.hold.count() > 0)
                holder = std::make_unique<ClipboardHolder>(holding.hold);
            boxes = testing::boxesDuring([&] { SendMessageW(form.PromptButton, BM_CLICK, 0, 0); });
        }
        Form1 = nullptr;
        REQUIRE(boxes.size() == 1);
        if (!holding.copied) {
            checkPlainBox(boxes.front(), form.handle(), tessaro::kCopyFailed);
            CHECK(win32::windowText(form.Memo1) == L"Text mit \u00DCmlauten und \U0001F600\r\nzweite Zeile");
            CHECK(win32::clipboardText(nullptr) == L"vorher");
            continue;
        }
        CHECK(boxes.front().text == win32::widen(tessaro::kConfirmation));
        CHECK(GetWindowTextLengthW(form.Memo1) == 0);

        tessaro::PromptInput input = startInput();
        input.studentText = "Text mit \xC3\x9Cmlauten und \xF0\x9F\x98\x80\r\nzweite Zeile";
        CHECK(win32::clipboardText(nullptr) == corePrompt(input));
        for (const wchar_t* marker : {L"CanIncludeInClipboardHistory", L"CanUploadToCloudClipboard"}) {
            INFO(win32::narrow(marker));
            const std::vector<BYTE> bytes = clipboardBytes(marker);
            REQUIRE(bytes.size() >= sizeof(DWORD));
            DWORD value = 1;
            std::memcpy(&value, bytes.data(), sizeof value);
            CHECK(value == 0);
        }
        // Remote desktops may still share the text.
        CHECK(clipboardBytes(L"ExcludeClipboardContentFromMonitorProcessing").empty());
    }
}

TEST_CASE("help and info show their texts and change nothing in the window")
{
    WindowFixture window;
    TForm1& form = window.form;
    testing::paste(form.Memo1, L"bleibt");
    SendMessageW(form.CheckBox2, BM_CLICK, 0, 0);
    const std::array<std::pair<HWND, std::string_view>, 2> buttons = {{
        {form.HilfeButton, tessaro::kHelp},
        {form.InfoButton, tessaro::kInfo},
    }};
    for (const auto& [button, text] : buttons) {
        const auto boxes = testing::boxesDuring([button] { SendMessageW(button, BM_CLICK, 0, 0); });
        REQUIRE(boxes.size() == 1);
        checkPlainBox(boxes.front(), form.handle(), text);
        CHECK(win32::windowText(form.Memo1) == L"bleibt");
        CHECK(SendMessageW(form.CheckBox2, BM_GETCHECK, 0, 0) == BST_CHECKED);
        CHECK(window.clipboard->texts.empty());
    }
}

TEST_CASE("a text of several lines pasted into a one-line field arrives as one line, in the field and the prompt")
{
    WindowFixture window;
    TForm1& form = window.form;
    struct Field {
        const char* name;
        HWND target;  // where Strg + V goes
        HWND control;
        std::string tessaro::PromptInput::*input;
    };
    const std::array<Field, 4> fields = {{
        {"Edit1", form.Edit1, form.Edit1, &tessaro::PromptInput::topic},
        {"Edit2", form.Edit2, form.Edit2, &tessaro::PromptInput::task},
        {"ComboBox1", testing::editOf(form.ComboBox1), form.ComboBox1, &tessaro::PromptInput::grade},
        {"ComboBox2", testing::editOf(form.ComboBox2), form.ComboBox2, &tessaro::PromptInput::subject},
    }};
    for (const Field& field : fields) {
        for (const auto& oneLine : tessaro::cases::kOneLineTexts) {
            INFO(std::string(field.name), ": ", std::string(oneLine.name));
            // The Windows clipboard holds UTF-16, which cannot carry a cut-off UTF-8
            // sequence: such rows are for the rule itself, not for a paste.
            if (win32::narrow(win32::widen(oneLine.pasted)) != oneLine.pasted)
                continue;
            window.clipboard->texts.clear();
            // Pasted over the whole initial text, which it replaces.
            SetFocus(field.target);
            SendMessageW(field.target, EM_SETSEL, 0, -1);
            testing::putOnClipboard(win32::widen(oneLine.pasted));
            SendMessageW(field.target, WM_PASTE, 0, 0);
            testing::pumpMessages();
            CHECK(testing::textOf(field.control) == oneLine.arrives);

            REQUIRE(window.pressPromptButton().size() == 1);
            REQUIRE(window.clipboard->texts.size() == 1);
            tessaro::PromptInput input = startInput();
            input.*field.input = std::string(oneLine.arrives);
            CHECK(win32::narrow(window.clipboard->texts.front()) == win32::narrow(corePrompt(input)));
            // Back to the initial text for the next case.
            SetWindowTextW(field.control, win32::widen(startInput().*field.input).c_str());
        }
    }
    // Pasted into the middle of a text, the lines join what stands on either side.
    SetWindowTextW(form.Edit2, L"Vorher  nachher");
    SendMessageW(form.Edit2, EM_SETSEL, 7, 7);
    testing::putOnClipboard(L"eins\r\nzwei");
    SendMessageW(form.Edit2, WM_PASTE, 0, 0);
    CHECK(win32::windowText(form.Edit2) == L"Vorher eins zwei nachher");
}

TEST_CASE("a held key presses a button once, and its repeats close no message box")
{
    struct Hold {
        const char* name;
        HWND TForm1::*button;
        WPARAM key;
        std::string_view text;  // of the one box the press opens
    };
    const std::array<Hold, 6> cases = {{
        {"Enter on Prompt generieren", &TForm1::PromptButton, VK_RETURN, tessaro::kConfirmation},
        {"Space on Prompt generieren", &TForm1::PromptButton, VK_SPACE, tessaro::kConfirmation},
        {"Enter on Hilfe", &TForm1::HilfeButton, VK_RETURN, tessaro::kHelp},
        {"Space on Hilfe", &TForm1::HilfeButton, VK_SPACE, tessaro::kHelp},
        {"Enter on Info", &TForm1::InfoButton, VK_RETURN, tessaro::kInfo},
        {"Space on Info", &TForm1::InfoButton, VK_SPACE, tessaro::kInfo},
    }};
    for (const Hold& hold : cases) {
        INFO(std::string(hold.name));
        WindowFixture window;
        TForm1& form = window.form;
        testing::paste(form.Memo1, L"Der Text von Jonas.");
        SetFocus(form.*hold.button);
        // Held down: the first press, then 12 repeats that reach the box the press opens,
        // and, once the test has read and closed it, the window again.
        const auto boxes = testing::boxesDuring([&] { testing::holdKey(hold.key, 12); });
        REQUIRE(boxes.size() == 1);
        CHECK(boxes.front().text == win32::widen(hold.text));
        if (hold.text == tessaro::kConfirmation) {
            REQUIRE(window.clipboard->texts.size() == 1);
            tessaro::PromptInput input = startInput();
            input.studentText = "Der Text von Jonas.";
            CHECK(window.clipboard->texts.front() == corePrompt(input));
            CHECK(GetWindowTextLengthW(form.Memo1) == 0);
        } else {
            CHECK(window.clipboard->texts.empty());
            CHECK(win32::windowText(form.Memo1) == L"Der Text von Jonas.");
        }
        // A new press after the key was let go presses again.
        const auto again = testing::boxesDuring([] { testing::pressKey(VK_RETURN); });
        CHECK(again.size() == 1);
    }
}
