// The window's style: Fusion with the option groups' client areas fixed, and the frame
// lines of the text boxes and lists kept whole at fractional monitor scales.
#pragma once

#include <QProxyStyle>

class WindowStyle final : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                         SubControl part, const QWidget* widget) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget) const override;

private:
    // Whether the base style is Fusion and the painter scales by a fractional factor, or
    // paints for a compositor that shrinks the picture.
    bool mendsFusionLines(const QPainter& painter) const;
};
