#pragma once

#include <QBrush>
#include <QPainter>
#include <QPalette>
#include <QRect>

namespace trilines {

// The two-pixel edges of a classic button and of a sunken panel, drawn as Qt's qDrawWinButton and
// qDrawWinPanel draw them, except that at a fractional scale the box's width and height are
// rounded to whole screen pixels, as Qt 6.4 rounded them. Later Qt cuts them down, which takes a
// pixel off the right and bottom edges of every odd-sized box at 150 %.
void DrawWinButton(QPainter &painter, const QRect &box, const QPalette &palette, bool sunken,
                   const QBrush &fill);
void DrawSunkenPanel(QPainter &painter, const QRect &box, const QPalette &palette);

} // namespace trilines
