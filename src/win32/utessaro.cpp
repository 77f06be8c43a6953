// Tessaro's main window on Windows: opens within the screen's work area, builds the
// controls from the core's control table (controls.cpp makes each), scales them to the
// monitor, and handles its buttons. The keyboard focus is in focus.cpp, the wheel,
// pastes and held keys in input.cpp, scrolling in scrolling.cpp.
#include "utessaro.h"

#include "icon.h"
#include "linebreaks.h"
#include "names.h"
#include "namesdialog.h"
#include "placement.h"
#include "input.h"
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
// The executable's icon resources: 1 is the program file's 32x32 icon, 2 the window's
// 256x256 one.
constexpr WORD kWindowIcon = 2;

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

// Sends a message on to a child window (for EnumChildWindows).
BOOL CALLBACK sendToChild(HWND child, LPARAM message)
{
    const auto& sent = *reinterpret_cast<const MSG*>(message);
    SendMessageW(child, sent.message, sent.wParam, sent.lParam);
    return TRUE;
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
    return ppi > 0 ? ppi : tessaro::form::kDesignPpi;
}

}  // namespace

TForm1::TForm1(std::unique_ptr<Clipboard> clipboard)
    : clipboard_(std::move(clipboard)),
      ppi_(screenPpi()),
      bigIcon_(windowIcon(SM_CXICON, SM_CYICON)),
      smallIcon_(windowIcon(SM_CXSMICON, SM_CYSMICON)),
      fonts_(ppi_)
{
    const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    registerWindowClass(windowProc);

    // The window opens at its place with its client area scaled; where that runs past
    // the work area of the monitor there, it moves and, if need be, shrinks to fit, and
    // its scroll bars show the rest.
    using tessaro::form::kClientSize;
    using tessaro::form::kWindowPosition;
    RECT frame{0, 0, scaled(kClientSize.width), scaled(kClientSize.height)};
    AdjustWindowRectEx(&frame, kWindowStyle, FALSE, kWindowExStyle);
    OffsetRect(&frame, kWindowPosition.x - frame.left, kWindowPosition.y - frame.top);
    frame = win32::fitIntoWorkArea(frame, win32::workAreaAt({kWindowPosition.x, kWindowPosition.y}));
    // window_ is set by WM_NCCREATE, before the controls are made in WM_CREATE.
    CreateWindowExW(kWindowExStyle, kWindowClass, win32::widen(tessaro::kWindowTitle).c_str(), kWindowStyle, frame.left, frame.top,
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
    return win32::scaled(designPixels, ppi_);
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
            for (const auto& [control, hwnd] : controls_) {
                if (hwnd == sender && !control->onClick.empty()) {
                    click(control->onClick);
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
    int id = 100;
    tessaro::form::Kind previousKind = tessaro::form::Kind::Label;
    for (const tessaro::form::Control& control : tessaro::form::kControls) {
        const bool inGroup = !control.parent.empty();
        const HWND parent = inGroup ? controlNamed(control.parent) : window_;
        // The first radio button of a run starts the group the arrow keys move in.
        const bool startsGroup = control.kind == tessaro::form::Kind::RadioButton &&
                                 previousKind != tessaro::form::Kind::RadioButton;
        previousKind = control.kind;
        const HWND hwnd = win32::createControl(control, parent, id++, startsGroup, ppi_, fonts_);
        controls_.emplace_back(&control, hwnd);
        if (HWND TForm1::*field = fieldNamed(control.name))
            this->*field = hwnd;
        if (control.tabStop)
            tabOrder_.push_back(hwnd);
        if (!inGroup) {
            extent_.cx = std::max<LONG>(extent_.cx, scaled(control.place.left) + scaled(control.place.width));
            extent_.cy = std::max<LONG>(extent_.cy, scaled(control.place.top) + scaled(control.place.height));
        }
    }
}

HWND TForm1::controlNamed(std::string_view name) const
{
    for (const auto& [control, hwnd] : controls_) {
        if (control->name == name)
            return hwnd;
    }
    return nullptr;
}

HWND TForm1::* TForm1::fieldNamed(std::string_view name)
{
#define TESSARO_FORM1_ENTRY(field) {#field, &TForm1::field},
    static constexpr std::pair<std::string_view, HWND TForm1::*> kFields[] = {
        TESSARO_FORM1_CONTROLS(TESSARO_FORM1_ENTRY)};
#undef TESSARO_FORM1_ENTRY
    for (const auto& [known, field] : kFields) {
        if (known == name)
            return field;
    }
    return nullptr;
}

tessaro::PromptInput TForm1::readControls() const
{
    using tessaro::form::Control;
    // Each control that the table lets feed the prompt; a text box's text as the prompt takes
    // it (pastes arrive with CR LF already; the rule also covers text that came in otherwise).
    const auto text = [this](const Control& control) {
        std::string read = win32::narrow(win32::windowText(controlNamed(control.name)));
        return control.kind == tessaro::form::Kind::Memo ? tessaro::withCrLfBreaks(read) : read;
    };
    const auto checked = [this](const Control& control) {
        return SendMessageW(controlNamed(control.name), BM_GETCHECK, 0, 0) == BST_CHECKED;
    };
    return tessaro::form::promptInput(text, checked);
}

void TForm1::click(std::string_view handler)
{
    static constexpr std::pair<std::string_view, void (TForm1::*)()> kHandlers[] = {
        {"PromptButtonClick", &TForm1::PromptButtonClick},
        {"HilfeButtonClick", &TForm1::HilfeButtonClick},
        {"InfoButtonClick", &TForm1::InfoButtonClick},
        {"NamenButtonClick", &TForm1::NamenButtonClick},
    };
    for (const auto& [name, function] : kHandlers) {
        if (name == handler)
            (this->*function)();
    }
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
    if (!clipboard_->setText(window_, win32::widen(Phrases.compose(readControls())))) {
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
    const tessaro::PromptInput input = readControls();
    const std::string& student = input.studentText;
    const tessaro::PersonalDetails details = tessaro::findPersonalDetails(student, input.topic, input.task);
    if (details.findings.empty()) {
        showMessage(tessaro::kReplaceNamesNothingFound);
        return;
    }
    std::optional<std::vector<bool>> ticked;
    {
        const win32::HeldEnterFilter heldEnter;
        ticked = win32::askWhichToReplace(window_, fonts_.font({}), ppi_, details);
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
