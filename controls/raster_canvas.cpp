#include "controls/raster_canvas.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace trilines {

namespace {

constexpr QRgb PenColour = 0xff000000;
constexpr QRgb BrushColour = 0xffffffff;

// Extended precision keeps the products of 32-bit coordinates (far outside the image) exact
// enough that only genuine ties at a pen's edge could go either way.
using Real = long double;

struct Span {
    Real low;
    Real high;
};

std::optional<Span> DiscSection(Real centreX, Real centreY, Real radius, Real row) {
    const Real dy = row - centreY;
    const Real rest = radius * radius - dy * dy;
    if (rest < 0) return std::nullopt;
    const Real half = std::sqrt(rest);
    return Span{centreX - half, centreX + half};
}

// Narrows span to the u for which coefficient * u + offset lies within [low, high].
bool Narrow(Span& span, Real coefficient, Real offset, Real low, Real high) {
    if (coefficient == 0) return offset >= low && offset <= high;
    Real first = (low - offset) / coefficient;
    Real second = (high - offset) / coefficient;
    if (first > second) std::swap(first, second);
    span.low = std::max(span.low, first);
    span.high = std::min(span.high, second);
    return span.low <= span.high;
}

// The rectangle that the pen sweeps along the segment from (x0, y0) by (dx, dy), without the
// round ends: within radius across the segment, and between its two ends along it.
std::optional<Span> BodySection(Real x0, Real y0, Real dx, Real dy, Real radius, Real row) {
    if (dx == 0 && dy == 0) return std::nullopt;
    const Real squaredLength = dx * dx + dy * dy;
    const Real across = radius * std::sqrt(squaredLength);
    const Real v = row - y0;
    constexpr Real unbounded = std::numeric_limits<Real>::infinity();
    Span u{-unbounded, unbounded};
    if (!Narrow(u, -dy, dx * v, -across, across) || !Narrow(u, dx, dy * v, 0, squaredLength)) return std::nullopt;
    return Span{x0 + u.low, x0 + u.high};
}

void Extend(std::optional<Span>& total, const std::optional<Span>& part) {
    if (!part) return;
    if (!total) {
        total = part;
        return;
    }
    total->low = std::min(total->low, part->low);
    total->high = std::max(total->high, part->high);
}

// Clamps before converting, so that coordinates far outside the image never overflow an int.
int ClampToInt(Real value, int low, int high) {
    return static_cast<int>(std::clamp<Real>(value, low, high));
}

void FillRow(QImage& image, int row, int first, int last, QRgb colour) {
    auto* pixels = reinterpret_cast<QRgb*>(image.scanLine(row));
    std::fill(pixels + first, pixels + last + 1, colour);
}

}  // namespace

RasterCanvas::RasterCanvas(QSize size) : image_(size, QImage::Format_RGB32) { image_.fill(BrushColour); }

void RasterCanvas::SetPenWidth(int width) { penWidth_ = width; }

void RasterCanvas::Rectangle(int left, int top, int right, int bottom) {
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    if (left < right && top < bottom) {
        FillWithBrush(left, top, right, bottom);
        // The pen runs through the outermost pixels of the rectangle, as a 1-pixel outline does;
        // a wider pen spreads to both sides of them, partly outside the rectangle.
        const QPoint topLeft(left, top);
        const QPoint topRight(right - 1, top);
        const QPoint bottomRight(right - 1, bottom - 1);
        const QPoint bottomLeft(left, bottom - 1);
        Stroke(topLeft, topRight);
        Stroke(topRight, bottomRight);
        Stroke(bottomRight, bottomLeft);
        Stroke(bottomLeft, topLeft);
    }
    Changed();
}

void RasterCanvas::MoveTo(int x, int y) { position_ = QPoint(x, y); }

void RasterCanvas::LineTo(int x, int y) {
    const QPoint end(x, y);
    Stroke(position_, end);
    position_ = end;
    Changed();
}

void RasterCanvas::FillWithBrush(int left, int top, int right, int bottom) {
    const int firstColumn = std::max(left, 0);
    const int lastColumn = std::min(right, image_.width()) - 1;
    const int firstRow = std::max(top, 0);
    const int lastRow = std::min(bottom, image_.height()) - 1;
    if (firstColumn > lastColumn) return;
    for (int row = firstRow; row <= lastRow; ++row) FillRow(image_, row, firstColumn, lastColumn, BrushColour);
}

void RasterCanvas::Stroke(QPoint from, QPoint to) {
    if (image_.isNull()) return;
    // Like GDI, a pen narrower than one pixel still draws one pixel wide.
    const int width = std::max(penWidth_, 1);
    const Real radius = width / 2.0L;
    // An odd width is centred on the pixel centres the line runs through; an even one cannot be,
    // so it is sampled at the pixels' corners instead, which keeps it exactly as wide.
    const Real shift = width % 2 == 0 ? 0.5L : 0.0L;
    const Real x0 = from.x() - shift;
    const Real y0 = from.y() - shift;
    const Real x1 = to.x() - shift;
    const Real y1 = to.y() - shift;

    const int lastRow = image_.height() - 1;
    const int lastColumn = image_.width() - 1;
    const int firstRow = ClampToInt(std::ceil(std::min(y0, y1) - radius), 0, lastRow + 1);
    const int endRow = ClampToInt(std::floor(std::max(y0, y1) + radius), -1, lastRow);
    for (int row = firstRow; row <= endRow; ++row) {
        std::optional<Span> covered;
        Extend(covered, DiscSection(x0, y0, radius, row));
        Extend(covered, DiscSection(x1, y1, radius, row));
        Extend(covered, BodySection(x0, y0, x1 - x0, y1 - y0, radius, row));
        if (!covered) continue;
        const int first = ClampToInt(std::ceil(covered->low), 0, lastColumn + 1);
        const int last = ClampToInt(std::floor(covered->high), -1, lastColumn);
        if (first <= last) FillRow(image_, row, first, last, PenColour);
    }
}

void RasterCanvas::Changed() {
    if (changeNotice_) changeNotice_();
}

}  // namespace trilines
