// The yardsticks for Tessaro's start-up: an empty Qt window as large as Tessaro's, set
// up the same way, and (built with TESSARO_BENCH_TEXT) the same window with one line of
// text and one edit field, which shows what drawing any text at all costs.
#include <QApplication>
#include <QWidget>

#ifdef TESSARO_BENCH_TEXT
#include <QLabel>
#include <QLineEdit>
#endif

int main(int argc, char* argv[])
{
    QApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    QApplication app(argc, argv);

    QWidget window;
    window.setWindowTitle(QStringLiteral("Leer"));
    window.resize(1118, 718);  // Tessaro's client size at 96 ppi
#ifdef TESSARO_BENCH_TEXT
    auto* label = new QLabel(QStringLiteral("Thema"), &window);
    label->move(32, 245);
    auto* edit = new QLineEdit(QStringLiteral("Thema eingeben"), &window);
    edit->setGeometry(32, 272, 704, 22);
#endif
    window.show();
    return QApplication::exec();
}
