// The dialog of "Namen ersetzen …", drawn from the core's description (namesform.h): the
// intro, the findings as check boxes in a list that scrolls when it is long, the reminder,
// and the buttons; as large as its content, never larger than the screen's work area.
#include "namesdialog.h"

#include "namesform.h"

#include <QCheckBox>
#include <QHBoxLayout>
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
    namespace dialog = tessaro::form::names;
    setWindowTitle(qtext(dialog::kTitle));
    if (parent)
        setFont(parent->font());
    setModal(true);

    // The description's measures are pixels at 120 ppi; Qt's are device-independent pixels
    // at 96.
    const auto scaled = [](int designPixels) {
        return (designPixels * 96 + tessaro::form::kDesignPpi / 2) / tessaro::form::kDesignPpi;
    };
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(scaled(dialog::kMargin), scaled(dialog::kMargin), scaled(dialog::kMargin),
                               scaled(dialog::kMargin));
    layout->setSpacing(scaled(dialog::kGap));
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(scaled(dialog::kGap));
    buttons->addStretch();

    QScrollArea* list = nullptr;
    QWidget* lines = nullptr;
    for (const dialog::DialogControl& control : dialog::kControls) {
        const QString name = QStringLiteral("Names") + qtext(control.name);
        switch (control.part) {
        case dialog::Part::Text: {
            QLabel* label = wrappedLabel(control.text, this);
            label->setObjectName(name);
            layout->addWidget(label);
            break;
        }
        case dialog::Part::Findings: {
            // One check box a line; a long list scrolls, the rest of the dialog stays in view.
            list = new QScrollArea(this);
            list->setObjectName(name);
            list->setWidgetResizable(true);
            list->setFocusPolicy(Qt::NoFocus);  // Tab goes from line to line, not to the list itself
            list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            lines = new QWidget(list);
            auto* linesLayout = new QVBoxLayout(lines);
            for (const tessaro::Finding& finding : details.findings) {
                // A caption's "&" would otherwise mark a shortcut key and vanish.
                auto* box = new QCheckBox(
                    qtext(tessaro::findingLine(finding)).replace(QLatin1Char('&'), QLatin1String("&&")), lines);
                box->setChecked(finding.ticked);
                box->setFocusPolicy(control.tabStop ? Qt::StrongFocus : Qt::NoFocus);
                linesLayout->addWidget(box);
                boxes_.push_back(box);
            }
            linesLayout->addStretch();
            list->setWidget(lines);
            layout->addWidget(list, 1);
            break;
        }
        case dialog::Part::Button: {
            auto* button = new QPushButton(qtext(control.text), this);
            button->setObjectName(name);
            button->setMinimumSize(scaled(dialog::kButton.width), scaled(dialog::kButton.height));
            button->setFocusPolicy(control.tabStop ? Qt::StrongFocus : Qt::NoFocus);
            // Escape and closing the window reject the dialog, as the cancel button does.
            if (control.role == dialog::Role::Default) {
                button->setDefault(true);
                connect(button, &QPushButton::clicked, this, &QDialog::accept);
            } else {
                connect(button, &QPushButton::clicked, this, &QDialog::reject);
            }
            buttons->addWidget(button);
            break;
        }
        }
    }
    layout->addLayout(buttons);

    if (!boxes_.empty())
        boxes_.front()->setFocus(Qt::OtherFocusReason);

    // Wide enough for the lines and the description's width, high enough for every line, within
    // the work area of the screen the window is on (less room for the frame).
    const QScreen* screen = parent ? parent->screen() : this->screen();
    const QSize room = screen->availableGeometry().size() - QSize(32, 64);
    const int listWidth = lines->sizeHint().width() + list->verticalScrollBar()->sizeHint().width() +
                          2 * list->frameWidth() + layout->contentsMargins().left() +
                          layout->contentsMargins().right();
    const int width = std::min(room.width(), std::max(scaled(dialog::kMinClientWidth), listWidth));
    const int wanted = layout->totalHeightForWidth(width) - list->sizeHint().height() +
                       lines->sizeHint().height() + 2 * list->frameWidth();
    const int least = layout->totalHeightForWidth(width) - list->sizeHint().height() +
                      dialog::kMinListLines * (boxes_.empty() ? 0 : boxes_.front()->sizeHint().height()) +
                      2 * list->frameWidth();
    setMaximumSize(room);
    resize(width, std::max(least, std::min(room.height(), wanted)));
}

std::vector<bool> NamesDialog::ticked() const
{
    std::vector<bool> ticked;
    ticked.reserve(boxes_.size());
    for (const QCheckBox* box : boxes_)
        ticked.push_back(box->isChecked());
    return ticked;
}
