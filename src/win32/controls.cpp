// The control factory: each kind of row of the control table becomes a Windows control with
// its style, font, state, items and the rules for the wheel and pasted text; and the fonts.
#include "controls.h"

#include "input.h"
#include "linebreaks.h"
#include "text.h"

#include <commctrl.h>

#include <algorithm>
#include <string>

namespace {

using tessaro::form::Kind;

constexpr UINT_PTR kGroupSubclass = 2;
constexpr int kWindowFontPoints = 9;  // Windows' own default: Segoe UI 9 pt

struct WindowKind {
    const wchar_t* windowClass;
    DWORD style;
    DWORD exStyle;
};

WindowKind windowKind(Kind kind)
{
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

}  // namespace

namespace win32 {

int scaled(int designPixels, int ppi)
{
    return MulDiv(designPixels, ppi, tessaro::form::kDesignPpi);
}

HFONT FontCache::font(const tessaro::form::FontSetting& setting)
{
    for (const auto& [known, font] : fonts_) {
        if (known == setting)
            return font.get();
    }
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    LOGFONTW description = metrics.lfMessageFont;
    const int defaultHeight = -MulDiv(kWindowFontPoints, ppi_, 72);
    if (description.lfHeight > defaultHeight)
        description.lfHeight = defaultHeight;
    if (setting.height > 0)
        description.lfHeight = -scaled(setting.height, ppi_);
    if (setting.draft) {
        description.lfCharSet = ANSI_CHARSET;
        description.lfPitchAndFamily = VARIABLE_PITCH;
        description.lfQuality = DRAFT_QUALITY;
    }
    fonts_.emplace_back(setting, Font(CreateFontIndirectW(&description)));
    return fonts_.back().second.get();
}

HWND createControl(const tessaro::form::Control& row, HWND parent, int id, bool startsGroup, int ppi,
                   FontCache& fonts)
{
    const auto scale = [ppi](int designPixels) { return scaled(designPixels, ppi); };
    const WindowKind kind = windowKind(row.kind);
    const bool inGroup = !row.parent.empty();
    const int left = scale(row.place.left + (inGroup ? tessaro::form::kGroupClientOrigin.x : 0));
    const int top = scale(row.place.top + (inGroup ? tessaro::form::kGroupClientOrigin.y : 0));
    const int width = scale(row.place.width);
    const int height = scale(row.place.height);

    DWORD style = WS_CHILD | WS_VISIBLE | kind.style;
    if (row.tabStop)
        style |= WS_TABSTOP;
    if (!row.enabled)
        style |= WS_DISABLED;
    if (startsGroup)
        style |= WS_GROUP;
    // A list's height at creation is that of its open list; its closed height follows
    // from the item height below.
    const int createHeight =
        row.kind == Kind::List ? height + scale(tessaro::form::kListItemHeight) * static_cast<int>(row.items.size() + 1) : height;
    const std::wstring text = widen(row.text);
    const HWND hwnd = CreateWindowExW(kind.exStyle, kind.windowClass, text.c_str(), style, left, top,
                                      width, createHeight, parent,
                                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                      GetModuleHandleW(nullptr), nullptr);
    if (!hwnd)
        return nullptr;
    const HFONT font = fonts.font(row.font);
    SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);

    switch (row.kind) {
    case Kind::Label: {
        // A label is at least as wide and high as its text, so no font cuts it short.
        const HDC dc = GetDC(hwnd);
        const HGDIOBJ previous = SelectObject(dc, font);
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
    case Kind::RadioButton:
    case Kind::CheckBox:
        SendMessageW(hwnd, BM_SETCHECK, row.checked ? BST_CHECKED : BST_UNCHECKED, 0);
        break;
    case Kind::List: {
        SendMessageW(hwnd, CB_LIMITTEXT, 0, 0);
        for (const std::string_view item : row.items)
            SendMessageW(hwnd, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(widen(item).c_str()));
        SendMessageW(hwnd, CB_SETITEMHEIGHT, 0, scale(tessaro::form::kListItemHeight));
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
    case Kind::Edit:
    case Kind::Memo:
        SendMessageW(hwnd, EM_SETLIMITTEXT, 0, 0);
        break;
    case Kind::Group:
        SetWindowSubclass(hwnd, groupBackground, kGroupSubclass, 0);
        break;
    case Kind::Button:
        break;
    }

    // The wheel and pasted text by the rules of the row's kind; a list's text is in its edit.
    const tessaro::form::InputRules rules = tessaro::form::inputRules(row.kind);
    const HWND field = row.kind == Kind::List ? editOf(hwnd) : hwnd;
    switch (rules.paste) {
    case tessaro::form::Paste::OneLine:
        pasteWith(field, tessaro::asOneLine);
        break;
    case tessaro::form::Paste::Lines:
        pasteWith(field, tessaro::withCrLfBreaks);
        break;
    case tessaro::form::Paste::AsIs:
        break;
    }
    switch (rules.wheel) {
    case tessaro::form::Wheel::ToWindow:
        passWheelToWindow(hwnd, nullptr);
        break;
    case tessaro::form::Wheel::ToWindowWhileClosed:
        passWheelToWindow(hwnd, hwnd);
        if (field != hwnd)
            passWheelToWindow(field, hwnd);
        break;
    case tessaro::form::Wheel::Own:
        break;
    }
    return hwnd;
}

}  // namespace win32
