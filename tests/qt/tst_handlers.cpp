// The window's behaviour: prompts from the real controls onto the clipboard, the
// confirmation, the emptied student text, help and info, a clipboard that fails; and
// everyday input: the wheel over the lists, lines pasted into one-line fields, held keys.
#include "one_line_cases.h"
#include "student_text_rows.h"
#include "translation.h"
#include "utessaro.h"

#include <QtTest>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>

#include <array>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace {

// Stands in for the system clipboard: keeps what it is given, or refuses it.
class FakeClipboard final : public Clipboard {
public:
    QStringList texts;
    int failuresLeft = 0;
    int selectionReleases = 0;

    bool setText(const QString& text) override
    {
        if (failuresLeft > 0) {
            --failuresLeft;
            return false;
        }
        texts << text;
        return true;
    }
    void releaseSelection() override { ++selectionReleases; }
};

// What a message box showed before the test closed it.
struct Box {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QList<QAbstractButton*> buttons;
    QMessageBox::StandardButtons standardButtons;
    QString studentTextMeanwhile;  // Memo1 while the box was open
    bool modal = false;
};

const QString kClosing = QStringLiteral("Es folgt nun der zu bewertende Text: ");

QString fromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The prompt for the window's initial entries with one of them changed.
QByteArray promptWith(const char* field, const QString& value)
{
    tessaro::PromptInput input{"Fach", "Klasse", "Thema eingeben", "Aufgabenstellung eingeben", "",
                               false, false, false, false, false};
    const std::map<std::string, std::string*> fields = {
        {"ComboBox2", &input.subject}, {"ComboBox1", &input.grade}, {"Edit1", &input.topic},
        {"Edit2", &input.task}};
    *fields.at(field) = value.toStdString();
    return QByteArray::fromStdString(tessaro::PhraseSlots().compose(input));
}

// The wheel turned by notches (negative: towards the user) over a point of the widget, as
// the window system hands it to the window under the pointer.
void turnWheel(QWidget* widget, QPoint point, int notches)
{
    QWidget* window = widget->window();
    const QPoint inWindow = widget->mapTo(window, point);
    QWheelEvent wheel(inWindow, window->mapToGlobal(inWindow), QPoint(), QPoint(0, 120 * notches),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    // Marked as coming from the window system (sendEvent would unmark it), Qt passes it on
    // to the parents of a widget that leaves it, as it does with a real wheel.
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    qApp->notify(window->windowHandle(), &wheel);
}

const QString kConfirmation = QStringLiteral(
    "Das Prompt wurde generiert und kann nun aus in ihrem KI-Tool eingefügt werden. (Strg + V)");

}  // namespace

class TestHandlers : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void promptFromTheControls_data();
    void promptFromTheControls();
    void confirmationThenEmptyStudentText();
    void secondPressHasNoStudentText();
    void spellingAndMarkingLines_data();
    void spellingAndMarkingLines();
    void pastedTextArrivesUnchanged_data();
    void pastedTextArrivesUnchanged();
    void pastingRichTextTakesThePlainText();
    void helpAndInfo_data();
    void helpAndInfo();
    void failedCopyKeepsTheText();
    void creationEmptiesTheSlots();
    void systemClipboardHoldsThePrompt();

    void wheelLeavesClosedListsAlone_data();
    void wheelLeavesClosedListsAlone();
    void wheelScrollsAnOpenList();
    void pastedLinesArriveAsOneLine_data();
    void pastedLinesArriveAsOneLine();
    void typedTextUnchanged();
    void pasteIsOneUndoStep();
    void heldKeyPressesOnce_data();
    void heldKeyPressesOnce();
    void quickSecondPressPresses_data();
    void quickSecondPressPresses();

