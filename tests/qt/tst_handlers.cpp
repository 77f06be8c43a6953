// The window's behaviour: prompts from the real controls onto the clipboard, the
// confirmation, the emptied student text, help and info, and a clipboard that fails.
#include "student_text_cases.h"
#include "utessaro.h"

#include <QtTest>

#include <QAbstractButton>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>

#include <functional>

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
const QString kConfirmation = QStringLiteral(
    "Das Prompt wurde generiert und kann nun aus in ihrem KI-Tool eingefügt werden. (Strg + V)");

}  // namespace

class TestHandlers : public QObject {
    Q_OBJECT

private slots:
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

    FakeClipboard* clipboard_ = nullptr;
    std::unique_ptr<TForm1> window_;
};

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
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("arrives");
    for (const auto& c : tessaro::cases::kStudentTexts)
        QTest::addRow("%s", std::string(c.name).c_str())
            << QString::fromUtf8(c.pasted.data(), c.pasted.size())
            << QString::fromUtf8(c.arrives.data(), c.arrives.size());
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

QTEST_MAIN(TestHandlers)
#include "tst_handlers.moc"
