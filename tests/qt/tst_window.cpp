// The window as the teacher first sees it: controls, texts, fonts, places and sizes at
// 96 and 120 pixels per inch, tab order, greyed controls, scrolling, German Qt texts.
#include "translation.h"
#include "utessaro.h"
#include "window_cases.h"

#include <QtTest>

#include <QAbstractButton>
#include <QAccessible>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>

using tessaro::cases::ControlKind;
using tessaro::cases::kWindowControls;

namespace {

// The size is passed along because a string_view need not end in a null character; fromUtf8 with
// the pointer alone could read past the text.
QString qtext(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Sizes in the window description are meant for 120 pixels per inch; Qt's logical
// pixels are 96 per inch, scaled by the monitor's device pixel ratio.
constexpr double kDesignToLogical = 96.0 / 120.0;

// Searches the whole tree below the window for a child with this object name and the class T. A
// missing name or a widget of another class ends the test program through qFatal, so callers use
// the returned pointer without a null check.
template <typename T = QWidget>
T* control(const QWidget& window, const char* name)
{
    T* widget = window.findChild<T*>(QLatin1String(name));
    if (!widget)
        qFatal("control %s not found", name);
    return widget;
}

// Names the control that has the focus, in the terms of kTabOrder. For a line edit inside a
// QComboBox it answers with the name of the list, and for null, when nothing has the focus, with a
// placeholder that fails the comparison readably.
QString controlName(const QWidget* widget)
{
    // An editable list takes the focus in its line edit.
    if (widget && qobject_cast<QComboBox*>(widget->parentWidget()))
        widget = widget->parentWidget();
    return widget ? widget->objectName() : QStringLiteral("<keiner>");
}

}  // namespace

// Qt Test calls init before and cleanup after each test function, and for data-driven tests around
// each row. So every row works on a fresh TForm1, and what one test types, resizes or focuses
// cannot reach the next.
class TestWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void startState();
    void windowIcon();
    void captions_data();
    void captions();
    void lists();
    void geometry_data();
    void geometry();
    void fonts_data();
    void fonts();
    void windowPlaceAndSize();
    void tabOrder();
    void greyedControlsTakeNoInput();
    void scrollBarsInsteadOfClipping();
    void groupsGrowTheirChildrenEvenly();
    void listsKeepWhatIsTyped();
    void singleLineEditsHaveNoCap();
    void studentTextTakesEnterAndWraps();
    void qtTextsAreGerman();
    void labelsNameTheirInputs_data();
    void labelsNameTheirInputs();

private:
    std::unique_ptr<TForm1> window_;
};

// Runs once before the first window is built, so that texts Qt looks up while building or using a
// window are already German; qtTextsAreGerman depends on it. If the installation fails, Qt Test
// skips the remaining tests.
void TestWindow::initTestCase()
{
    QVERIFY(installGermanTranslation(*QCoreApplication::instance()));
}

void TestWindow::init()
{
    window_ = std::make_unique<TForm1>();
}

void TestWindow::cleanup()
{
    // Destroys the old window before init builds the next one. Without this, make_unique would
    // construct the new window while the old one still existed.
    window_.reset();
}