private:
    template <typename T = QWidget>
    T* control(const char* name) const
    {
        T* widget = window_->findChild<T*>(QLatin1String(name));
        if (!widget)
            qFatal("control %s not found", name);
        return widget;
    }
    // Ticks the check box as a teacher does, with a click on its box.
    void tick(const char* name) const
    {
        auto* box = control<QAbstractButton>(name);
        const bool before = box->isChecked();
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
        QVERIFY(box->isChecked() != before);
    }
    // Clicks the button and closes the message box it opens; returns what the box showed.
    Box clickAndClose(const char* button);
    // Everything the teacher can change, to show that something left it alone.
    QStringList windowState() const;
    // The field's line edit: the control itself, or a list's text field.
    QLineEdit* field(const QString& name) const
    {
        if (auto* list = window_->findChild<QComboBox*>(name))
            return list->lineEdit();
        return control<QLineEdit>(name.toLatin1().constData());
    }
    // A key pressed or released at a time in milliseconds, marked as repeated or not, on
    // the keyboard of the active window (of this one when none is active, as X11 does once
    // a message box has gone).
    void key(QEvent::Type type, Qt::Key code, quint64 timestamp, bool markedRepeat = false) const
    {
        const QString text = code == Qt::Key_Space ? QStringLiteral(" ") : QStringLiteral("\r");
        QKeyEvent event(type, code, Qt::NoModifier, text, markedRepeat);
        event.setTimestamp(timestamp);
        QSpontaneKeyEvent::setSpontaneous(&event);
        QWindow* window = QGuiApplication::focusWindow();
        qApp->notify(window ? window : window_->windowHandle(), &event);
    }
    void activate() const
    {
        window_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    }

    FakeClipboard* clipboard_ = nullptr;
    std::unique_ptr<TForm1> window_;
};

void TestHandlers::initTestCase()
{
    // The context menu's entries by their German names, as the teacher sees them.
    QVERIFY(installGermanTranslation(*QCoreApplication::instance()));
}

void TestHandlers::init()
{
    auto clipboard = std::make_unique<FakeClipboard>();
    clipboard_ = clipboard.get();
    window_ = std::make_unique<TForm1>(std::move(clipboard));
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
}

void TestHandlers::cleanup()
{
    window_.reset();
    clipboard_ = nullptr;
}

Box TestHandlers::clickAndClose(const char* button)
{
    Box box;
    bool seen = false;
    QTimer closer;
    closer.setInterval(10);
    connect(&closer, &QTimer::timeout, this, [&] {
        auto* shown = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!shown || seen)
            return;
        seen = true;
        box.title = shown->windowTitle();
        box.text = shown->text();
        box.icon = shown->icon();
        box.buttons = shown->buttons();
        box.standardButtons = shown->standardButtons();
        box.modal = shown->isModal();
        box.studentTextMeanwhile = control<QPlainTextEdit>("Memo1")->toPlainText();
        QTest::mouseClick(shown->button(QMessageBox::Ok), Qt::LeftButton);
    });
    closer.start();
    QTest::mouseClick(control<QAbstractButton>(button), Qt::LeftButton);
    closer.stop();
    if (!seen)
        qWarning("no message box appeared");
    return box;
}

QStringList TestHandlers::windowState() const
{
    QStringList state;
    for (const char* name : {"ComboBox1", "ComboBox2"})
        state << control<QComboBox>(name)->currentText();
    for (const char* name : {"Edit1", "Edit2"})
        state << control<QLineEdit>(name)->text();
    for (const char* name : {"Memo1", "Memo2"})
        state << control<QPlainTextEdit>(name)->toPlainText();
    for (const char* name : {"CheckBox1", "CheckBox2", "CheckBox3", "CheckBox6", "CheckBox7",
                             "RadioButton1", "RadioButton2", "RadioButton3", "RadioButton4"})
        state << QString::number(control<QAbstractButton>(name)->isChecked());
    return state;
}

void TestHandlers::promptFromTheControls_data()
{
    QTest::addColumn<int>("subjectItem");  // -1: typed
    QTest::addColumn<QString>("subject");
    QTest::addColumn<int>("gradeItem");
    QTest::addColumn<QString>("grade");
    QTest::addColumn<QString>("topic");
    QTest::addColumn<QString>("task");
    QTest::addColumn<QString>("student");
    QTest::addColumn<bool>("spelling");
    QTest::addColumn<bool>("marking");

    QTest::addRow("untouched") << -1 << "Fach" << -1 << "Klasse" << "Thema eingeben"
                               << "Aufgabenstellung eingeben" << "" << false << false;
    QTest::addRow("chosen from the lists")
        << 2 << "Deutsch" << 6 << "E - Phase" << "Balladen" << "Schreibe eine Inhaltsangabe."
        << "Der Erlkönig reitet\nspät durch Nacht und Wind." << true << false;
    QTest::addRow("typed into the lists")
        << -1 << "deutsch" << -1 << "Jahrgang 7" << "" << "" << "Ein Satz." << false << true;
    QTest::addRow("everything else typed")
        << -1 << "Erdkunde" << -1 << "" << "Flüsse „Europas“" << "  Nenne drei Flüsse.  "
        << "Rhein\n\nDonau  \nElbe" << true << true;
}

