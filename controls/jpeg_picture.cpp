#include "controls/jpeg_picture.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace trilines {

namespace {

// libjpeg's own error handler ends the process; this one jumps back to the caller instead,
// which is libjpeg's documented way out of a failing call.
struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

[[noreturn]] void JumpBack(j_common_ptr info) {
    std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1);
}

void Silent(j_common_ptr) {}

// Both readers below keep only plain C data between setjmp and a possible longjmp.
bool ReadHeader(const QByteArray& data, int& width, int& height) {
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
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(data.constData()),
                 static_cast<unsigned long>(data.size()));
    jpeg_read_header(&info, TRUE);
    width = static_cast<int>(info.image_width);
    height = static_cast<int>(info.image_height);
    jpeg_destroy_decompress(&info);
    return true;
}

// Decodes into 32-bit rows of blue, green, red and an opaque alpha, which is QImage's
// Format_RGB32 on little-endian machines. Any error or warning, such as data ending early,
// counts as a failure.
bool DecodeInto(const QByteArray& data, unsigned char* bits, qsizetype bytesPerLine, int width,
                int height) {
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
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(data.constData()),
                 static_cast<unsigned long>(data.size()));
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_EXT_BGRA;
    jpeg_start_decompress(&info);
    const bool sizeMatches = static_cast<int>(info.output_width) == width &&
                             static_cast<int>(info.output_height) == height;
    if (!sizeMatches) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = bits + bytesPerLine * info.output_scanline;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    const bool clean = errors.base.num_warnings == 0;
    jpeg_destroy_decompress(&info);
    return clean;
}

}  // namespace

JpegPicture::JpegPicture(QByteArray data, qreal devicePixelRatio)
    : data_(std::move(data)), devicePixelRatio_(devicePixelRatio) {
    int width = 0;
    int height = 0;
    if (ReadHeader(data_, width, height))
        size_ = QSize(width, height);
}

const QImage& JpegPicture::Image() {
    if (decodeCount_ > 0 || size_.isEmpty())
        return image_;
    ++decodeCount_;
    QImage decoded(size_, QImage::Format_RGB32);
    if (!decoded.isNull() &&
        DecodeInto(data_, decoded.bits(), decoded.bytesPerLine(), size_.width(), size_.height())) {
        decoded.setDevicePixelRatio(devicePixelRatio_);
        image_ = std::move(decoded);
    }
    return image_;
}

}  // namespace trilines
