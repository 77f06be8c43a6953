// "Namen ersetzen …" in the Windows window, through its real controls: the button, the
// message when nothing is found, the dialog's lines and ticks, "Ersetzen", "Abbrechen" and
// Escape, one step for Strg + Z, and the prompt afterwards.
#include "window_fixture.h"

#include "linebreaks.h"
#include "name_cases.h"
#include "names.h"
#include "namesdialog.h"
#include "placement.h"
#include "student_text_cases.h"
#include "texts.h"

#include <commctrl.h>

#include <algorithm>

using testing::WindowFixture;

namespace {

// The shared sample: people, an address and a number; the topic names a person of a novel.
// Its lines as the Windows edit holds them, ended by CR LF.
const std::wstring kStudent = win32::widen(tessaro::withCrLfBreaks(tessaro::cases::kDialogStudent));
const std::wstring kTopic = win32::widen(tessaro::cases::kDialogTopic);
const std::wstring kTask = win32::widen(tessaro::cases::kDialogTask);

// The dialog as it was while open.
struct DialogSeen {
    std::wstring title;
    std::wstring intro;
    std::wstring reminder;
    std::vector<std::wstring> lines;
    std::vector<bool> ticks;
    std::vector<std::wstring> buttons;  // in tab order after the list
    // The values from here on start at what a check on a read dialog would reject (no owner, owner
    // still enabled, outside the work area), so a DialogSeen that was never filled fails instead
    // of passing by chance.
    HWND owner = nullptr;
    bool ownerEnabled = true;
    bool fitsWorkArea = false;
    bool reminderBelowList = false;
    bool reminderAboveButtons = false;
    bool listScrolls = false;
    HFONT listFont = nullptr;
    int focusId = 0;  // the control that has the focus
};

HWND listOf(HWND dialog)
{
    return GetDlgItem(dialog, win32::kFindingListId);
}

// Reads column 0 of one line through a fixed buffer, so a line longer than 511 characters would
// come back cut off and no longer match the core's text.
std::wstring lineOf(HWND list, int index)
{
    wchar_t buffer[512] = {};
    ListView_GetItemText(list, index, 0, buffer, 512);
    return buffer;
}

// Screen coordinates make the rectangles of the dialog and of its child controls directly
// comparable, whatever their parents are.
RECT screenRect(HWND window)
{
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

// Copies everything the checks need while the dialog exists. The result holds no child window
// handles, so the test can close the dialog first and compare afterwards; it must be called from
// whileOpen, before the click that closes the dialog.
DialogSeen read(HWND dialog)
{
    DialogSeen seen;
    seen.title = win32::windowText(dialog);
    seen.intro = win32::windowText(GetDlgItem(dialog, win32::kIntroId));
    seen.reminder = win32::windowText(GetDlgItem(dialog, win32::kReminderId));
    const HWND list = listOf(dialog);
    for (int i = 0; i < ListView_GetItemCount(list); ++i) {
        seen.lines.push_back(lineOf(list, i));
        seen.ticks.push_back(ListView_GetCheckState(list, i) != 0);
    }
    // GetNextDlgTabItem wraps round at the end of the dialog, so the walk stops when it comes back
    // to the list. With the tab order list, Ersetzen, Abbrechen it collects the two captions in
    // that order; a further tab stop would show up as an extra entry.
    for (HWND control = GetNextDlgTabItem(dialog, list, FALSE); control && control != list;
         control = GetNextDlgTabItem(dialog, control, FALSE))
        seen.buttons.push_back(win32::windowText(control));
    seen.owner = GetWindow(dialog, GW_OWNER);
    seen.ownerEnabled = IsWindowEnabled(seen.owner) != FALSE;
    const RECT outer = screenRect(dialog);
    // The work area is asked for at the dialog's own corner, not assumed to be that of the main
    // screen, which matters with several monitors.
    const RECT work = win32::workAreaAt({outer.left, outer.top});
    seen.fitsWorkArea = outer.left >= work.left && outer.top >= work.top && outer.right <= work.right &&
                        outer.bottom <= work.bottom;
    const RECT listRect = screenRect(list);
    const RECT reminderRect = screenRect(GetDlgItem(dialog, win32::kReminderId));
    const RECT buttonRect = screenRect(GetDlgItem(dialog, IDOK));
    // The bottom of a RECT lies just outside the window, so equal values mean that two controls
    // touch without overlapping, which is accepted here and in the next comparison.
    seen.reminderBelowList = reminderRect.top >= listRect.bottom;
    seen.reminderAboveButtons = reminderRect.bottom <= buttonRect.top;
    SCROLLINFO info{sizeof info, SIF_RANGE | SIF_PAGE, 0, 0, 0, 0, 0};
    // nMax is the last position and counts as part of the range, hence >= and not >. With
    // positions 0 to 199 and a page of 20 the list scrolls (199 >= 20); with positions 0 to 9 and
    // a page of 10 all lines fit (9 >= 10 is false). The test of nPage rules out an all-zero
    // answer, where 0 >= 0 would count as scrolling.
    seen.listScrolls = GetScrollInfo(list, SB_VERT, &info) && info.nMax >= static_cast<int>(info.nPage) &&
                       info.nPage > 0;
    seen.listFont = reinterpret_cast<HFONT>(SendMessageW(list, WM_GETFONT, 0, 0));
    // With no focused window in this thread GetDlgCtrlID yields 0, which differs from the list's
    // id and so fails the focus check.
    seen.focusId = GetDlgCtrlID(GetFocus());
    return seen;
}

// A key pressed and released on the list, as the list view takes it.
void keyOn(HWND control, WPARAM key)
{
    // Sent straight to the control, not through the message loop, so the key has taken effect on
    // return and the caller can read the new state at once. The low bit of the last argument is a
    // repeat count of 1; bits 30 and 31 on the second message say that the key was down and is now
    // released.
    SendMessageW(control, WM_KEYDOWN, key, 1);
    SendMessageW(control, WM_KEYUP, key, 1 | (3LL << 30));
}

namespace detail {

// What pressNamenButton and the timer callback share during one press. handled remembers the
// dialog already given to whileOpen, so that a later tick can tell a dialog that stayed open from
// a new one.
struct DialogWatch {
    std::function<void(HWND dialog)> whileOpen;
    HWND handled = nullptr;
    int handledCount = 0;
    bool stayedOpen = false;
};

// A timer callback gets no pointer of its own from the caller, so the current watch is reached
// through this global. It points to a local of pressNamenButton and is null outside that call; one
// press at a time can be watched.
DialogWatch* activeDialogWatch = nullptr;

// Stores the first visible standard dialog of the thread in the HWND that data points to, and
// returns FALSE to end the enumeration there. Hidden ones are passed over, so a dialog is not
// handled before it is shown. Message boxes have the class #32770 too: one that appeared in place
// of the dialog would also be handed to whileOpen.
BOOL CALLBACK findDialog(HWND window, LPARAM data)
{
    wchar_t className[16] = {};
    GetClassNameW(window, className, 16);
    if (lstrcmpW(className, L"#32770") == 0 && IsWindowVisible(window)) {
        *reinterpret_cast<HWND*>(data) = window;
        return FALSE;
    }
    return TRUE;
}

// Runs from the dialog's own modal loop, which dispatches the timer while the button click is
// still waiting. The first tick that finds the dialog lets the test act on it; a second tick on
// the same dialog means that those actions did not close it.
void CALLBACK handleDialog(HWND, UINT, UINT_PTR, DWORD)
{
    HWND dialog = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), findDialog, reinterpret_cast<LPARAM>(&dialog));
    DialogWatch* watch = activeDialogWatch;
    if (!dialog || !watch)
        return;
    if (dialog == watch->handled) {
        // The test's actions should have closed it: close it, and say so.
        watch->stayedOpen = true;
        // Without this the modal loop would go on and the click in pressNamenButton would never
        // return, so the test would hang instead of failing.
        SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        return;
    }
    // Set before whileOpen runs, so whileOpen must not pump messages while the dialog is up: a
    // tick arriving in between would take the dialog for one that stayed open and cancel it.
    watch->handled = dialog;
    ++watch->handledCount;
    watch->whileOpen(dialog);
}

}  // namespace detail