// Walks the table of controls and compares each widget with its row before the window is shown.
// The static_casts do no check at run time, so the kind in a row must agree with the widget's real
// class.
void TestWindow::startState()
{
    const QWidget& w = *window_;
    QCOMPARE(w.windowTitle(), qtext(tessaro::cases::kWindowCaption));
    // The lists and edits hold their initial texts as real content, the text boxes nothing;
    // no list item is chosen. Of the options only those the table enables can be changed,
    // and only the one it selects is.
    for (const tessaro::cases::WindowControl& row : kWindowControls) {
        const QString name = QString::fromLatin1(row.name.data(), static_cast<qsizetype>(row.name.size()));
        QWidget* widget = control(w, name.toLatin1().constData());
        QVERIFY2(widget->isEnabled() == row.enabled, qPrintable(name));
        switch (row.kind) {
        case ControlKind::List:
            QCOMPARE(static_cast<QComboBox*>(widget)->currentText(), qtext(row.text));
            // Index -1 together with the expected text means the text stands in the edit field of
            // the list without an item having been picked.
            QCOMPARE(static_cast<QComboBox*>(widget)->currentIndex(), -1);
            break;
        case ControlKind::Edit:
            QCOMPARE(static_cast<QLineEdit*>(widget)->text(), qtext(row.text));
            // A placeholder would look like the initial text but would not be part of text(), so
            // the edit must have none.
            QVERIFY(static_cast<QLineEdit*>(widget)->placeholderText().isEmpty());
            break;
        case ControlKind::Memo:
            QVERIFY(static_cast<QPlainTextEdit*>(widget)->document()->isEmpty());
            break;
        case ControlKind::RadioButton:
        case ControlKind::CheckBox:
            QVERIFY2(static_cast<QAbstractButton*>(widget)->isChecked() == row.checked, qPrintable(name));
            break;
        default:
            break;
        }
    }
}

void TestWindow::windowIcon()
{
    // The program's picture at the sizes that window managers show, each exactly the
    // project's icon file of that size.
    const QIcon icon = window_->windowIcon();
    // The comparison with availableSizes also covers the order, from small to large, and fails on
    // an additional size.
    const QList<QSize> sizes = {{16, 16}, {24, 24}, {32, 32}, {48, 48}, {64, 64}};
    QCOMPARE(icon.availableSizes(), sizes);
    for (const QSize& size : sizes) {
        // The device pixel ratio 1.0 asks for exactly size pixels, whatever the screen's scaling.
        // Both pictures are converted to the same premultiplied format because images in different
        // formats do not compare equal; premultiplying also removes colour differences hidden
        // under fully transparent pixels.
        const QImage shown =
            icon.pixmap(size, 1.0).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        const QImage file = QImage(QStringLiteral(TESSARO_ICON_DIR "/tessaro-%1.png").arg(size.width()))
                                .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        // A file that cannot be loaded gives a null image of size 0x0 and fails here, before the
        // pixels are compared.
        QCOMPARE(file.size(), size);
        QVERIFY2(shown == file, qPrintable(QStringLiteral("%1 px").arg(size.width())));
    }
}

// Makes one row per control that has a fixed caption. Lists, edits and memos are left out because
// their text is content, which startState checks.
void TestWindow::captions_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    for (const tessaro::cases::WindowControl& row : kWindowControls) {
        if (row.kind == ControlKind::List || row.kind == ControlKind::Edit || row.kind == ControlKind::Memo)
            continue;
        // "%.*s" takes the length as an int argument, so the name is printed correctly even if its
        // view has no terminating null.
        QTest::addRow("%.*s", int(row.name.size()), row.name.data())
            << QString::fromLatin1(row.name.data(), static_cast<qsizetype>(row.name.size())) << qtext(row.text);
    }
}

// Looks the control up as a plain QObject, since labels, buttons and groups keep their caption
// behind different getters; the casts then find the right one. A class with no known caption fails
// the row.
void TestWindow::captions()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QObject* object = window_->findChild<QObject*>(name);
    QVERIFY(object);
    if (auto* label = qobject_cast<QLabel*>(object))
        QCOMPARE(label->text(), caption);
    else if (auto* button = qobject_cast<QAbstractButton*>(object))
        QCOMPARE(button->text(), caption);
    else if (auto* group = qobject_cast<QGroupBox*>(object))
        QCOMPARE(group->title(), caption);
    else
        QFAIL("no caption");
}

