// The system clipboard through Qt's QClipboard, with the write checked by reading back.
#include "clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

bool SystemClipboard::setText(const QString& text)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText(text, QClipboard::Clipboard);
    // Another program may hold the clipboard open or take it over at once; only what
    // can be read back counts as copied.
    return clipboard->text(QClipboard::Clipboard) == text;
}

void SystemClipboard::releaseSelection()
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard->supportsSelection() && clipboard->ownsSelection())
        clipboard->clear(QClipboard::Selection);
}
