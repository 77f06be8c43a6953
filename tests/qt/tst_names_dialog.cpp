// "Namen ersetzen …" in the Qt window, through its real controls: the button, the message
// when nothing is found, the dialog's lines and ticks, "Ersetzen" and "Abbrechen", one step
// for Strg+Z, and the prompt afterwards.
#include "name_cases.h"
#include "names.h"
#include "namesdialog.h"
#include "student_text_rows.h"
#include "texts.h"
#include "translation.h"
#include "utessaro.h"

#include <QtTest>

#include <QAbstractButton>
#include <QAccessible>
#include <QCheckBox>
#include <QClipboard>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

#include <functional>
#include <string>

namespace {

// Takes the place of the system clipboard inside the window under test. Each copied text is
// appended rather than overwritten, so a test can check both what was copied and how often.
// setText reports success, so the window follows its path for a copy that worked.
class FakeClipboard final : public Clipboard {
public:
    QStringList texts;
    bool setText(const QString& text) override
    {
        texts << text;
        return true;
    }
    void releaseSelection() override {}
};

// The length is passed along because a string_view need not end in a zero byte. The bytes are read
// as UTF-8, which the umlauts in the German texts need.
QString qtext(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The memo's text as the prompt takes it: lines joined by CR LF.
std::string asPrompted(const QString& memoText)
{
    // replace() changes the string it is called on, so it works on a copy. "a\nb" becomes
    // "a\r\nb", then UTF-8 bytes, the form in which the tests hand texts to the core functions.
    return QString(memoText).replace(QLatin1Char('\n'), QLatin1String("\r\n")).toStdString();
}

// The shared sample: people, an address and a number; the topic names a person of a novel.
const QString kStudent = qtext(tessaro::cases::kDialogStudent);
const QString kTopic = qtext(tessaro::cases::kDialogTopic);
const QString kTask = qtext(tessaro::cases::kDialogTask);

}  // namespace

// Qt Test runs the private slots: initTestCase once at the start, init and cleanup around each
// test function and each of its data rows. A slot ending in _data is not a test; it supplies the
// rows for the slot of the same name without that ending.
class TestNamesDialog : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void buttonBesideTheStudentTextLabel();
    void nothingFound_data();
    void nothingFound();
    void dialogListsTheFindings();
    void replacesOnlyTickedFindings_data();
    void replacesOnlyTickedFindings();
    void oneUndoStepBringsTheTextBack();
    void viewStaysWhereItWas();
    void cancelChangesNothing_data();
    void cancelChangesNothing();
    void lineBreaksAndCharactersKept_data();
    void lineBreaksAndCharactersKept();
    void promptCarriesThePlaceholders();
    void longListScrollsWithinTheScreen();

private:
    template <typename T = QWidget>
    T* control(const char* name) const
    {
        // Finds by object name and type, at any depth below the window. A missing control ends the
        // whole run through qFatal, so callers can use the result without checking for null.
        // Renaming a control in the window therefore means changing the name here too.
        T* widget = window_->findChild<T*>(QLatin1String(name));
        if (!widget)
            qFatal("control %s not found", name);
        return widget;
    }
    QPlainTextEdit* memo() const { return control<QPlainTextEdit>("Memo1"); }
    // A null topic or task leaves its line as it is; an empty but non-null string would clear it,
    // hence isNull rather than isEmpty. setPlainText also drops the memo's undo history, which is
    // why tests can later take "no undo available" to mean that the text was not edited.
    void fill(const QString& student, const QString& topic = QString(), const QString& task = QString())
    {
        memo()->setFocus();
        memo()->setPlainText(student);
        if (!topic.isNull())
            control<QLineEdit>("Edit1")->setText(topic);
        if (!task.isNull())
            control<QLineEdit>("Edit2")->setText(task);
    }
    // Clicks the button and, once its modal window is open, hands it to act, which must
    // close it. False if no modal window appeared.
    bool clickAndHandle(const char* button, const std::function<void(QWidget*)>& act);
    // What the core finds in the window's current texts.
    tessaro::PersonalDetails expectedDetails() const
    {
        // Reads the controls at the moment of the call, so it has to run before "Ersetzen" changes
        // the memo; afterwards it would search the text that already holds placeholders.
        return tessaro::findPersonalDetails(asPrompted(memo()->toPlainText()),
                                            control<QLineEdit>("Edit1")->text().toStdString(),
                                            control<QLineEdit>("Edit2")->text().toStdString());
    }

