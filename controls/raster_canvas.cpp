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

// Everything within radius of the segment from (x0, y0) to (x1, y1): the rectangle the pen
// sweeps along it, closed by a disc at each end.
class Capsule
{
public:
    Capsule(double x0, double y0, double x1, double y1, double radius)
        : x0_(x0),
          y0_(y0),
          x1_(x1),
          y1_(y1),
          dx_(x1 - x0),
          dy_(y1 - y0),
          radius_(radius),
          squaredLength_(dx_ * dx_ + dy_ * dy_),
          across_(radius * std::sqrt(squaredLength_))
    {
    }

    double Top() const { return std::min(y0_, y1_) - radius_; }
    double Bottom() const { return std::max(y0_, y1_) + radius_; }

    // Where the horizontal line y = row crosses the capsule: a single span, since the capsule is
    // convex; empty (low above high) where the line misses it.
    Span Section(double row) const
    {
        Span covered{ Unbounded, -Unbounded };
        CoverDisc(covered, x0_, y0_, row);
        CoverDisc(covered, x1_, y1_, row);
        CoverBody(covered, row);
        return covered;
    }

private:
    static void Cover(Span &covered, double low, double high)
    {
        covered.low = std::min(covered.low, low);
        covered.high = std::max(covered.high, high);
    }

    void CoverDisc(Span &covered, double centreX, double centreY, double row) const
    {
        const double dy = row - centreY;
        const double rest = radius_ * radius_ - dy * dy;
        if (rest < 0)
            return;
        const double half = std::sqrt(rest);
        Cover(covered, centreX - half, centreX + half);
    }

    // Within radius across the segment, and between its two ends along it.
    void CoverBody(Span &covered, double row) const
    {
        if (squaredLength_ == 0)
            return;
        const double v = row - y0_;
        Span u{ -Unbounded, Unbounded };
        if (Narrow(u, -dy_, dx_ * v, -across_, across_)
            && Narrow(u, dx_, dy_ * v, 0, squaredLength_))
            Cover(covered, x0_ + u.low, x0_ + u.high);
    }

    double x0_, y0_, x1_, y1_, dx_, dy_, radius_, squaredLength_, across_;
};

// Clamping first keeps coordinates far outside the image from overflowing an int.
int CeilWithin(double value, int low, int high)
{
    return static_cast<int>(std::ceil(std::clamp<double>(value, low, high)));
}
int FloorWithin(double value, int low, int high)
{
    return static_cast<int>(std::floor(std::clamp<double>(value, low, high)));
}

void FillRow(QImage &image, int row, int first, int last, QRgb colour)
{
    auto *pixels = reinterpret_cast<QRgb *>(image.scanLine(row));
    std::fill(pixels + first, pixels + last + 1, colour);
}

// Fills the canvas's rectangle [left, right) x [top, bottom) on an image of `ratio` pixels to each
// of the canvas's.
void FillWithBrush(QImage &image, qreal ratio, int left, int top, int right, int bottom)
{
    const int firstColumn = std::max(qRound(left * ratio), 0);
    const int lastColumn = std::min(qRound(right * ratio), image.width()) - 1;
    const int firstRow = std::max(qRound(top * ratio), 0);
    const int lastRow = std::min(qRound(bottom * ratio), image.height()) - 1;
    if (firstColumn > lastColumn)
        return;
    for (int row = firstRow; row <= lastRow; ++row)
        FillRow(image, row, firstColumn, lastColumn, BrushColour);
}

// The pixel of an image of `ratio` pixels to each of the canvas's that holds the centre of the
// canvas's pixel.
QPoint DevicePixel(QPoint pixel, qreal ratio)
{
    return { int(std::floor((pixel.x() + 0.5) * ratio)),
             int(std::floor((pixel.y() + 0.5) * ratio)) };
}

// The line between two of the canvas's pixels, on an image of `ratio` pixels to each of the
// canvas's: its ends on the image's pixels that hold theirs, and the pen as wide in whole pixels
// of the image as the ratio makes it, so every line stays crisp and of one width.
void Stroke(QImage &image, qreal ratio, int penWidth, QPoint from, QPoint to)
{
    if (image.isNull())
        return;
    // Like GDI, a pen narrower than one pixel still draws one pixel wide.
    const int width = std::max(qRound(std::max(penWidth, 1) * ratio), 1);
    from = DevicePixel(from, ratio);
    to = DevicePixel(to, ratio);
    // An odd width is centred on the pixel centres the line runs through; an even one cannot be,
    // so it is tested at the pixels' lower right corners instead, which keeps it exactly as wide.
    const double shift = width % 2 == 0 ? 0.5 : 0.0;
    const Capsule pen(from.x() - shift, from.y() - shift, to.x() - shift, to.y() - shift,
                      width / 2.0);

    const int lastRow = image.height() - 1;
    const int lastColumn = image.width() - 1;
    const int firstRow = CeilWithin(pen.Top(), 0, lastRow + 1);
    const int endRow = FloorWithin(pen.Bottom(), -1, lastRow);
    for (int row = firstRow; row <= endRow; ++row) {
        const Span covered = pen.Section(row);
        const int first = CeilWithin(covered.low, 0, lastColumn + 1);
        const int last = FloorWithin(covered.high, -1, lastColumn);
        if (first <= last)
            FillRow(image, row, first, last, PenColour);
    }
}

// GDI's Rectangle: the brush inside, the pen through the outermost pixels, as a 1-pixel outline
// runs; a wider pen spreads to both sides of them, partly outside the rectangle.
void DrawRectangle(QImage &image, qreal ratio, int penWidth, int left, int top, int right,
                   int bottom)
{
    FillWithBrush(image, ratio, left, top, right, bottom);
    const QPoint topLeft(left, top);
    const QPoint topRight(right - 1, top);
    const QPoint bottomRight(right - 1, bottom - 1);
    const QPoint bottomLeft(left, bottom - 1);
    Stroke(image, ratio, penWidth, topLeft, topRight);
    Stroke(image, ratio, penWidth, topRight, bottomRight);
    Stroke(image, ratio, penWidth, bottomRight, bottomLeft);
    Stroke(image, ratio, penWidth, bottomLeft, topLeft);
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
        DrawRectangle(image_, 1, penWidth_, left, top, right, bottom);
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
    Stroke(image_, 1, penWidth_, position_, end);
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
                DrawRectangle(scaled_, ratio, penWidth, a, b, c, d);
                break;
            case Operation::Kind::Line:
                Stroke(scaled_, ratio, penWidth, QPoint(a, b), QPoint(c, d));
                break;
            }
        }
        scaled_.setDevicePixelRatio(ratio);
    }
    return scaled_;
}

void RasterCanvas::Changed()
{
    scaled_ = QImage();
    if (changeNotice_)
        changeNotice_();
}

} // namespace trilines
