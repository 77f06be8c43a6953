// The window as the teacher first sees it: controls, texts, fonts, places and sizes at
// 96 and 120 pixels per inch, tab order, greyed controls, scrolling, German Qt texts.
#include "translation.h"
#include "utessaro.h"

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

namespace {

// Sizes in the window description are meant for 120 pixels per inch; Qt's logical
// pixels are 96 per inch, scaled by the monitor's device pixel ratio.
constexpr double kDesignToLogical = 96.0 / 120.0;

template <typename T = QWidget>
T* control(const QWidget& window, const char* name)
{
    T* widget = window.findChild<T*>(QLatin1String(name));
    if (!widget)
        qFatal("control %s not found", name);
    return widget;
}

QString controlName(const QWidget* widget)
{
    // An editable list takes the focus in its line edit.
    if (widget && qobject_cast<QComboBox*>(widget->parentWidget()))
        widget = widget->parentWidget();
    return widget ? widget->objectName() : QStringLiteral("<keiner>");
}

}  // namespace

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
    window_.reset();
}

void TestWindow::startState()
{
    const QWidget& w = *window_;
    QCOMPARE(w.windowTitle(), QStringLiteral("Tessaro"));
    QCOMPARE(control<QLabel>(w, "Label1")->text(), QStringLiteral("Tessaro beta v.0.5"));
    QCOMPARE(control<QComboBox>(w, "ComboBox1")->currentText(), QStringLiteral("Klasse"));
    QCOMPARE(control<QComboBox>(w, "ComboBox1")->currentIndex(), -1);
    QCOMPARE(control<QComboBox>(w, "ComboBox2")->currentText(), QStringLiteral("Fach"));
    QCOMPARE(control<QComboBox>(w, "ComboBox2")->currentIndex(), -1);
    QCOMPARE(control<QLineEdit>(w, "Edit1")->text(), QStringLiteral("Thema eingeben"));
    QCOMPARE(control<QLineEdit>(w, "Edit2")->text(), QStringLiteral("Aufgabenstellung eingeben"));
    QVERIFY(control<QLineEdit>(w, "Edit1")->placeholderText().isEmpty());
    QVERIFY(control<QPlainTextEdit>(w, "Memo1")->document()->isEmpty());
    QVERIFY(control<QPlainTextEdit>(w, "Memo2")->document()->isEmpty());
    QVERIFY(control<QAbstractButton>(w, "RadioButton4")->isChecked());

    // Of the five options only spelling and error marking can be ticked; none is ticked.
    const QList<std::pair<const char*, bool>> boxes = {
        {"CheckBox1", false}, {"CheckBox2", true}, {"CheckBox3", false},
        {"CheckBox6", true},  {"CheckBox7", false}};
    for (const auto& [name, enabled] : boxes) {
        QCOMPARE(control<QAbstractButton>(w, name)->isEnabled(), enabled);
        QVERIFY(!control<QAbstractButton>(w, name)->isChecked());
    }
    QVERIFY(!control(w, "RadioGroup1")->isEnabled());
    QVERIFY(!control(w, "Memo2")->isEnabled());
}

void TestWindow::windowIcon()
{
    // The program's picture at the sizes that window managers show, each exactly the
    // project's icon file of that size.
    const QIcon icon = window_->windowIcon();
    const QList<QSize> sizes = {{16, 16}, {24, 24}, {32, 32}, {48, 48}, {64, 64}};
    QCOMPARE(icon.availableSizes(), sizes);
    for (const QSize& size : sizes) {
        const QImage shown =
            icon.pixmap(size, 1.0).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        const QImage file = QImage(QStringLiteral(TESSARO_ICON_DIR "/tessaro-%1.png").arg(size.width()))
                                .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QCOMPARE(file.size(), size);
        QVERIFY2(shown == file, qPrintable(QStringLiteral("%1 px").arg(size.width())));
    }
}

void TestWindow::captions_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    const QList<std::pair<const char*, const char*>> captions = {
        {"Label1", "Tessaro beta v.0.5"},
        {"Label2", "Schülertext"},
        {"Label3", "Fach"},
        {"Label4", "Klasse"},
        {"Label5", "Thema"},
        {"Label6", "Aufgabenstellung"},
        {"Label7", "Erwartungshorizont"},
        {"RadioGroup1", "Bewertung / Notenskala"},
        {"RadioButton1", "1 - 6"},
        {"RadioButton2", "0 - 15"},
        {"RadioButton3", "0 - 100"},
        {"RadioButton4", "nur Feedback"},
        {"CheckGroup1", "zu bewerten"},
        {"CheckBox1", "fachliche Richtigkeit und Fachsprache"},
        {"CheckBox2", "Rechtschreibung"},
        {"CheckBox3", "Struktur"},
        {"CheckGroup2", "Feedback-Art"},
        {"CheckBox6", "Fehlermarkierung"},
        {"CheckBox7", "Verbesserungsvorschläge"},
        {"PromptButton", "Prompt generieren"},
        {"HilfeButton", "Hilfe"},
        {"InfoButton", "Info"},
    };
    for (const auto& [name, caption] : captions)
        QTest::addRow("%s", name) << QString::fromLatin1(name) << QString::fromUtf8(caption);
}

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