void TestHandlers::promptFromTheControls()
{
    QFETCH(int, subjectItem);
    QFETCH(QString, subject);
    QFETCH(int, gradeItem);
    QFETCH(QString, grade);
    QFETCH(QString, topic);
    QFETCH(QString, task);
    QFETCH(QString, student);
    QFETCH(bool, spelling);
    QFETCH(bool, marking);

    const auto choose = [](QComboBox* list, int item, const QString& text) {
        if (item >= 0)
            list->setCurrentIndex(item);
        else
            list->setEditText(text);
        QCOMPARE(list->currentText(), text);
    };
    choose(control<QComboBox>("ComboBox2"), subjectItem, subject);
    choose(control<QComboBox>("ComboBox1"), gradeItem, grade);
    control<QLineEdit>("Edit1")->setText(topic);
    control<QLineEdit>("Edit2")->setText(task);
    control<QPlainTextEdit>("Memo1")->setPlainText(student);
    if (spelling)
        tick("CheckBox2");
    if (marking)
        tick("CheckBox6");

    clickAndClose("PromptButton");

    tessaro::PromptInput expected;
    expected.subject = subject.toStdString();
    expected.grade = grade.toStdString();
    expected.topic = topic.toStdString();
    expected.task = task.toStdString();
    expected.studentText = QString(student).replace(QLatin1Char('\n'), QLatin1String("\r\n")).toStdString();
    expected.spelling = spelling;
    expected.errorMarking = marking;
    tessaro::PhraseSlots reference;
    QCOMPARE(clipboard_->texts, QStringList{QString::fromStdString(reference.compose(expected))});
    QCOMPARE(QString::fromStdString(Phrases.PROMPT), clipboard_->texts.value(0));
}