// Compares the complete item lists, so a missing, additional or reordered item fails.
void TestWindow::lists()
{
    const auto items = [](const QComboBox* list) {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i)
            texts << list->itemText(i);
        return texts;
    };
    for (const char* name : {"ComboBox1", "ComboBox2"}) {
        QStringList expected;
        for (const std::string_view item : tessaro::cases::itemsOf(name))
            expected << qtext(item);
        QCOMPARE(items(control<QComboBox>(*window_, name)), expected);
    }
}

void TestWindow::geometry_data()
{
    // Place and size at 120 pixels per inch; children of a group are placed within
    // the group's client area.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("design");
    for (const tessaro::cases::WindowControl& row : kWindowControls)
        QTest::addRow("%.*s", int(row.name.size()), row.name.data())
            << QString::fromLatin1(row.name.data(), static_cast<qsizetype>(row.name.size()))
            << QRect(row.left, row.top, row.width, row.height);
}

// Compares in device pixels with a tolerance of one, since rounding to whole logical pixels can
// shift an edge. For example, a design width of 100 becomes 80 logical pixels; at a device pixel
// ratio of 1.25 both sides of the comparison are 100.
void TestWindow::geometry()
{
    QFETCH(QString, name);
    QFETCH(QRect, design);
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));

    QWidget* widget = window_->findChild<QWidget*>(name);
    QVERIFY(widget);
    const double ratio = window_->devicePixelRatioF();
    const double scale = kDesignToLogical * ratio;

    // geometry() counts from the parent's outer corner, the table from the group's client area.
    // Subtracting the corner of contentsRect takes the frame and title of the group out of the
    // position.
    QRect logical = widget->geometry();
    if (auto* group = qobject_cast<QGroupBox*>(widget->parentWidget()))
        logical.translate(-group->contentsRect().topLeft());

    const auto device = [ratio](int v) { return v * ratio; };
    // QFAIL returns from the lambda only, so the later checks still run and one row can report
    // several deviations.
    const auto check = [&](const char* what, double actual, double wanted) {
        if (std::abs(actual - wanted) > 1.0)
            QFAIL(qPrintable(QStringLiteral("%1: %2 Pixel statt %3").arg(what).arg(actual).arg(wanted)));
    };
    check("links", device(logical.x()), design.x() * scale);
    check("oben", device(logical.y()), design.y() * scale);
    check("Höhe", device(logical.height()), design.height() * scale);
    if (qobject_cast<QLabel*>(widget)) {
        // A label grows to its text where the font needs more room, never shrinks.
        QVERIFY(device(logical.width()) >= design.width() * scale - 1.0);
        // The width must hold the whole text in the font actually in use, even where that is wider
        // than the design.
        QVERIFY(logical.width() >= widget->sizeHint().width());
    } else {
        check("Breite", device(logical.width()), design.width() * scale);
    }
}

void TestWindow::fonts_data()
{
    // Character heights in pixels at 120 pixels per inch.
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("height");
    for (const tessaro::cases::WindowControl& row : kWindowControls) {
        // Rows without a positive height state no font size of their own and get no test row.
        if (row.fontHeight > 0)
            QTest::addRow("%.*s", int(row.name.size()), row.name.data())
                << QString::fromLatin1(row.name.data(), static_cast<qsizetype>(row.name.size()))
                << row.fontHeight;
    }
}

void TestWindow::fonts()
{
    QFETCH(QString, name);
    QFETCH(int, height);
    QWidget* widget = window_->findChild<QWidget*>(name);
    QVERIFY(widget);
    const double ratio = window_->devicePixelRatioF();
    // QFontInfo describes the font Qt really picked. QFont::pixelSize() would only repeat the
    // request, and is -1 if the size was set in points. A design height of 20, for example, must
    // come out as 16 logical pixels at ratio 1.
    const double actual = QFontInfo(widget->font()).pixelSize() * ratio;
    QVERIFY2(std::abs(actual - height * kDesignToLogical * ratio) <= 1.0,
             qPrintable(QStringLiteral("Schrifthöhe %1").arg(actual)));
}

