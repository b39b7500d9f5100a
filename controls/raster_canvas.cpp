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
struct Span
{
    double low;
    double high;
};

constexpr double Unbounded = std::numeric_limits<double>::infinity();

// Narrows span to the u for which coefficient * u + offset lies within [low, high].
bool Narrow(Span &span, double coefficient, double offset, double low, double high)
{
    if (coefficient == 0)
        return offset >= low && offset <= high;
    double first = (low - offset) / coefficient;
    double second = (high - offset) / coefficient;
    if (first > second)
        std::swap(first, second);
    span.low = std::max(span.low, first);
    span.high = std::min(span.high, second);
    return span.low <= span.high;
}

// Clamping first keeps coordinates far outside the image from overflowing an int, where
// processors convert differently.
int CeilWithin(double value, int low, int high)
{
    return static_cast<int>(std::ceil(std::clamp<double>(value, low, high)));
}
int FloorWithin(double value, int low, int high)
{
    return static_cast<int>(std::floor(std::clamp<double>(value, low, high)));
}
int RoundWithin(double value, int low, int high)
{
    return qRound(std::clamp<double>(value, low, high));
}

void FillRow(QImage &image, int row, int first, int last, QRgb colour)
{
    auto *pixels = reinterpret_cast<QRgb *>(image.scanLine(row));
    std::fill(pixels + first, pixels + last + 1, colour);
}

// Fills the canvas's rectangle [left, right) x [top, bottom) on an image of `ratio` pixels to each
// of the canvas's, within `drawn` of the image's pixels.
void FillWithBrush(QImage &image, const QRect &drawn, qreal ratio, int left, int top, int right,
                   int bottom)
{
    const int firstColumn = RoundWithin(left * ratio, drawn.left(), drawn.right() + 1);
    const int lastColumn = RoundWithin(right * ratio, drawn.left(), drawn.right() + 1) - 1;
    const int firstRow = RoundWithin(top * ratio, drawn.top(), drawn.bottom() + 1);
    const int lastRow = RoundWithin(bottom * ratio, drawn.top(), drawn.bottom() + 1) - 1;
    if (firstColumn > lastColumn)
        return;
    for (int row = firstRow; row <= lastRow; ++row)
        FillRow(image, row, firstColumn, lastColumn, BrushColour);
}

// The pixel of an image of `ratio` pixels to each of the canvas's that holds the centre of the
// canvas's pixel. Whole numbers, kept in double: far outside the canvas they lie beyond an int's
// range, where a conversion gives the smallest int on one machine (amd64) and the largest on
// another.
QPointF DevicePixel(QPoint pixel, qreal ratio)
{
    return { std::floor((pixel.x() + 0.5) * ratio), std::floor((pixel.y() + 0.5) * ratio) };
}

// The line between two of the canvas's pixels, on an image of `ratio` pixels to each of the
// canvas's: its ends on the image's pixels that hold theirs, and the pen as wide in whole pixels
// of the image as the ratio makes it, so every line stays crisp and of one width. Only the pixels
// within `drawn` are drawn.
void Stroke(QImage &image, const QRect &drawn, qreal ratio, int penWidth, QPoint from, QPoint to)
{
    if (drawn.isEmpty())
        return;
    // Like GDI, a pen narrower than one pixel still draws one pixel wide.
    const int width =
            RoundWithin(std::max(penWidth, 1) * ratio, 1, std::numeric_limits<int>::max());
    // An odd width is centred on the pixel centres the line runs through; an even one cannot be,
    // so it is tested at the pixels' lower right corners instead, which keeps it exactly as wide.
    const QPointF shift = width % 2 == 0 ? QPointF(0.5, 0.5) : QPointF();
    const QPointF a = DevicePixel(from, ratio) - shift;
    const QPointF b = DevicePixel(to, ratio) - shift;
    const double radius = width / 2.0;
    const QPointF along = b - a;
    const double squaredLength = QPointF::dotProduct(along, along);
    const double across = radius * std::sqrt(squaredLength);

    // Where a row crosses everything within radius of the segment: the rectangle the pen sweeps
    // along it, closed by a disc at each end. One span, as that shape is convex; empty (low
    // above high) where the row misses it.
    const auto section = [&](double y) {
        Span covered{ Unbounded, -Unbounded };
        const auto cover = [&covered](double low, double high) {
            covered.low = std::min(covered.low, low);
            covered.high = std::max(covered.high, high);
        };
        for (const QPointF end : { a, b }) {
            const double rest = radius * radius - (y - end.y()) * (y - end.y());
            if (rest >= 0)
                cover(end.x() - std::sqrt(rest), end.x() + std::sqrt(rest));
        }
        // The body: the x = a.x() + u within radius across the segment and between its ends.
        const double v = y - a.y();
        Span u{ -Unbounded, Unbounded };
        if (squaredLength > 0 && Narrow(u, -along.y(), along.x() * v, -across, across)
            && Narrow(u, along.x(), along.y() * v, 0, squaredLength))
            cover(a.x() + u.low, a.x() + u.high);
        return covered;
    };

    const int lastRow = drawn.bottom();
    const int lastColumn = drawn.right();
    // A line beside the drawn area, as the frame's sides beside a step's figure, costs no rows.
    if (CeilWithin(std::min(a.x(), b.x()) - radius, drawn.left(), lastColumn + 1) > lastColumn
        || FloorWithin(std::max(a.x(), b.x()) + radius, drawn.left() - 1, lastColumn)
                < drawn.left())
        return;
    const int firstRow = CeilWithin(std::min(a.y(), b.y()) - radius, drawn.top(), lastRow + 1);
    const int endRow = FloorWithin(std::max(a.y(), b.y()) + radius, drawn.top() - 1, lastRow);
    for (int row = firstRow; row <= endRow; ++row) {
        const Span covered = section(row);
        const int first = CeilWithin(covered.low, drawn.left(), lastColumn + 1);
        const int last = FloorWithin(covered.high, drawn.left() - 1, lastColumn);
        if (first <= last)
            FillRow(image, row, first, last, PenColour);
    }
}

