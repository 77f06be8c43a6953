// Tessaro's main window on Windows: opens within the screen's work area, builds the
// controls from the control table, scales them to the monitor, and handles its buttons. The keyboard is in keyboard.cpp, scrolling in scrolling.cpp.
#include "utessaro.h"

#include "icon.h"
#include "keyboard.h"
#include "linebreaks.h"
#include "names.h"
#include "namesdialog.h"
#include "placement.h"
#include "scrolling.h"
#include "text.h"
#include "texts.h"

#include <commctrl.h>

#include <algorithm>
#include <optional>

TForm1* Form1 = nullptr;
tessaro::PhraseSlots Phrases;

namespace {

constexpr wchar_t kWindowClass[] = L"TForm1";
constexpr DWORD kWindowStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
constexpr DWORD kWindowExStyle = 0;
constexpr UINT_PTR kPasteSubclass = 1;
constexpr UINT_PTR kGroupSubclass = 2;
constexpr int kWindowFontPoints = 9;  // Windows' own default: Segoe UI 9 pt
// The executable's icon resources: 1 is the program file's 32x32 icon, 2 the window's
// 256x256 one.
constexpr WORD kWindowIcon = 2;

struct WindowKind {
    const wchar_t* windowClass;
    DWORD style;
    DWORD exStyle;
};

WindowKind windowKind(layout::Kind kind)
{
    using layout::Kind;
    switch (kind) {
    case Kind::Label:
        return {L"STATIC", SS_LEFT | SS_NOPREFIX, 0};
    case Kind::Group:
        return {L"BUTTON", BS_GROUPBOX | WS_CLIPCHILDREN, WS_EX_CONTROLPARENT};
    case Kind::RadioButton:
        return {L"BUTTON", BS_AUTORADIOBUTTON, 0};
    case Kind::CheckBox:
        return {L"BUTTON", BS_AUTOCHECKBOX, 0};
    case Kind::Button:
        return {L"BUTTON", BS_PUSHBUTTON, 0};
    case Kind::List:
        // Automatic horizontal scrolling, or the list's edit takes no more than it shows.
        return {L"COMBOBOX", CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL, 0};
    case Kind::Edit:
        return {L"EDIT", ES_AUTOHSCROLL, WS_EX_CLIENTEDGE};
    case Kind::Memo:
        // Wraps long lines (no ES_AUTOHSCROLL); without ES_AUTOVSCROLL it would take no
        // more lines than it shows.
        return {L"EDIT", ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL, WS_EX_CLIENTEDGE};
    }
    return {L"STATIC", 0, 0};
}

// The program's file name without folder and extension: the message boxes' title.
std::wstring programName()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    const std::size_t slash = path.find_last_of(L"\\/");
    std::wstring name = slash == std::wstring::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.rfind(L'.');
    if (dot != std::wstring::npos && dot > 0)
        name.resize(dot);
    return name;
}

// A text rule of the core: how pasted text arrives in a field.
using TextRule = std::string (*)(std::string_view);

