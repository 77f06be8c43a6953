// Program entry: creates the main window, shows it and runs until it is closed.
#include "utessaro.h"

#include <windows.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int showCommand)
{
    TForm1 form;
    if (!form.handle()) {
        MessageBoxW(nullptr, L"Das Fenster von Tessaro ließ sich nicht öffnen.", L"Tessaro", MB_OK | MB_ICONERROR);
        return 1;
    }
    Form1 = &form;
    ShowWindow(form.handle(), showCommand);
    UpdateWindow(form.handle());
    const int result = runMessageLoop(form);
    Form1 = nullptr;
    return result;
}
