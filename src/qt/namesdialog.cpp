// The dialog of "Namen ersetzen …": the intro, the findings as check boxes in a list that
// scrolls when it is long, the reminder, and the buttons; as large as its content, never
// larger than the screen's work area.
#include "namesdialog.h"

#include "texts.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QString qtext(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QLabel* wrappedLabel(std::string_view text, QWidget* parent)
{
    auto* label = new QLabel(qtext(text), parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

}  // namespace

NamesDialog::NamesDialog(const tessaro::PersonalDetails& details, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(qtext(tessaro::kReplaceNamesTitle));
    if (parent)
        setFont(parent->font());
    setModal(true);

    auto* layout = new QVBoxLayout(this);
    auto* intro = wrappedLabel(tessaro::kReplaceNamesIntro, this);
    intro->setObjectName(QStringLiteral("IntroLabel"));
    layout->addWidget(intro);

    // One check box a line; a long list scrolls, the rest of the dialog stays in view.
    auto* list = new QScrollArea(this);
    list->setObjectName(QStringLiteral("FindingList"));
    list->setWidgetResizable(true);
    list->setFocusPolicy(Qt::NoFocus);  // Tab goes from line to line, not to the list itself
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* lines = new QWidget(list);
    auto* linesLayout = new QVBoxLayout(lines);
    for (const tessaro::Finding& finding : details.findings) {
        // A caption's "&" would otherwise mark a shortcut key and vanish.
        auto* box = new QCheckBox(qtext(tessaro::findingLine(finding)).replace(QLatin1Char('&'),
                                                                              QLatin1String("&&")),
                                  lines);
        box->setChecked(finding.ticked);
        linesLayout->addWidget(box);
        boxes_.push_back(box);
    }
    linesLayout->addStretch();
    list->setWidget(lines);
    layout->addWidget(list, 1);

    auto* reminder = wrappedLabel(tessaro::kReplaceNamesReminder, this);
    reminder->setObjectName(QStringLiteral("ReminderLabel"));
    layout->addWidget(reminder);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* replace = buttons->addButton(qtext(tessaro::kReplaceNamesReplace),
                                              QDialogButtonBox::AcceptRole);
    replace->setObjectName(QStringLiteral("ReplaceButton"));
    replace->setDefault(true);
    QPushButton* cancel = buttons->addButton(qtext(tessaro::kReplaceNamesCancel),
                                             QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("CancelButton"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    if (!boxes_.empty())
        boxes_.front()->setFocus(Qt::OtherFocusReason);

    // Wide enough for the lines and a readable intro, high enough for every line, within
    // the work area of the screen the window is on (less room for the frame).
    const QScreen* screen = parent ? parent->screen() : this->screen();
    const QSize room = screen->availableGeometry().size() - QSize(32, 64);
    const int listWidth = lines->sizeHint().width() + list->verticalScrollBar()->sizeHint().width() +
                          2 * list->frameWidth() + layout->contentsMargins().left() +
                          layout->contentsMargins().right();
    const int width = std::min(room.width(), std::max(fontMetrics().averageCharWidth() * 60, listWidth));
    const int wanted = layout->totalHeightForWidth(width) - list->sizeHint().height() +
                       lines->sizeHint().height() + 2 * list->frameWidth();
    setMaximumSize(room);
    resize(width, std::min(room.height(), wanted));
}

std::vector<bool> NamesDialog::ticked() const
{
    std::vector<bool> ticked;
    ticked.reserve(boxes_.size());
    for (const QCheckBox* box : boxes_)
        ticked.push_back(box->isChecked());
    return ticked;
}
