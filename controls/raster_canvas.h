#pragma once

#include "sketch/canvas.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace trilines {

// A white raster image with GDI's drawing semantics: black solid pen (width 1 until set),
// white solid brush, copy mode, everything clipped to the image. Pixels are only ever pure
// black or pure white: a pixel is black when its centre lies within half the pen width of the
// line, so lines are crisp, exactly as thick as the pen and centred on the geometric line (an
// even width cannot be centred and leans half a pixel up and left). Ends are round, which
// closes the corners where separate lines meet.
//
// For a screen whose pixels are not a whole fraction of the canvas's, the same drawing is also
// given at that screen's resolution: with the same rules on the finer pixels, each line on the
// fine pixels that hold its ends and with the pen widened by the ratio to whole pixels, so that
// it is as crisp as on the canvas's own pixels.
class RasterCanvas final : public Canvas
{
public:
    explicit RasterCanvas(QSize size);

    void setPenWidth(int width) override;
    void Rectangle(int left, int top, int right, int bottom) override;
    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;

    const QImage &Image() const { return image_; }
    // The drawing since the last rectangle over the whole image, on `ratio` pixels to each of the
    // canvas's (an image of that device pixel ratio); at ratio 1, Image(). Drawn on first request
    // after a change.
    const QImage &Image(qreal ratio);
    int PenWidth() const { return penWidth_; }

    // While set, the image's pixels outside `area` are left as they are: for a drawing that the
    // caller knows changes none of them, so that only the changed pixels cost any work. The
    // drawing kept for the screen's pixels is the whole one all the same.
    void setDrawnArea(std::optional<QRect> area) { drawnArea_ = area; }

    // Raised after every call that changes pixels (Rectangle, LineTo), never by setPenWidth or MoveTo.
    void setChangeNotice(std::function<void()> notice) { changeNotice_ = std::move(notice); }

private:
    QRect Drawn() const;
    void Changed();

    struct Operation
    {
        enum class Kind { PenWidth, Rectangle, Line } kind;
        std::array<int, 4> values;
    };

    QImage image_;
    int penWidth_ = 1;
    QPoint position_;
    std::optional<QRect> drawnArea_;
    std::vector<Operation> drawing_;
    QImage scaled_;
    std::function<void()> changeNotice_;
};

} // namespace trilines
