// Tessaro's main window on Windows: builds the controls from the control table, scales
// them to the monitor, scrolls them when the window is small, moves the focus with Tab
// and handles the three buttons.
#include "utessaro.h"

#include "linebreaks.h"
#include "text.h"
#include "texts.h"

#include <commctrl.h>

#include <algorithm>

TForm1* Form1 = nullptr;
tessaro::PhraseSlots Phrases;

namespace {

constexpr wchar_t kWindowClass[] = L"TForm1";
constexpr DWORD kWindowStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
constexpr DWORD kWindowExStyle = 0;
constexpr int kScrollLine = 20;  // one click on a scroll arrow, at 120 ppi
constexpr UINT_PTR kPasteSubclass = 1;
constexpr UINT_PTR kGroupSubclass = 2;
constexpr int kWindowFontPoints = 9;  // Windows' own default: Segoe UI 9 pt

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

bool hasClass(HWND window, const wchar_t* name)
{
    wchar_t buffer[16] = {};
    GetClassNameW(window, buffer, static_cast<int>(std::size(buffer)));
    return lstrcmpiW(buffer, name) == 0;
}

bool isPushButton(HWND window)
{
    return hasClass(window, L"BUTTON") &&
           (GetWindowLongPtrW(window, GWL_STYLE) & BS_TYPEMASK) <= BS_DEFPUSHBUTTON;
}

bool isMultiLineEdit(HWND window)
{
    return hasClass(window, L"EDIT") && (GetWindowLongPtrW(window, GWL_STYLE) & ES_MULTILINE);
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

// A multi-line edit takes pasted text with every line break as CR LF: the edit itself
// would keep a lone LF or CR, show it as no break at all, and hand it on unchanged.
LRESULT CALLBACK pasteWithCrLf(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                               DWORD_PTR)
{
    if (message == WM_PASTE) {
        const std::optional<std::wstring> pasted = win32::clipboardText(edit);
        if (pasted && !(GetWindowLongPtrW(edit, GWL_STYLE) & ES_READONLY)) {
            const std::wstring text = win32::widen(tessaro::withCrLfBreaks(win32::narrow(*pasted)));
            SendMessageW(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
        }
        return 0;
    }
    if (message == WM_NCDESTROY)
        RemoveWindowSubclass(edit, pasteWithCrLf, kPasteSubclass);
    return DefSubclassProc(edit, message, wParam, lParam);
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
        windowClass.hIcon = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON,
                                                          0, 0, LR_DEFAULTSIZE));
        windowClass.hIconSm = static_cast<HICON>(
            LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                       GetSystemMetrics(SM_CYSMICON), 0));
        windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
        windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        windowClass.lpszClassName = kWindowClass;
        return RegisterClassExW(&windowClass) != 0;
    }();
    (void)registered;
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
    : clipboard_(std::move(clipboard)), ppi_(screenPpi())
{
    const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    registerWindowClass(windowProc);

    RECT frame{0, 0, scaled(layout::kClientSize.cx), scaled(layout::kClientSize.cy)};
    AdjustWindowRectEx(&frame, kWindowStyle, FALSE, kWindowExStyle);
    // window_ is set by WM_NCCREATE, before the controls are made in WM_CREATE.
    CreateWindowExW(
        kWindowExStyle, kWindowClass, L"Tessaro", kWindowStyle, layout::kWindowPosition.x,
        layout::kWindowPosition.y, frame.right - frame.left, frame.bottom - frame.top, nullptr,
        nullptr, GetModuleHandleW(nullptr), this);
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
        updateScrollBars();
        return 0;
    case WM_ACTIVATE:
        // The focus leaves with the window and comes back to the same control.
        if (LOWORD(wParam) == WA_INACTIVE)
            lastFocus_ = GetFocus();
        break;
    case WM_SETFOCUS:
        if (lastFocus_ && IsChild(window_, lastFocus_) && canFocus(focusableOf(lastFocus_)))
            SetFocus(lastFocus_);
        else
            moveFocus(nullptr, false);
        return 0;
    case WM_HSCROLL:
    case WM_VSCROLL:
        if (!lParam) {
            scroll(message == WM_HSCROLL ? SB_HORZ : SB_VERT, LOWORD(wParam));
            return 0;
        }
        break;
    case WM_MOUSEWHEEL: {
        const int lines = -GET_WHEEL_DELTA_WPARAM(wParam) * 3 / WHEEL_DELTA;
        scrollTo(scrollPosition_.x, scrollPosition_.y + lines * scaled(kScrollLine));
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
            break;
        case layout::Kind::Memo:
            SendMessageW(hwnd, EM_SETLIMITTEXT, 0, 0);
            SetWindowSubclass(hwnd, pasteWithCrLf, kPasteSubclass, 0);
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
    fonts_.emplace_back(setting, win32::Font(description));
    return fonts_.back().second.get();
}

void TForm1::showMessage(std::string_view text) const
{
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

// Keyboard ---------------------------------------------------------------------------

bool TForm1::PreTranslateMessage(const MSG& message)
{
    if (message.message != WM_KEYDOWN || (message.wParam != VK_TAB && message.wParam != VK_RETURN))
        return false;
    const HWND control = focusableOf(message.hwnd);
    if (!control && message.hwnd != window_)
        return false;  // not ours, for instance a message box
    if (message.wParam == VK_TAB) {
        if (GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_MENU) < 0)
            return false;
        moveFocus(control, GetKeyState(VK_SHIFT) < 0);
        return true;
    }
    // Enter: a new line in Memo1; presses a focused button; otherwise nothing (there is
    // no default button), and a list keeps what was typed into it.
    if (!control || isMultiLineEdit(control))
        return false;
    if (isPushButton(control))
        SendMessageW(control, BM_CLICK, 0, 0);
    else if (hasClass(control, L"COMBOBOX"))
        keepTypedText(control);
    return true;
}

HWND TForm1::focusableOf(HWND window) const
{
    for (HWND candidate = window; candidate && candidate != window_; candidate = GetParent(candidate)) {
        if (std::find(tabOrder_.begin(), tabOrder_.end(), candidate) != tabOrder_.end())
            return candidate;
    }
    return nullptr;
}

bool TForm1::canFocus(HWND control) const
{
    // A control takes the focus only if it and every group around it can.
    for (HWND window = control; window && window != window_; window = GetParent(window)) {
        if (!IsWindowEnabled(window) || !IsWindowVisible(window))
            return false;
    }
    return true;
}

void TForm1::moveFocus(HWND from, bool backwards)
{
    const auto count = static_cast<std::ptrdiff_t>(tabOrder_.size());
    if (count == 0)
        return;
    // From no control, Tab goes to the first and Shift+Tab to the last.
    const std::ptrdiff_t start =
        from ? std::find(tabOrder_.begin(), tabOrder_.end(), from) - tabOrder_.begin() : (backwards ? count : -1);
    if (from && hasClass(from, L"COMBOBOX"))
        keepTypedText(from);
    for (std::ptrdiff_t step = 1; step <= count; ++step) {
        const std::ptrdiff_t index = ((start + (backwards ? -step : step)) % count + count) % count;
        const HWND next = tabOrder_[static_cast<std::size_t>(index)];
        if (!canFocus(next))
            continue;
        SetFocus(next);
        // As in dialogs: a single-line field is entered with its text selected.
        if (hasClass(next, L"EDIT") && !isMultiLineEdit(next))
            SendMessageW(next, EM_SETSEL, 0, -1);
        else if (hasClass(next, L"COMBOBOX"))
            SendMessageW(next, CB_SETEDITSEL, 0, MAKELPARAM(0, -1));
        scrollIntoView(next);
        return;
    }
}

void TForm1::keepTypedText(HWND list) const
{
    // An open list would put its highlighted item into the edit field as it closes.
    if (!SendMessageW(list, CB_GETDROPPEDSTATE, 0, 0))
        return;
    const std::wstring typed = win32::windowText(list);
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(list, CB_GETEDITSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    SendMessageW(list, CB_SHOWDROPDOWN, FALSE, 0);
    if (win32::windowText(list) != typed) {
        SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
        SetWindowTextW(list, typed.c_str());
        SendMessageW(list, CB_SETEDITSEL, 0, MAKELPARAM(start, end));
    }
}

// Scrolling ---------------------------------------------------------------------------

void TForm1::updateScrollBars()
{
    // Showing or hiding one scroll bar changes the client area and may call for the
    // other; the nested WM_SIZE is left to this loop.
    if (updatingScrollBars_)
        return;
    updatingScrollBars_ = true;
    for (int round = 0; round < 3; ++round) {
        RECT client{};
        GetClientRect(window_, &client);
        for (const int bar : {SB_HORZ, SB_VERT}) {
            SCROLLINFO info{};
            info.cbSize = sizeof info;
            info.fMask = SIF_RANGE | SIF_PAGE;
            info.nMax = (bar == SB_HORZ ? extent_.cx : extent_.cy) - 1;
            info.nPage = static_cast<UINT>(bar == SB_HORZ ? client.right : client.bottom);
            SetScrollInfo(window_, bar, &info, TRUE);
        }
        RECT after{};
        GetClientRect(window_, &after);
        if (after.right == client.right && after.bottom == client.bottom)
            break;
    }
    updatingScrollBars_ = false;
    scrollTo(scrollPosition_.x, scrollPosition_.y);
}

void TForm1::scroll(int bar, int code)
{
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    GetScrollInfo(window_, bar, &info);
    int position = info.nPos;
    const int page = static_cast<int>(info.nPage);
    switch (code) {
    case SB_LINEUP:
        position -= scaled(kScrollLine);
        break;
    case SB_LINEDOWN:
        position += scaled(kScrollLine);
        break;
    case SB_PAGEUP:
        position -= page;
        break;
    case SB_PAGEDOWN:
        position += page;
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        position = info.nTrackPos;
        break;
    case SB_TOP:
        position = info.nMin;
        break;
    case SB_BOTTOM:
        position = info.nMax;
        break;
    default:
        return;
    }
    if (bar == SB_HORZ)
        scrollTo(position, scrollPosition_.y);
    else
        scrollTo(scrollPosition_.x, position);
}

void TForm1::scrollTo(int x, int y)
{
    RECT client{};
    GetClientRect(window_, &client);
    x = std::clamp<int>(x, 0, std::max<int>(0, extent_.cx - client.right));
    y = std::clamp<int>(y, 0, std::max<int>(0, extent_.cy - client.bottom));
    const int dx = scrollPosition_.x - x;
    const int dy = scrollPosition_.y - y;
    scrollPosition_ = {x, y};
    SetScrollPos(window_, SB_HORZ, x, TRUE);
    SetScrollPos(window_, SB_VERT, y, TRUE);
    if (dx != 0 || dy != 0)
        ScrollWindowEx(window_, dx, dy, nullptr, nullptr, nullptr, nullptr,
                       SW_SCROLLCHILDREN | SW_INVALIDATE | SW_ERASE);
}

void TForm1::scrollIntoView(HWND control)
{
    RECT rect{};
    GetWindowRect(control, &rect);
    MapWindowPoints(HWND_DESKTOP, window_, reinterpret_cast<POINT*>(&rect), 2);
    RECT client{};
    GetClientRect(window_, &client);
    // How far to scroll so that the far edge comes into sight, but never the near one out.
    const auto shift = [](LONG nearEdge, LONG farEdge, LONG size) {
        return std::min<LONG>(std::max<LONG>(0, farEdge - size), nearEdge);
    };
    scrollTo(scrollPosition_.x + shift(rect.left, rect.right, client.right),
             scrollPosition_.y + shift(rect.top, rect.bottom, client.bottom));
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
