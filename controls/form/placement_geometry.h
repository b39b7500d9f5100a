#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QSizeF>

// Where a top-level window goes on its screen, as arithmetic on sizes alone: the window and its
// frame extents are the placement's to read.
namespace trilines {

// The top-left corner of `frame` centred on `screen`. A frame larger than the screen keeps to
// the screen's top-left corner, where its title bar stays in reach.
QPoint CentredTopLeft(const QRect &screen, QSize frame);

// The client size of a window designed at `designed`, in units of `ratio` screen pixels, for
// `room` units. A window too large is made smaller, and scrolls, with a unit to spare so that
// Qt's rounding cannot push the frame off the screen; but never smaller than its size in screen
// pixels at the classic density, where it stays larger than the screen and its corner goes to
// the screen's.
QSize FittedSize(QSize designed, QSizeF room, qreal ratio);

// The client area, in units, of a window designed at `designed`, fitted and centred on `screen`
// (in units) with its frame of `extents` (in screen pixels, as an X window manager counts them).
// The window is placed in screen pixels, then on the units whose pixels are nearest, as Qt puts a
// window on the pixel nearest to its place in units.
QRect CentredInFrame(const QRect &screen, qreal ratio, const QMargins &extents, QSize designed);

} // namespace trilines
