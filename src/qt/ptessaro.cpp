// Program entry: brings Qt up in German, creates the main window and runs until it is
// closed.
#include "translation.h"
#include "utessaro.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    // Sizes follow the monitor's resolution exactly, also at fractional scales.
    QApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    QApplication app(argc, argv);
    installGermanTranslation(app);

    TForm1 form;
    Form1 = &form;
    form.show();
    const int result = QApplication::exec();
    Form1 = nullptr;
    return result;
}
