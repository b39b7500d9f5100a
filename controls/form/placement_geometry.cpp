/*
 * Works out where a window and its frame go on a screen, as pure arithmetic with no state.
 * CentredInFrame counts in pixels, since the extents are pixels: it fits the client size, centres
 * the framed window, then turns the position back into Qt's units.
 */
#include "controls/form/placement_geometry.h"

#include <QtMath>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace trilines {

namespace {

// Qt gives a screen's size in its own units, rounded to nearest: the screen has at least these
// many pixels.
int LeastScreenPixels(int units, qreal ratio)
{
    return int(std::ceil(ratio * (units - 0.5)));
}

// The place in units whose pixel is nearest to `pixel` without leaving [low, high], where there
// is one.
int UnitNear(int pixel, int low, int high, qreal ratio)
{
    // Kept when no unit lands in the range, as when the frame is larger than the screen and high
    // falls below low.
    int best = qRound(pixel / ratio);
    int bestDistance = std::numeric_limits<int>::max();
    for (int unit = int(std::floor(pixel / ratio)) - 1; unit <= int(std::ceil(pixel / ratio)) + 1;
         ++unit) {
        const int at = qRound(unit * ratio);
        // At ratio 1.5 units 2 and 3 land on pixels 3 and 5, so pixel 4 is a tie; the strict
        // comparison keeps unit 2 unless low is 4.
        if (at >= low && at <= high && std::abs(at - pixel) < bestDistance) {
            best = unit;
            bestDistance = std::abs(at - pixel);
        }
    }
    return best;
}

} // namespace

QPoint CentredTopLeft(const QRect &screen, QSize frame)
{
    return screen.topLeft()
            + QPoint(std::max(0, (screen.width() - frame.width()) / 2),
                     std::max(0, (screen.height() - frame.height()) / 2));
}

QSize FittedSize(QSize designed, QSizeF room, qreal ratio)
{
    const auto fitted = [ratio](int wanted, qreal available) {
        if (wanted <= available)
            return wanted;
        // Shrinks no further than the designed number taken as pixels: at ratio 1.5, 1000 becomes
        // 799 in a room of 800, but 667 in a room of 600. At ratio 1 nothing shrinks.
        return std::max(int(std::floor(available)) - 1,
                        std::min(wanted, int(std::ceil(wanted / ratio))));
    };
    return { fitted(designed.width(), room.width()), fitted(designed.height(), room.height()) };
}

QRect CentredInFrame(const QRect &screen, qreal ratio, const QMargins &extents, QSize designed)
{
    const QSize pixels(LeastScreenPixels(screen.width(), ratio),
                       LeastScreenPixels(screen.height(), ratio));
    const QSize frame(extents.left() + extents.right(), extents.top() + extents.bottom());
    const QSize client = FittedSize(designed, QSizeF(pixels - frame) / ratio, ratio);
    const QSize clientPixels = (QSizeF(client) * ratio).toSize();
    const QPoint at = CentredTopLeft(QRect(QPoint(), pixels), clientPixels.grownBy(extents))
            + QPoint(extents.left(), extents.top());
    // The furthest client position that keeps the right and bottom frame edges on the screen.
    const QPoint last(pixels.width() - extents.right() - clientPixels.width(),
                      pixels.height() - extents.bottom() - clientPixels.height());
    const QPoint units(UnitNear(at.x(), extents.left(), last.x(), ratio),
                       UnitNear(at.y(), extents.top(), last.y(), ratio));
    return { screen.topLeft() + units, client };
}

} // namespace trilines
