// Where the window opens: the fitting rule on Qt's rectangles for every kind of work area, and
// the real window on a screen given by the offscreen platform's configuration, whose window
// frame Qt reports only once the window is shown.
#include "placement.h"
#include "utessaro.h"
#include "workarea_cases.h"

#include <QtTest>

#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

#include <string>

class TestPlacement : public QObject {
    Q_OBJECT

private slots:
    void fitIntoWorkArea_data();
    void fitIntoWorkArea();
    void windowOnThisScreen();
    void userMoveIsKept();
};

void TestPlacement::fitIntoWorkArea_data()
{
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<QRect>("workArea");
    QTest::addColumn<QRect>("expected");
    const auto rect = [](const tessaro::ScreenRect& r) { return QRect(r.left, r.top, r.width, r.height); };
    for (const auto& c : tessaro::cases::kPlacements)
        QTest::addRow("%s", std::string(c.name).c_str())
            << rect(c.window) << rect(c.workArea) << rect(c.expected);
}

void TestPlacement::fitIntoWorkArea()
{
    QFETCH(QRect, frame);
    QFETCH(QRect, workArea);
    QFETCH(QRect, expected);
    QCOMPARE(::fitIntoWorkArea(frame, workArea), expected);
}

// Run on a configured screen; TESSARO_EXPECTED_FRAME gives where the window's frame must
// end up, in logical pixels: "x,y,width,height".
void TestPlacement::windowOnThisScreen()
{
    const QStringList numbers = qEnvironmentVariable("TESSARO_EXPECTED_FRAME").split(QLatin1Char(','));
    if (numbers.size() != 4)
        QSKIP("TESSARO_EXPECTED_FRAME is not set");
    const QRect expected(numbers[0].toInt(), numbers[1].toInt(), numbers[2].toInt(), numbers[3].toInt());

    TForm1 window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The offscreen platform draws a frame that it reports once the window is shown.
    QTRY_COMPARE(window.frameGeometry(), expected);
    QVERIFY(window.screen()->availableGeometry().contains(window.frameGeometry()));

    // Where the window is smaller than its controls, its scroll bars reach them all.
    auto* area = window.findChild<QScrollArea*>(QStringLiteral("scrollArea"));
    const QSize extent = area->widget()->minimumSize();
    QCOMPARE(area->verticalScrollBar()->isVisible(), area->viewport()->height() < extent.height());
    QCOMPARE(area->horizontalScrollBar()->isVisible(), area->viewport()->width() < extent.width());
    area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
    area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->maximum());
    auto* memo2 = window.findChild<QWidget*>(QStringLiteral("Memo2"));
    const QRect memo2Shown(memo2->mapTo(area->viewport(), QPoint(0, 0)), memo2->size());
    QVERIFY(area->viewport()->rect().contains(memo2Shown));
}

void TestPlacement::userMoveIsKept()
{
    // Once the window has been moved away from where it was put, it is not fitted again,
    // even if it now runs past the work area.
    TForm1 window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QRect work = window.screen()->availableGeometry();
    QTRY_VERIFY(work.contains(window.frameGeometry()));
    const QPoint partlyOff(work.right() - 100, work.bottom() - 100);
    window.move(partlyOff);
    QTRY_COMPARE(window.frameGeometry().topLeft(), partlyOff);
    QCoreApplication::processEvents();
    QCOMPARE(window.frameGeometry().topLeft(), partlyOff);
}

QTEST_MAIN(TestPlacement)
#include "tst_placement.moc"