void TestHandlers::confirmationThenEmptyStudentText()
{
    auto* memo = control<QPlainTextEdit>("Memo1");
    memo->setFocus();
    QTest::keyClicks(memo, QStringLiteral("Meine Ferien"));
    control<QLineEdit>("Edit1")->setText(QStringLiteral("Ferien"));
    tick("CheckBox2");
    QStringList before = windowState();

    const Box box = clickAndClose("PromptButton");
    QCOMPARE(box.text, kConfirmation);
    QCOMPARE(box.title, QStringLiteral("tst_handlers"));
    QCOMPARE(box.icon, QMessageBox::NoIcon);
    QCOMPARE(box.standardButtons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(box.buttons.size(), 1);
    QVERIFY(box.modal);
    QCOMPARE(box.studentTextMeanwhile, QStringLiteral("Meine Ferien"));

    QVERIFY(clipboard_->texts.value(0).endsWith(kClosing + QStringLiteral("Meine Ferien")));
    // Gone from the window, from its undo history and from the selection it offers.
    QVERIFY(memo->document()->isEmpty());
    QVERIFY(!memo->document()->isUndoAvailable());
    QTest::keySequence(memo, QKeySequence::Undo);
    QVERIFY(memo->document()->isEmpty());
    QCOMPARE(clipboard_->selectionReleases, 1);
    // Everything else stays for the next student.
    before[4] = QString();
    QCOMPARE(windowState(), before);
}

void TestHandlers::secondPressHasNoStudentText()
{
    control<QPlainTextEdit>("Memo1")->setPlainText(QStringLiteral("Erster Schüler\nzweite Zeile"));
    control<QComboBox>("ComboBox2")->setCurrentIndex(0);
    clickAndClose("PromptButton");
    clickAndClose("PromptButton");
    QCOMPARE(clipboard_->texts.size(), 2);
    const QString& first = clipboard_->texts[0];
    const QString& second = clipboard_->texts[1];
    QVERIFY(second.endsWith(kClosing));
    QCOMPARE(first.left(second.size()), second);
    QCOMPARE(first.mid(second.size()), QStringLiteral("Erster Schüler\r\nzweite Zeile"));
}

void TestHandlers::spellingAndMarkingLines_data()
{
    QTest::addColumn<bool>("spelling");
    QTest::addColumn<bool>("marking");
    QTest::addRow("neither") << false << false;
    QTest::addRow("spelling") << true << false;
    QTest::addRow("marking") << false << true;
    QTest::addRow("both") << true << true;
}

void TestHandlers::spellingAndMarkingLines()
{
    QFETCH(bool, spelling);
    QFETCH(bool, marking);
    if (spelling)
        tick("CheckBox2");
    if (marking)
        tick("CheckBox6");
    clickAndClose("PromptButton");

    const QStringList lines = clipboard_->texts.value(0).split(QStringLiteral("\r\n"));
    QCOMPARE(lines.size(), 14);
    QCOMPARE(lines[6], spelling ? QStringLiteral("Rechtschreibung und Grammatik: Gibt es "
                                                 "grammatikalische oder orthografische Fehler?")
                                : QString());
    QCOMPARE(lines[10], marking ? QStringLiteral("Markierung: Markiere die Fehler lediglich fett ohne "
                                                 "Verbesserungen vorzuschlagen. Gib also lediglich "
                                                 "genau diesen Text zurück, jedoch unter Markierung "
                                                 "der Fehler.")
                                : QString());
    for (const int empty : {5, 7, 11})
        QVERIFY2(lines[empty].isEmpty(), qPrintable(QString::number(empty + 1)));
}

void TestHandlers::pastedTextArrivesUnchanged_data()
{
    addStudentTextRows();
}

void TestHandlers::pastedTextArrivesUnchanged()
{
    QFETCH(QString, pasted);
    QFETCH(QString, arrives);
    QGuiApplication::clipboard()->setText(pasted);
    control<QPlainTextEdit>("Memo1")->paste();
    clickAndClose("PromptButton");
    QVERIFY(clipboard_->texts.value(0).endsWith(kClosing + arrives));
    QCOMPARE(clipboard_->texts.value(0).size(),
             QString::fromStdString(tessaro::PhraseSlots().compose(
                                        {"Fach", "Klasse", "Thema eingeben",
                                         "Aufgabenstellung eingeben", "", false, false, false, false, false}))
                     .size() +
                 arrives.size());
}

void TestHandlers::pastingRichTextTakesThePlainText()
{
    auto* data = new QMimeData;
    data->setHtml(QStringLiteral("<p><b>Fett</b> gedruckt</p><p>zweiter</p>"));
    data->setText(QStringLiteral("Fett gedruckt\nzweiter"));
    QGuiApplication::clipboard()->setMimeData(data);
    control<QPlainTextEdit>("Memo1")->paste();
    clickAndClose("PromptButton");
    QVERIFY(clipboard_->texts.value(0).endsWith(kClosing + QStringLiteral("Fett gedruckt\r\nzweiter")));
}

void TestHandlers::helpAndInfo_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("text");
    QTest::addRow("Hilfe") << "HilfeButton"
                           << QStringLiteral(
                                  "Das Programm wurde entwickelt, um automatisch KI-Prompts zu "
                                  "generieren, die speziell für die Bewertung von Texten verwendet "
                                  "werden. Aufgrund verschiedener Benutzereinstellungen wird das "
                                  "Programm in der Lage sein, maßgeschneiderte Prompts zu erstellen, "
                                  "die als Eingabe für KI-Tools dienen.\n\n"
                                  "Es ist jedoch wichtig zu betonen, dass das Programm nur Prompts "
                                  "erstellt. Es ist daher unerlässlich, dass die Auswertung und "
                                  "Reflexion der KI-Ausgabe vom Benutzer selbst durchgeführt wird. "
                                  "KI-Tools geben eine Rückmeldung basierend auf dem Eingabeprompt, "
                                  "doch die Interpretation und weitere Nutzung der Antworten liegt "
                                  "in der Verantwortung des Nutzers.");
    QTest::addRow("Info") << "InfoButton"
                          << QStringLiteral(
                                 "Tessaro, ein freies Projekt für Lehrkräfte\n"
                                 "Noch ohne eigene Webseite\n"
                                 "beta v.0.5 (Jan.2025)\n"
                                 "\n"
                                 "Es handelt sich hierbei um eine begrenzte Testversion, die "
                                 "aktuell nur die Rechtschreibkorrektur-Auswahl zulässt.\n"
                                 "\n"
                                 "Feedback zur Software und Anfragen zur Veröffentlichung gerne an: "
                                 "das Tessaro-Projekt (eine Adresse folgt mit der Webseite)");
}

void TestHandlers::helpAndInfo()
{
    QFETCH(QString, button);
    QFETCH(QString, text);
    control<QPlainTextEdit>("Memo1")->setPlainText(QStringLiteral("Text bleibt"));
    control<QComboBox>("ComboBox1")->setCurrentIndex(3);
    tick("CheckBox6");
    const QStringList before = windowState();

    const Box box = clickAndClose(button.toLatin1().constData());
    QCOMPARE(box.text, text);
    QCOMPARE(box.title, QStringLiteral("tst_handlers"));
    QCOMPARE(box.icon, QMessageBox::NoIcon);
    QCOMPARE(box.buttons.size(), 1);
    QCOMPARE(windowState(), before);
    QVERIFY(clipboard_->texts.isEmpty());
}

