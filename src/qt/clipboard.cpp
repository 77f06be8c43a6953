// The system clipboard through Qt's QClipboard, with the write checked by reading back.
#include "clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

bool SystemClipboard::setText(const QString& text)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    auto* data = new QMimeData;
    data->setText(text);
    // The prompt holds a student's text: marked as secret, KDE's clipboard manager keeps
    // it out of its history. Other programs paste the plain text as before.
    data->setData(QStringLiteral("x-kde-passwordManagerHint"), QByteArrayLiteral("secret"));
    clipboard->setMimeData(data, QClipboard::Clipboard);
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