// An edit takes pasted text as its rule makes it. A multi-line edit takes every line
// break as CR LF: the edit itself would keep a lone LF or CR, show it as no break at all,
// and hand it on unchanged. A one-line field takes several lines as one: Windows' edit
// would keep only the first line, Wine's everything up to the first LF.
LRESULT CALLBACK pasteByRule(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                             DWORD_PTR rule)
{
    if (message == WM_PASTE) {
        const std::optional<std::wstring> pasted = win32::clipboardText(edit);
        if (pasted && !(GetWindowLongPtrW(edit, GWL_STYLE) & ES_READONLY)) {
            const auto apply = reinterpret_cast<TextRule>(rule);
            const std::wstring text = win32::widen(apply(win32::narrow(*pasted)));
            SendMessageW(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
        }
        return 0;
    }
    if (message == WM_NCDESTROY)
        RemoveWindowSubclass(edit, pasteByRule, kPasteSubclass);
    return DefSubclassProc(edit, message, wParam, lParam);
}

void pasteWith(HWND edit, TextRule rule)
{
    SetWindowSubclass(edit, pasteByRule, kPasteSubclass, reinterpret_cast<DWORD_PTR>(rule));
}

// Sends a message on to a child window (for EnumChildWindows).
BOOL CALLBACK sendToChild(HWND child, LPARAM message)
{
    const auto& sent = *reinterpret_cast<const MSG*>(message);
    SendMessageW(child, sent.message, sent.wParam, sent.lParam);
    return TRUE;
}

// The edit field inside an editable list.
HWND editOf(HWND list)
{
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    return GetComboBoxInfo(list, &info) ? info.hwndItem : nullptr;
}

// A group is a frame that holds its controls: it paints the window's background under
// them itself, since the window does not paint over its children.
LRESULT CALLBACK groupBackground(HWND group, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                 DWORD_PTR)
{
    if (message == WM_ERASEBKGND) {
        RECT client{};
        GetClientRect(group, &client);
        FillRect(reinterpret_cast<HDC>(wParam), &client, GetSysColorBrush(COLOR_BTNFACE));
        return 1;
    }
    // A button in the group paints the group into its own device context as its
    // background (Wine does so for radio buttons and check boxes), and the group leaves
    // its font selected there: the button would then write its caption in the group's
    // font instead of its own. The group hands the context back as it got it.
    if (message == WM_PRINTCLIENT && wParam) {
        const auto dc = reinterpret_cast<HDC>(wParam);
        const int saved = SaveDC(dc);
        const LRESULT result = DefSubclassProc(group, message, wParam, lParam);
        if (saved)
            RestoreDC(dc, saved);
        return result;
    }
    if (message == WM_NCDESTROY)
        RemoveWindowSubclass(group, groupBackground, kGroupSubclass);
    return DefSubclassProc(group, message, wParam, lParam);
}

void registerWindowClass(WNDPROC windowProc)
{
    static const bool registered = [windowProc] {
        const HINSTANCE instance = GetModuleHandleW(nullptr);
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = windowProc;
        windowClass.hInstance = instance;
        windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
        windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        windowClass.lpszClassName = kWindowClass;
        return RegisterClassExW(&windowClass) != 0;
    }();
    (void)registered;
}

// The window's icon at the size the system shows it at: big (Alt+Tab, taskbar) or small
// (title bar), made from the one 256x256 picture.
win32::Icon windowIcon(int widthMetric, int heightMetric)
{
    return win32::scaledIcon(GetModuleHandleW(nullptr), kWindowIcon, GetSystemMetrics(widthMetric),
                             GetSystemMetrics(heightMetric));
}

int screenPpi()
{
    const HDC screen = GetDC(nullptr);
    const int ppi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return ppi > 0 ? ppi : layout::kDesignPpi;
}

}  // namespace

TForm1::TForm1(std::unique_ptr<Clipboard> clipboard)
    : clipboard_(std::move(clipboard)),
      ppi_(screenPpi()),
      bigIcon_(windowIcon(SM_CXICON, SM_CYICON)),
      smallIcon_(windowIcon(SM_CXSMICON, SM_CYSMICON))
{
    const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    registerWindowClass(windowProc);

    // The window opens at its place with its client area scaled; where that runs past
    // the work area of the monitor there, it moves and, if need be, shrinks to fit, and
    // its scroll bars show the rest.
    RECT frame{0, 0, scaled(layout::kClientSize.cx), scaled(layout::kClientSize.cy)};
    AdjustWindowRectEx(&frame, kWindowStyle, FALSE, kWindowExStyle);
    OffsetRect(&frame, layout::kWindowPosition.x - frame.left, layout::kWindowPosition.y - frame.top);
    frame = win32::fitIntoWorkArea(frame, win32::workAreaAt(layout::kWindowPosition));
    // window_ is set by WM_NCCREATE, before the controls are made in WM_CREATE.
    CreateWindowExW(kWindowExStyle, kWindowClass, L"Tessaro", kWindowStyle, frame.left, frame.top,
                    frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr,
                    GetModuleHandleW(nullptr), this);
    if (window_) {
        SendMessageW(window_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(bigIcon_.get()));
        SendMessageW(window_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon_.get()));
    }
}

