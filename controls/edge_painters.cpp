#include "controls/edge_painters.h"

#include <QPaintDevice>

#include <algorithm>

namespace trilines {

namespace {

// The outer ring's upper-left and lower-right colours, then the inner ring's.
void DrawShades(QPainter &painter, const QRect &box, const QColor &outerLight,
                const QColor &outerShade, const QColor &innerLight, const QColor &innerShade,
                const QBrush *fill)
{
    if (box.width() < 2 || box.height() < 2)
        return;
    painter.save();
    int x = box.x(), y = box.y(), w = box.width(), h = box.height();
    const qreal ratio = painter.device()->devicePixelRatio();
    if (!qFuzzyCompare(ratio, qreal(1))) {
        // One screen pixel wide, along the screen's pixels.
        painter.scale(1 / ratio, 1 / ratio);
        x = qRound(ratio * x);
        y = qRound(ratio * y);
        w = qRound(ratio * w);
        h = qRound(ratio * h);
    }
    // A ring is two strips a pixel wide that meet in its corner; Qt fills a rectangle for a
    // fraction of what it takes to stroke the same line.
    const auto strip = [](QPoint end, QPoint otherEnd) {
        return QRect(QPoint(std::min(end.x(), otherEnd.x()), std::min(end.y(), otherEnd.y())),
                     QPoint(std::max(end.x(), otherEnd.x()), std::max(end.y(), otherEnd.y())));
    };
    const auto ring = [&](const QColor &colour, QPoint from, QPoint corner, QPoint to) {
        painter.fillRect(strip(from, corner), colour);
        painter.fillRect(strip(corner, to), colour);
    };
    ring(outerLight, QPoint(x, y + h - 2), QPoint(x, y), QPoint(x + w - 2, y));
    ring(outerShade, QPoint(x, y + h - 1), QPoint(x + w - 1, y + h - 1), QPoint(x + w - 1, y));
    if (w > 4 && h > 4) {
        ring(innerLight, QPoint(x + 1, y + h - 3), QPoint(x + 1, y + 1), QPoint(x + w - 3, y + 1));
        ring(innerShade, QPoint(x + 1, y + h - 2), QPoint(x + w - 2, y + h - 2),
             QPoint(x + w - 2, y + 1));
        if (fill)
            painter.fillRect(QRect(x + 2, y + 2, w - 4, h - 4), *fill);
    }
    painter.restore();
}

} // namespace

void DrawButtonEdges(QPainter &painter, const QRect &box, const QPalette &palette, bool sunken,
                     const QBrush &fill)
{
    if (sunken)
        DrawShades(painter, box, palette.shadow().color(), palette.light().color(),
                   palette.dark().color(), palette.button().color(), &fill);
    else
        DrawShades(painter, box, palette.light().color(), palette.shadow().color(),
                   palette.button().color(), palette.dark().color(), &fill);
}

void DrawSunkenPanelEdges(QPainter &painter, const QRect &box, const QPalette &palette)
{
    DrawShades(painter, box, palette.dark().color(), palette.light().color(),
               palette.shadow().color(), palette.midlight().color(), nullptr);
}

} // namespace trilines
