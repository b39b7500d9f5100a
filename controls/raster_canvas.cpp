#include "controls/raster_canvas.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace trilines {

namespace {

constexpr QRgb PenColour = 0xff000000;
constexpr QRgb BrushColour = 0xffffffff;

// Double precision is ample: even for ends billions of pixels away, rounding moves a pen's edge
// by far less than a pixel.
struct Span {
    double low;
    double high;
};

constexpr double Unbounded = std::numeric_limits<double>::infinity();

// Narrows span to the u for which coefficient * u + offset lies within [low, high].
bool Narrow(Span& span, double coefficient, double offset, double low, double high) {
    if (coefficient == 0) return offset >= low && offset <= high;
    double first = (low - offset) / coefficient;
    double second = (high - offset) / coefficient;
    if (first > second) std::swap(first, second);
    span.low = std::max(span.low, first);
    span.high = std::min(span.high, second);
    return span.low <= span.high;
}

// Everything within radius of the segment from (x0, y0) to (x1, y1): the rectangle the pen
// sweeps along it, closed by a disc at each end.
class Capsule {
public:
    Capsule(double x0, double y0, double x1, double y1, double radius)
        : x0_(x0), y0_(y0), x1_(x1), y1_(y1), dx_(x1 - x0), dy_(y1 - y0), radius_(radius),
          squaredLength_(dx_ * dx_ + dy_ * dy_), across_(radius * std::sqrt(squaredLength_)) {}

    double Top() const { return std::min(y0_, y1_) - radius_; }
    double Bottom() const { return std::max(y0_, y1_) + radius_; }

    // Where the horizontal line y = row crosses the capsule: a single span, since the capsule is
    // convex; empty (low above high) where the line misses it.
    Span Section(double row) const {
        Span covered{Unbounded, -Unbounded};
        CoverDisc(covered, x0_, y0_, row);
        CoverDisc(covered, x1_, y1_, row);
        CoverBody(covered, row);
        return covered;
    }

private:
    static void Cover(Span& covered, double low, double high) {
        covered.low = std::min(covered.low, low);
        covered.high = std::max(covered.high, high);
    }

    void CoverDisc(Span& covered, double centreX, double centreY, double row) const {
        const double dy = row - centreY;
        const double rest = radius_ * radius_ - dy * dy;
        if (rest < 0) return;
        const double half = std::sqrt(rest);
        Cover(covered, centreX - half, centreX + half);
    }

    // Within radius across the segment, and between its two ends along it.
    void CoverBody(Span& covered, double row) const {
        if (squaredLength_ == 0) return;
        const double v = row - y0_;
        Span u{-Unbounded, Unbounded};
        if (Narrow(u, -dy_, dx_ * v, -across_, across_) && Narrow(u, dx_, dy_ * v, 0, squaredLength_))
            Cover(covered, x0_ + u.low, x0_ + u.high);
    }

    double x0_, y0_, x1_, y1_, dx_, dy_, radius_, squaredLength_, across_;
};

// Clamping first keeps coordinates far outside the image from overflowing an int.
int CeilWithin(double value, int low, int high) {
    return static_cast<int>(std::ceil(std::clamp<double>(value, low, high)));
}
int FloorWithin(double value, int low, int high) {
    return static_cast<int>(std::floor(std::clamp<double>(value, low, high)));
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
    // An odd width is centred on the pixel centres the line runs through; an even one cannot be,
    // so it is tested at the pixels' lower right corners instead, which keeps it exactly as wide.
    const double shift = width % 2 == 0 ? 0.5 : 0.0;
    const Capsule pen(from.x() - shift, from.y() - shift, to.x() - shift, to.y() - shift, width / 2.0);

    const int lastRow = image_.height() - 1;
    const int lastColumn = image_.width() - 1;
    const int firstRow = CeilWithin(pen.Top(), 0, lastRow + 1);
    const int endRow = FloorWithin(pen.Bottom(), -1, lastRow);
    for (int row = firstRow; row <= endRow; ++row) {
        const Span covered = pen.Section(row);
        const int first = CeilWithin(covered.low, 0, lastColumn + 1);
        const int last = FloorWithin(covered.high, -1, lastColumn);
        if (first <= last) FillRow(image_, row, first, last, PenColour);
    }
}

void RasterCanvas::Changed() {
    if (changeNotice_) changeNotice_();
}

}  // namespace trilines
