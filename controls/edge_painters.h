#pragma once

#include <QBrush>
#include <QPainter>
#include <QPalette>
#include <QRect>

namespace trilines {

// The two-pixel edges of the classic desktop's controls, in the colours Qt's qDrawWinButton and
// qDrawWinPanel give them. At a fractional scale a box is rounded to whole screen pixels, never
// cut down, so that an odd-sized box keeps the pixel of its right and bottom edges.

// A button's edges, raised or sunken (pressed), around its face filled with `fill`.
void DrawButtonEdges(QPainter &painter, const QRect &box, const QPalette &palette, bool sunken,
                     const QBrush &fill);
// The edges of a sunken panel, such as a text box's, around what it holds.
void DrawSunkenPanelEdges(QPainter &painter, const QRect &box, const QPalette &palette);

} // namespace trilines
