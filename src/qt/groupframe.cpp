// The option groups' client area: 2 pixels in from the frame, below an 18-pixel title band.
#include "groupframe.h"

#include <QStyleOptionComplex>

QRect GroupFrameStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                                      SubControl part, const QWidget* widget) const
{
    if (control == CC_GroupBox && part == SC_GroupBoxContents)
        return option->rect.adjusted(2, 18, -2, -2);
    return QProxyStyle::subControlRect(control, option, part, widget);
}
