// The frame lines of the text boxes and lists as they reach the screen: the window is
// grabbed in device pixels at the monitor's scale (run at 96, 120, 144 and 168 pixels per
// inch) and every line is looked for pixel by pixel along its whole length.
#include "utessaro.h"

#include <QtTest>

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStyleOptionComboBox>

#include <optional>

namespace {

// Where a line runs: a band of device pixels that it crosses. Along the band, every row
// (of a vertical line) or column (of a horizontal one) must hold a line pixel somewhere
// across the band's width. A line pixel has exactly the given colour where that is known,
// otherwise it is one clearly darker than the window's background.
struct Band {
    QRect pixels;
    Qt::Orientation orientation = Qt::Vertical;
    QString control;
    std::optional<QRgb> colour;
};

}  // namespace

Q_DECLARE_METATYPE(Band)

namespace {

// The device pixels that Qt gives a rectangle of the window at the given scale: each
// edge rounded on its own.
QRect devicePixels(const QRect& logical, double ratio)
{
    const auto device = [ratio](int v) { return qRound(v * ratio); };
    return QRect(QPoint(device(logical.left()), device(logical.top())),
                 QPoint(device(logical.x() + logical.width()) - 1,
                        device(logical.y() + logical.height()) - 1));
}

QRect inWindow(const QWidget& widget, const QRect& rect)
{
    return rect.translated(widget.mapTo(widget.window(), QPoint(0, 0)));
}

// The band between an outer and an inner device rectangle on one side; along the side
// it spans the inner rectangle less `corner` pixels at each end.
QRect side(const QRect& outer, const QRect& inner, Qt::Edge edge, int corner = 0)
{
    switch (edge) {
    case Qt::LeftEdge:
        return QRect(QPoint(outer.left(), inner.top() + corner), QPoint(inner.left() - 1, inner.bottom() - corner));
    case Qt::RightEdge:
        return QRect(QPoint(inner.right() + 1, inner.top() + corner), QPoint(outer.right(), inner.bottom() - corner));
    case Qt::TopEdge:
        return QRect(QPoint(inner.left() + corner, outer.top()), QPoint(inner.right() - corner, inner.top() - 1));
    case Qt::BottomEdge:
        return QRect(QPoint(inner.left() + corner, inner.bottom() + 1), QPoint(inner.right() - corner, outer.bottom()));
    }
    return {};
}

Qt::Orientation across(Qt::Edge edge)
{
    return edge == Qt::LeftEdge || edge == Qt::RightEdge ? Qt::Vertical : Qt::Horizontal;
}

// The middle of a rectangle's edge, where its frame line runs at 100 %.
QPoint middleOf(const QRect& rect, Qt::Edge edge)
{
    switch (edge) {
    case Qt::LeftEdge:
        return {rect.left(), rect.center().y()};
    case Qt::RightEdge:
        return {rect.right(), rect.center().y()};
    case Qt::TopEdge:
        return {rect.center().x(), rect.top()};
    case Qt::BottomEdge:
        return {rect.center().x(), rect.bottom()};
    }
    return {};
}

const QList<std::pair<Qt::Edge, const char*>> kEdges = {
    {Qt::TopEdge, "oben"}, {Qt::BottomEdge, "unten"}, {Qt::LeftEdge, "links"}, {Qt::RightEdge, "rechts"}};

}  // namespace

class TestFrames : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void frameLines_data();
    void frameLines();

private:
    template <typename T = QWidget>
    T* control(const QString& name) const
    {
        T* widget = window_->findChild<T*>(name);
        if (!widget)
            qFatal("control %s not found", qPrintable(name));
        return widget;
    }

    std::unique_ptr<TForm1> window_;
};

void TestFrames::initTestCase()
{
    window_ = std::make_unique<TForm1>();
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
}

