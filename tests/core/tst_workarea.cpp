// Where the window opens, on its own: the fitting rule against the shared table of screens.
#include "workarea.h"
#include "workarea_cases.h"

#include <QtTest>

#include <string>

Q_DECLARE_METATYPE(tessaro::ScreenRect)

class TestWorkArea : public QObject {
    Q_OBJECT

private slots:
    void fitIntoWorkArea_data();
    void fitIntoWorkArea();
};

void TestWorkArea::fitIntoWorkArea_data()
{
    QTest::addColumn<tessaro::ScreenRect>("window");
    QTest::addColumn<tessaro::ScreenRect>("workArea");
    QTest::addColumn<tessaro::ScreenRect>("expected");
    for (const auto& c : tessaro::cases::kPlacements)
        QTest::addRow("%s", std::string(c.name).c_str()) << c.window << c.workArea << c.expected;
}

void TestWorkArea::fitIntoWorkArea()
{
    QFETCH(tessaro::ScreenRect, window);
    QFETCH(tessaro::ScreenRect, workArea);
    QFETCH(tessaro::ScreenRect, expected);
    const tessaro::ScreenRect fitted = tessaro::fitIntoWorkArea(window, workArea);
    QCOMPARE(fitted, expected);
    // A known work area holds the fitted window whole, and fitting once more changes nothing.
    if (workArea.width > 0 && workArea.height > 0) {
        QVERIFY(fitted.left >= workArea.left && fitted.top >= workArea.top);
        QVERIFY(fitted.left + fitted.width <= workArea.left + workArea.width);
        QVERIFY(fitted.top + fitted.height <= workArea.top + workArea.height);
    }
    QCOMPARE(tessaro::fitIntoWorkArea(fitted, workArea), fitted);
}

QTEST_APPLESS_MAIN(TestWorkArea)
#include "tst_workarea.moc"