// Presses "Namen ersetzen …" and hands the dialog it opens to whileOpen, which closes it
// as the teacher would. Returns how many dialogs opened.
int pressNamenButton(TForm1& form, const std::function<void(HWND dialog)>& whileOpen)
{
    detail::DialogWatch watch{whileOpen};
    detail::activeDialogWatch = &watch;
    // The timer has to run before the click, because the click returns only after the dialog is
    // closed. Without a window the given id 0 is ignored and the returned id is the one to stop.
    const UINT_PTR timer = SetTimer(nullptr, 0, 30, detail::handleDialog);
    SendMessageW(form.NamenButton, BM_CLICK, 0, 0);
    KillTimer(nullptr, timer);
    // Cleared before the messages are pumped: KillTimer leaves timer messages that are already
    // queued, and such a late tick must not reach the local watch.
    detail::activeDialogWatch = nullptr;
    testing::pumpMessages();
    CHECK_FALSE(watch.stayedOpen);
    return watch.handledCount;
}

void clickButton(HWND dialog, int id)
{
    SendMessageW(GetDlgItem(dialog, id), BM_CLICK, 0, 0);
}

// Strg + Z on the focused control, through the program's loop.
void pressUndo()
{
    // Posted keys do not change the keyboard state, so Ctrl is marked as down by hand: 0x80 is the
    // bit for a pressed key. The other keys keep the state they had.
    BYTE state[256] = {};
    GetKeyboardState(state);
    state[VK_CONTROL] = 0x80;
    SetKeyboardState(state);
    const HWND target = GetFocus();
    const UINT scan = MapVirtualKeyW('Z', 0);
    // Posted, not sent, so that the key passes through the message loop, where shortcuts and
    // character translation happen. Bits 16 to 23 carry the scan code, as for a real key.
    PostMessageW(target, WM_KEYDOWN, 'Z', 1 | (static_cast<LPARAM>(scan) << 16));
    PostMessageW(target, WM_KEYUP, 'Z', 1 | (static_cast<LPARAM>(scan) << 16) | (3LL << 30));
    testing::pumpMessages();
    // Ctrl is let go after the pump, since the queued keys are looked at only during it. Releasing
    // it earlier would turn the shortcut into a plain Z, and leaving it down would affect the keys
    // of later tests.
    state[VK_CONTROL] = 0;
    SetKeyboardState(state);
}

