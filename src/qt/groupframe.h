// The frame of the option groups: a fixed border around the children, so the groups
// lay them out at the same places whatever the style draws as the frame.
#pragma once

#include <QProxyStyle>

class GroupFrameStyle final : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                         SubControl part, const QWidget* widget) const override;
};