void TestHandlers::failedCopyKeepsTheText()
{
    clipboard_->failuresLeft = 1;
    auto* memo = control<QPlainTextEdit>("Memo1");
    memo->setPlainText(QStringLiteral("Nicht verlieren!"));

    const Box failed = clickAndClose("PromptButton");
    QVERIFY2(failed.text.contains(QStringLiteral("nicht in die Zwischenablage kopiert")), qPrintable(failed.text));
    QVERIFY(failed.text.contains(QStringLiteral("noch einmal")));
    QVERIFY(failed.text != kConfirmation);
    QCOMPARE(failed.buttons.size(), 1);
    QCOMPARE(memo->toPlainText(), QStringLiteral("Nicht verlieren!"));
    QVERIFY(clipboard_->texts.isEmpty());
    QCOMPARE(clipboard_->selectionReleases, 0);

    // Trying again once the clipboard is free works as usual.
    QCOMPARE(clickAndClose("PromptButton").text, kConfirmation);
    QVERIFY(clipboard_->texts.value(0).endsWith(kClosing + QStringLiteral("Nicht verlieren!")));
    QVERIFY(memo->document()->isEmpty());
}

void TestHandlers::creationEmptiesTheSlots()
{
    control<QPlainTextEdit>("Memo1")->setPlainText(QStringLiteral("alt"));
    control<QLineEdit>("Edit1")->setText(QStringLiteral("Thema"));
    tick("CheckBox2");
    clickAndClose("PromptButton");
    QVERIFY(!Phrases.THEMA.empty() && !Phrases.RECHTSCHREIBUNG.empty());

    TForm1 another(std::make_unique<FakeClipboard>());
    for (const std::string* slot : {&Phrases.THEMA, &Phrases.FACH, &Phrases.KLASSE, &Phrases.AUFGABE,
                                    &Phrases.FACHSPRACHE, &Phrases.RECHTSCHREIBUNG, &Phrases.STRUKTUR,
                                    &Phrases.MARKIERUNG, &Phrases.VERBESSERUNG})
        QVERIFY(slot->empty());
    QVERIFY(another.findChild<QPlainTextEdit*>(QStringLiteral("Memo1"))->document()->isEmpty());
    QVERIFY(another.findChild<QPlainTextEdit*>(QStringLiteral("Memo2"))->document()->isEmpty());
}

void TestHandlers::systemClipboardHoldsThePrompt()
{
    SystemClipboard system;
    const QString text = QStringLiteral("Zeile 1\r\nZeile 2 mit Ä und \u00A0 und \U0001F600\r\n");
    QVERIFY(system.setText(text));
    QCOMPARE(QGuiApplication::clipboard()->text(), text);
    // Plain text and the hint for clipboard histories, nothing else.
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    QCOMPARE(data->formats(), QStringList({QStringLiteral("text/plain"),
                                           QStringLiteral("x-kde-passwordManagerHint")}));
    QCOMPARE(data->data(QStringLiteral("x-kde-passwordManagerHint")), QByteArrayLiteral("secret"));
    system.releaseSelection();
    QCOMPARE(QGuiApplication::clipboard()->text(), text);
}

void TestHandlers::wheelLeavesClosedListsAlone_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("item");  // chosen before, -1: the initial text
    QTest::addColumn<bool>("overArrow");
    QTest::addColumn<bool>("scrollable");  // the window smaller than its controls
    QTest::addColumn<int>("notches");
    QTest::addRow("Fach, text field") << "ComboBox2" << -1 << false << false << -2;
    QTest::addRow("Fach, arrow") << "ComboBox2" << -1 << true << false << -2;
    QTest::addRow("Deutsch chosen, arrow, upwards") << "ComboBox2" << 2 << true << false << 2;
    QTest::addRow("Klasse, text field, window scrolls") << "ComboBox1" << -1 << false << true << -2;
    QTest::addRow("8. Klasse chosen, arrow, window scrolls") << "ComboBox1" << 3 << true << true << -3;
}