void TestWindow::lists()
{
    const auto items = [](const QComboBox* list) {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i)
            texts << list->itemText(i);
        return texts;
    };
    QCOMPARE(items(control<QComboBox>(*window_, "ComboBox1")),
             QStringList({"5. Klasse", "6. Klasse", "7. Klasse", "8. Klasse", "9. Klasse",
                          "10. Klasse", "E - Phase", "Q - Phase"}));
    QCOMPARE(items(control<QComboBox>(*window_, "ComboBox2")),
             QStringList({"Biologie", "Chemie", "Deutsch", "Englisch", "Ethik",
                          QString::fromUtf8("Französisch"), "Geographie", "Geschichte",
                          "Informatik", "Physik", "Politik und Wirtschaft",
                          "Religion (evangelisch)", "Religion (katholisch)", "Spanisch",
                          "Sport"}));
}

void TestWindow::geometry_data()
{
    // Place and size at 120 pixels per inch; children of a group are placed within
    // the group's client area.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("design");
    const QList<std::pair<const char*, QRect>> table = {
        {"Label1", {40, 14, 354, 46}},        {"RadioGroup1", {794, 74, 210, 200}},
        {"RadioButton1", {6, 0, 194, 44}},    {"RadioButton2", {6, 44, 194, 44}},
        {"RadioButton3", {6, 88, 194, 44}},   {"RadioButton4", {6, 132, 194, 43}},
        {"Label2", {40, 440, 97, 28}},        {"CheckGroup1", {440, 74, 320, 186}},
        {"CheckBox1", {6, 6, 304, 50}},       {"CheckBox2", {6, 56, 304, 50}},
        {"CheckBox3", {6, 106, 304, 49}},     {"CheckGroup2", {200, 71, 225, 140}},
        {"CheckBox6", {6, 6, 209, 52}},       {"CheckBox7", {6, 58, 209, 51}},
        {"PromptButton", {986, 346, 295, 75}}, {"ComboBox1", {30, 184, 150, 28}},
        {"HilfeButton", {1060, 94, 94, 31}},  {"InfoButton", {1060, 146, 94, 31}},
        {"ComboBox2", {30, 106, 150, 28}},    {"Label3", {40, 80, 29, 20}},
        {"Label4", {40, 160, 41, 20}},        {"Label5", {40, 306, 58, 28}},
        {"Edit1", {40, 340, 880, 28}},        {"Memo1", {40, 474, 580, 334}},
        {"Edit2", {40, 406, 881, 28}},        {"Label6", {40, 374, 154, 28}},
        {"Memo2", {670, 474, 580, 334}},      {"Label7", {670, 440, 171, 28}},
        {"NamenButton", {470, 440, 150, 28}},
    };
    for (const auto& [name, rect] : table)
        QTest::addRow("%s", name) << QString::fromLatin1(name) << rect;
}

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

    QRect logical = widget->geometry();
    if (auto* group = qobject_cast<QGroupBox*>(widget->parentWidget()))
        logical.translate(-group->contentsRect().topLeft());

    const auto device = [ratio](int v) { return v * ratio; };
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
    QTest::addRow("Label1") << "Label1" << 34;
    for (const char* name : {"RadioButton1", "RadioButton2", "RadioButton3", "RadioButton4",
                             "Label2", "Label5", "Label6", "Label7"})
        QTest::addRow("%s", name) << QString::fromLatin1(name) << 20;
}

void TestWindow::fonts()
{
    QFETCH(QString, name);
    QFETCH(int, height);
    QWidget* widget = window_->findChild<QWidget*>(name);
    QVERIFY(widget);
    const double ratio = window_->devicePixelRatioF();
    const double actual = QFontInfo(widget->font()).pixelSize() * ratio;
    QVERIFY2(std::abs(actual - height * kDesignToLogical * ratio) <= 1.0,
             qPrintable(QStringLiteral("Schrifthöhe %1").arg(actual)));
}

