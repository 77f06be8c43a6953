// The window's style. At 125, 150 or 175 % Fusion's one-pixel lines sit at whole logical
// coordinates, while Qt gives each widget the device pixels its rectangle covers, rounded
// on its own. A line then falls just outside the widget or under a child that paints
// over it afterwards (the text area, the scroll bar, a list's text field). Here such
// lines go onto the widget's device pixels instead. On Wayland, where the compositor
// shrinks a picture painted at 200 % to 125, 150 or 175 %, the lines take all the device
// pixels of their logical one. At whole scales elsewhere, and under any other style the
// desktop may choose, the base style draws alone.
#include "windowstyle.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QStyleOptionComplex>

#include <algorithm>
#include <cmath>

namespace {

// Whether the painter maps logical pixels onto a fractional number of device pixels.
bool fractionallyScaled(const QPainter& painter)
{
    const QTransform& transform = painter.deviceTransform();
    const auto fractional = [](qreal scale) { return std::abs(scale - std::round(scale)) > 1e-6; };
    return transform.type() <= QTransform::TxScale &&
           (fractional(transform.m11()) || fractional(transform.m22()));
}

// The device pixels of a logical rectangle, each edge rounded as Qt rounds a widget's.
QRect devicePixels(const QPainter& painter, const QRect& logical)
{
    const QTransform& transform = painter.deviceTransform();
    const QPoint topLeft = transform.map(QPointF(logical.topLeft())).toPoint();
    const QPoint end = transform.map(QPointF(logical.x() + logical.width(),
                                             logical.y() + logical.height())).toPoint();
    return QRect(topLeft, end - QPoint(1, 1));
}

// While it lives, the painter maps onto the device through the given transform (by
// default: paints in device pixels).
class DeviceTransform {
public:
    explicit DeviceTransform(QPainter& painter, const QTransform& transform = {}) : painter_(painter)
    {
        painter_.save();
        // The device transform is the world transform followed by the rest (the widget's
        // offset and the scale); the new world transform undoes the rest.
        painter_.setWorldTransform(transform * painter_.deviceTransform().inverted() *
                                   painter_.worldTransform());
    }
    ~DeviceTransform() { painter_.restore(); }

    DeviceTransform(const DeviceTransform&) = delete;
    DeviceTransform& operator=(const DeviceTransform&) = delete;

private:
    QPainter& painter_;
};

// Whether the compositor may shrink what the painter paints: a Wayland compositor at 125,
// 150 or 175 % asks for pictures at 200 % and scales them down, so a line one device pixel
// wide may fall between the pixels of the screen. (Whole scales look the same either way.)
bool shrunkByCompositor(const QPainter& painter)
{
    static const bool wayland = QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
    const QTransform& transform = painter.deviceTransform();
    return wayland && transform.type() <= QTransform::TxScale && transform.m11() >= 2 - 1e-6 &&
           transform.m22() >= 2 - 1e-6;
}

// Fusion's colour for lines between parts of a control.
QColor outline(const QPalette& palette)
{
    if (palette.window().style() == Qt::TexturePattern)
        return QColor(0, 0, 0, 160);
    return palette.window().color().darker(140);
}

}  // namespace

bool WindowStyle::mendsFusionLines(const QPainter& painter) const
{
    return (fractionallyScaled(painter) || shrunkByCompositor(painter)) &&
           baseStyle()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0;
}

QRect WindowStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                                  SubControl part, const QWidget* widget) const
{
    // The option groups' client area: 2 pixels in from the frame, below an 18-pixel
    // title band, so the groups lay out their children at the same places whatever
    // the style draws as the frame.
    if (control == CC_GroupBox && part == SC_GroupBoxContents)
        return option->rect.adjusted(2, 18, -2, -2);
    return QProxyStyle::subControlRect(control, option, part, widget);
}

void WindowStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                QPainter* painter, const QWidget* widget) const
{
    const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
    if (element != PE_Frame || !frame || !mendsFusionLines(*painter)) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    // A text box's frame: the device pixels between the box's edge and its contents,
    // one or two on each side depending on the rounding, drawn in Fusion's way.
    const int width = proxy()->pixelMetric(PM_DefaultFrameWidth, option, widget);
    const QRect outer = devicePixels(*painter, option->rect);
    const QRect inner = devicePixels(*painter, option->rect.adjusted(width, width, -width, -width));
    const int rings = std::max({inner.left() - outer.left(), inner.top() - outer.top(),
                                outer.right() - inner.right(), outer.bottom() - inner.bottom()});
    const DeviceTransform device(*painter);
    painter->setClipRegion(QRegion(outer).subtracted(QRegion(inner)), Qt::IntersectClip);
    QStyleOptionFrame ring(*frame);
    for (int i = 0; i < rings; ++i) {
        ring.rect = outer.adjusted(i, i, -i, -i);
        QProxyStyle::drawPrimitive(PE_Frame, &ring, painter, widget);
    }
}

void WindowStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                     QPainter* painter, const QWidget* widget) const
{
    if (!mendsFusionLines(*painter)) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    if (control == CC_ScrollBar && shrunkByCompositor(*painter)) {
        // Drawn at 100 % and each pixel widened to the device pixels of a logical one:
        // every line keeps its full logical width through the compositor's shrinking.
        QImage image(option->rect.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter atOne(&image);
        atOne.translate(-option->rect.topLeft());
        QProxyStyle::drawComplexControl(control, option, &atOne, widget);
        atOne.end();
        painter->save();
        painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter->drawImage(option->rect, image);
        painter->restore();
        return;
    }
    if (control == CC_ScrollBar && option->rect.width() > 1 && option->rect.height() > 1) {
        // The scroll bar's lines lie on its first and last logical columns and rows. Its
        // logical pixels are spread over its device pixels so that the centres of those
        // fall on the centres of its first and last device pixels.
        const QRect& logical = option->rect;
        const QRect device = devicePixels(*painter, logical);
        const qreal sx = qreal(device.width() - 1) / (logical.width() - 1);
        const qreal sy = qreal(device.height() - 1) / (logical.height() - 1);
        // A hair less than half a pixel, so that a fill from the first logical column
        // still takes the first device one.
        constexpr qreal kCentre = 0.5 - 1.0 / 64;
        const DeviceTransform fit(*painter, QTransform(sx, 0, 0, sy, device.left() + kCentre - logical.left() * sx,
                                                       device.top() + kCentre - logical.top() * sy));
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    QProxyStyle::drawComplexControl(control, option, painter, widget);

    const auto* list = qstyleoption_cast<const QStyleOptionComboBox*>(option);
    if (control != CC_ComboBox || !list || !list->editable || !list->frame ||
        list->direction != Qt::LeftToRight)
        return;
    // The line between an editable list's text field and its arrow button: Fusion draws it
    // on the arrow's first logical column, where the text field covers it.
    const QRect arrow = proxy()->subControlRect(CC_ComboBox, list, SC_ComboBoxArrow, widget);
    const QRect line(arrow.left(), arrow.top() + 1, 1, arrow.height() - 2);
    const bool keyboardFocus = (list->state & State_HasFocus) && (list->state & State_KeyboardFocusChange);
    const QRect pixels = devicePixels(*painter, line);
    const DeviceTransform device(*painter);
    painter->fillRect(pixels, keyboardFocus ? list->palette.highlight().color()
                                            : outline(list->palette).lighter(110));
}