void TestFrames::frameLines_data()
{
    QTest::addColumn<Band>("band");
    QTest::addColumn<bool>("keyboardFocus");
    const double ratio = window_->devicePixelRatioF();

    for (const QString name : {"Memo1", "Memo2"}) {
        auto* memo = control<QPlainTextEdit>(name);
        // The frame fills what the text area and the scroll bar leave free of the box.
        const QRect outer = devicePixels(inWindow(*memo, memo->rect()), ratio);
        const QRect inner = devicePixels(inWindow(*memo, memo->contentsRect()), ratio);
        // In the colour that the box has at 100 %: rendered into an image of its size.
        QImage atHundredPercent(memo->size(), QImage::Format_RGB32);
        memo->render(&atHundredPercent);
        for (const auto& [edge, where] : kEdges) {
            QTest::addRow("%s %s", qPrintable(name), where)
                << Band{side(outer, inner, edge), across(edge), name,
                        atHundredPercent.pixel(middleOf(memo->rect(), edge))}
                << false;
        }
        // The scroll bar's edge toward the text, its first column, from top to bottom.
        const QScrollBar* bar = memo->verticalScrollBar();
        const QRect barPixels = devicePixels(inWindow(*bar, bar->rect()), ratio);
        QTest::addRow("%s Bildlaufleiste", qPrintable(name))
            << Band{QRect(barPixels.topLeft(), QSize(1, barPixels.height())), Qt::Vertical, name, std::nullopt}
            << false;
    }

    for (const QString name : {"ComboBox1", "ComboBox2"}) {
        const auto* list = control<QComboBox>(name);
        // The frame is one logical pixel wide, with rounded corners of two.
        const QRect outer = devicePixels(inWindow(*list, list->rect()), ratio);
        const QRect inner = devicePixels(inWindow(*list, list->rect().adjusted(1, 1, -1, -1)), ratio);
        for (const auto& [edge, where] : kEdges) {
            QTest::addRow("%s %s", qPrintable(name), where)
                << Band{side(outer, inner, edge, qCeil(2 * ratio)), across(edge), name, std::nullopt} << false;
        }

        // Between the text field and the arrow button, all along the field; with the
        // keyboard focus in the highlight colour, as at 100 %.
        QStyleOptionComboBox option;
        option.initFrom(list);
        option.editable = true;
        const QRect arrow = list->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                          QStyle::SC_ComboBoxArrow, list);
        const QRect field = devicePixels(inWindow(*list->lineEdit(), list->lineEdit()->rect()), ratio);
        const QRect arrowColumn = devicePixels(inWindow(*list, QRect(arrow.left(), arrow.top(), 1, arrow.height())), ratio);
        Band separator{QRect(QPoint(field.right() + 1, field.top()), QPoint(arrowColumn.right(), field.bottom())),
                       Qt::Vertical, name, std::nullopt};
        QTest::addRow("%s Trennlinie", qPrintable(name)) << separator << false;
        separator.colour = list->palette().color(QPalette::Highlight).rgb();
        QTest::addRow("%s Trennlinie mit Fokus", qPrintable(name)) << separator << true;
    }
}

void TestFrames::frameLines()
{
    QFETCH(Band, band);
    QFETCH(bool, keyboardFocus);
    QVERIFY2(band.pixels.isValid(), "kein Platz für die Linie");

    QWidget* widget = control(band.control);
    if (keyboardFocus) {
        // Reached with the keyboard, as only then the style shows the focus.
        QApplication::setActiveWindow(window_.get());
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        widget->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), widget);
    } else if (QWidget* focused = QApplication::focusWidget()) {
        focused->clearFocus();
    }
    const QImage image = window_->grab().toImage();
    QCOMPARE(image.size(), window_->size() * window_->devicePixelRatioF());

    const int background = qGray(window_->palette().color(QPalette::Window).rgb());
    const auto isLine = [&](QRgb pixel) {
        return band.colour ? pixel == *band.colour : qGray(pixel) <= background - 32;
    };

    const bool vertical = band.orientation == Qt::Vertical;
    const QRect& r = band.pixels;
    QStringList gaps;
    for (int along = vertical ? r.top() : r.left(); along <= (vertical ? r.bottom() : r.right()); ++along) {
        bool found = false;
        for (int across = vertical ? r.left() : r.top(); across <= (vertical ? r.right() : r.bottom()); ++across)
            found = found || isLine(vertical ? image.pixel(across, along) : image.pixel(along, across));
        if (!found)
            gaps << QString::number(along);
    }
    if (gaps.size() > 8)
        gaps = gaps.mid(0, 8) << QStringLiteral("…");
    QVERIFY2(gaps.isEmpty(),
             qPrintable(QStringLiteral("Linie fehlt im Band %1,%2 bis %3,%4 bei %5 %6")
                            .arg(r.left()).arg(r.top()).arg(r.right()).arg(r.bottom())
                            .arg(vertical ? QStringLiteral("y =") : QStringLiteral("x ="), gaps.join(", "))));
}

QTEST_MAIN(TestFrames)
#include "tst_frames.moc"