void TestWindow::windowPlaceAndSize()
{
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    const double ratio = window_->devicePixelRatioF();
    // The place on the screen is not scaled; the client area is.
    QVERIFY(std::abs(window_->x() * ratio - 498) <= 1.0);
    QVERIFY(std::abs(window_->y() * ratio - 131) <= 1.0);
    QVERIFY(std::abs(window_->width() * ratio - 1398 * kDesignToLogical * ratio) <= 1.0);
    QVERIFY(std::abs(window_->height() * ratio - 898 * kDesignToLogical * ratio) <= 1.0);
}

void TestWindow::tabOrder()
{
    window_->show();
    QApplication::setActiveWindow(window_.get());
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    control(*window_, "CheckBox2")->setFocus(Qt::TabFocusReason);

    const QStringList expected = {"CheckBox2", "CheckBox6", "PromptButton", "ComboBox1",
                                  "HilfeButton", "InfoButton", "ComboBox2", "Edit1",
                                  "Memo1", "NamenButton", "Edit2", "CheckBox2"};
    QStringList visited = {controlName(QApplication::focusWidget())};
    for (int i = 1; i < expected.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << controlName(QApplication::focusWidget());
    }
    QCOMPARE(visited, expected);

    QStringList backwards = {visited.last()};
    for (int i = 1; i < expected.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        backwards << controlName(QApplication::focusWidget());
    }
    std::reverse(backwards.begin(), backwards.end());
    QCOMPARE(backwards, expected);
}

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
    QVERIFY(control<QAbstractButton>(*window_, "RadioButton4")->isChecked());

    auto* memo2 = control<QPlainTextEdit>(*window_, "Memo2");
    QTest::mouseClick(memo2->viewport(), Qt::LeftButton);
    QTest::keyClicks(memo2, QStringLiteral("abc"));
    QVERIFY(!memo2->hasFocus());
    QVERIFY(memo2->document()->isEmpty());
}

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
    QTRY_VERIFY(area->horizontalScrollBar()->isVisible());
    QVERIFY(area->verticalScrollBar()->isVisible());
    QCOMPARE(memo2->geometry(), memoPlace);

    // The scrollable extent holds every control whole.
    const QRect extent(QPoint(0, 0), area->widget()->size());
    const double scale = kDesignToLogical;
    QVERIFY(std::abs(extent.width() - 1281 * scale) <= 1.0);
    QVERIFY(std::abs(extent.height() - 808 * scale) <= 1.0);
    for (const QWidget* widget : area->widget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        QVERIFY2(extent.contains(widget->geometry()), qPrintable(widget->objectName()));
    area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->maximum());
    area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
    // Scrolled to the far corner, the extent's corner is the viewport's.
    QCOMPARE(area->widget()->mapTo(area->viewport(), extent.bottomRight()),
             area->viewport()->rect().bottomRight());

    window_->resize(qRound(1398 * kDesignToLogical), qRound(898 * kDesignToLogical));
    QTRY_VERIFY(!area->horizontalScrollBar()->isVisible());
    QVERIFY(!area->verticalScrollBar()->isVisible());
}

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
    QCOMPARE(children[2]->y(), children[1]->geometry().bottom() + 1);
}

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
        list->lineEdit()->selectAll();
        QTest::keyClicks(list->lineEdit(), typed);
        QTest::keyClick(list->lineEdit(), Qt::Key_Return);
        control(*window_, "Edit1")->setFocus();
        QCOMPARE(list->currentText(), typed);
        QCOMPARE(list->count(), 15);
    }
}

void TestWindow::singleLineEditsHaveNoCap()
{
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
    QCOMPARE(memo->document()->blockCount(), 2);
    QVERIFY(memo->hasFocus());

    memo->setPlainText(QString(2000, QLatin1Char('w')).replace(QLatin1Char('w'), QStringLiteral("Wort ")));
    QCOMPARE(memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    QTRY_VERIFY(memo->document()->firstBlock().layout()->lineCount() > 1);
    QVERIFY(!memo->horizontalScrollBar()->isVisible());
}

void TestWindow::qtTextsAreGerman()
{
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
    QTest::addRow("Fach") << "Label3" << "ComboBox2";
    QTest::addRow("Klasse") << "Label4" << "ComboBox1";
    QTest::addRow("Thema") << "Label5" << "Edit1";
    QTest::addRow("Aufgabenstellung") << "Label6" << "Edit2";
    QTest::addRow("Schülertext") << "Label2" << "Memo1";
    QTest::addRow("Erwartungshorizont") << "Label7" << "Memo2";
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
    QVERIFY(accessible);
    QCOMPARE(accessible->text(QAccessible::Name), caption->text());
}

QTEST_MAIN(TestWindow)
#include "tst_window.moc"
