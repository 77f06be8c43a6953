// The window's rules for the mouse wheel, pasted text and held keys, as event filters. The
// rule for line breaks is the core's; here is only where Qt's line edit takes a text in.
#include "input.h"

#include "linebreaks.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>

#include <string>
#include <string_view>

void ClosedListWheel::watch(QComboBox& list)
{
    list.installEventFilter(this);
}

bool ClosedListWheel::eventFilter(QObject* watched, QEvent* event)
{
    auto* list = qobject_cast<QComboBox*>(watched);
    if (event->type() != QEvent::Wheel || !list || list->view()->isVisible())
        return QObject::eventFilter(watched, event);
    // Kept from the list and left unaccepted, the wheel goes on to the list's parents:
    // the scroll area scrolls the window if it can.
    event->ignore();
    return true;
}

namespace {

// The text as one line by the core's rule, or a null string if it is one line already.
QString oneLine(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    const std::string_view original(utf8.constData(), static_cast<std::size_t>(utf8.size()));
    const std::string line = tessaro::asOneLine(original);
    if (line == original)
        return {};
    return QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()));
}

// Puts text in place of the field's selection, or at its cursor, as one step of the undo
// history. Qt's line edit ends a step when the cursor moves, so the cursor goes elsewhere
// and back before and after. (An empty field has nowhere to go, and no typing that the
// paste could be undone together with.)
void insertAsOneStep(QLineEdit& field, const QString& text)
{
    const int start = field.hasSelectedText() ? field.selectionStart() : field.cursorPosition();
    const int length = static_cast<int>(field.selectedText().size());
    const auto endStep = [&field](int position) {
        field.setCursorPosition(position > 0 ? 0 : static_cast<int>(field.text().size()));
        field.setCursorPosition(position);
    };
    endStep(start);
    field.setSelection(start, length);
    field.insert(text);
    endStep(field.cursorPosition());
}

}  // namespace

void OneLinePaste::watch(QLineEdit& field)
{
    field.installEventFilter(this);
}

bool OneLinePaste::paste(QLineEdit& field, QClipboard::Mode mode)
{
    const QString line = oneLine(QGuiApplication::clipboard()->text(mode));
    if (line.isNull() || field.isReadOnly())
        return false;
    // The X11 selection goes where the middle button was pressed (the press has put the
    // cursor there), not over what is selected, as in Qt's own paste.
    if (mode == QClipboard::Selection)
        field.deselect();
    insertAsOneStep(field, line);
    return true;
}

bool OneLinePaste::eventFilter(QObject* watched, QEvent* event)
{
    auto* field = qobject_cast<QLineEdit*>(watched);
    if (!field)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress:
        // Strg+V and Shift+Einfg.
        return static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste) &&
               paste(*field, QClipboard::Clipboard);
    case QEvent::MouseButtonRelease:
        // The middle button pastes the X11 selection.
        return static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton &&
               QGuiApplication::clipboard()->supportsSelection() &&
               paste(*field, QClipboard::Selection);
    case QEvent::Drop: {
        // Dropped with the text as one line, the line edit does all else as usual: the
        // place of the drop, the selection of what was dropped, the drop action.
        auto* drop = static_cast<QDropEvent*>(event);
        const QString line = drop->mimeData()->hasText() ? oneLine(drop->mimeData()->text()) : QString();
        if (line.isNull())
            return false;
        QMimeData data;
        data.setText(line);
        QDropEvent oneLineDrop(drop->position(), drop->possibleActions(), &data, drop->buttons(),
                               drop->modifiers());
        oneLineDrop.setDropAction(drop->dropAction());
        QCoreApplication::sendEvent(field, &oneLineDrop);
        drop->setDropAction(oneLineDrop.dropAction());
        drop->setAccepted(oneLineDrop.isAccepted());
        return true;
    }
    case QEvent::ContextMenu:
        showContextMenu(*field, static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    default:
        return false;
    }
}

void OneLinePaste::showContextMenu(QLineEdit& field, QPoint globalPos)
{
    // The line edit's own menu, its "Einfügen" (named as Qt names it, before the shortcut)
    // pasting as one line.
    QMenu* menu = field.createStandardContextMenu();
    for (QAction* action : menu->actions()) {
        if (action->text().section(QLatin1Char('\t'), 0, 0) != QLineEdit::tr("&Paste"))
            continue;
        action->disconnect(&field);
        connect(action, &QAction::triggered, &field, [&field] {
            if (!paste(field, QClipboard::Clipboard))
                field.paste();
        });
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(globalPos);
}

void HeldKeys::watch(QWidget& widget)
{
    widget.installEventFilter(this);
    if (auto* box = qobject_cast<QDialog*>(&widget)) {
        for (QAbstractButton* button : box->findChildren<QAbstractButton*>())
            button->installEventFilter(this);
    }
}

namespace {

// The last release of a key that presses buttons, of all watched controls: on X11 a held
// key repeats as a release and a press at the same time stamp, which Qt marks as repeated
// only when both have arrived when it looks.
struct {
    int key = 0;
    quint64 timestamp = 0;
} lastRelease;

// Whether a press may be a repeat that Qt did not mark as one. Only X11 sends repeats as
// a release and a press at one time stamp; elsewhere (Wayland) Qt makes and marks the
// repeats itself, and a compositor may stamp real presses alike, even all with 0.
bool unmarkedRepeat(const QKeyEvent& press)
{
    static const bool x11 = QGuiApplication::platformName() == QLatin1String("xcb");
    return x11 && press.key() == lastRelease.key && press.timestamp() == lastRelease.timestamp;
}

}  // namespace

bool HeldKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (!enter && key->key() != Qt::Key_Space && key->key() != Qt::Key_Select)
        return false;
    if (event->type() == QEvent::KeyRelease) {
        lastRelease = {key->key(), key->timestamp()};
        return false;
    }
    // No hand lets go of a key and presses it again within the same millisecond.
    if (key->isAutoRepeat() || unmarkedRepeat(*key))
        return true;
    // Outside dialogs Qt's push buttons leave Enter alone; here it presses them, once.
    auto* button = qobject_cast<QPushButton*>(watched);
    if (enter && button && !button->autoDefault() && !button->isDefault() && button->isEnabled()) {
        button->click();
        return true;
    }
    return false;
}