TForm1::~TForm1()
{
    if (window_)
        DestroyWindow(window_);
}

int TForm1::scaled(int designPixels) const
{
    return MulDiv(designPixels, ppi_, layout::kDesignPpi);
}

LRESULT CALLBACK TForm1::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto* form = static_cast<TForm1*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        form->window_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
    }
    auto* form = reinterpret_cast<TForm1*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!form)
        return DefWindowProcW(window, message, wParam, lParam);
    const LRESULT result = form->onMessage(message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        form->window_ = nullptr;
    }
    return result;
}

LRESULT TForm1::onMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        createControls();
        FormCreate();
        return 0;
    case WM_COMMAND:
        if (HIWORD(wParam) == BN_CLICKED && lParam) {
            const auto sender = reinterpret_cast<HWND>(lParam);
            for (const layout::Control& control : Layout) {
                if (control.onClick && this->*control.field == sender) {
                    (this->*control.onClick)();
                    return 0;
                }
            }
        }
        break;
    case WM_SIZE:
        // A minimised window keeps its scroll bars and position for when it comes back.
        if (wParam != SIZE_MINIMIZED)
            updateScrollBars();
        return 0;
    case WM_ACTIVATE:
        // The focus leaves with the window and comes back to the same control.
        if (LOWORD(wParam) == WA_INACTIVE)
            lastFocus_ = GetFocus();
        break;
    case WM_SETFOCUS: {
        // The focus goes back to the control that just lost it to the window (as when
        // the window is restored without having been left), else to the one it had when
        // the window was left, else to the first control.
        const auto previous = reinterpret_cast<HWND>(wParam);
        const auto canReturnTo = [this](HWND control) {
            return control && IsChild(window_, control) && canFocus(focusableOf(control));
        };
        if (canReturnTo(previous))
            SetFocus(previous);
        else if (canReturnTo(lastFocus_))
            SetFocus(lastFocus_);
        else
            moveFocus(nullptr, false);
        return 0;
    }
    case WM_HSCROLL:
    case WM_VSCROLL:
        if (!lParam) {
            scroll(message == WM_HSCROLL ? SB_HORZ : SB_VERT, LOWORD(wParam));
            return 0;
        }
        break;
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL:
        scrollByWheel(message == WM_MOUSEHWHEEL, GET_WHEEL_DELTA_WPARAM(wParam));
        return 0;
    case WM_SYSCOLORCHANGE: {
        // The common controls keep the system's colours until they are told.
        const MSG colours{window_, message, wParam, lParam, 0, {}};
        EnumChildWindows(window_, sendToChild, reinterpret_cast<LPARAM>(&colours));
        RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
        return 0;
    }
    case WM_DESTROY:
        if (Form1 == this)
            PostQuitMessage(0);
        return 0;
    default:
        break;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

