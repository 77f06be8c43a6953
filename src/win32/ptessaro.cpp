// Program entry: creates the main window, shows it and runs until it is closed.
#include "text.h"
#include "texts.h"
#include "utessaro.h"

#include <windows.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int showCommand)
{
    TForm1 form;
    if (!form.handle()) {
        MessageBoxW(nullptr, win32::widen(tessaro::kWindowFailed).c_str(),
                    win32::widen(tessaro::kWindowTitle).c_str(), MB_OK | MB_ICONERROR);
        return 1;
    }
    Form1 = &form;
    ShowWindow(form.handle(), showCommand);
    UpdateWindow(form.handle());
    const int result = runMessageLoop(form);
    Form1 = nullptr;
    return result;
}
