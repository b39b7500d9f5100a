#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

namespace trilines {

// A JPEG file kept in memory as it was read. Making one reads only the header, which gives the
// size; the pixels are decoded once, at full size, when first asked for. Data that libjpeg finds
// corrupt or truncated gives an empty size or an empty image, never a crash. A picture made for
// screens of a higher pixel density gives its image that device pixel ratio, so that it paints
// at its size divided by the ratio.
class JpegPicture
{
public:
    explicit JpegPicture(QByteArray data, qreal devicePixelRatio = 1);

    QSize Size() const { return size_; }
    // Decodes on the first call only; later calls return the same image.
    const QImage &Image();
    int DecodeCount() const { return decodeCount_; }

private:
    QByteArray data_;
    QSize size_;
    qreal devicePixelRatio_;
    QImage image_;
    int decodeCount_ = 0;
};

} // namespace trilines
