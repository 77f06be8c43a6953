// Tessaro's main window: builds the controls from the designer description (written from
// the core's control table) and handles its buttons.
#include "utessaro.h"

#include "form.h"
#include "input.h"
#include "names.h"
#include "namesdialog.h"
#include "placement.h"
#include "texts.h"
#include "windowstyle.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QIcon>
#include <QMessageBox>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>

#include <limits>

TForm1* Form1 = nullptr;
tessaro::PhraseSlots Phrases;

namespace {

// A core text as Qt holds it.
QString qtext(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A modal box with the text and one OK button, titled with the program's file name,
// in the window's font.
void showMessage(QWidget* parent, const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon,
                    QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName(),
                    QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n")),
                    QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.setFont(parent->font());
    // The repeats of a held Enter that pressed a button do not close the box at once.
    HeldKeys heldKeys;
    heldKeys.watch(box);
    box.exec();
}

// The edit's whole text, its lines joined by CR LF, every character as it stands.
// (toPlainText() would turn no-break spaces into plain ones.)
QString plainText(const QPlainTextEdit& edit)
{
    const QTextDocument& document = *edit.document();
    QString text;
    text.reserve(document.characterCount());
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block != document.begin())
            text += QLatin1String("\r\n");
        text += block.text();
    }
    return text;
}

}  // namespace

TForm1::TForm1(std::unique_ptr<Clipboard> clipboard, QWidget* parent)
    : QWidget(parent), clipboard_(std::move(clipboard))
{
    setupUi(this);

    // The program's icon at the sizes that window managers show, decoded when the window
    // is shown.
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64})
        icon.addFile(QStringLiteral(":/icons/tessaro-%1.png").arg(size), QSize(size, size));
    setWindowIcon(icon);

    // The lists start with no item chosen and their caption as text to overwrite, and
    // take whatever is typed exactly as typed: no completion, no length cap.
    for (QComboBox* list : {ComboBox1, ComboBox2}) {
        list->setEditText(qtext(tessaro::form::find(list->objectName().toStdString())->text));
        list->setCompleter(nullptr);
        list->lineEdit()->setMaxLength(std::numeric_limits<int>::max());
    }

    // A label is at least as wide as its text, so no font cuts a caption short.
    for (QLabel* label : clientArea->findChildren<QLabel*>())
        label->resize(label->size().expandedTo(label->sizeHint()));

    // The groups lay out their children in a client area of fixed size; the text boxes,
    // their scroll bars and the lists keep their frame lines at every monitor scale.
    auto* style = new WindowStyle;
    style->setParent(this);
    for (QWidget* widget : std::initializer_list<QWidget*>{
             RadioGroup1, CheckGroup1, CheckGroup2, Memo1, Memo1->verticalScrollBar(), Memo2,
             Memo2->verticalScrollBar(), ComboBox1, ComboBox2})
        widget->setStyle(style);

    // The window's place is given in device pixels and is not scaled with the monitor; on a
    // small screen the window moves or shrinks so that it stays whole in the work area.
    new WindowPlacement(*this, QPoint(tessaro::form::kWindowPosition.x, tessaro::form::kWindowPosition.y));

    // The wheel and pasted text by the rules of each kind of control; a held key presses a
    // button once.
    auto* wheel = new ClosedListWheel(this);
    auto* paste = new OneLinePaste(this);
    auto* heldKeys = new HeldKeys(this);
    for (const tessaro::form::Control& control : tessaro::form::kControls) {
        QWidget* widget = findChild<QWidget*>(qtext(control.name));
        const tessaro::form::InputRules rules = tessaro::form::inputRules(control.kind);
        // (Over a line edit the wheel reaches the window anyway: Qt's edit ignores it.)
        if (rules.wheel == tessaro::form::Wheel::ToWindowWhileClosed)
            wheel->watch(*qobject_cast<QComboBox*>(widget));
        // (A text box keeps its lines as Qt pastes them; the prompt joins them by CR LF.)
        if (rules.paste == tessaro::form::Paste::OneLine) {
            auto* list = qobject_cast<QComboBox*>(widget);
            paste->watch(list ? *list->lineEdit() : *qobject_cast<QLineEdit*>(widget));
        }
        if (control.kind == tessaro::form::Kind::Button)
            heldKeys->watch(*widget);
    }

    // Qt throws a paragraph's layout away once it is drawn and lays it out anew for every
    // blink of the cursor. For a pasted text without line breaks that stalls the window,
    // so very long paragraphs keep their layout.
    connect(Memo1->document(), &QTextDocument::contentsChange, this, [this](int from, int, int added) {
        constexpr int kLongParagraph = 10000;
        const QTextDocument* document = Memo1->document();
        for (QTextBlock block = document->findBlock(from);
             block.isValid() && block.position() <= from + added; block = block.next()) {
            if (block.length() > kLongParagraph)
                block.layout()->setCacheEnabled(true);
        }
    });

    // Each button calls the handler the control table names for it.
    const std::pair<std::string_view, void (TForm1::*)()> handlers[] = {
        {"PromptButtonClick", &TForm1::PromptButtonClick},
        {"HilfeButtonClick", &TForm1::HilfeButtonClick},
        {"InfoButtonClick", &TForm1::InfoButtonClick},
        {"NamenButtonClick", &TForm1::NamenButtonClick},
    };
    for (const tessaro::form::Control& control : tessaro::form::kControls) {
        for (const auto& [name, handler] : handlers) {
            if (control.onClick == name)
                connect(findChild<QAbstractButton*>(qtext(control.name)), &QAbstractButton::clicked, this, handler);
        }
    }

    FormCreate();
}

