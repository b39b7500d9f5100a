#pragma once

#include "sketch/canvas.h"

#include <QImage>
#include <QPoint>
#include <QSize>

#include <functional>

namespace trilines {

// A white raster image with GDI's drawing semantics: black solid pen (width 1 until set),
// white solid brush, copy mode, everything clipped to the image. Pixels are only ever pure
// black or pure white: a pixel is black when its centre lies within half the pen width of the
// line, so lines are crisp, exactly as thick as the pen and centred on the geometric line (an
// even width cannot be centred and leans half a pixel up and left). Ends are round, which
// closes the corners where separate lines meet.
class RasterCanvas final : public Canvas {
public:
    explicit RasterCanvas(QSize size);

    void SetPenWidth(int width) override;
    void Rectangle(int left, int top, int right, int bottom) override;
    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;

    const QImage& Image() const { return image_; }
    int PenWidth() const { return penWidth_; }

    // Raised after every call that changes pixels (Rectangle, LineTo), never by SetPenWidth or MoveTo.
    void SetChangeNotice(std::function<void()> notice) { changeNotice_ = std::move(notice); }

private:
    void FillWithBrush(int left, int top, int right, int bottom);
    void Stroke(QPoint from, QPoint to);
    void Changed();

    QImage image_;
    int penWidth_ = 1;
    QPoint position_;
    std::function<void()> changeNotice_;
};

}  // namespace trilines
