// Program entry: creates the main window, shows it and runs until it is closed.
#include "utessaro.h"

#include <windows.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int showCommand)
{
    TForm1 form;
    Form1 = &form;
    ShowWindow(form.handle(), showCommand);
    UpdateWindow(form.handle());
    const int result = runMessageLoop(form);
    Form1 = nullptr;
    return result;
}