// x() and y() give the corner of the window including its frame, width() and height() the area
// inside the frame. That is why the first pair is compared with the window's place and the second
// with the client size.
void TestWindow::windowPlaceAndSize()
{
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    const double ratio = window_->devicePixelRatioF();
    // The place on the screen is not scaled; the client area is.
    using namespace tessaro::cases;
    QVERIFY(std::abs(window_->x() * ratio - kWindowLeft) <= 1.0);
    QVERIFY(std::abs(window_->y() * ratio - kWindowTop) <= 1.0);
    QVERIFY(std::abs(window_->width() * ratio - kClientWidth * kDesignToLogical * ratio) <= 1.0);
    QVERIFY(std::abs(window_->height() * ratio - kClientHeight * kDesignToLogical * ratio) <= 1.0);
}

// Walks once around the window with Tab and once back with Shift+Tab. The window must be active
// first, because focusWidget() is null while no window of the program has the focus.
void TestWindow::tabOrder()
{
    window_->show();
    QApplication::setActiveWindow(window_.get());
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    control(*window_, "CheckBox2")->setFocus(Qt::TabFocusReason);

    QStringList expected;
    for (const std::string_view name : tessaro::cases::kTabOrder)
        expected << qtext(name);
    // The first name is repeated at the end to check that Tab wraps around. With the order A, B, C
    // the expected list is A, B, C, A, and three key presses lead through it.
    expected << expected.first();
    QStringList visited = {controlName(QApplication::focusWidget())};
    for (int i = 1; i < expected.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << controlName(QApplication::focusWidget());
    }
    QCOMPARE(visited, expected);

    // The way back starts where the way forward ended. With A, B, C it visits A, C, B, A, which
    // reversed is again the expected A, B, C, A.
    QStringList backwards = {visited.last()};
    for (int i = 1; i < expected.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        backwards << controlName(QApplication::focusWidget());
    }
    std::reverse(backwards.begin(), backwards.end());
    QCOMPARE(backwards, expected);
}

// Tries both mouse and keyboard on greyed controls; neither may change their state or give them
// the focus.
void TestWindow::greyedControlsTakeNoInput()
{
    window_->show();
    QApplication::setActiveWindow(window_.get());
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));

    for (const char* name : {"CheckBox1", "CheckBox3", "CheckBox7", "RadioButton1"}) {
        auto* button = control<QAbstractButton>(*window_, name);
        QTest::mouseClick(button, Qt::LeftButton);
        QTest::keyClick(button, Qt::Key_Space);
        QVERIFY2(!button->isChecked(), name);
        QVERIFY2(!button->hasFocus(), name);
    }
    // The clicks above, among them one on RadioButton1, must leave the preselected option as it
    // was.
    QVERIFY(control<QAbstractButton>(*window_, "RadioButton4")->isChecked());

    auto* memo2 = control<QPlainTextEdit>(*window_, "Memo2");
    // A text box receives mouse events in its viewport, but key events itself, hence the two
    // different targets.
    QTest::mouseClick(memo2->viewport(), Qt::LeftButton);
    QTest::keyClicks(memo2, QStringLiteral("abc"));
    QVERIFY(!memo2->hasFocus());
    QVERIFY(memo2->document()->isEmpty());
}