    // Not owned: the object belongs to the window, so this pointer is valid only while window_
    // lives.
    FakeClipboard* clipboard_ = nullptr;
    std::unique_ptr<TForm1> window_;
};

void TestNamesDialog::initTestCase()
{
    // Done once before the first window is built, so that the translation is in place when the
    // windows set up their texts. If it fails, Qt Test runs none of the test functions.
    QVERIFY(installGermanTranslation(*QCoreApplication::instance()));
}

void TestNamesDialog::init()
{
    auto clipboard = std::make_unique<FakeClipboard>();
    // The raw pointer must be taken before the move, which leaves the unique_ptr empty.
    clipboard_ = clipboard.get();
    window_ = std::make_unique<TForm1>(std::move(clipboard));
    window_->show();
    window_->activateWindow();
    // Focus and key events depend on an active window, so no test starts before this one is.
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
}

void TestNamesDialog::cleanup()
{
    // Destroys the window and with it the fake clipboard; the pointer is cleared afterwards so
    // that it does not dangle between tests. Each data row thus begins with a fresh window and an
    // empty list of copied texts.
    window_.reset();
    clipboard_ = nullptr;
}

// A modal window runs its own event loop inside the click, so the code after the click cannot
// reach it. A timer set up beforehand ticks within that loop, finds the active modal window and
// calls act from there. When no window opens, the click simply returns and seen stays false.
bool TestNamesDialog::clickAndHandle(const char* button, const std::function<void(QWidget*)>& act)
{
    bool seen = false;
    QTimer watcher;
    watcher.setInterval(10);
    connect(&watcher, &QTimer::timeout, this, [&] {
        QWidget* shown = QApplication::activeModalWidget();
        // act may itself run the event loop, for example in QTRY_VERIFY, and the timer then ticks
        // again while act is still busy. seen is set before act is called, so act runs at most
        // once for each click.
        if (!shown || seen || !shown->isVisible())
            return;
        seen = true;
        act(shown);
        // A failed check inside act returns early: the window must close all the same.
        if (shown->isVisible())
            qobject_cast<QDialog*>(shown)->reject();
    });
    watcher.start();
    // Returns only after the modal loop has ended, so a caller may check the memo or the clipboard
    // right after clickAndHandle.
    QTest::mouseClick(control<QAbstractButton>(button), Qt::LeftButton);
    watcher.stop();
    return seen;
}

void TestNamesDialog::buttonBesideTheStudentTextLabel()
{
    auto* button = control<QPushButton>("NamenButton");
    const QString caption = qtext(tessaro::kReplaceNamesButton);
    QCOMPARE(button->text(), caption);
    QCOMPARE(button->font(), window_->font());
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button);
    QVERIFY(accessible);
    QCOMPARE(accessible->text(QAccessible::Name), caption);
    QCOMPARE(accessible->role(), QAccessible::Button);

    // On the line of "Schülertext", its right edge that of the student text, the whole
    // caption to be seen.
    const QRect place = button->geometry();
    // geometry() is relative to the parent widget, so these comparisons have a meaning only while
    // the button, the label and the memo share one parent.
    QCOMPARE(place.right(), memo()->geometry().right());
    QCOMPARE(place.top(), control("Label2")->geometry().top());
    QVERIFY(place.bottom() < memo()->geometry().top());
    QVERIFY(place.left() > control("Label2")->geometry().right());
    // sizeHint() is the width the button needs for its caption in the current font; a narrower
    // button would cut the text off.
    QVERIFY2(button->sizeHint().width() <= place.width(),
             qPrintable(QStringLiteral("%1 > %2").arg(button->sizeHint().width()).arg(place.width())));
    QVERIFY(button->isEnabled());
    // StrongFocus means the button takes the focus both by Tab and by a click.
    QCOMPARE(button->focusPolicy(), Qt::StrongFocus);
}

void TestNamesDialog::nothingFound_data()
{
    QTest::addColumn<QString>("student");
    QTest::addRow("empty") << QString();
    // Holds capitalised nouns, a river and a city, none of which may count as a finding.
    QTest::addRow("no names") << QStringLiteral("Der Rhein fließt durch Köln.\nDas Wasser ist kalt.");
}

