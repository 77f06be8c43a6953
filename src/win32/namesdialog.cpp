// The dialog of "Namen ersetzen …" on Windows: a modal dialog made from an empty template,
// its controls created from the core's description (namesform.h) and laid out in pixels for
// the monitor's resolution. The findings are a list view with check boxes, which scrolls when
// it is long; the texts wrap.
#include "namesdialog.h"

#include "controls.h"
#include "namesform.h"
#include "placement.h"
#include "text.h"

#include <commctrl.h>

#include <algorithm>
#include <string>
#include <vector>

namespace win32 {

namespace {

constexpr DWORD kDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_3DLOOK;

// A dialog template with no controls, no menu, the standard class and no title; the
// controls and the title are set when the dialog starts.
struct alignas(4) EmptyTemplate {
    DLGTEMPLATE dialog{kDialogStyle, 0, 0, 0, 0, 0, 0};
    WORD menu = 0;
    WORD windowClass = 0;
    WORD title = 0;
};

struct Context {
    const tessaro::PersonalDetails& details;
    HFONT font;
    int ppi;
    std::vector<bool> ticked;
    bool ended = false;
};

namespace dialog = tessaro::form::names;

int scaled(const Context& context, int designPixels)
{
    return win32::scaled(designPixels, context.ppi);
}

// The id of a control of the description: the ones its driver knows, IDOK and IDCANCEL for
// the default and the cancel button.
int idOf(const dialog::DialogControl& control)
{
    if (control.role == dialog::Role::Default)
        return IDOK;
    if (control.role == dialog::Role::Cancel)
        return IDCANCEL;
    if (control.part == dialog::Part::Findings)
        return kFindingListId;
    return control.name == "Intro" ? kIntroId : kReminderId;
}

// The height that text needs in width pixels, wrapped at words.
int wrappedHeight(HWND window, HFONT font, const std::wstring& text, int width)
{
    const HDC dc = GetDC(window);
    const HGDIOBJ previous = SelectObject(dc, font);
    RECT rect{0, 0, width, 0};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &rect,
              DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_EDITCONTROL);
    SelectObject(dc, previous);
    ReleaseDC(window, dc);
    return rect.bottom - rect.top;
}

int textWidth(HWND window, HFONT font, const std::wstring& text)
{
    const HDC dc = GetDC(window);
    const HGDIOBJ previous = SelectObject(dc, font);
    SIZE extent{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
    SelectObject(dc, previous);
    ReleaseDC(window, dc);
    return extent.cx;
}

HWND createChild(HWND dialog, const wchar_t* windowClass, const std::wstring& text, DWORD style,
                 DWORD exStyle, int id, HFONT font)
{
    const HWND child = CreateWindowExW(exStyle, windowClass, text.c_str(), WS_CHILD | WS_VISIBLE | style,
                                       0, 0, 0, 0, dialog,
                                       reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                       GetModuleHandleW(nullptr), nullptr);
    SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return child;
}

void place(HWND child, int left, int top, int width, int height)
{
    SetWindowPos(child, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

// Creates the controls in the description's order, which is the tab order, and lays the
// dialog out: as wide as the longest line needs (at least the description's width), as high
// as every line needs, both within the work area of the owner's monitor.
void layOut(HWND dialog, Context& context)
{
    SetWindowTextW(dialog, widen(dialog::kTitle).c_str());
    const HFONT font = context.font;

    struct Made {
        const dialog::DialogControl* control;
        HWND hwnd;
        std::wstring text;
    };
    std::vector<Made> made;
    HWND list = nullptr;
    bool firstButton = true;
    for (const dialog::DialogControl& control : dialog::kControls) {
        const std::wstring text = widen(control.text);
        const DWORD tabStop = control.tabStop ? WS_TABSTOP : 0;
        HWND hwnd = nullptr;
        switch (control.part) {
        case dialog::Part::Text:
            hwnd = createChild(dialog, L"STATIC", text, SS_LEFT | SS_NOPREFIX | tabStop, 0, idOf(control), font);
            break;
        case dialog::Part::Findings:
            hwnd = list = createChild(dialog, WC_LISTVIEWW, L"",
                                      LVS_REPORT | LVS_NOCOLUMNHEADER | LVS_SINGLESEL | LVS_SHOWSELALWAYS |
                                          tabStop | WS_VSCROLL,
                                      WS_EX_CLIENTEDGE, idOf(control), font);
            break;
        case dialog::Part::Button:
            // The first button starts a group, so the arrow keys stay in the list.
            hwnd = createChild(dialog, L"BUTTON", text,
                               (control.role == dialog::Role::Default ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) |
                                   tabStop | (firstButton ? WS_GROUP : 0),
                               0, idOf(control), font);
            firstButton = false;
            break;
        }
        made.push_back({&control, hwnd, text});
    }

    ListView_SetExtendedListViewStyle(list, LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
    LVCOLUMNW column{};
    column.mask = LVCF_WIDTH;
    column.cx = 100;
    ListView_InsertColumn(list, 0, &column);
    int widestLine = 0;
    for (std::size_t i = 0; i < context.details.findings.size(); ++i) {
        std::wstring line = widen(tessaro::findingLine(context.details.findings[i]));
        widestLine = std::max(widestLine, textWidth(list, font, line));
        LVITEMW item{};
        item.mask = LVIF_TEXT;
        item.iItem = static_cast<int>(i);
        item.pszText = line.data();
        ListView_InsertItem(list, &item);
        ListView_SetCheckState(list, static_cast<int>(i), context.details.findings[i].ticked);
    }

    // The room: the work area of the owner's monitor, less the dialog's frame.
    RECT owner{};
    GetWindowRect(GetWindow(dialog, GW_OWNER), &owner);
    const RECT work = workAreaAt({(owner.left + owner.right) / 2, (owner.top + owner.bottom) / 2});
    RECT frame{0, 0, 0, 0};
    AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongPtrW(dialog, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongPtrW(dialog, GWL_EXSTYLE)));
    const int roomWidth = (work.right - work.left) - (frame.right - frame.left);
    const int roomHeight = (work.bottom - work.top) - (frame.bottom - frame.top);

    const int margin = scaled(context, dialog::kMargin);
    const int gap = scaled(context, dialog::kGap);
    const int buttonWidth = scaled(context, dialog::kButton.width);
    const int buttonHeight = scaled(context, dialog::kButton.height);
    const int checkRoom = GetSystemMetrics(SM_CXMENUCHECK) + scaled(context, 16);
    const int listFrame = 2 * GetSystemMetrics(SM_CXEDGE) + GetSystemMetrics(SM_CXVSCROLL);
    const int clientWidth = std::min(
        roomWidth, std::max(scaled(context, dialog::kMinClientWidth), widestLine + checkRoom + listFrame + 2 * margin));
    const int inner = clientWidth - 2 * margin;

    // Every part above the buttons with a gap below it, then the row of buttons.
    int fixed = 2 * margin + buttonHeight;
    int buttons = 0;
    std::vector<int> heights;
    for (const Made& part : made) {
        int height = 0;
        if (part.control->part == dialog::Part::Text)
            height = wrappedHeight(dialog, font, part.text, inner);
        if (part.control->part == dialog::Part::Button)
            ++buttons;
        else
            fixed += height + gap;
        heights.push_back(height);
    }
    const DWORD needed = ListView_ApproximateViewRect(list, inner, -1, -1);
    const int listWanted = HIWORD(needed) + 2 * GetSystemMetrics(SM_CYEDGE);
    const int rowHeight = HIWORD(ListView_ApproximateViewRect(list, inner, -1, 1));
    const int listHeight = std::max(std::min(listWanted, roomHeight - fixed), dialog::kMinListLines * rowHeight);
    const int clientHeight = fixed + listHeight;

    int top = margin;
    int buttonLeft = clientWidth - margin - buttons * buttonWidth - (buttons - 1) * gap;
    for (std::size_t i = 0; i < made.size(); ++i) {
        const Made& part = made[i];
        switch (part.control->part) {
        case dialog::Part::Text:
            place(part.hwnd, margin, top, inner, heights[i]);
            top += heights[i] + gap;
            break;
        case dialog::Part::Findings: {
            place(part.hwnd, margin, top, inner, listHeight);
            RECT listClient{};
            GetClientRect(part.hwnd, &listClient);
            ListView_SetColumnWidth(part.hwnd, 0, listClient.right - listClient.left);
            top += listHeight + gap;
            break;
        }
        case dialog::Part::Button:
            place(part.hwnd, buttonLeft, clientHeight - margin - buttonHeight, buttonWidth, buttonHeight);
            buttonLeft += buttonWidth + gap;
            break;
        }
    }

    // Centred on the owner, moved into the work area where it would stick out.
    RECT outer{0, 0, clientWidth, clientHeight};
    AdjustWindowRectEx(&outer, static_cast<DWORD>(GetWindowLongPtrW(dialog, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongPtrW(dialog, GWL_EXSTYLE)));
    const int width = outer.right - outer.left;
    const int height = outer.bottom - outer.top;
    const int left = (owner.left + owner.right - width) / 2;
    const int topEdge = (owner.top + owner.bottom - height) / 2;
    const RECT fitted = fitIntoWorkArea({left, topEdge, left + width, topEdge + height}, work);
    SetWindowPos(dialog, nullptr, fitted.left, fitted.top, fitted.right - fitted.left,
                 fitted.bottom - fitted.top, SWP_NOZORDER | SWP_NOACTIVATE);

    // The first line has the focus, so Space ticks it and the arrow keys move down the list.
    // (The dialog manager takes the focus there once the dialog is shown and active.)
    ListView_SetItemState(list, 0, LVIS_FOCUSED | LVIS_SELECTED, LVIS_FOCUSED | LVIS_SELECTED);
    PostMessageW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(list), TRUE);
}

INT_PTR CALLBACK dialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        layOut(dialog, *reinterpret_cast<Context*>(lParam));
        return FALSE;  // the focus is set once the dialog is shown
    }
    auto* context = reinterpret_cast<Context*>(GetWindowLongPtrW(dialog, DWLP_USER));
    if (!context || message != WM_COMMAND || context->ended)
        return FALSE;
    const int id = LOWORD(wParam);
    if (id == IDOK) {
        const HWND list = GetDlgItem(dialog, kFindingListId);
        context->ticked.clear();
        for (std::size_t i = 0; i < context->details.findings.size(); ++i)
            context->ticked.push_back(ListView_GetCheckState(list, static_cast<int>(i)) != 0);
    }
    if (id == IDOK || id == IDCANCEL) {
        context->ended = true;
        EndDialog(dialog, id);
        return TRUE;
    }
    return FALSE;
}

}  // namespace

std::optional<std::vector<bool>> askWhichToReplace(HWND owner, HFONT font, int ppi,
                                                   const tessaro::PersonalDetails& details)
{
    const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&controls);
    const EmptyTemplate empty;
    Context context{details, font, ppi, {}};
    const INT_PTR result = DialogBoxIndirectParamW(GetModuleHandleW(nullptr), &empty.dialog, owner,
                                                   dialogProc, reinterpret_cast<LPARAM>(&context));
    if (result != IDOK)
        return std::nullopt;
    return std::move(context.ticked);
}

}  // namespace win32
