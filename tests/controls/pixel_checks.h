/*
 * Judges a drawn image pixel by pixel for gtest. A test can first check that nothing but pure
 * black and white is present, then compare the image with a predicate that says which pixels must
 * be black. UnderPen can serve as that predicate for lines, as it measures the distance from a
 * pixel to a segment.
 */
#pragma once

#include <QImage>
#include <QPoint>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

namespace trilines {

inline bool IsBlack(const QImage &image, int x, int y)
{
    return image.pixel(x, y) == qRgb(0, 0, 0);
}

inline ::testing::AssertionResult OnlyBlackAndWhite(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (const QRgb pixel = image.pixel(x, y);
                pixel != qRgb(0, 0, 0) && pixel != qRgb(255, 255, 255))
                return ::testing::AssertionFailure()
                        << "pixel (" << x << ", " << y << ") is #" << std::hex << pixel;
    return ::testing::AssertionSuccess();
}

// Compares every pixel with the expected colour; reports how many differ and the first few.
inline ::testing::AssertionResult BlackExactlyWhere(const QImage &image,
                                                    const std::function<bool(int, int)> &black)
{
    // The right side of && runs only on a mismatch, so this counts them all while the text stops
    // after five.
    int wrong = 0;
    std::ostringstream first;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (IsBlack(image, x, y) != black(x, y) && ++wrong <= 5)
                first << " (" << x << ", " << y << ") should be "
                      << (black(x, y) ? "black" : "white") << ";";
    if (wrong == 0)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << wrong << " pixels wrong:" << first.str();
}

struct Segment
{
    QPoint from;
    QPoint to;
};

// The definition of a wide line: the pixel's centre is within half the pen width of the segment.
inline bool UnderPen(int x, int y, const Segment &segment, int penWidth)
{
    // Widened before subtracting, since INT_MAX - INT_MIN does not fit an int.
    const long double dx = static_cast<long double>(segment.to.x()) - segment.from.x();
    const long double dy = static_cast<long double>(segment.to.y()) - segment.from.y();
    const long double ex = static_cast<long double>(x) - segment.from.x();
    const long double ey = static_cast<long double>(y) - segment.from.y();
    const long double squaredLength = dx * dx + dy * dy;
    // Clamping t to 0..1 gives the line round ends. A segment of length zero has no direction, so
    // t is 0 and the pen leaves a disc.
    const long double t =
            squaredLength == 0 ? 0 : std::clamp((ex * dx + ey * dy) / squaredLength, 0.0L, 1.0L);
    const long double rx = ex - t * dx;
    const long double ry = ey - t * dy;
    // A pen of 3 has radius 1.5: one row off a horizontal line is black, two rows off is white.
    const long double radius = penWidth / 2.0L;
    return rx * rx + ry * ry <= radius * radius;
}

} // namespace trilines