void fill(TForm1& form, const std::wstring& student, const std::wstring& topic, const std::wstring& task)
{
    testing::paste(form.Memo1, student);
    SetWindowTextW(form.Edit1, topic.c_str());
    SetWindowTextW(form.Edit2, task.c_str());
}

// The findings the core gives for what the controls hold now. Call it after fill and before
// Ersetzen: afterwards the placeholders stand in the student text and the findings would be
// others.
tessaro::PersonalDetails coreDetails(const TForm1& form)
{
    return tessaro::findPersonalDetails(tessaro::withCrLfBreaks(testing::textOf(form.Memo1)),
                                        testing::textOf(form.Edit1), testing::textOf(form.Edit2));
}

}  // namespace

TEST_CASE("the button stands on the line of \"Schülertext\", right-aligned with the student text")
{
    WindowFixture window;
    const TForm1& form = window.form;
    CHECK(win32::windowText(form.NamenButton) == win32::widen(tessaro::kReplaceNamesButton));
    RECT button{};
    RECT memo{};
    RECT label{};
    GetWindowRect(form.NamenButton, &button);
    GetWindowRect(form.Memo1, &memo);
    GetWindowRect(form.Label2, &label);
    CHECK(button.right == memo.right);
    CHECK(button.top == label.top);
    CHECK(button.bottom <= memo.top);
    CHECK(button.left > label.right);
    // The caption fits, in the window's font (that of the other buttons).
    CHECK(SendMessageW(form.NamenButton, WM_GETFONT, 0, 0) == SendMessageW(form.PromptButton, WM_GETFONT, 0, 0));
    const HDC dc = GetDC(form.NamenButton);
    // A fresh device context has the system font selected, so the button's font must be selected
    // before measuring; otherwise the width would be that of another font. The previous font goes
    // back in before the context is released.
    const HGDIOBJ previous = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(form.NamenButton, WM_GETFONT, 0, 0)));
    const std::wstring caption = win32::windowText(form.NamenButton);
    SIZE extent{};
    GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &extent);
    SelectObject(dc, previous);
    ReleaseDC(form.NamenButton, dc);
    // The caption needs its own width, an edge on both sides and 8 pixels to spare. With an edge
    // of 2 pixels, a caption 90 pixels wide asks for a button of at least 102.
    CHECK(extent.cx + 2 * GetSystemMetrics(SM_CXEDGE) + 8 <= button.right - button.left);
    // Screen readers name a button by its caption; it comes right after the student text.
    CHECK(GetWindow(form.Memo1, GW_HWNDNEXT) == form.NamenButton);
    // The order of sibling windows is also the tab order, but Tab stops only at a control that has
    // this style.
    CHECK((GetWindowLongPtrW(form.NamenButton, GWL_STYLE) & WS_TABSTOP) != 0);
}

