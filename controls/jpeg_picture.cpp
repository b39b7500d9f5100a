#include "controls/jpeg_picture.h"

#include <bit>
#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace trilines {

namespace {

// libjpeg's own error handler ends the process; this one jumps back to the caller instead,
// which is libjpeg's documented way out of a failing call.
struct ErrorManager
{
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

[[noreturn]] void JumpBack(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<ErrorManager *>(info->err)->jump, 1);
}

void Silent(j_common_ptr) { }

// Where decoded rows go: QImage's Format_RGB32, each pixel the 32-bit word 0xffRRGGBB in the
// machine's byte order, so blue comes first in memory on a little-endian machine and the opaque
// alpha on a big-endian one (s390x).
constexpr J_COLOR_SPACE RowLayout =
        std::endian::native == std::endian::little ? JCS_EXT_BGRA : JCS_EXT_ARGB;

struct Rows
{
    unsigned char *bits;
    qsizetype bytesPerLine;
};

// Without rows, reads only the header and gives the size. With rows, decodes the whole picture,
// which must have that size; any error or warning, such as data ending early, counts as a
// failure. Only plain C data lives between setjmp and a possible longjmp.
bool Read(const QByteArray &data, QSize &size, const Rows *rows)
{
    jpeg_decompress_struct info;
    ErrorManager errors;
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = JumpBack;
    errors.base.output_message = Silent;
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char *>(data.constData()),
                 static_cast<unsigned long>(data.size()));
    jpeg_read_header(&info, TRUE);
    bool read = true;
    if (!rows) {
        size = QSize(static_cast<int>(info.image_width), static_cast<int>(info.image_height));
    } else {
        info.out_color_space = RowLayout;
        jpeg_start_decompress(&info);
        read = static_cast<int>(info.output_width) == size.width()
                && static_cast<int>(info.output_height) == size.height();
        while (read && info.output_scanline < info.output_height) {
            JSAMPROW row = rows->bits + rows->bytesPerLine * info.output_scanline;
            jpeg_read_scanlines(&info, &row, 1);
        }
        if (read) {
            jpeg_finish_decompress(&info);
            read = errors.base.num_warnings == 0;
        }
    }
    jpeg_destroy_decompress(&info);
    return read;
}

} // namespace

JpegPicture::JpegPicture(QByteArray data, qreal devicePixelRatio)
    : data_(std::move(data)), devicePixelRatio_(devicePixelRatio)
{
    QSize header;
    if (Read(data_, header, nullptr))
        size_ = header;
}

const QImage &JpegPicture::Image()
{
    if (decoding_.valid()) {
        image_ = decoding_.get();
    } else if (decodeCount_ == 0 && !size_.isEmpty()) {
        ++decodeCount_;
        image_ = Decoded();
    }
    return image_;
}

void JpegPicture::DecodeAhead()
{
    if (decodeCount_ > 0 || size_.isEmpty())
        return;
    ++decodeCount_;
    decoding_ = std::async(std::launch::async, [this] { return Decoded(); });
}

// Reads only what stays as it is while the picture lives, so that it can run on any thread.
QImage JpegPicture::Decoded() const
{
    QImage decoded(size_, QImage::Format_RGB32);
    const Rows rows{ decoded.bits(), decoded.bytesPerLine() };
    QSize size = size_;
    if (decoded.isNull() || !Read(data_, size, &rows))
        return QImage();
    decoded.setDevicePixelRatio(devicePixelRatio_);
    return decoded;
}

} // namespace trilines