void TestNamesDialog::nothingFound()
{
    QFETCH(QString, student);
    fill(student);
    // Guards the test data: if the core did find something in this row, the button would open the
    // list instead of the message.
    QVERIFY(expectedDetails().findings.empty());
    QString shown;
    QString title;
    QVERIFY(clickAndHandle("NamenButton", [&](QWidget* window) {
        auto* box = qobject_cast<QMessageBox*>(window);
        QVERIFY(box);
        // Copied out of the box because the comparisons follow after it has been closed. A failed
        // check inside the lambda would only leave the lambda, not the test function.
        shown = box->text();
        title = box->windowTitle();
        QCOMPARE(box->buttons().size(), 1);
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    }));
    // The shared text may contain CR LF, while the message box is expected to show plain line
    // feeds, so the expected text is converted first.
    QCOMPARE(shown, qtext(tessaro::kReplaceNamesNothingFound).replace(QLatin1String("\r\n"),
                                                                      QLatin1String("\n")));
    QCOMPARE(title, QStringLiteral("tst_names_dialog"));
    QCOMPARE(memo()->toPlainText(), student);
    QVERIFY(!memo()->document()->isUndoAvailable());
}

void TestNamesDialog::dialogListsTheFindings()
{
    fill(kStudent, kTopic, kTask);
    const tessaro::PersonalDetails expected = expectedDetails();
    // The text holds people, an address, a number and the novel's heroine.
    QVERIFY(expected.findings.size() >= 4);
    // Makes sure the sample exercises both states of a tick; without an unticked finding, the
    // comparison of the boxes below would prove less.
    QVERIFY(std::any_of(expected.findings.begin(), expected.findings.end(),
                        [](const tessaro::Finding& f) { return !f.ticked; }));

    QVERIFY(clickAndHandle("NamenButton", [&](QWidget* window) {
        auto* dialog = qobject_cast<NamesDialog*>(window);
        QVERIFY(dialog);
        QVERIFY(dialog->isModal());
        QCOMPARE(dialog->windowTitle(), qtext(tessaro::kReplaceNamesTitle));
        QCOMPARE(dialog->font(), window_->font());
        QCOMPARE(dialog->findChild<QLabel*>("NamesIntro")->text(), qtext(tessaro::kReplaceNamesIntro));

        const QList<QCheckBox*> boxes = dialog->findChildren<QCheckBox*>();
        // Box i is compared with finding i. findChildren follows the order of the child widgets,
        // so the dialog has to create its boxes in the order of the findings. Comparing the sizes
        // first keeps the index within both lists.
        QCOMPARE(boxes.size(), static_cast<qsizetype>(expected.findings.size()));
        for (qsizetype i = 0; i < boxes.size(); ++i) {
            const tessaro::Finding& finding = expected.findings[static_cast<std::size_t>(i)];
            QCOMPARE(boxes[i]->text(), qtext(tessaro::findingLine(finding)));
            QVERIFY2(boxes[i]->isChecked() == finding.ticked, qPrintable(boxes[i]->text()));
            QCOMPARE(boxes[i]->font(), window_->font());
        }
        // The first line reads "… → [Name 1]"; the heroine of the topic is listed unticked.
        QVERIFY(boxes[0]->text().endsWith(QStringLiteral(" \u2192 [Name 1]")));
        const auto heroine = std::find_if(boxes.begin(), boxes.end(), [](QCheckBox* box) {
            return box->text().startsWith(QStringLiteral("Effi"));
        });
        // Must come before the iterator is dereferenced in the next check.
        QVERIFY(heroine != boxes.end());
        QVERIFY(!(*heroine)->isChecked());

        // The reminder is the last line above the buttons, which read "Ersetzen" and
        // "Abbrechen"; Ersetzen is the default.
        auto* reminder = dialog->findChild<QLabel*>("NamesReminder");
        QCOMPARE(reminder->text(), qtext(tessaro::kReplaceNamesReminder));
        auto* replace = dialog->findChild<QPushButton*>("NamesReplace");
        auto* cancel = dialog->findChild<QPushButton*>("NamesCancel");
        QCOMPARE(replace->text(), qtext(tessaro::kReplaceNamesReplace));
        QCOMPARE(cancel->text(), qtext(tessaro::kReplaceNamesCancel));
        QVERIFY(replace->isDefault());
        // The boxes, the reminder and the button can have different parents, so their positions
        // are mapped to the dialog before being compared. A box scrolled out of view would map
        // below the reminder, so the sample has to be short enough to fit without scrolling.
        const int reminderTop = reminder->mapTo(dialog, QPoint(0, 0)).y();
        for (QCheckBox* box : boxes)
            QVERIFY(box->mapTo(dialog, QPoint(0, box->height())).y() <= reminderTop);
        QVERIFY(reminderTop + reminder->height() <= replace->mapTo(dialog, QPoint(0, 0)).y());
        QTest::mouseClick(cancel, Qt::LeftButton);
    }));
}