void TestHandlers::wheelLeavesClosedListsAlone()
{
    QFETCH(QString, list);
    QFETCH(int, item);
    QFETCH(bool, overArrow);
    QFETCH(bool, scrollable);
    QFETCH(int, notches);
    auto* area = control<QScrollArea>("scrollArea");
    if (scrollable) {
        window_->resize(500, 300);
        QTRY_VERIFY(area->verticalScrollBar()->isVisible());
    }
    auto* box = window_->findChild<QComboBox*>(list);
    if (item >= 0)
        box->setCurrentIndex(item);
    const QString text = box->currentText();

    const QPoint point = overArrow ? QPoint(box->width() - 4, box->height() / 2)
                                   : box->lineEdit()->geometry().center();
    turnWheel(box, point, notches);

    QCOMPARE(box->currentText(), text);
    QCOMPARE(box->currentIndex(), item);
    // The window scrolls as it would anywhere else, or stays when there is nothing to scroll.
    if (scrollable)
        QVERIFY(area->verticalScrollBar()->value() > 0);
    else
        QCOMPARE(area->verticalScrollBar()->value(), 0);
    clickAndClose("PromptButton");
    QCOMPARE(clipboard_->texts.value(0).toUtf8(), promptWith(list.toLatin1().constData(), text));
}

void TestHandlers::wheelScrollsAnOpenList()
{
    // All the subjects fit into the open list, unless the screen is small: here it shows five.
    auto* list = control<QComboBox>("ComboBox2");
    list->setMaxVisibleItems(5);
    list->showPopup();
    QTRY_VERIFY(list->view()->isVisible());
    QScrollBar* bar = list->view()->verticalScrollBar();
    QTRY_VERIFY(bar->maximum() > 0);  // more subjects than the open list shows
    const int before = bar->value();
    turnWheel(list->view()->viewport(), list->view()->viewport()->rect().center(), -2);
    QVERIFY(bar->value() > before);
    QVERIFY(list->view()->isVisible());
    QCOMPARE(list->currentText(), QStringLiteral("Fach"));
    list->hidePopup();
}

void TestHandlers::pastedLinesArriveAsOneLine_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("arrives");
    // Every text into every field; the four ways to paste take turns, so that each text and
    // each field meets every way. A text that is not valid UTF-8 cannot reach a clipboard as
    // it is: both sides hold what Qt makes of its bytes.
    const std::array<const char*, 4> fields = {"Edit1", "Edit2", "ComboBox1", "ComboBox2"};
    const std::array<const char*, 4> ways = {"Strg+V", "Shift+Einfg", "Einfügen", "Ablegen"};
    for (std::size_t text = 0; text < tessaro::cases::kOneLineTexts.size(); ++text) {
        const auto& c = tessaro::cases::kOneLineTexts[text];
        for (std::size_t field = 0; field < fields.size(); ++field) {
            const char* way = ways[(text + field) % ways.size()];
            QTest::addRow("%s, %s, %s", std::string(c.name).c_str(), fields[field], way)
                << fields[field] << QString::fromUtf8(way) << fromUtf8(c.pasted) << fromUtf8(c.arrives);
        }
    }
}

void TestHandlers::pastedLinesArriveAsOneLine()
{
    QFETCH(QString, name);
    QFETCH(QString, way);
    QFETCH(QString, pasted);
    QFETCH(QString, arrives);
    activate();
    QLineEdit* edit = field(name);
    edit->setFocus();
    QGuiApplication::clipboard()->setText(pasted);

    // The field's initial text selected, the paste takes its place.
    edit->selectAll();
    if (way == QLatin1String("Strg+V")) {
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    } else if (way == QLatin1String("Shift+Einfg")) {
        QTest::keyClick(edit, Qt::Key_Insert, Qt::ShiftModifier);
    } else if (way == QStringLiteral("Einfügen")) {
        QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(4, 4), edit->mapToGlobal(QPoint(4, 4)));
        QCoreApplication::sendEvent(edit, &request);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QAction* entry = nullptr;
        for (QAction* action : menu->actions()) {
            if (action->text().remove(QLatin1Char('&')).section(QLatin1Char('\t'), 0, 0) == way)
                entry = action;
        }
        QVERIFY(entry);
        QCOMPARE(entry->isEnabled(), !pasted.isEmpty());
        entry->trigger();
        menu->close();
    } else {
        // Dragged in from another program: a drop goes where it is let go, not over the
        // selection. The field that takes the drag's entry gets the drop.
        edit->clear();
        QMimeData data;
        data.setText(pasted);
        const QPoint point = edit->rect().center();
        QDragEnterEvent enter(point, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(edit, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(point), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton,
                        Qt::NoModifier);
        QCoreApplication::sendEvent(edit, &drop);
        if (!pasted.isEmpty()) {
            QVERIFY(drop.isAccepted());
            QCOMPARE(drop.dropAction(), Qt::CopyAction);
        }
    }
    if (pasted.isEmpty() && way == QStringLiteral("Einfügen"))
        edit->del();  // a greyed entry pastes nothing: the teacher deletes the selection
    QCOMPARE(edit->text(), arrives);
    if (!pasted.isEmpty())
        QCOMPARE(edit->cursorPosition(), arrives.size());

    clickAndClose("PromptButton");
    QCOMPARE(clipboard_->texts.value(0).toUtf8(), promptWith(name.toLatin1().constData(), arrives));
}