void TForm1::createControls()
{
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    const int groupLeft = layout::kGroupClientOrigin.x;
    const int groupTop = layout::kGroupClientOrigin.y;
    int id = 100;
    layout::Kind previousKind = layout::Kind::Label;
    for (const layout::Control& control : Layout) {
        const WindowKind kind = windowKind(control.kind);
        const bool inGroup = control.parent != nullptr;
        const HWND parent = inGroup ? this->*control.parent : window_;
        const int left = scaled(control.place.left + (inGroup ? groupLeft : 0));
        const int top = scaled(control.place.top + (inGroup ? groupTop : 0));
        const int width = scaled(control.place.width);
        const int height = scaled(control.place.height);

        DWORD style = WS_CHILD | WS_VISIBLE | kind.style;
        if (control.tabStop)
            style |= WS_TABSTOP;
        if (!control.enabled)
            style |= WS_DISABLED;
        // The first radio button of a run starts the group the arrow keys move in.
        if (control.kind == layout::Kind::RadioButton && previousKind != layout::Kind::RadioButton)
            style |= WS_GROUP;
        previousKind = control.kind;
        // A list's height at creation is that of its open list; its closed height follows
        // from the item height below.
        const int createHeight = control.kind == layout::Kind::List
                                     ? height + scaled(20) * static_cast<int>(control.items.size() + 1)
                                     : height;
        const std::wstring text = win32::widen(control.text);
        const HWND hwnd = CreateWindowExW(kind.exStyle, kind.windowClass, text.c_str(), style, left,
                                          top, width, createHeight, parent,
                                          reinterpret_cast<HMENU>(static_cast<INT_PTR>(id++)),
                                          instance, nullptr);
        this->*control.field = hwnd;
        SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font(control.font)), FALSE);

        switch (control.kind) {
        case layout::Kind::Label: {
            // A label is at least as wide and high as its text, so no font cuts it short.
            const HDC dc = GetDC(hwnd);
            const HGDIOBJ previous = SelectObject(dc, font(control.font));
            SIZE extent{};
            GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
            SelectObject(dc, previous);
            ReleaseDC(hwnd, dc);
            // Smoothed glyphs may reach a pixel past their advance.
            const int needed = extent.cx + 2;
            if (needed > width || extent.cy > height)
                SetWindowPos(hwnd, nullptr, 0, 0, std::max<int>(width, needed),
                             std::max<int>(height, extent.cy), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            break;
        }
        case layout::Kind::RadioButton:
        case layout::Kind::CheckBox:
            SendMessageW(hwnd, BM_SETCHECK, control.checked ? BST_CHECKED : BST_UNCHECKED, 0);
            break;
        case layout::Kind::List: {
            SendMessageW(hwnd, CB_LIMITTEXT, 0, 0);
            pasteWith(editOf(hwnd), tessaro::asOneLine);
            win32::passWheelToWindow(hwnd, hwnd);
            win32::passWheelToWindow(editOf(hwnd), hwnd);
            for (const std::string_view item : control.items)
                SendMessageW(hwnd, CB_ADDSTRING, 0,
                             reinterpret_cast<LPARAM>(win32::widen(item).c_str()));
            SendMessageW(hwnd, CB_SETITEMHEIGHT, 0, scaled(20));
            // The closed list is as high as the table says: its edit field's height makes
            // it so, with a frame that depends on the system. (Wine reports 2 pixels more
            // than it was given, so the height set last is counted here.)
            auto field = SendMessageW(hwnd, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0);
            for (int attempt = 0; attempt < 3; ++attempt) {
                RECT rect{};
                GetWindowRect(hwnd, &rect);
                const int missing = height - (rect.bottom - rect.top);
                if (missing == 0)
                    break;
                field += missing;
                SendMessageW(hwnd, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), field);
            }
            SetWindowTextW(hwnd, text.c_str());
            break;
        }
        case layout::Kind::Edit:
            SendMessageW(hwnd, EM_SETLIMITTEXT, 0, 0);
            pasteWith(hwnd, tessaro::asOneLine);
            win32::passWheelToWindow(hwnd, nullptr);
            break;
        case layout::Kind::Memo:
            SendMessageW(hwnd, EM_SETLIMITTEXT, 0, 0);
            pasteWith(hwnd, tessaro::withCrLfBreaks);
            break;
        case layout::Kind::Group:
            SetWindowSubclass(hwnd, groupBackground, kGroupSubclass, 0);
            break;
        case layout::Kind::Button:
            break;
        }
        if (control.tabStop)
            tabOrder_.push_back(hwnd);

        if (!inGroup) {
            extent_.cx = std::max<LONG>(extent_.cx, left + width);
            extent_.cy = std::max<LONG>(extent_.cy, top + height);
        }
    }
}

HFONT TForm1::font(const layout::FontSetting& setting)
{
    for (const auto& [known, font] : fonts_) {
        if (known.height == setting.height && known.draft == setting.draft)
            return font.get();
    }
    // The window's font is the system's message font (Segoe UI on Windows, Tahoma under
    // Wine), at least 9 pt at the monitor's resolution; the others have the table's
    // character height, scaled.
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    LOGFONTW description = metrics.lfMessageFont;
    const int defaultHeight = -MulDiv(kWindowFontPoints, ppi_, 72);
    if (description.lfHeight > defaultHeight)
        description.lfHeight = defaultHeight;
    if (setting.height > 0)
        description.lfHeight = -scaled(setting.height);
    if (setting.draft) {
        description.lfCharSet = ANSI_CHARSET;
        description.lfPitchAndFamily = VARIABLE_PITCH;
        description.lfQuality = DRAFT_QUALITY;
    }
    fonts_.emplace_back(setting, win32::Font(CreateFontIndirectW(&description)));
    return fonts_.back().second.get();
}