void TestNamesDialog::replacesOnlyTickedFindings_data()
{
    // Which boxes the teacher clicks before "Ersetzen": -1 is the last.
    QTest::addColumn<QList<int>>("clicked");
    QTest::addRow("as listed") << QList<int>{};
    QTest::addRow("first unticked") << QList<int>{0};
    // Clicking the first and the last box must still leave at least one ticked finding in the
    // sample, since the test requires the text to change.
    QTest::addRow("first and last unticked") << QList<int>{0, -1};
}

void TestNamesDialog::replacesOnlyTickedFindings()
{
    QFETCH(QList<int>, clicked);
    fill(kStudent, kTopic, kTask);
    const std::string before = asPrompted(memo()->toPlainText());
    const tessaro::PersonalDetails details = expectedDetails();
    std::vector<bool> ticks;
    // Starts from the core's own suggestion; each click below flips one entry, so ticks mirrors
    // what the boxes should show.
    for (const tessaro::Finding& finding : details.findings)
        ticks.push_back(finding.ticked);

    QVERIFY(clickAndHandle("NamenButton", [&](QWidget* window) {
        const QList<QCheckBox*> boxes = window->findChildren<QCheckBox*>();
        for (int index : clicked) {
            // A negative index counts from the end: with five boxes, -1 gives 5 - 1 = 4, the last
            // one.
            const auto i = index < 0 ? boxes.size() + index : index;
            // Aims at the tick mark near the left edge. A click without a position goes to the
            // widget's centre, which on a box wider than its text can miss the part that reacts.
            QTest::mouseClick(boxes[i], Qt::LeftButton, {}, QPoint(6, boxes[i]->height() / 2));
            ticks[static_cast<std::size_t>(i)] = !ticks[static_cast<std::size_t>(i)];
            // An element of vector<bool> is a proxy object, not a bool; QCOMPARE needs the same
            // type on both sides, hence the conversion.
            QCOMPARE(boxes[i]->isChecked(), bool(ticks[static_cast<std::size_t>(i)]));
        }
        QTest::mouseClick(window->findChild<QPushButton*>("NamesReplace"), Qt::LeftButton);
    }));
    const std::string expected = tessaro::replacePersonalDetails(before, details, ticks);
    // Without this, a replacement that did nothing would pass the next comparison whenever nothing
    // was ticked.
    QVERIFY(expected != before);
    QCOMPARE(asPrompted(memo()->toPlainText()), expected);
    // Every ticked finding's placeholder stands in the text; an unticked one's text stays.
    const QString now = memo()->toPlainText();
    for (std::size_t i = 0; i < details.findings.size(); ++i) {
        if (ticks[i])
            QVERIFY2(now.contains(qtext(details.findings[i].placeholder)),
                     details.findings[i].placeholder.c_str());
        else
            QVERIFY2(now.contains(qtext(details.findings[i].text)), details.findings[i].text.c_str());
    }
}

void TestNamesDialog::oneUndoStepBringsTheTextBack()
{
    // Typed by hand, so the memo has an undo history of its own before the replacement.
    memo()->setFocus();
    QTest::keyClicks(memo(), QStringLiteral("Lena Schmidt war da."));
    QTest::keyClick(memo(), Qt::Key_Return);
    QTest::keyClicks(memo(), QStringLiteral("Mail: lena@example.org"));
    const QString typed = memo()->toPlainText();

    QVERIFY(clickAndHandle("NamenButton", [](QWidget* window) {
        QTest::keyClick(window->findChild<QPushButton*>("NamesReplace"), Qt::Key_Space);
    }));
    const QString replaced = memo()->toPlainText();
    QVERIFY(replaced != typed);
    // contains() respects case, so this speaks of the typed name and not of the lower-case
    // address.
    QVERIFY(!replaced.contains(QStringLiteral("Lena")));

    memo()->setFocus();
    QTest::keySequence(memo(), QKeySequence::Undo);
    // One undo has to restore the whole typed text, although a name and an address were typed on
    // separate lines. Replacements made as separate edits would need several steps and fail here.
    QCOMPARE(memo()->toPlainText(), typed);
    QTest::keySequence(memo(), QKeySequence::Redo);
    QCOMPARE(memo()->toPlainText(), replaced);
    // One more undo goes back past the replacement into what was typed.
    QTest::keySequence(memo(), QKeySequence::Undo);
    // The undo before this one only takes the redone replacement back. This second one reaches the
    // typing, and as the text was typed from start to end, what remains must be a shorter
    // beginning of it.
    QTest::keySequence(memo(), QKeySequence::Undo);
    QVERIFY(memo()->toPlainText() != typed);
    QVERIFY(typed.startsWith(memo()->toPlainText()));
}

