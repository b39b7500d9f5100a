#pragma once

#include "controls/jpeg_picture.h"
#include "controls/raster_canvas.h"

#include <QImage>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace trilines {

// Shows its picture unscaled from its top-left corner. The picture is either a JPEG file, set
// from the description, or the raster image behind Canvas(). With AutoSize on, setting a picture
// gives the control the picture's size. On a screen of a device pixel ratio above 1, a JPEG
// picture "name.jpg" is shown from "name@2x.jpg" beside it, where that file has twice the size:
// the same size on screen, drawn with every device pixel of its own, and scaled smoothly to the
// screen's pixels at ratios other than 2. The raster image is doubled, tripled, pixel for pixel at
// whole ratios and drawn at the screen's pixels at the others.
class ImageBox : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE setAutoSize)
    Q_PROPERTY(QString Picture READ Picture WRITE setPicture)

public:
    explicit ImageBox(QWidget *parent = nullptr);
    ~ImageBox() override;

    bool AutoSize() const { return autoSize_; }
    void setAutoSize(bool autoSize);
    // The file (usually a resource) the JPEG picture was read from; reading it reads the header.
    QString Picture() const { return pictureFile_; }
    void setPicture(const QString &file);

    // The first call makes a white raster image of the control's current size and takes it as
    // the picture; every call returns that image's canvas. Drawing on it schedules a repaint.
    // An image holding a JPEG picture has no canvas: asking for one throws std::logic_error.
    RasterCanvas &Canvas();
    // Draws on the canvas, as Canvas() gives it, and draws and repaints only `changed` (in the
    // control's coordinates): the caller knows that the drawing changes no pixel outside it, and
    // the rest of the control, and whatever lies on it, is left as it is on the screen.
    void DrawWithin(const QRect &changed, const std::function<void(RasterCanvas &)> &draw);

    const JpegPicture *Jpeg() const { return jpeg_.get(); }
    // The picture of twice the size, once a paint at a ratio above 1 has looked for it; else null.
    const JpegPicture *DoubleSizeJpeg() const { return doubleSizeJpeg_.get(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void AdjustSize();
    JpegPicture &JpegFor(qreal devicePixelRatio);
    const QImage &JpegImageFor(qreal devicePixelRatio);
    void UpdateOpaqueness();

    bool autoSize_ = false;
    QString pictureFile_;
    std::unique_ptr<JpegPicture> jpeg_;
    std::unique_ptr<JpegPicture> doubleSizeJpeg_;
    bool doubleSizeLookedFor_ = false;
    QImage scaledJpeg_;
    std::unique_ptr<RasterCanvas> canvas_;
    std::optional<QRect> repaintOnly_; // while DrawWithin draws
};

} // namespace trilines
