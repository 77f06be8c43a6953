// The Windows window as the teacher first sees it: controls, texts, lists, places and
// sizes at the monitor's resolution (run at 96 and 120 pixels per inch), fonts, tab
// order, greyed controls, scrolling, lists and edits that take whatever is typed.
#include "window_fixture.h"

#include "placement.h"
#include "input.h"
#include "texts.h"
#include "window_cases.h"
#include "workarea_cases.h"

#include <commctrl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>

using testing::WindowFixture;

namespace {

// The window's controls as the shared table of the window gives them, each with the field
// of TForm1 that holds it.
struct Expected {
    // The pointer comes from the table's view through data() and is later read as a C string, so
    // the view has to end in a null character.
    const char* name;
    // A pointer to a member instead of a window handle: the table can then be built before any
    // window exists, and each test applies it to its own form with form.*field.
    HWND TForm1::*field;
    const char* parent;  // nullptr: the window
    // In pixels at 120 ppi. For a control in a group, left and top count from the group's client
    // area, so a test has to add kGroupLeft and kGroupTop before it compares with a place in the
    // group's frame.
    int left, top, width, height;
    std::string_view text;
    int fontHeight;  // 0: the window's font
    // The state right after the window opens.
    bool enabled;
};

// The field of TForm1 that holds the control of that name.
HWND TForm1::*fieldOf(std::string_view name)
{
    return TForm1::fieldNamed(name);
}

const std::vector<Expected> kExpected = [] {
    std::vector<Expected> expected;
    // An empty parent becomes nullptr here, since the tests tell a child of the window from a
    // child of a group by that pointer alone.
    for (const tessaro::cases::WindowControl& row : tessaro::cases::kWindowControls)
        expected.push_back({row.name.data(), fieldOf(row.name), row.parent.empty() ? nullptr : row.parent.data(),
                            row.left, row.top, row.width, row.height, row.text, row.fontHeight, row.enabled});
    return expected;
}();

// Where a group's client area starts in its frame, at 120 ppi.
constexpr int kGroupLeft = tessaro::cases::kGroupClientLeft;
constexpr int kGroupTop = tessaro::cases::kGroupClientTop;

// Turns a length of the 120 ppi description into pixels of the monitor the form is on, rounded to
// the nearest. At 120 ppi 700 stays 700; at 96 ppi it is 560, and 1281 becomes 1024.8 and so 1025.
// Most callers allow one pixel of difference, because the window may round a sum where the test
// rounds its parts.
int scaled(const TForm1& form, int designPixels)
{
    return static_cast<int>(std::lround(designPixels * form.ppi() / 120.0));
}

// A control's rectangle in its parent's client area.
RECT placeOf(HWND control)
{
    // MapWindowPoints takes the rectangle as two points, its top left and bottom right corners,
    // hence the cast and the 2. The result follows scrolling: a control moved up by 60 pixels
    // reports a top that is 60 smaller, which the scrolling tests rely on.
    RECT rect{};
    GetWindowRect(control, &rect);
    MapWindowPoints(HWND_DESKTOP, GetParent(control), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

TEXTMETRICW metricsOf(HWND control)
{
    // A device context from GetDC starts out with the system font, so the control's own font has
    // to be selected first or the metrics would be those of another font. The previous font goes
    // back before the context is released, so the control's font does not stay selected in it.
    const HDC dc = GetDC(control);
    const HGDIOBJ previous = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, previous);
    ReleaseDC(control, dc);
    return metrics;
}

// Measures the caption as one single line in the control's own font; line breaks in the text would
// not add to the height.
SIZE textExtent(HWND control)
{
    const std::wstring text = win32::windowText(control);
    const HDC dc = GetDC(control);
    const HGDIOBJ previous = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
    SIZE extent{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
    SelectObject(dc, previous);
    ReleaseDC(control, dc);
    return extent;
}

// A picture to draw a control into, and where its ink (its clearly dark pixels) is.
class Picture {
public:
    Picture(int width, int height) : width_(width), height_(height)
    {
        // The bitmap is made compatible with the screen and not with dc_: a new memory context
        // holds a monochrome bitmap of one pixel, and a bitmap modelled on it would have no
        // colours to measure. The fill afterwards gives the background that dark() compares with.
        const HDC screen = GetDC(nullptr);
        dc_ = CreateCompatibleDC(screen);
        bitmap_ = CreateCompatibleBitmap(screen, width, height);
        ReleaseDC(nullptr, screen);
        previous_ = SelectObject(dc_, bitmap_);
        const RECT all{0, 0, width, height};
        FillRect(dc_, &all, GetSysColorBrush(COLOR_BTNFACE));
    }
    // The object owns its context and bitmap, and a copy would free both a second time.
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;
    ~Picture()
    {
        // The order matters: a bitmap cannot be deleted while it is selected into a context, so
        // the original one goes back in first.
        SelectObject(dc_, previous_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }

    HDC dc() const { return dc_; }

    // The box around every pixel clearly darker than the background, from column left on.
    RECT ink(int left = 0) const
    {
        // The box starts inside out, with left and top at the far end and right and bottom at 0,
        // so the first dark pixel sets all four sides. A single one at (5, 3) gives 5, 3, 6, 4,
        // with right and bottom just past the ink. Without ink the box stays inside out, which
        // callers recognise by right not being greater than left.
        RECT box{width_, height_, 0, 0};
        for (int y = 0; y < height_; ++y) {
            for (int x = left; x < width_; ++x) {
                if (dark(x, y))
                    box = {std::min<LONG>(box.left, x), std::min<LONG>(box.top, y),
                           std::max<LONG>(box.right, x + 1), std::max<LONG>(box.bottom, y + 1)};
            }
        }
        return box;
    }

    // The first column without ink after the first one with: where a radio button's or
    // check box's box ends and its caption begins.
    int pastFirstInk() const
    {
        // Goes column by column: if column 0 is blank, 1 to 13 carry ink and 14 is blank again,
        // the result is 14. If no blank column follows the ink, or there is none at all, the
        // result is the full width; ink() started from there finds nothing, and the caller's check
        // for a caption fails.
        bool seen = false;
        for (int x = 0; x < width_; ++x) {
            bool inked = false;
            for (int y = 0; y < height_ && !inked; ++y)
                inked = dark(x, y);
            if (seen && !inked)
                return x;
            seen = seen || inked;
        }
        return width_;
    }

private:
    bool dark(int x, int y) const
    {
        const auto brightness = [](COLORREF colour) {
            return GetRValue(colour) + GetGValue(colour) + GetBValue(colour);
        };
        // The sum of the three channels runs from 0 to 765, so 90 means about 30 per channel. On a
        // background of 240, 240, 240 (720) a pixel of 210, 210, 210 (630) just counts as ink.
        // Pixels lighter than the background give a negative difference and do not count.
        return brightness(GetSysColor(COLOR_BTNFACE)) - brightness(GetPixel(dc_, x, y)) >= 90;
    }

    int width_;
    int height_;
    HDC dc_;
    HBITMAP bitmap_;
    HGDIOBJ previous_;
};

bool isLabel(const Expected& control)
{
    // The type is told by the name in the table, so a label under another name would be held to
    // the strict size check.
    return std::string_view(control.name).starts_with("Label");
}

std::string nameOf(const TForm1& form, HWND window)
{
    // The focus of a list sits in the edit field inside it, so a window whose parent is a ComboBox
    // is reported under the name of that list. The test for the name is needed because a group is
    // a parent too: without it a radio button could be reported as its group.
    for (const Expected& control : kExpected) {
        const HWND hwnd = form.*control.field;
        if (hwnd == window || (window && GetParent(window) == hwnd && std::string_view(control.name).starts_with("ComboBox")))
            return control.name;
    }
    // A null window, as when nothing has the focus, and a window that is not in the table get
    // different names, so a failed comparison still tells which of the two it was.
    return window ? "<unbekannt>" : "<keiner>";
}

}  // namespace

// These checks need a screen with room for the whole window at its place; on a smaller one the
// window is moved or shrunk and gets scroll bars.
TEST_CASE("the window's own place, size, title and font follow the monitor's resolution")
{
    WindowFixture window;
    const TForm1& form = window.form;
    INFO("ppi ", form.ppi());
    RECT frame{};
    GetWindowRect(form.handle(), &frame);
    CHECK(frame.left == tessaro::cases::kWindowLeft);  // the place on the screen is never scaled
    CHECK(frame.top == tessaro::cases::kWindowTop);
    RECT client{};
    GetClientRect(form.handle(), &client);
    // The client area is compared and not the frame, because the thickness of border and title bar
    // is up to the system.
    CHECK(std::abs(client.right - scaled(form, tessaro::cases::kClientWidth)) <= 1);
    CHECK(std::abs(client.bottom - scaled(form, tessaro::cases::kClientHeight)) <= 1);
    CHECK(win32::narrow(win32::windowText(form.handle())) == tessaro::cases::kWindowCaption);
    // Nothing to scroll at full size.
    const auto style = GetWindowLongPtrW(form.handle(), GWL_STYLE);
    CHECK((style & WS_HSCROLL) == 0);
    CHECK((style & WS_VSCROLL) == 0);
}

TEST_CASE("every control sits where the description puts it, scaled to the monitor")
{
    WindowFixture window;
    const TForm1& form = window.form;
    for (const Expected& control : kExpected) {
        INFO(std::string(control.name), " at ", form.ppi(), " ppi");
        const HWND hwnd = form.*control.field;
        // Ends the test at once, as the parent and the rectangle of a null window would say
        // nothing about the control.
        REQUIRE(hwnd != nullptr);
        const bool inGroup = control.parent != nullptr;
        if (inGroup) {
            // The table names the parent as text, so the group's own row has to be found first to
            // get at its window.
            const Expected* group = nullptr;
            for (const Expected& candidate : kExpected)
                if (std::string_view(candidate.name) == control.parent)
                    group = &candidate;
            REQUIRE(group != nullptr);
            CHECK(GetParent(hwnd) == form.*group->field);
        } else {
            CHECK(GetParent(hwnd) == form.handle());
        }
        const RECT rect = placeOf(hwnd);
        // The group's offset is added before scaling, so rounding happens once. With a left of 3
        // and an offset of 3 at 96 ppi, 6 becomes 4.8 and so 5; scaled one by one, each 3 would
        // become 2 and the sum 4.
        CHECK(std::abs(rect.left - scaled(form, control.left + (inGroup ? kGroupLeft : 0))) <= 1);
        CHECK(std::abs(rect.top - scaled(form, control.top + (inGroup ? kGroupTop : 0))) <= 1);
        const int width = rect.right - rect.left;
        const int height = rect.bottom - rect.top;
        if (isLabel(control)) {
            // A label may grow to show its whole text, never shrink.
            CHECK(width >= scaled(form, control.width) - 1);
            CHECK(height >= scaled(form, control.height) - 1);
            // The size in the table alone would not show a caption that is cut off, so the text is
            // also measured in the font the label really uses.
            const SIZE text = textExtent(hwnd);
            CHECK(text.cx <= width);
            CHECK(text.cy <= height);
        } else {
            CHECK(std::abs(width - scaled(form, control.width)) <= 1);
            CHECK(std::abs(height - scaled(form, control.height)) <= 1);
        }
    }
}

TEST_CASE("captions, initial texts, fonts and greyed controls are the description's")
{
    WindowFixture window;
    const TForm1& form = window.form;
    for (const Expected& control : kExpected) {
        INFO(std::string(control.name));
        const HWND hwnd = form.*control.field;
        CHECK(testing::textOf(hwnd) == control.text);
        CHECK((IsWindowEnabled(hwnd) != FALSE) == control.enabled);
        const TEXTMETRICW metrics = metricsOf(hwnd);
        // The cell height without its internal leading is the height of the characters themselves,
        // which is the measure the table's fontHeight uses. A cell of 20 with a leading of 4 gives
        // 16, which is what a fontHeight of 20 asks for at 96 ppi.
        const int characterHeight = metrics.tmHeight - metrics.tmInternalLeading;
        // Controls without a height of their own are checked against a lower bound, here with the
        // full cell height. 9 points are 12 pixels at 96 ppi and 15 at 120 ppi, so the cell has to
        // be at least 11 or 14 pixels high.
        if (control.fontHeight > 0) {
            CHECK(std::abs(characterHeight - scaled(form, control.fontHeight)) <= 1);
        } else {
            // The window's font: no smaller than Windows' default of 9 points.
            CHECK(metrics.tmHeight >= std::lround(9 * form.ppi() / 72.0) - 1);
        }
    }
    for (const HWND label : {form.Label5, form.Label6}) {
        LOGFONTW font{};
        // This reads back what was asked for when the font was created, while metricsOf()
        // describes the font that Windows picked for it. The quality can be seen only here, since
        // the text metrics do not contain it.
        GetObjectW(reinterpret_cast<HFONT>(SendMessageW(label, WM_GETFONT, 0, 0)), sizeof font, &font);
        CHECK(font.lfCharSet == ANSI_CHARSET);
        // The two lowest bits hold the pitch and the bits above them the font family, so the
        // family has to be masked off before comparing.
        CHECK((font.lfPitchAndFamily & 3) == VARIABLE_PITCH);
        CHECK(font.lfQuality == DRAFT_QUALITY);
    }
    // Check boxes and radio buttons show their whole caption beside the box.
    for (const HWND box : {form.CheckBox1, form.CheckBox2, form.CheckBox3, form.CheckBox6,
                           form.CheckBox7, form.RadioButton1, form.RadioButton4}) {
        RECT rect{};
        GetClientRect(box, &rect);
        // The width of the system's menu check mark serves as the width of the box, and 4 pixels
        // as the gap. With a check mark of 15 pixels, a caption of 150 needs a control at least
        // 169 wide.
        CHECK(textExtent(box).cx + GetSystemMetrics(SM_CXMENUCHECK) + 4 <= rect.right);
    }
}

TEST_CASE("the radio buttons draw their caption in their own font, not in their group's")
{
    // The font a button reports need not be the one it paints with, so the test compares pictures:
    // the caption as the button draws it and the same text drawn here with the reported font. It
    // is the size of the ink that is compared, not single pixels, so the two captions may start at
    // different places.
    WindowFixture window;
    const TForm1& form = window.form;
    for (const HWND button : {form.RadioButton1, form.RadioButton2, form.RadioButton3, form.RadioButton4}) {
        INFO(testing::textOf(button), " at ", form.ppi(), " ppi");
        RECT client{};
        GetClientRect(button, &client);
        // The button as it draws itself, greyed, with its group's background under it.
        const Picture drawn(client.right, client.bottom);
        SendMessageW(button, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(drawn.dc()),
                     PRF_CLIENT | PRF_ERASEBKGND);
        // The round mark is left out by starting at the first blank column after it; its ink would
        // otherwise widen the box around the caption.
        const RECT caption = drawn.ink(drawn.pastFirstInk());
        // The same caption written with the font the button reports.
        const Picture expected(client.right, client.bottom);
        const std::wstring text = win32::windowText(button);
        // The font belongs to the button and stays selected until the picture goes at the end of
        // this round, which is before the window is destroyed.
        SelectObject(expected.dc(), reinterpret_cast<HFONT>(SendMessageW(button, WM_GETFONT, 0, 0)));
        // Grey like the button's own caption, so that the threshold in dark() cuts the smoothed
        // edges of both pictures alike.
        SetTextColor(expected.dc(), GetSysColor(COLOR_GRAYTEXT));
        // In the default opaque mode the text would get a box in the context's white background
        // colour, and its smoothed edges would blend with white instead of the button face.
        SetBkMode(expected.dc(), TRANSPARENT);
        RECT area = client;
        DrawTextW(expected.dc(), text.c_str(), static_cast<int>(text.size()), &area,
                  DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        const RECT reference = expected.ink();
        // Two pictures without ink would have boxes of equal size and pass the comparison below,
        // so there must be ink in the reference first.
        REQUIRE(reference.right > reference.left);
        CHECK(caption.right > caption.left);
        CHECK(std::abs((caption.bottom - caption.top) - (reference.bottom - reference.top)) <= 1);
        CHECK(std::abs((caption.right - caption.left) - (reference.right - reference.left)) <= 2);
    }
}

TEST_CASE("start state: empty student texts, nothing ticked, only the scale's last choice selected")
{
    WindowFixture window;
    const TForm1& form = window.form;
    CHECK(GetWindowTextLengthW(form.Memo1) == 0);
    CHECK(GetWindowTextLengthW(form.Memo2) == 0);
    // Reads the state from the button itself, which works for greyed buttons as well.
    const auto checked = [](HWND button) { return SendMessageW(button, BM_GETCHECK, 0, 0) == BST_CHECKED; };
    for (const HWND box : {form.CheckBox1, form.CheckBox2, form.CheckBox3, form.CheckBox6, form.CheckBox7})
        CHECK_FALSE(checked(box));
    CHECK_FALSE(checked(form.RadioButton1));
    CHECK_FALSE(checked(form.RadioButton2));
    CHECK_FALSE(checked(form.RadioButton3));
    CHECK(checked(form.RadioButton4));
    // The edits are real text, not grey hints.
    CHECK(testing::textOf(form.Edit1) == tessaro::cases::windowControl("Edit1")->text);
    // The manifest's common controls (version 6) draw the controls, not the old ones of user32.
    CHECK(GetClassLongPtrW(form.PromptButton, GCLP_HMODULE) !=
          reinterpret_cast<ULONG_PTR>(GetModuleHandleW(L"user32.dll")));
}

TEST_CASE("the student text wraps long lines and scrolls only up and down")
{
    WindowFixture window;
    const TForm1& form = window.form;
    const auto style = GetWindowLongPtrW(form.Memo1, GWL_STYLE);
    CHECK((style & ES_MULTILINE) != 0);
    CHECK((style & WS_VSCROLL) != 0);
    CHECK((style & WS_HSCROLL) == 0);
    // The phrase has 35 characters, so it is added 58 times and the line is 2,030 characters long,
    // without a single line break.
    std::wstring line;
    while (line.size() < 2'000)
        line += L"ein langer Satz ohne Zeilenumbruch ";
    testing::paste(form.Memo1, line);
    // For an edit with several lines this counts the lines as shown, wrapped ones included. The
    // text is one paragraph, so more than ten lines can come from wrapping alone.
    CHECK(SendMessageW(form.Memo1, EM_GETLINECOUNT, 0, 0) > 10);
    CHECK(win32::windowText(form.Memo1) == line);  // wrapping adds no line breaks
}

TEST_CASE("closing the main window ends the program's message loop")
{
    WindowFixture window;
    // Posted and not sent, so that the loop itself takes the message from the queue. SendMessageW
    // would have the window handle it before the loop had even started.
    PostMessageW(window.form.handle(), WM_CLOSE, 0, 0);
    CHECK(runMessageLoop(window.form) == 0);
    // Windows may give the value of a destroyed handle to a new window, so the form must not keep
    // the old one.
    CHECK(window.form.handle() == nullptr);
}

TEST_CASE("the lists hold the core's items, none chosen, and show their caption as text")
{
    WindowFixture window;
    const TForm1& form = window.form;
    // Reads a list through its messages. A failing count is -1, so the loop does not run and the
    // empty result differs from the expected items.
    const auto items = [](HWND list) {
        std::vector<std::string> result;
        const auto count = SendMessageW(list, CB_GETCOUNT, 0, 0);
        for (LRESULT index = 0; index < count; ++index) {
            // The length does not include the terminating null, but CB_GETLBTEXT writes one. It
            // lands on the string's own terminator, where writing a null is allowed, so no extra
            // character has to be reserved and cut off again.
            std::wstring item(static_cast<std::size_t>(SendMessageW(list, CB_GETLBTEXTLEN, index, 0)), L'\0');
            SendMessageW(list, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(item.data()));
            result.push_back(win32::narrow(item));
        }
        return result;
    };
    const std::vector<std::string> grades(tessaro::cases::kGradeItems.begin(), tessaro::cases::kGradeItems.end());
    const std::vector<std::string> subjects(tessaro::cases::kSubjectItems.begin(),
                                            tessaro::cases::kSubjectItems.end());
    CHECK(items(form.ComboBox1) == grades);
    CHECK(items(form.ComboBox2) == subjects);
    // The caption is text in the edit field and not an item, so it shows while the selection is
    // still CB_ERR.
    CHECK(SendMessageW(form.ComboBox1, CB_GETCURSEL, 0, 0) == CB_ERR);
    CHECK(SendMessageW(form.ComboBox2, CB_GETCURSEL, 0, 0) == CB_ERR);
    // Not sorted, so the order stays the description's.
    CHECK((GetWindowLongPtrW(form.ComboBox2, GWL_STYLE) & CBS_SORT) == 0);
}

TEST_CASE("labels come just before the field they name, so screen readers read them as its name")
{
    WindowFixture window;
    const TForm1& form = window.form;
    std::vector<std::pair<HWND, HWND>> labelled;
    for (const tessaro::cases::WindowControl& row : tessaro::cases::kWindowControls) {
        if (!row.labelFor.empty())
            labelled.emplace_back(form.*fieldOf(row.name), form.*fieldOf(row.labelFor));
    }
    // Guards the loop below: if the table lost its labelFor entries, there would be no pairs to
    // check and the test would pass without testing anything.
    REQUIRE(labelled.size() == 6);
    for (const auto& [label, field] : labelled) {
        INFO(nameOf(form, label));
        // The previous sibling in the window order is what counts here, not the place on the
        // screen. Another control created between a label and its field breaks the pair even if
        // nothing looks different.
        CHECK(GetWindow(field, GW_HWNDPREV) == label);
    }
}

TEST_CASE("Tab and Shift+Tab go through the controls in tab order, past every greyed one")
{
    WindowFixture window;
    const TForm1& form = window.form;
    const std::vector<std::string> order(tessaro::cases::kTabOrder.begin(), tessaro::cases::kTabOrder.end());
    // The shown window starts with the focus on the first control that can take it.
    CHECK(nameOf(form, GetFocus()) == order.front());
    std::vector<std::string> forward = {nameOf(form, GetFocus())};
    // One key press more than there are steps between the controls, to see the focus come round.
    // With an order of A, B, C the list becomes A, B, C, A.
    for (std::size_t step = 1; step <= order.size(); ++step) {
        testing::pressKey(VK_TAB);
        forward.push_back(nameOf(form, GetFocus()));
    }
    std::vector<std::string> expected = order;
    expected.push_back(order.front());  // round again
    CHECK(forward == expected);

    // Starts where the forward pass ended, which has to be the first control again.
    std::vector<std::string> backward = {nameOf(form, GetFocus())};
    for (std::size_t step = 1; step <= order.size(); ++step) {
        testing::pressKey(VK_TAB, true);
        backward.push_back(nameOf(form, GetFocus()));
    }
    // For A, B, C this gives C, B, A, and with the first control put in front A, C, B, A: the
    // start, then backwards all the way round.
    std::vector<std::string> reversed(order.rbegin(), order.rend());
    reversed.insert(reversed.begin(), order.front());
    CHECK(backward == reversed);

    // Tab leaves the student text without writing a tab into it.
    CHECK(GetWindowTextLengthW(form.Memo1) == 0);

    // Greyed controls keep their state: the group takes no input, Memo2 no text.
    for (const HWND greyed : {form.RadioGroup1, form.RadioButton1, form.RadioButton4, form.CheckBox1,
                              form.CheckBox3, form.CheckBox7, form.Memo2})
        CHECK_FALSE(IsWindowEnabled(greyed));
}

TEST_CASE("Enter makes a new line in the student text and presses a focused button")
{
    WindowFixture window;
    const TForm1& form = window.form;
    // type() and pressKey() are given no window, so the focus decides where the input goes and has
    // to be set before each part of this test.
    SetFocus(form.Memo1);
    testing::type(L"eins");
    testing::pressKey(VK_RETURN);
    testing::type(L"zwei");
    // An edit control keeps a line break as carriage return and line feed, so one Enter adds two
    // characters.
    CHECK(win32::windowText(form.Memo1) == L"eins\r\nzwei");

    SetFocus(form.HilfeButton);
    const auto boxes = testing::boxesDuring([] { testing::pressKey(VK_RETURN); });
    // Exactly one box, checked with REQUIRE because front() must not be called on an empty list.
    REQUIRE(boxes.size() == 1);
    CHECK(boxes.front().text == win32::widen(tessaro::kHelp));
    // Closing the box gives the focus back to the button.
    CHECK(GetFocus() == form.HilfeButton);

    SetFocus(form.InfoButton);
    const auto spaced = testing::boxesDuring([] { testing::pressKey(VK_SPACE); });
    REQUIRE(spaced.size() == 1);
    CHECK(spaced.front().text == win32::widen(tessaro::kInfo));

    // Space ticks a focused check box; Enter there does nothing.
    SetFocus(form.CheckBox2);
    testing::pressKey(VK_SPACE);
    CHECK(SendMessageW(form.CheckBox2, BM_GETCHECK, 0, 0) == BST_CHECKED);
    // Pressed while the box is ticked: if Enter toggled it like Space does, the tick would be gone
    // afterwards.
    testing::pressKey(VK_RETURN);
    CHECK(SendMessageW(form.CheckBox2, BM_GETCHECK, 0, 0) == BST_CHECKED);
}

TEST_CASE("the lists keep typed text exactly: no completion, nothing added, Enter replaces nothing")
{
    WindowFixture window;
    const TForm1& form = window.form;
    struct Typing {
        const char* name;
        HWND list;
        std::wstring typed;
        bool openList;
        WPARAM key;
    };
    const std::array<Typing, 4> cases = {{
        {"start of an item, list open, Enter", form.ComboBox2, L"Bio", true, VK_RETURN},
        {"start of an item, list open, Tab", form.ComboBox2, L"Ge", true, VK_TAB},
        {"no item, list closed, Enter", form.ComboBox2, L"Mathe \u00FCben", false, VK_RETURN},
        {"grade, list open, Enter", form.ComboBox1, L"5", true, VK_RETURN},
    }};
    for (const Typing& typing : cases) {
        INFO(std::string(typing.name));
        // Remembered to show that the typed text does not become a new item.
        const auto countBefore = SendMessageW(typing.list, CB_GETCOUNT, 0, 0);
        SetFocus(typing.list);
        SetWindowTextW(typing.list, L"");
        if (typing.openList)
            SendMessageW(typing.list, CB_SHOWDROPDOWN, TRUE, 0);
        // The focus goes to the edit field inside the list after the list has been opened, so that
        // the characters arrive there.
        SetFocus(testing::editOf(typing.list));
        testing::type(typing.typed);
        testing::pressKey(typing.key);
        // A combo box can replace the start of an item by the whole item when its open list
        // closes. "Bio" has to read "Bio" afterwards, whether Enter or Tab closed the list.
        CHECK(win32::windowText(typing.list) == typing.typed);
        CHECK(SendMessageW(typing.list, CB_GETCOUNT, 0, 0) == countBefore);
        CHECK_FALSE(SendMessageW(typing.list, CB_GETDROPPEDSTATE, 0, 0));
    }
    // Choosing an item puts it into the edit field.
    SendMessageW(form.ComboBox1, CB_SETCURSEL, 5, 0);
    // The index counts from 0, so this is the sixth grade, in the list as well as in the core's
    // table.
    CHECK(testing::textOf(form.ComboBox1) == tessaro::kGrades[5]);
}

TEST_CASE("edits and lists take text far beyond Windows' default cap, pasted or typed")
{
    WindowFixture window;
    const TForm1& form = window.form;
    std::wstring topic;
    while (topic.size() < 40'000)
        topic += L"Thema \u00E4\u00F6\u00FC\u00DF\U0001F600 ";
    // One repetition is 13 units long, as the emoji takes two. 3,077 of them make 40,001, so this
    // cuts off just the last space and does not split an emoji. The length is above the 32,767
    // characters an edit takes by default.
    topic.resize(40'000);
    struct Field {
        const char* name;
        HWND target;  // where Strg + V and typing go
        HWND control;
    };
    const std::array<Field, 4> fields = {{
        {"Edit1", form.Edit1, form.Edit1},
        {"Edit2", form.Edit2, form.Edit2},
        {"ComboBox1", testing::editOf(form.ComboBox1), form.ComboBox1},
        {"ComboBox2", testing::editOf(form.ComboBox2), form.ComboBox2},
    }};
    for (const Field& field : fields) {
        INFO(std::string(field.name));
        SetWindowTextW(field.control, L"");
        // Pasted because the limit of an edit control holds for what the user enters; text set
        // with SetWindowTextW is not cut by it and would prove nothing.
        testing::paste(field.target, topic);
        CHECK(win32::windowText(field.control) == topic);
        // A start of -1 removes any selection, so the next character is added to the text instead
        // of replacing part of it.
        SendMessageW(field.target, EM_SETSEL, static_cast<WPARAM>(-1), -1);
        testing::type(L"!");
        CHECK(GetWindowTextLengthW(field.control) == 40'001);
    }
    std::wstring student;
    while (student.size() < 200'000)
        student += L"Ein Satz aus dem Aufsatz, mit Umlauten \u00E4\u00F6\u00FC.\r\n";
    testing::paste(form.Memo1, student);
    CHECK(win32::windowText(form.Memo1) == student);
    // A 10 MB student text fits as well (pasting it here would take Wine too long).
    CHECK(static_cast<std::size_t>(SendMessageW(form.Memo1, EM_GETLIMITTEXT, 0, 0)) >= 10'000'000);
    // No SetFocus here: the character reaches Memo1 because the paste before left the focus and
    // the caret there. The text is 4,445 lines of 45 characters, 200,025 in all, and the x makes
    // it 200,026.
    testing::type(L"x");
    CHECK(GetWindowTextLengthW(form.Memo1) == static_cast<int>(student.size()) + 1);
}

TEST_CASE("a window smaller than the controls shows scroll bars that move the controls")
{
    WindowFixture window;
    const TForm1& form = window.form;
    const HWND handle = form.handle();
    const auto style = [&] { return GetWindowLongPtrW(handle, GWL_STYLE); };
    // The full size has to be read before the window is shrunk, as the end of the test returns to
    // it.
    RECT full{};
    GetWindowRect(handle, &full);
    // This sets the size of the whole frame, so the client area is smaller than 700 by 500 scaled.
    // The two zeros are ignored because of SWP_NOMOVE.
    SetWindowPos(handle, nullptr, 0, 0, scaled(form, 700), scaled(form, 500), SWP_NOMOVE | SWP_NOZORDER);
    testing::pumpMessages();
    REQUIRE((style() & WS_HSCROLL) != 0);
    REQUIRE((style() & WS_VSCROLL) != 0);
    RECT client{};
    GetClientRect(handle, &client);
    for (const int bar : {SB_HORZ, SB_VERT}) {
        SCROLLINFO info{};
        info.cbSize = sizeof info;
        info.fMask = SIF_ALL;
        GetScrollInfo(handle, bar, &info);
        // How far the controls reach to the right and down, at 120 ppi. A scroll range includes
        // its last value, hence the + 1: at 96 ppi 1281 becomes 1025, so nMax is 1024, and 808
        // becomes 646, so nMax is 645. The page is the client area without the bars.
        const int extent = bar == SB_HORZ ? 1281 : 808;
        CHECK(std::abs(info.nMax + 1 - scaled(form, extent)) <= 1);
        CHECK(static_cast<LONG>(info.nPage) == (bar == SB_HORZ ? client.right : client.bottom));
    }

    // Scrolled to the far end, the last control ends at the window's edge.
    SendMessageW(handle, WM_VSCROLL, SB_BOTTOM, 0);
    // SB_BOTTOM and SB_RIGHT have the same value, so this goes to the right end.
    SendMessageW(handle, WM_HSCROLL, SB_BOTTOM, 0);
    CHECK(std::abs(placeOf(form.Memo1).bottom - client.bottom) <= 1);
    CHECK(std::abs(placeOf(form.PromptButton).right - client.right) <= 1);
    SendMessageW(handle, WM_VSCROLL, SB_TOP, 0);
    SendMessageW(handle, WM_HSCROLL, SB_TOP, 0);
    // At 96 ppi 340 becomes 272, the unscrolled place of the field.
    CHECK(std::abs(placeOf(form.Edit1).top - scaled(form, 340)) <= 1);

    // Tab to a control out of sight scrolls it into view.
    SetFocus(form.Edit1);
    testing::pressKey(VK_TAB);
    REQUIRE(GetFocus() == form.Memo1);
    // The memo reaches from 474 to 808 at 120 ppi, so it is 334 high and fits into the small
    // window. That is why both its top and its bottom can be required to be visible.
    const RECT memo = placeOf(form.Memo1);
    CHECK(memo.bottom <= client.bottom);
    CHECK(memo.top >= 0);

    // Back at full size the bars go and every control is at its place again.
    SetWindowPos(handle, nullptr, 0, 0, full.right - full.left, full.bottom - full.top,
                 SWP_NOMOVE | SWP_NOZORDER);
    testing::pumpMessages();
    CHECK((style() & WS_HSCROLL) == 0);
    CHECK((style() & WS_VSCROLL) == 0);
    CHECK(std::abs(placeOf(form.PromptButton).left - scaled(form, 986)) <= 1);
    CHECK(std::abs(placeOf(form.Memo1).top - scaled(form, 474)) <= 1);
}

TEST_CASE("the wheel over a closed list scrolls the window and never changes the list")
{
    // The wheel goes where Windows 10 and 11 (and Wine) send it: to the window under the
    // pointer, whether or not it has the focus.
    WindowFixture window;
    TForm1& form = window.form;
    const HWND handle = form.handle();
    // The vertical position serves as the measure of whether the window got the wheel.
    const auto position = [&] { return GetScrollPos(handle, SB_VERT); };
    const auto toTop = [&] {
        // Scrolling moves the controls, so the queue is emptied before any of their places on the
        // screen are read.
        SendMessageW(handle, WM_VSCROLL, SB_TOP, 0);
        testing::pumpMessages();
    };
    // A part of a list on the screen: its text field or its arrow.
    const auto partOf = [](HWND list, bool arrow) {
        // cbSize has to be filled in or the call fails and both rectangles stay empty.
        COMBOBOXINFO info{};
        info.cbSize = sizeof info;
        GetComboBoxInfo(list, &info);
        // Both rectangles count from the list's own corner, while the pointer is placed in screen
        // coordinates, hence the mapping.
        RECT part = arrow ? info.rcButton : info.rcItem;
        MapWindowPoints(list, HWND_DESKTOP, reinterpret_cast<POINT*>(&part), 2);
        return testing::centreOf(part);
    };
    RECT full{};
    GetWindowRect(handle, &full);
    struct Size {
        const char* name;
        int width, height;  // at 120 ppi; 0: the window's full size
    };
    // The small window comes first and has something to scroll. The second round returns to the
    // size saved above, where nothing scrolls, so the same checks then expect a position of 0.
    for (const Size size : {Size{"small window", 700, 500}, Size{"full size", 0, 0}}) {
        if (size.width > 0)
            SetWindowPos(handle, nullptr, 0, 0, scaled(form, size.width), scaled(form, size.height),
                         SWP_NOMOVE | SWP_NOZORDER);
        else
            SetWindowPos(handle, nullptr, 0, 0, full.right - full.left, full.bottom - full.top,
                         SWP_NOMOVE | SWP_NOZORDER);
        testing::pumpMessages();
        // Anywhere else in the window, here beside the title, two notches scroll this far
        // (nothing when there is nothing to scroll).
        toTop();
        RECT title{};
        GetWindowRect(form.Label1, &title);
        testing::turnWheel({title.right + 20, title.top + 5}, -WHEEL_DELTA);
        testing::turnWheel({title.right + 20, title.top + 5}, -WHEEL_DELTA);
        const int elsewhere = position();
        // Two notches of three lines each: 2 * 3 * 20 = 120 pixels at 120 ppi and 2 * 3 * 16 = 96
        // at 96 ppi. This counts on the system's setting of three lines per notch, which this test
        // does not set itself.
        CHECK(elsewhere == (size.width > 0 ? 2 * 3 * scaled(form, 20) : 0));

        for (const HWND list : {form.ComboBox1, form.ComboBox2}) {
            for (const bool arrow : {false, true}) {
                INFO(std::string(size.name), ": ", nameOf(form, list), (arrow ? ", arrow" : ", text field"));
                toTop();
                const std::wstring before = win32::windowText(list);
                // The part's place is worked out anew for each turn, because the first notch
                // scrolls the list away from under the old point.
                testing::turnWheel(partOf(list, arrow), -WHEEL_DELTA);
                testing::turnWheel(partOf(list, arrow), -WHEEL_DELTA);
                CHECK(win32::windowText(list) == before);
                CHECK(SendMessageW(list, CB_GETCURSEL, 0, 0) == CB_ERR);
                CHECK_FALSE(SendMessageW(list, CB_GETDROPPEDSTATE, 0, 0));
                // The list must hand on both notches in full, so the window ends up exactly where
                // the wheel beside the title took it.
                CHECK(position() == elsewhere);
                // Back up again, the same way.
                testing::turnWheel(partOf(list, arrow), WHEEL_DELTA);
                testing::turnWheel(partOf(list, arrow), WHEEL_DELTA);
                CHECK(position() == 0);
                CHECK(win32::windowText(list) == before);
            }
        }
    }

    // An open list keeps the wheel for itself: the window stays where it is.
    SetWindowPos(handle, nullptr, 0, 0, scaled(form, 700), scaled(form, 500), SWP_NOMOVE | SWP_NOZORDER);
    testing::pumpMessages();
    toTop();
    for (const bool arrow : {false, true}) {
        INFO(std::string(arrow ? "open list, pointer on the arrow" : "open list, pointer on the text field"));
        SendMessageW(form.ComboBox2, CB_SHOWDROPDOWN, TRUE, 0);
        testing::turnWheel(partOf(form.ComboBox2, arrow), -WHEEL_DELTA);
        // The list has to be open still, otherwise the unmoved window would prove nothing about an
        // open one.
        CHECK(SendMessageW(form.ComboBox2, CB_GETDROPPEDSTATE, 0, 0));
        CHECK(position() == 0);
        // Closed again so that the next round opens it afresh and the test does not end with an
        // open list.
        SendMessageW(form.ComboBox2, CB_SHOWDROPDOWN, FALSE, 0);
        testing::pumpMessages();
    }
}

TEST_CASE("wheel and touchpad: every delta counts, by the system's setting, up and down, left and right")
{
    WindowFixture window;
    TForm1& form = window.form;
    const HWND handle = form.handle();
    // Low enough that a page is less than the way to the bottom.
    SetWindowPos(handle, nullptr, 0, 0, scaled(form, 700), scaled(form, 400), SWP_NOMOVE | SWP_NOZORDER);
    testing::pumpMessages();
    RECT client{};
    GetClientRect(handle, &client);
    // 20 pixels at 120 ppi, 16 at 96 ppi; the expected positions below are multiples of it.
    const int line = scaled(form, 20);  // one click on a scroll arrow
    // The settings hold for the whole system and outlast the test, so they are read here and put
    // back at the end. The checks in between are CHECK for this reason: a failing REQUIRE would
    // leave the test at once and skip the restoring. The 3 is what remains if reading fails.
    UINT savedLines = 3;
    UINT savedChars = 3;
    SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &savedLines, 0);
    SystemParametersInfoW(SPI_GETWHEELSCROLLCHARS, 0, &savedChars, 0);

    struct Wheel {
        const char* name;
        UINT perNotch;         // the system's lines (or characters) per notch
        bool horizontal;       // WM_MOUSEHWHEEL: positive is to the right
        std::vector<int> deltas;
        int expected;          // the scroll position afterwards, from the top left
    };
    // Read after shrinking, so it is the height that is visible without the horizontal scroll bar.
    const int page = client.bottom;
    // The expected values at 120 ppi, where a line is 20: one notch of 3 lines is 60 pixels, and
    // twelve deltas of 10 add up to the same. Five units are 5 * 60 / 120 = 2.5, of which 2 whole
    // pixels are scrolled. 1000 lines would be 20,000 pixels and are held to one page.
    const std::vector<Wheel> cases = {
        {"one notch down, 3 lines", 3, false, {-WHEEL_DELTA}, 3 * line},
        {"two notches down, 1 line", 1, false, {-WHEEL_DELTA, -WHEEL_DELTA}, 2 * line},
        {"touchpad: twelve small deltas make a notch", 3, false, std::vector<int>(12, -10), 3 * line},
        {"touchpad: units below a pixel add up", 3, false, std::vector<int>(5, -1), 5 * 3 * line / WHEEL_DELTA},
        {"touchpad: half a notch", 3, false, {-40, -20}, 3 * line / 2},
        {"down and up again", 3, false, {-WHEEL_DELTA, -WHEEL_DELTA, WHEEL_DELTA}, 3 * line},
        {"up at the top stays", 3, false, {WHEEL_DELTA}, 0},
        {"wheel scrolling switched off", 0, false, {-WHEEL_DELTA}, 0},
        {"one screen at a time", WHEEL_PAGESCROLL, false, {-WHEEL_DELTA}, page},
        {"far more lines than a page: one page", 1000, false, {-WHEEL_DELTA}, page},
        {"tilted right, 3 characters", 3, true, {WHEEL_DELTA}, 3 * line},
        {"tilted right by a touchpad", 3, true, std::vector<int>(8, 15), 3 * line},
        {"tilted left at the left edge stays", 3, true, {-WHEEL_DELTA}, 0},
    };
    for (const Wheel& wheel : cases) {
        INFO(std::string(wheel.name), " at ", form.ppi(), " ppi");
        // Back to the top left, by the wheel as well, so that nothing left over from the
        // case before counts (a turn the other way drops it).
        SendMessageW(handle, WM_VSCROLL, SB_TOP, 0);
        SendMessageW(handle, WM_HSCROLL, SB_TOP, 0);
        // At the top an upward turn cannot scroll, so this changes nothing but the leftover; the
        // next line does the same for the left edge.
        SendMessageW(handle, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
        SendMessageW(handle, WM_MOUSEHWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), 0);
        // With 0 as the last argument the setting is neither saved in the user's profile nor
        // announced, so the window gets no message that it has changed.
        SystemParametersInfoW(wheel.horizontal ? SPI_SETWHEELSCROLLCHARS : SPI_SETWHEELSCROLLLINES,
                              wheel.perNotch, nullptr, 0);
        const POINT pointer = testing::centreOf(client);
        // The high word of wParam carries the delta as a signed 16-bit number; -120 travels as
        // 0xFF88. Without the narrowing to WORD the sign bits would spill over.
        for (const int delta : wheel.deltas)
            SendMessageW(handle, wheel.horizontal ? WM_MOUSEHWHEEL : WM_MOUSEWHEEL,
                         MAKEWPARAM(0, static_cast<WORD>(static_cast<short>(delta))),
                         MAKELPARAM(pointer.x, pointer.y));
        const int bar = wheel.horizontal ? SB_HORZ : SB_VERT;
        // No tolerance here: the deltas have to add up to the exact pixel.
        CHECK(GetScrollPos(handle, bar) == wheel.expected);
        CHECK(GetScrollPos(handle, wheel.horizontal ? SB_VERT : SB_HORZ) == 0);
        // The controls moved with the bar.
        const RECT prompt = placeOf(form.PromptButton);
        // At 120 ppi, tilted right by 60 pixels, the button's left edge is at 986 - 60 = 926; at
        // 96 ppi it is 789 - 48 = 741.
        CHECK(std::abs((wheel.horizontal ? prompt.left : prompt.top) -
                       (scaled(form, wheel.horizontal ? 986 : 346) - wheel.expected)) <= 1);
    }
    SystemParametersInfoW(SPI_SETWHEELSCROLLLINES, savedLines, nullptr, 0);
    SystemParametersInfoW(SPI_SETWHEELSCROLLCHARS, savedChars, nullptr, 0);
}

TEST_CASE("wheel deltas add up to pixels; what is left over waits for the same direction")
{
    struct Turns {
        const char* name;
        int notchPixels;
        std::vector<int> deltas;
        std::vector<int> pixels;  // for each delta, in its direction
    };
    const std::array<Turns, 5> cases = {{
        {"whole notches", 60, {-WHEEL_DELTA, WHEEL_DELTA, 2 * WHEEL_DELTA}, {-60, 60, 120}},
        {"below a pixel, added up", 60, {-1, -1, -1, -1}, {0, -1, 0, -1}},
        {"the rest carried on", 48, {-3, -2}, {-1, -1}},
        {"turned back: the rest is dropped", 60, {-1, 2}, {0, 1}},
        {"no scrolling", 0, {-WHEEL_DELTA, -1}, {0, 0}},
    }};
    for (const Turns& turns : cases) {
        INFO(std::string(turns.name));
        // A new one for each case, since it remembers what is left over. With 48 pixels a notch,
        // -3 is 1.2 pixels: one is given out and 0.2 kept, and -2 adds 0.8 to make the second.
        // With 60, -1 leaves half a pixel; were it kept on turning back, +2 would give 0 instead
        // of 1.
        win32::WheelAccumulator wheel;
        std::vector<int> pixels;
        for (const int delta : turns.deltas)
            pixels.push_back(wheel.pixels(delta, turns.notchPixels));
        CHECK(pixels == turns.pixels);
    }
}

TEST_CASE("focus rectangles show once the keyboard moves the focus")
{
    // Windows hides focus rectangles in a window opened with the mouse until the keyboard
    // is used, and the window says when it is: WM_CHANGEUISTATE, which Windows hands on
    // to every control. Wine 8 keeps no such state (WM_QUERYUISTATE answers 0 always), so
    // the test reads what the window tells the system.
    WindowFixture window;
    TForm1& form = window.form;
    // Static because the lambda below has to become a plain function pointer and so cannot capture
    // anything.
    static std::vector<WPARAM> changes;
    const auto record = [](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                           DWORD_PTR) -> LRESULT {
        if (message == WM_CHANGEUISTATE)
            changes.push_back(wParam);
        // Each message goes on to the window, so recording does not change how it behaves.
        return DefSubclassProc(hwnd, message, wParam, lParam);
    };
    // Kept in a variable because the pair of function and number that installs the subclass also
    // has to be given to remove it.
    const SUBCLASSPROC recorder = record;
    SetWindowSubclass(form.handle(), recorder, 7, 0);
    // One single message: the low word says clear, the high word which flag, here the one that
    // hides focus rectangles.
    const std::vector<WPARAM> shown = {MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS)};
    struct Step {
        const char* name;
        std::function<void()> action;
        bool showsFocus;
    };
    const std::array<Step, 5> steps = {{
        {"a click into a field", [&] { SendMessageW(form.Edit1, WM_LBUTTONDOWN, MK_LBUTTON, 0); SendMessageW(form.Edit1, WM_LBUTTONUP, 0, 0); }, false},
        {"typing", [] { testing::type(L"a"); }, false},
        {"Enter on a button", [&] { SetFocus(form.CheckBox2); testing::pressKey(VK_RETURN); }, false},
        {"Tab", [] { testing::pressKey(VK_TAB); }, true},
        {"Shift+Tab", [] { testing::pressKey(VK_TAB, true); }, true},
    }};
    // The steps build on each other: the Enter step leaves the focus on CheckBox2, from where Tab
    // moves on and Shift+Tab comes back.
    for (const Step& step : steps) {
        INFO(std::string(step.name));
        changes.clear();
        step.action();
        // The whole list is compared, so a second message for the same key would fail as well, and
        // so would any message on a click, on typing or on Enter.
        CHECK(changes == (step.showsFocus ? shown : std::vector<WPARAM>{}));
        CHECK((SendMessageW(GetFocus(), WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS) == 0);
    }
    // Removed while the window still exists; the fixture destroys it afterwards.
    RemoveWindowSubclass(form.handle(), recorder, 7);
}

TEST_CASE("a change of the system's colours reaches every control")
{
    WindowFixture window;
    TForm1& form = window.form;
    // Counts the colour changes each control is told of.
    static std::map<HWND, int> told;
    // The map is static and would otherwise keep counts from an earlier run of this test in the
    // same process.
    told.clear();
    const auto count = [](HWND control, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                          DWORD_PTR) -> LRESULT {
        if (message == WM_SYSCOLORCHANGE)
            ++told[control];
        return DefSubclassProc(control, message, wParam, lParam);
    };
    const SUBCLASSPROC counter = count;
    for (const Expected& control : kExpected)
        SetWindowSubclass(form.*control.field, counter, 7, 0);
    // Windows tells every top-level window when the colours change; the window passes it on.
    const int element = COLOR_BTNFACE;
    // The colour is the whole system's, so it is remembered and put back below, which at the same
    // time serves as the second change.
    const COLORREF before = GetSysColor(element);
    const COLORREF changed = RGB(250, 240, 200);
    REQUIRE(SetSysColors(1, &element, &changed));
    testing::pumpMessages();
    REQUIRE(SetSysColors(1, &element, &before));
    testing::pumpMessages();
    for (const Expected& control : kExpected) {
        INFO(std::string(control.name));
        // One for the change and one for changing back. 0 would mean that the message is not
        // passed on, 4 that it reaches the control twice each time, for instance through its group
        // as well.
        CHECK(told[form.*control.field] == 2);
        RemoveWindowSubclass(form.*control.field, counter, 7);
    }
}

TEST_CASE("minimised and restored, the window keeps its scroll bars and where it was scrolled to")
{
    WindowFixture window;
    TForm1& form = window.form;
    const HWND handle = form.handle();
    SetWindowPos(handle, nullptr, 0, 0, scaled(form, 700), scaled(form, 500), SWP_NOMOVE | SWP_NOZORDER);
    testing::pumpMessages();
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    // Down by a page and right by a line, SB_LINEDOWN being the same value as SB_LINERIGHT, so
    // that the two positions differ from 0.
    SendMessageW(handle, WM_VSCROLL, SB_PAGEDOWN, 0);
    SendMessageW(handle, WM_HSCROLL, SB_LINEDOWN, 0);
    const auto scrollState = [&] {
        // Three numbers for each bar, position, page and largest value: the horizontal bar at 0 to
        // 2, the vertical one at 3 to 5.
        std::array<int, 6> state{};
        for (const int bar : {SB_HORZ, SB_VERT}) {
            GetScrollInfo(handle, bar, &info);
            const std::size_t at = bar == SB_HORZ ? 0 : 3;
            state[at] = info.nPos;
            state[at + 1] = static_cast<int>(info.nPage);
            state[at + 2] = info.nMax;
        }
        return state;
    };
    const auto before = scrollState();
    const RECT memoBefore = placeOf(form.Memo1);
    const HWND focused = GetFocus();
    REQUIRE(focused != nullptr);
    // From a position of 0 a window that jumps back to the top left would go unnoticed.
    REQUIRE(before[0] > 0);
    REQUIRE(before[3] > 0);

    ShowWindow(handle, SW_MINIMIZE);
    testing::pumpMessages();
    REQUIRE(IsIconic(handle));
    // A minimised window is told of a client area of 0 by 0. If it worked out its bars from that,
    // the page would shrink and the position could be lost.
    CHECK(scrollState() == before);
    ShowWindow(handle, SW_RESTORE);
    testing::pumpMessages();
    CHECK(scrollState() == before);
    // By default Windows gives the focus to the window itself when it is activated, so the window
    // has to pass it back to the control that had it.
    CHECK(GetFocus() == focused);
    const RECT memoAfter = placeOf(form.Memo1);
    CHECK(memoAfter.left == memoBefore.left);
    CHECK(memoAfter.top == memoBefore.top);
}

TEST_CASE("the window's icons are the 256x256 picture at the sizes the system shows")
{
    WindowFixture window;
    const TForm1& form = window.form;
    struct Kind {
        const char* name;
        WPARAM which;
        int width, height;
    };
    const std::array<Kind, 2> kinds = {{
        {"big: Alt+Tab and taskbar", ICON_BIG, GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON)},
        {"small: title bar", ICON_SMALL, GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON)},
    }};
    for (const Kind& kind : kinds) {
        INFO(std::string(kind.name), " at ", form.ppi(), " ppi");
        // The window keeps this icon, so the test does not destroy it.
        const auto icon = reinterpret_cast<HICON>(SendMessageW(form.handle(), WM_GETICON, kind.which, 0));
        // The test program carries the window's icon as resource 2 but no resource 1, so a
        // window that took the program file's icon would have none.
        REQUIRE(icon != nullptr);
        ICONINFO info{};
        REQUIRE(GetIconInfo(icon, &info));
        BITMAP colour{};
        // The size of the bitmap shows whether the icon was loaded at the size asked for.
        GetObjectW(info.hbmColor, sizeof colour, &colour);
        CHECK(colour.bmWidth == kind.width);
        CHECK(colour.bmHeight == kind.height);
        CHECK(colour.bmBitsPixel == 32);
        // The picture keeps its transparency: clear outside the rounded tile, solid in the
        // middle, and smooth at the edge (neither clear nor solid on the tile's rounded corner).
        BITMAPINFO format{};
        // The negative height asks for the rows from top to bottom, so that row 0 in the buffer is
        // the top one. At 32 bits a row needs no padding, which lets a pixel be found at y * width
        // + x.
        format.bmiHeader = {sizeof format.bmiHeader, kind.width, -kind.height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kind.width) * kind.height);
        const HDC screen = GetDC(nullptr);
        // The result is the number of rows copied, so a partial copy fails as well.
        REQUIRE(GetDIBits(screen, info.hbmColor, 0, kind.height, pixels.data(), &format, DIB_RGB_COLORS) == kind.height);
        ReleaseDC(nullptr, screen);
        // The top byte of each pixel is its opacity: 0 is clear, 255 solid.
        const auto alpha = [&](int x, int y) { return pixels[static_cast<std::size_t>(y) * kind.width + x] >> 24; };
        CHECK(alpha(0, 0) == 0);
        CHECK(alpha(kind.width - 1, kind.height - 1) == 0);
        CHECK(alpha(kind.width / 2, kind.height / 2) == 255);
        // Counts pixels that are neither clear nor solid; an icon with a mere on-off mask would
        // have none.
        int partly = 0;
        for (const std::uint32_t pixel : pixels)
            partly += (pixel >> 24) > 0 && (pixel >> 24) < 255;
        CHECK(partly > 0);
        // GetIconInfo makes new copies of both bitmaps, and they belong to the caller.
        DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
    }
    // 32 pixels at 96 ppi and 40 at 120 ppi. It shows that the system sizes used above follow the
    // monitor and are not the unscaled ones.
    CHECK(GetSystemMetrics(SM_CXICON) == std::lround(32 * form.ppi() / 96.0));
}

TEST_CASE("where the window opens: at its place where it fits, else moved and shrunk into the work area")
{
    // Turns a corner and a size into two corners, with right and bottom just outside: 498, 131
    // with 100 by 50 becomes 498, 131, 598, 181.
    const auto rect = [](const tessaro::ScreenRect& r) {
        return RECT{r.left, r.top, r.left + r.width, r.top + r.height};
    };
    for (const auto& placement : tessaro::cases::kPlacements) {
        INFO(std::string(placement.name));
        // The calculation takes plain rectangles and needs no window or monitor, so a single run
        // covers screens of many shapes.
        const RECT fitted = win32::fitIntoWorkArea(rect(placement.window), rect(placement.workArea));
        const RECT expected = rect(placement.expected);
        CHECK(fitted.left == expected.left);
        CHECK(fitted.top == expected.top);
        CHECK(fitted.right == expected.right);
        CHECK(fitted.bottom == expected.bottom);
    }
}