// GDI's Rectangle: the brush inside, the pen through the outermost pixels, as a 1-pixel outline
// runs; a wider pen spreads to both sides of them, partly outside the rectangle.
void DrawRectangle(QImage &image, const QRect &drawn, qreal ratio, int penWidth, int left, int top,
                   int right, int bottom)
{
    FillWithBrush(image, drawn, ratio, left, top, right, bottom);
    const QPoint topLeft(left, top);
    const QPoint topRight(right - 1, top);
    const QPoint bottomRight(right - 1, bottom - 1);
    const QPoint bottomLeft(left, bottom - 1);
    Stroke(image, drawn, ratio, penWidth, topLeft, topRight);
    Stroke(image, drawn, ratio, penWidth, topRight, bottomRight);
    Stroke(image, drawn, ratio, penWidth, bottomRight, bottomLeft);
    Stroke(image, drawn, ratio, penWidth, bottomLeft, topLeft);
}

} // namespace

RasterCanvas::RasterCanvas(QSize size) : image_(size, QImage::Format_RGB32)
{
    image_.fill(BrushColour);
}

void RasterCanvas::setPenWidth(int width)
{
    penWidth_ = width;
    drawing_.push_back({ Operation::Kind::PenWidth, { width, 0, 0, 0 } });
}

void RasterCanvas::Rectangle(int left, int top, int right, int bottom)
{
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
    if (left < right && top < bottom) {
        // What lay beneath a rectangle over the whole image is gone: the drawing starts again.
        if (QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)).contains(image_.rect())) {
            drawing_.clear();
            drawing_.push_back({ Operation::Kind::PenWidth, { penWidth_, 0, 0, 0 } });
        }
        DrawRectangle(image_, Drawn(), 1, penWidth_, left, top, right, bottom);
        drawing_.push_back({ Operation::Kind::Rectangle, { left, top, right, bottom } });
    }
    Changed();
}

void RasterCanvas::MoveTo(int x, int y)
{
    position_ = QPoint(x, y);
}

void RasterCanvas::LineTo(int x, int y)
{
    const QPoint end(x, y);
    Stroke(image_, Drawn(), 1, penWidth_, position_, end);
    drawing_.push_back({ Operation::Kind::Line, { position_.x(), position_.y(), x, y } });
    position_ = end;
    Changed();
}

const QImage &RasterCanvas::Image(qreal ratio)
{
    if (ratio == 1)
        return image_;
    if (scaled_.isNull() || scaled_.devicePixelRatio() != ratio) {
        const QSizeF covered = QSizeF(image_.size()) * ratio;
        scaled_ = QImage(int(std::ceil(covered.width())), int(std::ceil(covered.height())),
                         QImage::Format_RGB32);
        scaled_.fill(BrushColour);
        int penWidth = 1;
        for (const Operation &operation : drawing_) {
            const auto &[a, b, c, d] = operation.values;
            switch (operation.kind) {
            case Operation::Kind::PenWidth:
                penWidth = a;
                break;
            case Operation::Kind::Rectangle:
                DrawRectangle(scaled_, scaled_.rect(), ratio, penWidth, a, b, c, d);
                break;
            case Operation::Kind::Line:
                Stroke(scaled_, scaled_.rect(), ratio, penWidth, QPoint(a, b), QPoint(c, d));
                break;
            }
        }
        scaled_.setDevicePixelRatio(ratio);
    }
    return scaled_;
}

QRect RasterCanvas::Drawn() const
{
    return drawnArea_ ? drawnArea_->intersected(image_.rect()) : image_.rect();
}

void RasterCanvas::Changed()
{
    scaled_ = QImage();
    if (changeNotice_)
        changeNotice_();
}

} // namespace trilines