void TestHandlers::typedTextUnchanged()
{
    activate();
    const QString typed = QStringLiteral("  Gedicht „Äste“ im Wind: 10 % ß  ");
    for (const char* name : {"Edit1", "Edit2", "ComboBox1", "ComboBox2"}) {
        QLineEdit* edit = field(QLatin1String(name));
        edit->setFocus();
        edit->selectAll();
        // Key by key, also the letters that QTest has no key for.
        for (const QChar letter : typed)
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(letter), Qt::NoModifier);
        QCOMPARE(edit->text(), typed);
    }
    clickAndClose("PromptButton");
    tessaro::PromptInput input{typed.toStdString(), typed.toStdString(), typed.toStdString(),
                               typed.toStdString(), "", false, false, false, false, false};
    QCOMPARE(clipboard_->texts.value(0).toUtf8(),
             QByteArray::fromStdString(tessaro::PhraseSlots().compose(input)));
}

void TestHandlers::pasteIsOneUndoStep()
{
    // With lines or without (Qt's own paste), a paste is undone and redone as one step,
    // apart from the typing before it, and leaves the cursor after what it put in.
    activate();
    QLineEdit* edit = field(QStringLiteral("Edit1"));
    for (const auto& [pasted, line] : {std::pair{"Zeile 1 Zeile 2", "Zeile 1 Zeile 2"},
                                      std::pair{"Zeile 1\r\nZeile 2", "Zeile 1 Zeile 2"}}) {
        edit->setText(QStringLiteral("Thema eingeben"));
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("Thema: "));
        QGuiApplication::clipboard()->setText(QString::fromUtf8(pasted));
        QTest::keySequence(edit, QKeySequence::Paste);
        const QString whole = QStringLiteral("Thema: ") + QString::fromUtf8(line);
        QCOMPARE(edit->text(), whole);
        QCOMPARE(edit->cursorPosition(), whole.size());

        // Over a selection in the middle.
        edit->setSelection(0, 5);
        QTest::keySequence(edit, QKeySequence::Paste);
        QCOMPARE(edit->text(), QString::fromUtf8(line) + QStringLiteral(": ") + QString::fromUtf8(line));
        QCOMPARE(edit->cursorPosition(), QString::fromUtf8(line).size());

        const QStringList undone = {whole, QStringLiteral("Thema: "), QStringLiteral("Thema eingeben")};
        for (const QString& text : undone) {
            QTest::keySequence(edit, QKeySequence::Undo);
            QCOMPARE(edit->text(), text);
        }
        QTest::keySequence(edit, QKeySequence::Redo);
        QTest::keySequence(edit, QKeySequence::Redo);
        QCOMPARE(edit->text(), whole);
    }
}

void TestHandlers::heldKeyPressesOnce_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("markedRepeat");
    const QList<std::pair<const char*, Qt::Key>> keys = {
        {"Enter", Qt::Key_Return}, {"Enter on the keypad", Qt::Key_Enter}, {"Space", Qt::Key_Space}};
    for (const char* button : {"PromptButton", "HilfeButton", "InfoButton"}) {
        for (const auto& [name, code] : keys) {
            // Qt marks a repeat when it sees X11's release and press of the same moment
            // together; often it sees them one by one and leaves them unmarked. (Elsewhere
            // Qt makes the repeats itself and marks them all.)
            QTest::addRow("%s, %s, marked", button, name) << button << int(code) << true;
            if (QGuiApplication::platformName() == QLatin1String("xcb"))
                QTest::addRow("%s, %s, unmarked", button, name) << button << int(code) << false;
        }
    }
}

