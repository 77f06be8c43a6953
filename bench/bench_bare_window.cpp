// The yardstick for Tessaro's start-up: an empty Qt window as large as Tessaro's, set
// up the same way, so bench_startup can compare the two.
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    QApplication app(argc, argv);

    QWidget window;
    window.setWindowTitle(QStringLiteral("Leer"));
    window.resize(1118, 718);  // Tessaro's size in utessaro.ui
    window.show();
    return QApplication::exec();
}