TEST_CASE("with nothing found, a message box says so and the text stays")
{
    // An empty text, and one whose capitalised nouns, river and city must not be taken for
    // persons.
    for (const std::wstring& student : {std::wstring(), std::wstring(L"Der Rhein flie\u00DFt durch K\u00F6ln.\r\nDas Wasser ist kalt.")}) {
        INFO(win32::narrow(student));
        WindowFixture window;
        TForm1& form = window.form;
        fill(form, student, L"", L"");
        // Stops here if the core does find something, because the click would then open the dialog
        // and not the message box this test waits for.
        REQUIRE(coreDetails(form).findings.empty());
        const auto boxes = testing::boxesDuring([&] { SendMessageW(form.NamenButton, BM_CLICK, 0, 0); });
        REQUIRE(boxes.size() == 1);
        CHECK(boxes[0].text == win32::widen(tessaro::kReplaceNamesNothingFound));
        CHECK(boxes[0].title == L"tst_win32_names");
        CHECK(boxes[0].buttons == std::vector<std::wstring>{L"OK"});
        CHECK(boxes[0].owner == form.handle());
        CHECK_FALSE(boxes[0].ownerEnabled);
        CHECK(win32::windowText(form.Memo1) == student);
    }
}

TEST_CASE("the dialog lists each finding with its tick, the reminder last, Ersetzen and Abbrechen")
{
    WindowFixture window;
    TForm1& form = window.form;
    fill(form, kStudent, kTopic, kTask);
    const tessaro::PersonalDetails expected = coreDetails(form);
    // Keeps the comparison below from passing on an empty or nearly empty list.
    REQUIRE(expected.findings.size() >= 4);

    DialogSeen seen;
    // The dialog is read first and cancelled second, since its controls are gone once it closes;
    // the checks then work on the copy in seen.
    CHECK(pressNamenButton(form, [&](HWND dialog) {
              seen = read(dialog);
              clickButton(dialog, IDCANCEL);
          }) == 1);
    CHECK(seen.title == win32::widen(tessaro::kReplaceNamesTitle));
    CHECK(seen.intro == win32::widen(tessaro::kReplaceNamesIntro));
    CHECK(seen.reminder == win32::widen(tessaro::kReplaceNamesReminder));
    REQUIRE(seen.lines.size() == expected.findings.size());
    for (std::size_t i = 0; i < seen.lines.size(); ++i) {
        INFO(expected.findings[i].text);
        CHECK(seen.lines[i] == win32::widen(tessaro::findingLine(expected.findings[i])));
        CHECK(seen.ticks[i] == expected.findings[i].ticked);
    }
    CHECK(seen.lines[0].ends_with(L" \u2192 [Name 1]"));
    const auto heroine = std::find_if(seen.lines.begin(), seen.lines.end(),
                                      [](const std::wstring& line) { return line.starts_with(L"Effi"); });
    REQUIRE(heroine != seen.lines.end());
    // Her name is listed, so the teacher can still choose it, but starts without a tick and would
    // stay in the text if Ersetzen were pressed now.
    CHECK_FALSE(seen.ticks[static_cast<std::size_t>(heroine - seen.lines.begin())]);
    CHECK(seen.buttons == std::vector<std::wstring>{L"Ersetzen", L"Abbrechen"});
    CHECK(seen.owner == form.handle());
    CHECK_FALSE(seen.ownerEnabled);
    CHECK(seen.fitsWorkArea);
    CHECK(seen.reminderBelowList);
    CHECK(seen.reminderAboveButtons);
    CHECK(seen.listFont == reinterpret_cast<HFONT>(SendMessageW(form.PromptButton, WM_GETFONT, 0, 0)));
    CHECK(seen.focusId == win32::kFindingListId);
    // The owner is disabled while the dialog is open and must take input again after it, or the
    // window would be dead to the teacher.
    CHECK(IsWindowEnabled(form.handle()));
}