void TestHandlers::heldKeyPressesOnce()
{
    QFETCH(QString, button);
    QFETCH(int, code);
    QFETCH(bool, markedRepeat);
    const auto held = static_cast<Qt::Key>(code);
    auto* memo = control<QPlainTextEdit>("Memo1");
    memo->setPlainText(QStringLiteral("Schülertext"));
    activate();
    QWidget* pressed = window_->findChild<QWidget*>(button);
    pressed->setFocus();

    quint64 clock = 1000;
    const auto press = [&] { key(QEvent::KeyPress, held, clock += 100); };
    const auto release = [&] { key(QEvent::KeyRelease, held, clock += 50); };
    // (The repeats of Space may press at the first of them, where Qt leaves them unmarked:
    // the release opens the box, and the rest go there.)
    // While the key is held the keyboard repeats it, 25 times a second: each time a
    // release and a press at the same moment.
    const auto repeats = [&] {
        for (int i = 0; i < 5; ++i) {
            clock += 40;
            key(QEvent::KeyRelease, held, clock, markedRepeat);
            key(QEvent::KeyPress, held, clock, markedRepeat);
        }
    };

    int boxes = 0;
    bool openWhileRepeated = false;
    QString studentTextMeanwhile;
    QTimer watcher;
    watcher.setInterval(10);
    connect(&watcher, &QTimer::timeout, this, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || boxes > 0 || QGuiApplication::focusWindow() != box->windowHandle())
            return;
        ++boxes;
        repeats();  // the key still held when the box came up
        openWhileRepeated = box->isVisible();
        studentTextMeanwhile = memo->toPlainText();
        // Let go, then pressed anew: Enter closes the box as it goes down, Space as it
        // comes up.
        release();
        press();
        if (held == Qt::Key_Space)
            release();
    });
    watcher.start();

    press();
    repeats();
    if (held == Qt::Key_Space)
        release();
    QTRY_COMPARE(boxes, 1);
    QTRY_VERIFY(!QApplication::activeModalWidget());
    if (held != Qt::Key_Space) {
        // Enter, pressed on the box to close it, held on: its repeats now reach the button,
        // and press nothing. (A press opens the box from within the key's event, so no box
        // now means none.)
        QCOMPARE(window_->focusWidget(), pressed);
        repeats();
        release();
        QVERIFY(!QApplication::activeModalWidget());
    }
    watcher.stop();
    QCOMPARE(boxes, 1);

    QVERIFY(openWhileRepeated);
    if (button == QLatin1String("PromptButton")) {
        QCOMPARE(studentTextMeanwhile, QStringLiteral("Schülertext"));
        QCOMPARE(clipboard_->texts.size(), 1);
        QVERIFY(clipboard_->texts[0].endsWith(kClosing + QStringLiteral("Schülertext")));
        QVERIFY(memo->document()->isEmpty());
    } else {
        QVERIFY(clipboard_->texts.isEmpty());
        QCOMPARE(memo->toPlainText(), QStringLiteral("Schülertext"));
    }
}

void TestHandlers::quickSecondPressPresses_data()
{
    QTest::addColumn<int>("code");
    QTest::addRow("Enter") << int(Qt::Key_Return);
    QTest::addRow("Space") << int(Qt::Key_Space);
}

void TestHandlers::quickSecondPressPresses()
{
    // A Wayland compositor may stamp every key with the same time (0 from virtual
    // keyboards): a key let go and pressed again is a second press there, not a repeat.
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        QSKIP("X11 sends a held key's repeats as a release and a press at one time stamp");
    QFETCH(int, code);
    const auto key = static_cast<Qt::Key>(code);
    activate();
    control<QWidget>("InfoButton")->setFocus();

    int boxes = 0;
    bool closedBySecondPress = false;
    QTimer watcher;
    watcher.setInterval(10);
    connect(&watcher, &QTimer::timeout, this, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || boxes > 0 || QGuiApplication::focusWindow() != box->windowHandle())
            return;
        ++boxes;
        // Enter opened the box as it went down: now it comes up. Then the second press
        // and release, all at the first one's time stamp.
        if (key == Qt::Key_Return)
            this->key(QEvent::KeyRelease, key, 0);
        this->key(QEvent::KeyPress, key, 0);
        this->key(QEvent::KeyRelease, key, 0);
        closedBySecondPress = !box->isVisible();
        box->reject();
    });
    watcher.start();
    this->key(QEvent::KeyPress, key, 0);
    if (key == Qt::Key_Space)
        this->key(QEvent::KeyRelease, key, 0);
    QTRY_COMPARE(boxes, 1);
    QTRY_VERIFY(!QApplication::activeModalWidget());
    watcher.stop();
    QVERIFY(closedBySecondPress);
}

QTEST_MAIN(TestHandlers)
#include "tst_handlers.moc"