// Shrinks the window, scrolls to the far corner and enlarges it again. Controls must keep their
// places throughout; only the visible part changes.
void TestWindow::scrollBarsInsteadOfClipping()
{
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    auto* area = control<QScrollArea>(*window_, "scrollArea");
    QWidget* memo2 = control(*window_, "Memo2");
    const QRect memoPlace = memo2->geometry();
    QVERIFY(!area->horizontalScrollBar()->isVisible());
    QVERIFY(!area->verticalScrollBar()->isVisible());

    window_->resize(500, 300);
    // The new layout follows the resize through the event loop, so the first check waits. Once one
    // bar is there the layout has been done, and the other is checked directly.
    QTRY_VERIFY(area->horizontalScrollBar()->isVisible());
    QVERIFY(area->verticalScrollBar()->isVisible());
    QCOMPARE(memo2->geometry(), memoPlace);

    // The scrollable extent holds every control whole.
    const QRect extent(QPoint(0, 0), area->widget()->size());
    // Sizes are compared in logical pixels here, so the device pixel ratio does not enter into the
    // scale as it does in geometry().
    const double scale = kDesignToLogical;
    QVERIFY(std::abs(extent.width() - tessaro::cases::kExtentWidth * scale) <= 1.0);
    QVERIFY(std::abs(extent.height() - tessaro::cases::kExtentHeight * scale) <= 1.0);
    for (const QWidget* widget : area->widget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        QVERIFY2(extent.contains(widget->geometry()), qPrintable(widget->objectName()));
    area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->maximum());
    area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
    // Scrolled to the far corner, the extent's corner is the viewport's.
    QCOMPARE(area->widget()->mapTo(area->viewport(), extent.bottomRight()),
             area->viewport()->rect().bottomRight());

    // Back at the designed client size everything fits again, so both bars must disappear.
    window_->resize(qRound(tessaro::cases::kClientWidth * kDesignToLogical),
                    qRound(tessaro::cases::kClientHeight * kDesignToLogical));
    QTRY_VERIFY(!area->horizontalScrollBar()->isVisible());
    QVERIFY(!area->verticalScrollBar()->isVisible());
}

// Enlarges the group by 30 x 60 pixels. Each of the three boxes must gain the full 30 in width and
// a third of the height, 60 / 3 = 20, with one pixel of leeway for rounding.
void TestWindow::groupsGrowTheirChildrenEvenly()
{
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    auto* group = control<QGroupBox>(*window_, "CheckGroup1");
    const QList<QWidget*> children = {control(*window_, "CheckBox1"), control(*window_, "CheckBox2"),
                                      control(*window_, "CheckBox3")};
    QList<QSize> before;
    for (const QWidget* child : children)
        before << child->size();

    group->resize(group->width() + 30, group->height() + 60);
    QTRY_VERIFY(children.first()->width() == before.first().width() + 30);
    for (int i = 0; i < children.size(); ++i) {
        QCOMPARE(children[i]->width(), before[i].width() + 30);
        QVERIFY(std::abs(children[i]->height() - before[i].height() - 20) <= 1);
    }
    // Still one per line, top to bottom, without gaps.
    QCOMPARE(children[1]->y(), children[0]->geometry().bottom() + 1);
    // QRect::bottom() is the last row inside the rectangle, y + height - 1. A box at y = 10 with
    // height 20 ends at 29, so the next one must start at 30.
    QCOMPARE(children[2]->y(), children[1]->geometry().bottom() + 1);
}

// A list must keep the text as typed, without completing it, changing its case or exchanging it
// for an item. The samples are a lower-case word, the beginning of a word, a longer phrase and 300
// characters.
void TestWindow::listsKeepWhatIsTyped()
{
    window_->show();
    QApplication::setActiveWindow(window_.get());
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));

    for (const QString& typed : {QStringLiteral("deutsch"), QStringLiteral("Deu"),
                                 QStringLiteral("Geschichte und Politik"),
                                 QString(300, QLatin1Char('x'))}) {
        auto* list = control<QComboBox>(*window_, "ComboBox2");
        list->setFocus();
        // The same window serves all samples, so the previous text is selected first and the
        // typing replaces it.
        list->lineEdit()->selectAll();
        QTest::keyClicks(list->lineEdit(), typed);
        QTest::keyClick(list->lineEdit(), Qt::Key_Return);
        // Moving the focus away ends the editing, the last moment at which the list could still
        // alter the text.
        control(*window_, "Edit1")->setFocus();
        QCOMPARE(list->currentText(), typed);
        // Return in an editable QComboBox adds the text as a new item by default; the unchanged
        // count shows that this does not happen.
        QCOMPARE(list->count(), 15);
    }
}