void TForm1::FormCreate()
{
    Memo1->clear();
    Memo2->clear();
    Phrases.clearPhrases();
}

tessaro::PromptInput TForm1::readControls() const
{
    using tessaro::form::Control;
    using tessaro::form::Kind;
    // Each control that the table lets feed the prompt, read by its kind.
    const auto text = [this](const Control& control) -> std::string {
        const QString name = qtext(control.name);
        switch (control.kind) {
        case Kind::List: return findChild<QComboBox*>(name)->currentText().toStdString();
        case Kind::Edit: return findChild<QLineEdit*>(name)->text().toStdString();
        case Kind::Memo: return plainText(*findChild<QPlainTextEdit*>(name)).toStdString();
        default: return {};
        }
    };
    const auto checked = [this](const Control& control) {
        return findChild<QAbstractButton*>(qtext(control.name))->isChecked();
    };
    return tessaro::form::promptInput(text, checked);
}

void TForm1::PromptButtonClick()
{
    if (!clipboard_->setText(QString::fromStdString(Phrases.compose(readControls())))) {
        showMessage(this, qtext(tessaro::kCopyFailed));
        return;
    }
    showMessage(this, qtext(tessaro::kConfirmation));

    // Memo1->clear() also empties the undo history; the selection we may still offer
    // to other programs goes as well, so the text is left only in the prompt.
    Memo1->clear();
    clipboard_->releaseSelection();
}

void TForm1::HilfeButtonClick()
{
    showMessage(this, qtext(tessaro::kHelp));
}

void TForm1::InfoButtonClick()
{
    showMessage(this, qtext(tessaro::kInfo));
}

void TForm1::NamenButtonClick()
{
    // The student text as the prompt would take it; what is found lives only in this call.
    const tessaro::PromptInput input = readControls();
    const std::string& student = input.studentText;
    const tessaro::PersonalDetails details = tessaro::findPersonalDetails(student, input.topic, input.task);
    if (details.findings.empty()) {
        showMessage(this, qtext(tessaro::kReplaceNamesNothingFound));
        return;
    }

    NamesDialog dialog(details, this);
    // The repeats of a held Enter that pressed the button do not press "Ersetzen".
    HeldKeys heldKeys;
    heldKeys.watch(dialog);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const std::string replaced = tessaro::replacePersonalDetails(student, details, dialog.ticked());
    if (replaced == student)
        return;

    // The whole text anew in one edit block: one step for Strg+Z. Its lines were joined by
    // CR LF above; each becomes a paragraph of the edit again. The view stays where it was,
    // the cursor goes to the start.
    const int scrolled = Memo1->verticalScrollBar()->value();
    QTextCursor cursor(Memo1->document());
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    const QStringList paragraphs = QString::fromStdString(replaced).split(QLatin1String("\r\n"));
    for (qsizetype i = 0; i < paragraphs.size(); ++i) {
        if (i > 0)
            cursor.insertBlock();
        cursor.insertText(paragraphs[i]);
    }
    cursor.endEditBlock();
    Memo1->moveCursor(QTextCursor::Start);
    Memo1->verticalScrollBar()->setValue(scrolled);
}
