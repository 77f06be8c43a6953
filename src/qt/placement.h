// Where the window opens: at its place when it fits into the work area of its screen,
// otherwise moved left and up just enough, and no larger than the work area.
#pragma once

#include <QObject>
#include <QPoint>
#include <QRect>

class QWidget;

// The core's rule for where a window opens, on Qt's rectangles: the frame moved into
// workArea as little as possible, first made no larger than workArea.
QRect fitIntoWorkArea(const QRect& frame, const QRect& workArea);

// Opens a window at a place given in device pixels (not scaled with the monitor), fitted
// into the work area of the screen there, the window's frame included. The window manager
// reports the frame only once the window is shown, so the window is fitted again then, for
// as long as it is where it was put: once the user moves it, it stays where they put it.
class WindowPlacement final : public QObject {
public:
    WindowPlacement(QWidget& window, QPoint devicePlace);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fit();

    QWidget& window_;
    QPoint placed_;  // where the frame's top left corner was put, in logical pixels
};
