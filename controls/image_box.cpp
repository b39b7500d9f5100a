#include "controls/image_box.h"

#include "controls/accessible_controls.h"

#include <QFile>
#include <QPainter>

#include <stdexcept>

namespace trilines {

ImageBox::ImageBox(QWidget* parent) : QWidget(parent) {
    UseAccessibleControls();
    setFocusPolicy(Qt::NoFocus);
}

ImageBox::~ImageBox() = default;

void ImageBox::setAutoSize(bool autoSize) {
    autoSize_ = autoSize;
    AdjustSize();
}

void ImageBox::setPicture(const QString& file) {
    pictureFile_ = file;
    QFile source(file);
    jpeg_ = std::make_unique<JpegPicture>(source.open(QIODevice::ReadOnly) ? source.readAll()
                                                                           : QByteArray());
    canvas_.reset();
    AdjustSize();
    update();
}

RasterCanvas& ImageBox::Canvas() {
    if (jpeg_)
        throw std::logic_error("Can only modify an image if it contains a bitmap");
    if (!canvas_) {
        canvas_ = std::make_unique<RasterCanvas>(size());
        canvas_->SetChangeNotice([this] { update(); });
    }
    return *canvas_;
}

// A picture without a size (unreadable data) leaves the control as it is.
void ImageBox::AdjustSize() {
    if (autoSize_ && jpeg_ && !jpeg_->Size().isEmpty())
        resize(jpeg_->Size());
}

void ImageBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (jpeg_)
        painter.drawImage(0, 0, jpeg_->Image());
    else if (canvas_)
        painter.drawImage(0, 0, canvas_->Image());
}

}  // namespace trilines