TEST_CASE("Ersetzen replaces the ticked findings only, as one step that Strg + Z takes back")
{
    struct Case {
        const char* name;
        // The lines must come in ascending order, because the test moves with the down arrow and
        // never up.
        std::vector<int> toggled;  // lines whose box the teacher toggles with Space; -1: the last
    };
    for (const Case& c : {Case{"as listed", {}}, Case{"first unticked", {0}}, Case{"first and last toggled", {0, -1}}}) {
        INFO(c.name);
        WindowFixture window;
        TForm1& form = window.form;
        fill(form, kStudent, kTopic, kTask);
        const std::string before = testing::textOf(form.Memo1);
        const tessaro::PersonalDetails details = coreDetails(form);
        // A copy of the initial ticks that is flipped along with each Space below, so it ends up
        // as what the dialog should hand over on Ersetzen.
        std::vector<bool> ticks;
        for (const tessaro::Finding& finding : details.findings)
            ticks.push_back(finding.ticked);

        pressNamenButton(form, [&](HWND dialog) {
            const HWND list = listOf(dialog);
            const int count = ListView_GetItemCount(list);
            // The line the test believes has the focus. It starts at 0, so the dialog must open
            // with its first line focused, or Space would land on another line.
            int at = 0;
            for (int line : c.toggled) {
                const int target = line < 0 ? count + line : line;
                // Down the list with the arrow key, then Space on the line.
                while (at < target) {
                    keyOn(list, VK_DOWN);
                    ++at;
                }
                keyOn(list, VK_SPACE);
                ticks[static_cast<std::size_t>(target)] = !ticks[static_cast<std::size_t>(target)];
                // Compared after each Space, so a key that went to the wrong line is reported here
                // and not as a puzzling difference in the final text.
                CHECK((ListView_GetCheckState(list, target) != 0) == ticks[static_cast<std::size_t>(target)]);
            }
            clickButton(dialog, IDOK);
        });
        const std::string expected = tessaro::replacePersonalDetails(before, details, ticks);
        // Shows that something was replaced at all; with equal texts the undo checks below would
        // prove nothing.
        CHECK(expected != before);
        CHECK(testing::textOf(form.Memo1) == expected);
        for (std::size_t i = 0; i < details.findings.size(); ++i) {
            // A ticked finding must have left its placeholder in the text, an unticked one its
            // original wording.
            const std::string& shown = ticks[i] ? details.findings[i].placeholder : details.findings[i].text;
            INFO(shown);
            CHECK(testing::textOf(form.Memo1).find(shown) != std::string::npos);
        }

        // One undo brings the whole text back, one more the replacement again.
        SetFocus(form.Memo1);
        // pressUndo works on the focused control, hence the SetFocus. If the replacement had been
        // made in several edits, this single step would take back just the last of them and the
        // text would not equal before.
        pressUndo();
        CHECK(testing::textOf(form.Memo1) == before);
        // The edit control keeps one undo step, and undoing is itself a step that can be undone,
        // so the second press brings the replacement back.
        pressUndo();
        CHECK(testing::textOf(form.Memo1) == expected);
    }
}

TEST_CASE("Abbrechen and Escape leave the text as it was, whatever was ticked")
{
    for (const bool escape : {false, true}) {
        INFO((escape ? "Escape" : "Abbrechen"));
        WindowFixture window;
        TForm1& form = window.form;
        fill(form, kStudent, kTopic, kTask);
        const std::wstring before = win32::windowText(form.Memo1);
        // Pasting has left something to undo. Emptying the buffer here means that EM_CANUNDO at
        // the end answers for the dialog alone: 0 shows that cancelling did not even rewrite the
        // same text.
        SendMessageW(form.Memo1, EM_EMPTYUNDOBUFFER, 0, 0);
        // Escape is posted because the dialog's message loop has to see it to turn it into a
        // cancel; sent directly to the list it would bypass that loop. Posted messages are taken
        // before timer messages, so the dialog is closed before the next tick could count it as
        // left open.
        CHECK(pressNamenButton(form, [&](HWND dialog) {
                  const HWND list = listOf(dialog);
                  keyOn(list, VK_SPACE);
                  if (escape)
                      PostMessageW(GetFocus(), WM_KEYDOWN, VK_ESCAPE, 1);
                  else
                      clickButton(dialog, IDCANCEL);
              }) == 1);
        CHECK(win32::windowText(form.Memo1) == before);
        CHECK(SendMessageW(form.Memo1, EM_CANUNDO, 0, 0) == 0);
    }
}