void TestNamesDialog::viewStaysWhereItWas()
{
    // A long text scrolled to its middle: after "Ersetzen" the same lines are in view.
    QString student;
    for (int i = 0; i < 200; ++i)
        student += QStringLiteral("Zeile %1: Lena war heute da.\n").arg(i);
    fill(student);
    QScrollBar* bar = memo()->verticalScrollBar();
    // QPlainTextEdit scrolls by lines, not pixels. Each line stays one line when its name is
    // replaced, so an equal scroll value afterwards means the same lines are in view.
    bar->setValue(bar->maximum() / 2);
    const int scrolled = bar->value();
    QVERIFY(scrolled > 0);
    QVERIFY(clickAndHandle("NamenButton", [](QWidget* window) {
        QTest::mouseClick(window->findChild<QPushButton*>("NamesReplace"), Qt::LeftButton);
    }));
    QVERIFY(!memo()->toPlainText().contains(QStringLiteral("Lena")));
    QCOMPARE(bar->value(), scrolled);
    // Moving the scroll bar leaves the cursor at the start, where fill put it. The replacement has
    // to keep that position too, without scrolling up to show the cursor.
    QCOMPARE(memo()->textCursor().position(), 0);
}

void TestNamesDialog::cancelChangesNothing_data()
{
    QTest::addColumn<bool>("escape");
    QTest::addRow("Abbrechen") << false;
    QTest::addRow("Escape") << true;
}

void TestNamesDialog::cancelChangesNothing()
{
    QFETCH(bool, escape);
    fill(kStudent, kTopic, kTask);
    QVERIFY(clickAndHandle("NamenButton", [&](QWidget* window) {
        // Boxes unticked and ticked before leaving change nothing either.
        for (QCheckBox* box : window->findChildren<QCheckBox*>())
            box->click();
        window->activateWindow();
        // The focus arrives only after the dialog has become active, so this waits in the event
        // loop. While no widget has the focus, isAncestorOf gets null and returns false, and the
        // check is tried again.
        QTRY_VERIFY(window->isAncestorOf(QApplication::focusWidget()));
        if (escape)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        else
            QTest::mouseClick(window->findChild<QPushButton*>("NamesCancel"), Qt::LeftButton);
        QVERIFY(!window->isVisible());
    }));
    QCOMPARE(memo()->toPlainText(), kStudent);
    QVERIFY(!memo()->document()->isUndoAvailable());
}

void TestNamesDialog::lineBreaksAndCharactersKept_data()
{
    // Supplies the columns "pasted" and "arrives" that the test fetches: what goes into the
    // clipboard and how it is expected to reach the prompt.
    addStudentTextRows();
}

void TestNamesDialog::lineBreaksAndCharactersKept()
{
    // Each pasted text, with a sentence naming someone, comes out of "Ersetzen" and then
    // into the prompt with every other character as it stood.
    QFETCH(QString, pasted);
    QFETCH(QString, arrives);
    const QString sentence = QStringLiteral("\nGeschrieben von Lena Schmidt\n");
    // This is Qt's application clipboard, which the memo's paste() reads. The prompt goes to the
    // FakeClipboard instead, so the two do not mix.
    QGuiApplication::clipboard()->setText(pasted + sentence);
    memo()->setFocus();
    memo()->paste();
    const std::string read = (arrives + QStringLiteral("\r\nGeschrieben von Lena Schmidt\r\n")).toStdString();
    // Topic and task are empty here because the test leaves both lines untouched.
    const tessaro::PersonalDetails details = tessaro::findPersonalDetails(read, "", "");
    QVERIFY(!details.findings.empty());

    QVERIFY(clickAndHandle("NamenButton", [](QWidget* window) {
        QTest::mouseClick(window->findChild<QPushButton*>("NamesReplace"), Qt::LeftButton);
    }));
    QVERIFY(clickAndHandle("PromptButton", [](QWidget* window) {
        QTest::mouseClick(qobject_cast<QMessageBox*>(window)->button(QMessageBox::Ok), Qt::LeftButton);
    }));
    // No box is clicked in this test, so the expectation holds only if the dialog lists each
    // finding of these rows as ticked.
    const std::vector<bool> all(details.findings.size(), true);
    const QString expected = qtext(tessaro::replacePersonalDetails(read, details, all));
    // value(0) gives an empty string when nothing was copied, so the check fails instead of
    // reading past the list. The ": " in front pins down where the student text begins, so that an
    // extra character before it would be noticed.
    QVERIFY(clipboard_->texts.value(0).endsWith(QStringLiteral(": ") + expected));
}

