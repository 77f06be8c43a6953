// Tessaro's main window on Windows: the controls are built from the core's control table
// (form.cpp), the behaviour is the handlers.
#pragma once

#include "clipboard.h"
#include "controls.h"
#include "form.h"
#include "handles.h"
#include "prompt.h"
#include "input.h"

#include <windows.h>

#include <array>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

class TForm1 {
public:
    // Creates the window, hidden, and its controls: at its place and size where they fit
    // into the work area of the monitor there, otherwise moved and shrunk to fit. The
    // window copies its prompts to clipboard; by default the system's.
    explicit TForm1(std::unique_ptr<Clipboard> clipboard = std::make_unique<SystemClipboard>());
    ~TForm1();
    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;

    // The window; null if Windows could not create it.
    HWND handle() const { return window_; }
    // The monitor's pixels per inch the window was built for.
    int ppi() const { return ppi_; }
    // A length at the design resolution, in pixels at the window's.
    int scaled(int designPixels) const;

    // Keys the window handles before a message is dispatched: Tab and Shift+Tab move the
    // focus in tab order, past greyed controls (also out of Memo1, where the edit would
    // write a tab), and show focus rectangles from then on; Enter presses a focused button
    // (once, however long it is held) and leaves what was typed into a list.
    // Returns whether the message is done with.
    bool PreTranslateMessage(const MSG& message);

    // The controls, under their designer names: one field for each row of the table.
#define TESSARO_FORM1_CONTROLS(X)                                                                  \
    X(Label7) X(Memo2) X(PromptButton) X(HilfeButton) X(InfoButton) X(CheckBox1) X(CheckBox2)     \
    X(CheckBox3) X(CheckBox6) X(CheckBox7) X(CheckGroup1) X(CheckGroup2) X(ComboBox1)             \
    X(ComboBox2) X(Edit1) X(Edit2) X(Label1) X(Label2) X(Label3) X(Label4) X(Label5) X(Label6)    \
    X(Memo1) X(RadioButton1) X(RadioButton2) X(RadioButton3) X(RadioButton4) X(RadioGroup1)       \
    X(NamenButton)
#define TESSARO_FORM1_FIELD(name) HWND name{};
    TESSARO_FORM1_CONTROLS(TESSARO_FORM1_FIELD)
#undef TESSARO_FORM1_FIELD

    // The field that holds the control of that name, or null.
    static HWND TForm1::*fieldNamed(std::string_view name);

private:
    void FormCreate();
    void PromptButtonClick();
    void HilfeButtonClick();
    void InfoButtonClick();
    void NamenButtonClick();

    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT onMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void createControls();
    HWND controlNamed(std::string_view name) const;
    // What the controls that feed the prompt hold now.
    tessaro::PromptInput readControls() const;
    // Calls the handler of that name.
    void click(std::string_view handler);
    void showMessage(std::string_view text) const;

    HWND focusableOf(HWND window) const;
    bool canFocus(HWND control) const;
    void moveFocus(HWND from, bool backwards);
    void keepTypedText(HWND list) const;

    void updateScrollBars();
    void scroll(int bar, int code);
    void scrollByWheel(bool horizontal, int delta);
    void scrollTo(int x, int y);
    void scrollIntoView(HWND control);

    std::unique_ptr<Clipboard> clipboard_;
    HWND window_ = nullptr;
    int ppi_ = tessaro::form::kDesignPpi;
    SIZE extent_{};            // the controls' extent, scaled
    POINT scrollPosition_{};
    bool updatingScrollBars_ = false;
    win32::WheelAccumulator verticalWheel_;
    win32::WheelAccumulator horizontalWheel_;
    win32::Icon bigIcon_;
    win32::Icon smallIcon_;
    win32::FontCache fonts_;
    // Every control with its row of the table, in tab order.
    std::vector<std::pair<const tessaro::form::Control*, HWND>> controls_;
    std::vector<HWND> tabOrder_;
    HWND lastFocus_ = nullptr;
};

// The main window, set by the program entry while it runs.
extern TForm1* Form1;

// The pieces of the last prompt; they live as long as the program.
extern tessaro::PhraseSlots Phrases;

// Dispatches messages until the main window is closed.
int runMessageLoop(TForm1& form);