TEST_CASE("after Ersetzen, the prompt carries the placeholders, every other character as it was")
{
    for (const auto& studentText : tessaro::cases::kStudentTexts) {
        INFO(std::string(studentText.name));
        WindowFixture window;
        TForm1& form = window.form;
        // The same sentence is added to both forms of each table row, so every row has a name and
        // an address to replace, even where the student text itself has none.
        const std::string pasted = std::string(studentText.pasted) + "\r\nGeschrieben von Lena Schmidt, lena@example.org";
        fill(form, win32::widen(pasted), L"", L"");
        // The expected prompt is computed from the form in which the row arrives there, not from
        // the pasted form, because line breaks and other characters may differ between the two.
        const std::string read = std::string(studentText.arrives) + "\r\nGeschrieben von Lena Schmidt, lena@example.org";
        const tessaro::PersonalDetails details = tessaro::findPersonalDetails(read, "", "");
        REQUIRE(details.findings.size() >= 2);
        pressNamenButton(form, [](HWND dialog) { clickButton(dialog, IDOK); });
        REQUIRE(window.pressPromptButton().size() == 1);
        REQUIRE(window.clipboard->texts.size() == 1);
        const std::string prompt = win32::narrow(window.clipboard->texts.front());
        // Ersetzen is clicked with the ticks as the dialog opened, so this expects each finding to
        // start ticked. A table row with a finding that starts unticked would fail the comparison
        // below.
        const std::string replaced =
            tessaro::replacePersonalDetails(read, details, std::vector<bool>(details.findings.size(), true));
        // The last fixed piece of the prompt ends in a colon and a space. Including them pins the
        // start of the student text as well, so an extra character in front of it would be
        // noticed.
        CHECK(prompt.ends_with(": " + replaced));
        CHECK(prompt.find("Lena") == std::string::npos);
        CHECK(prompt.find("[E-Mail]") != std::string::npos);
    }
}

TEST_CASE("a long list scrolls inside a dialog that stays within the work area")
{
    WindowFixture window;
    TForm1& form = window.form;
    std::wstring student;
    // Each address has its own number, so none can be merged with another and the list must have
    // 200 lines, the last with index 199.
    for (int i = 0; i < 200; ++i)
        student += L"schueler" + std::to_wstring(i) + L"@example.org\r\n";
    fill(form, student, L"", L"");
    DialogSeen seen;
    pressNamenButton(form, [&](HWND dialog) {
        seen = read(dialog);
        // The last line can be reached with the keyboard and is then in view.
        const HWND list = listOf(dialog);
        keyOn(list, VK_END);
        CHECK(ListView_GetNextItem(list, -1, LVNI_FOCUSED) == 199);
        CHECK(ListView_IsItemVisible(list, 199));
        clickButton(dialog, IDCANCEL);
    });
    CHECK(seen.lines.size() == 200);
    CHECK(seen.fitsWorkArea);
    CHECK(seen.listScrolls);
    CHECK(seen.reminderAboveButtons);
}

TEST_CASE("after Ersetzen the student text shows the same lines as before, the caret at its start")
{
    WindowFixture window;
    TForm1& form = window.form;
    std::wstring student;
    for (int i = 0; i < 200; ++i)
        student += L"Zeile " + std::to_wstring(i) + L": Lena war heute da.\r\n";
    fill(form, student, L"", L"");
    SendMessageW(form.Memo1, EM_SETSEL, 0, 0);
    SendMessageW(form.Memo1, EM_SCROLLCARET, 0, 0);
    SendMessageW(form.Memo1, EM_LINESCROLL, 0, 100);
    const LRESULT firstLine = SendMessageW(form.Memo1, EM_GETFIRSTVISIBLELINE, 0, 0);
    REQUIRE(firstLine > 50);
    pressNamenButton(form, [](HWND dialog) { clickButton(dialog, IDOK); });
    CHECK(testing::textOf(form.Memo1).find("Lena") == std::string::npos);
    CHECK(SendMessageW(form.Memo1, EM_GETFIRSTVISIBLELINE, 0, 0) == firstLine);
    // Both start at 1, so a message that did not fill them in would fail the checks for 0.
    DWORD start = 1;
    DWORD end = 1;
    SendMessageW(form.Memo1, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    CHECK(start == 0);
    CHECK(end == 0);
}