void TForm1::showMessage(std::string_view text) const
{
    const win32::HeldEnterFilter heldEnter;
    MessageBoxW(window_, win32::widen(text).c_str(), programName().c_str(), MB_OK);
}

void TForm1::FormCreate()
{
    SetWindowTextW(Memo1, L"");
    SetWindowTextW(Memo2, L"");
    Phrases.clearPhrases();
}

void TForm1::PromptButtonClick()
{
    tessaro::PromptInput input;
    input.subject = win32::narrow(win32::windowText(ComboBox2));
    input.grade = win32::narrow(win32::windowText(ComboBox1));
    input.topic = win32::narrow(win32::windowText(Edit1));
    input.task = win32::narrow(win32::windowText(Edit2));
    // Pastes arrive with CR LF already; the rule also covers text that came in otherwise.
    input.studentText = tessaro::withCrLfBreaks(win32::narrow(win32::windowText(Memo1)));
    const auto checked = [](HWND box) { return SendMessageW(box, BM_GETCHECK, 0, 0) == BST_CHECKED; };
    input.subjectCorrectness = checked(CheckBox1);
    input.spelling = checked(CheckBox2);
    input.structure = checked(CheckBox3);
    input.errorMarking = checked(CheckBox6);
    input.improvements = checked(CheckBox7);

    if (!clipboard_->setText(window_, win32::widen(Phrases.compose(input)))) {
        showMessage(tessaro::kCopyFailed);
        return;
    }
    showMessage(tessaro::kConfirmation);

    // Setting the text empties the undo buffer as well; say so outright all the same,
    // so Strg + Z cannot bring the student's text back.
    SetWindowTextW(Memo1, L"");
    SendMessageW(Memo1, EM_EMPTYUNDOBUFFER, 0, 0);
}

void TForm1::HilfeButtonClick()
{
    showMessage(tessaro::kHelp);
}

void TForm1::InfoButtonClick()
{
    showMessage(tessaro::kInfo);
}

void TForm1::NamenButtonClick()
{
    // The student text as the prompt would take it; what is found lives only in this call.
    const std::string student = tessaro::withCrLfBreaks(win32::narrow(win32::windowText(Memo1)));
    const tessaro::PersonalDetails details = tessaro::findPersonalDetails(
        student, win32::narrow(win32::windowText(Edit1)), win32::narrow(win32::windowText(Edit2)));
    if (details.findings.empty()) {
        showMessage(tessaro::kReplaceNamesNothingFound);
        return;
    }
    std::optional<std::vector<bool>> ticked;
    {
        const win32::HeldEnterFilter heldEnter;
        ticked = win32::askWhichToReplace(window_, font({}), ppi_, details);
    }
    if (!ticked)
        return;
    const std::string replaced = tessaro::replacePersonalDetails(student, details, *ticked);
    if (replaced == student)
        return;

    // The whole text replaced as one edit: Strg + Z brings the text before back (setting the
    // window text would empty the undo buffer). The view stays at the lines it showed.
    const LRESULT firstLine = SendMessageW(Memo1, EM_GETFIRSTVISIBLELINE, 0, 0);
    const std::wstring text = win32::widen(replaced);
    SendMessageW(Memo1, EM_SETSEL, 0, -1);
    SendMessageW(Memo1, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
    SendMessageW(Memo1, EM_SETSEL, 0, 0);
    SendMessageW(Memo1, EM_SCROLLCARET, 0, 0);
    SendMessageW(Memo1, EM_LINESCROLL, 0, firstLine);
}

int runMessageLoop(TForm1& form)
{
    MSG message{};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (form.PreTranslateMessage(message))
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}
