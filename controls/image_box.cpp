#include "controls/image_box.h"

#include <QFile>
#include <QPainter>

#include <cmath>
#include <stdexcept>

namespace trilines {

namespace {

QByteArray Contents(const QString &file)
{
    QFile source(file);
    return source.open(QIODevice::ReadOnly) ? source.readAll() : QByteArray();
}

// "folder/name.jpg" gives "folder/name@2x.jpg".
QString DoubleSizeFile(const QString &file)
{
    const qsizetype dot = file.lastIndexOf(u'.');
    const bool hasSuffix = dot > file.lastIndexOf(u'/');
    const QString marker = QStringLiteral("@2x");
    return hasSuffix ? file.left(dot) + marker + file.mid(dot) : file + marker;
}

} // namespace

ImageBox::ImageBox(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

ImageBox::~ImageBox() = default;

void ImageBox::setAutoSize(bool autoSize)
{
    autoSize_ = autoSize;
    AdjustSize();
}

void ImageBox::setPicture(const QString &file)
{
    pictureFile_ = file;
    jpeg_ = std::make_unique<JpegPicture>(Contents(file));
    doubleSizeJpeg_.reset();
    doubleSizeLookedFor_ = false;
    scaledJpeg_ = QImage();
    canvas_.reset();
    UpdateOpaqueness();
    AdjustSize();
    update();
}

RasterCanvas &ImageBox::Canvas()
{
    if (jpeg_)
        throw std::logic_error("Can only modify an image if it contains a bitmap");
    if (!canvas_) {
        canvas_ = std::make_unique<RasterCanvas>(size());
        canvas_->setChangeNotice([this] { update(repaintOnly_.value_or(rect())); });
        UpdateOpaqueness();
    }
    return *canvas_;
}

void ImageBox::DrawWithin(const QRect &changed, const std::function<void(RasterCanvas &)> &draw)
{
    RasterCanvas &canvas = Canvas();
    repaintOnly_ = changed;
    canvas.setDrawnArea(changed); // the canvas lies at the control's origin
    const auto done = [&] {
        canvas.setDrawnArea(std::nullopt);
        repaintOnly_.reset();
    };
    try {
        draw(canvas);
    } catch (...) {
        done();
        throw;
    }
    done();
}

// A picture without a size (unreadable data) leaves the control as it is.
void ImageBox::AdjustSize()
{
    if (autoSize_ && jpeg_ && !jpeg_->Size().isEmpty())
        resize(jpeg_->Size());
}

// The file of twice the size is read only when a screen of a higher density first shows the picture.
JpegPicture &ImageBox::JpegFor(qreal devicePixelRatio)
{
    if (devicePixelRatio <= 1)
        return *jpeg_;
    if (!doubleSizeLookedFor_) {
        doubleSizeLookedFor_ = true;
        auto doubleSize = std::make_unique<JpegPicture>(Contents(DoubleSizeFile(pictureFile_)), 2);
        if (!jpeg_->Size().isEmpty() && doubleSize->Size() == 2 * jpeg_->Size())
            doubleSizeJpeg_ = std::move(doubleSize);
    }
    return doubleSizeJpeg_ ? *doubleSizeJpeg_ : *jpeg_;
}

// A raster image that covers the whole control paints every pixel of it, so nothing beneath needs
// painting first: a redraw of the sketch then repaints only the sketch and what lies on it.
void ImageBox::UpdateOpaqueness()
{
    const bool covered = canvas_ && QRect(QPoint(), canvas_->Image().size()).contains(rect());
    setAttribute(Qt::WA_OpaquePaintEvent, covered);
}

void ImageBox::resizeEvent(QResizeEvent *)
{
    UpdateOpaqueness();
}

// Shown, the picture is painted as soon as the window manager has put the window on the screen,
// which takes longer than the decode: decoded meanwhile, it is ready for that first paint.
void ImageBox::showEvent(QShowEvent *)
{
    if (jpeg_)
        JpegFor(devicePixelRatioF()).DecodeAhead();
}

// A picture is shown with each of its pixels on a whole number of screen pixels where the ratio
// allows it. At any other ratio no picture is stretched: the diagram is scaled from its larger
// picture with smoothing, once per ratio, and the sketch is drawn again at the screen's pixels.
const QImage &ImageBox::JpegImageFor(qreal devicePixelRatio)
{
    const QImage &image = JpegFor(devicePixelRatio).Image();
    const qreal steps = devicePixelRatio / image.devicePixelRatio();
    if (image.isNull() || steps == std::floor(steps))
        return image;
    if (scaledJpeg_.devicePixelRatio() != devicePixelRatio || scaledJpeg_.isNull()) {
        const QSizeF covered = QSizeF(jpeg_->Size()) * devicePixelRatio;
        scaledJpeg_ =
                image.scaled(int(std::ceil(covered.width())), int(std::ceil(covered.height())),
                             Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        scaledJpeg_.setDevicePixelRatio(devicePixelRatio);
    }
    return scaledJpeg_;
}

void ImageBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const qreal ratio = devicePixelRatioF();
    const bool whole = ratio == std::floor(ratio);
    if (jpeg_)
        painter.drawImage(0, 0, JpegImageFor(ratio));
    else if (canvas_)
        painter.drawImage(0, 0, whole ? canvas_->Image() : canvas_->Image(ratio));
}

} // namespace trilines