void TestWindow::singleLineEditsHaveNoCap()
{
    // QLineEdit cuts text at 32767 characters unless its limit is raised, so 100000 characters
    // show whether that was done, also for the line edits inside the lists.
    const QString longText(100000, QLatin1Char('a'));
    for (QLineEdit* edit : {control<QLineEdit>(*window_, "Edit1"), control<QLineEdit>(*window_, "Edit2"),
                            control<QComboBox>(*window_, "ComboBox1")->lineEdit(),
                            control<QComboBox>(*window_, "ComboBox2")->lineEdit()}) {
        edit->setText(longText);
        QCOMPARE(edit->text().size(), longText.size());
    }
}

void TestWindow::studentTextTakesEnterAndWraps()
{
    window_->show();
    QApplication::setActiveWindow(window_.get());
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    auto* memo = control<QPlainTextEdit>(*window_, "Memo1");
    memo->setFocus();
    QTest::keyClicks(memo, QStringLiteral("Erste Zeile"));
    QTest::keyClick(memo, Qt::Key_Return);
    QTest::keyClicks(memo, QStringLiteral("Zweite Zeile"));
    // Return must start a second paragraph in the text box instead of moving the focus or
    // triggering something else in the window.
    QCOMPARE(memo->document()->blockCount(), 2);
    QVERIFY(memo->hasFocus());

    // Each of the 2000 letters becomes "Wort ", giving 10000 characters without a line break. They
    // form a single block, so more than one line in its layout can only come from wrapping.
    memo->setPlainText(QString(2000, QLatin1Char('w')).replace(QLatin1Char('w'), QStringLiteral("Wort ")));
    QCOMPARE(memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    QTRY_VERIFY(memo->document()->firstBlock().layout()->lineCount() > 1);
    QVERIFY(!memo->horizontalScrollBar()->isVisible());
}

void TestWindow::qtTextsAreGerman()
{
    // Qt builds this menu from its own texts, which makes it a sample for the translation. The
    // caller owns the menu, so the unique_ptr deletes it.
    std::unique_ptr<QMenu> menu(control<QLineEdit>(*window_, "Edit1")->createStandardContextMenu());
    QStringList texts;
    for (const QAction* action : menu->actions())
        texts << action->text().remove(QLatin1Char('&')).section(QLatin1Char('\t'), 0, 0);
    QVERIFY2(texts.contains(QStringLiteral("Rückgängig")), qPrintable(texts.join(", ")));
    QVERIFY2(texts.contains(QStringLiteral("Einfügen")), qPrintable(texts.join(", ")));
}

void TestWindow::labelsNameTheirInputs_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("input");
    for (const tessaro::cases::WindowControl& row : kWindowControls) {
        // Only rows that name an input in labelFor are labels with a partner; the others get no
        // test row.
        if (!row.labelFor.empty())
            QTest::addRow("%.*s", int(row.name.size()), row.name.data())
                << QString::fromLatin1(row.name.data(), static_cast<qsizetype>(row.name.size()))
                << QString::fromLatin1(row.labelFor.data(), static_cast<qsizetype>(row.labelFor.size()));
    }
}

void TestWindow::labelsNameTheirInputs()
{
    QFETCH(QString, label);
    QFETCH(QString, input);
    auto* caption = window_->findChild<QLabel*>(label);
    QWidget* widget = window_->findChild<QWidget*>(input);
    QCOMPARE(caption->buddy(), widget);
    // A screen reader announces the input by its label.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    // Without an accessible interface there is no name to ask for, so this is checked before the
    // pointer is used.
    QVERIFY(accessible);
    QCOMPARE(accessible->text(QAccessible::Name), caption->text());
}

// Creates the QApplication that widgets need before any test runs; initTestCase relies on that
// instance.
QTEST_MAIN(TestWindow)
#include "tst_window.moc"
