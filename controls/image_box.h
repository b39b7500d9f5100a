#pragma once

#include "controls/jpeg_picture.h"
#include "controls/raster_canvas.h"

#include <QString>
#include <QWidget>

#include <memory>

namespace trilines {

// Shows its picture unscaled from its top-left corner. The picture is either a JPEG file, set
// from the description, or the raster image behind Canvas(). With AutoSize on, setting a picture
// gives the control the picture's size.
class ImageBox : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE setAutoSize)
    Q_PROPERTY(QString Picture READ Picture WRITE setPicture)

public:
    explicit ImageBox(QWidget* parent = nullptr);
    ~ImageBox() override;

    bool AutoSize() const { return autoSize_; }
    void setAutoSize(bool autoSize);
    // The file (usually a resource) the JPEG picture was read from; reading it reads the header.
    QString Picture() const { return pictureFile_; }
    void setPicture(const QString& file);

    // The first call makes a white raster image of the control's current size and takes it as
    // the picture; every call returns that image's canvas. Drawing on it schedules a repaint.
    // An image holding a JPEG picture has no canvas: asking for one throws std::logic_error.
    RasterCanvas& Canvas();

    const JpegPicture* Jpeg() const { return jpeg_.get(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void AdjustSize();

    bool autoSize_ = false;
    QString pictureFile_;
    std::unique_ptr<JpegPicture> jpeg_;
    std::unique_ptr<RasterCanvas> canvas_;
};

}  // namespace trilines
