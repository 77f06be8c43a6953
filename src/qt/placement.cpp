// Where the window opens: fitted into the work area (the screen less panels and task bars)
// of the screen it opens on, frame included.
#include "placement.h"

#include "workarea.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {

tessaro::ScreenRect screenRect(const QRect& rect)
{
    return {rect.x(), rect.y(), rect.width(), rect.height()};
}

}  // namespace

QRect fitIntoWorkArea(const QRect& frame, const QRect& workArea)
{
    const tessaro::ScreenRect fitted = tessaro::fitIntoWorkArea(screenRect(frame), screenRect(workArea));
    return QRect(fitted.left, fitted.top, fitted.width, fitted.height);
}

WindowPlacement::WindowPlacement(QWidget& window, QPoint devicePlace)
    : QObject(&window), window_(window)
{
    // Device pixels become logical ones by the ratio of the screen the window opens on.
    const qreal ratio = window.screen()->devicePixelRatio();
    placed_ = QPoint(qRound(devicePlace.x() / ratio), qRound(devicePlace.y() / ratio));
    window.move(placed_);
    fit();
    window.installEventFilter(this);
}

bool WindowPlacement::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &window_ && (event->type() == QEvent::Move || event->type() == QEvent::Show)) {
        if (window_.frameGeometry().topLeft() == placed_)
            fit();
        else if (window_.isVisible())
            window_.removeEventFilter(this);  // moved by the user or the window manager
    }
    return QObject::eventFilter(watched, event);
}

void WindowPlacement::fit()
{
    const QRect frame = window_.frameGeometry();
    QScreen* screen = QGuiApplication::screenAt(frame.topLeft());
    if (!screen)
        screen = window_.screen();
    const QRect fitted = fitIntoWorkArea(frame, screen->availableGeometry());
    if (fitted == frame)
        return;
    // The frame's margins as the window manager reports them (none before it is shown).
    const QSize margins = frame.size() - window_.size();
    placed_ = fitted.topLeft();
    if (fitted.size() != frame.size())
        window_.resize(fitted.size() - margins);
    window_.move(placed_);
}