void TestNamesDialog::promptCarriesThePlaceholders()
{
    fill(kStudent, kTopic, kTask);
    QVERIFY(clickAndHandle("NamenButton", [](QWidget* window) {
        QTest::mouseClick(window->findChild<QPushButton*>("NamesReplace"), Qt::LeftButton);
    }));
    const QString replaced = memo()->toPlainText();
    QVERIFY(clickAndHandle("PromptButton", [](QWidget* window) {
        QTest::mouseClick(qobject_cast<QMessageBox*>(window)->button(QMessageBox::Ok), Qt::LeftButton);
    }));
    // Exactly one copy is expected. On a mismatch the test ends here, before the first entry is
    // read.
    QCOMPARE(clipboard_->texts.size(), 1);
    const QString prompt = clipboard_->texts[0];
    QVERIFY(prompt.endsWith(QString(replaced).replace(QLatin1Char('\n'), QLatin1String("\r\n"))));
    for (const char* gone : {"Lena", "Jonas", "Ayşe", "Özdemir", "@example.org", "2345678"})
        QVERIFY2(!prompt.contains(QString::fromUtf8(gone)), gone);
    for (const char* placeholder : {"[Name 1]", "[E-Mail]", "[Telefon]"})
        QVERIFY2(prompt.contains(QLatin1String(placeholder)), placeholder);
    // The person of the topic was left as the teacher found it.
    QVERIFY(prompt.contains(QStringLiteral("Effi Briest hätte")));
}

void TestNamesDialog::longListScrollsWithinTheScreen()
{
    // Two hundred addresses: more lines than any screen holds.
    QString student;
    // The running number makes each address different, so each gets a line of its own and the
    // dialog must show 200 boxes.
    for (int i = 0; i < 200; ++i)
        student += QStringLiteral("schueler%1@example.org\n").arg(i);
    fill(student);
    QVERIFY(clickAndHandle("NamenButton", [&](QWidget* window) {
        const QRect room = window_->screen()->availableGeometry();
        // frameGeometry() includes the title bar and borders, and availableGeometry() leaves out
        // areas such as a taskbar, so the whole window has to fit, not just its contents.
        QVERIFY2(window->frameGeometry().height() <= room.height(),
                 qPrintable(QStringLiteral("%1 > %2").arg(window->frameGeometry().height()).arg(room.height())));
        QVERIFY(window->frameGeometry().width() <= room.width());
        QCOMPARE(window->findChildren<QCheckBox*>().size(), 200);
        auto* list = window->findChild<QScrollArea*>("NamesList");
        // A maximum above zero means that the list is taller than its visible part and can be
        // scrolled.
        QVERIFY(list->verticalScrollBar()->maximum() > 0);
        // The buttons and the reminder stay in view; Tab down the list brings each line
        // into view.
        auto* replace = window->findChild<QPushButton*>("NamesReplace");
        QVERIFY(window->rect().contains(replace->mapTo(window, replace->rect().bottomRight())));
        const QList<QCheckBox*> boxes = window->findChildren<QCheckBox*>();
        // The first line has the focus once the dialog is active.
        window->activateWindow();
        QTRY_VERIFY(boxes[0]->hasFocus());
        // Jumps close to the middle instead of pressing Tab 150 times. The step to the next box
        // then uses a real Tab key, because it is that move through the scroll area which brings
        // the newly focused line into view.
        boxes[150]->setFocus(Qt::TabFocusReason);
        QTest::keyClick(boxes[150], Qt::Key_Tab);
        QVERIFY(boxes[151]->hasFocus());
        const QRect seen = list->viewport()->rect();
        QVERIFY(seen.contains(boxes[151]->mapTo(list->viewport(), boxes[151]->rect().center())));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    }));
}

// Generates main() with a QApplication and runs the class. As the Q_OBJECT class is defined in a
// source file, its moc output has to be included after it.
QTEST_MAIN(TestNamesDialog)
#include "tst_names_dialog.moc"
