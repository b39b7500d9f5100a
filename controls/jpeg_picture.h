#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

#include <future>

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
    // Starts the one decode on a thread of its own, for a picture about to be shown: the first
    // Image() then waits for it instead of decoding.
    void DecodeAhead();
    int DecodeCount() const { return decodeCount_; }

private:
    QImage Decoded() const;

    QByteArray data_;
    QSize size_;
    qreal devicePixelRatio_;
    QImage image_;
    std::future<QImage> decoding_;
    int decodeCount_ = 0;
};

} // namespace trilines
