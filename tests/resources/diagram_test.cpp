// The diagram as it is committed and as it is built into the program.
#include "controls/jpeg_picture.h"
#include "tests/support/file_bytes.h"

#include <QImage>

#include <gtest/gtest.h>

#include <csetjmp>
#include <cstdio>
#include <ostream>

#include <jpeglib.h>

namespace {

using trilines::test::FileBytes;

// Start-of-scan markers; inside entropy-coded data every 0xFF byte is followed by 0x00 or a
// restart marker, so each FF DA is a scan.
int ScanCount(const QByteArray &data)
{
    int scans = 0;
    // The pairs overlap and the last one starts at size - 2, so an empty or one-byte array has no
    // pair and counts 0.
    for (qsizetype i = 0; i + 1 < data.size(); ++i)
        scans += uchar(data[i]) == 0xFF && uchar(data[i + 1]) == 0xDA;
    return scans;
}

struct Header
{
    bool read = false;
    JDIMENSION width = 0, height = 0;
    int components = 0, precision = 0;
    bool progressive = false, jfif = false;
    UINT8 jfifMajor = 0, jfifMinor = 0, densityUnit = 0;
    UINT16 xDensity = 0, yDensity = 0;
    int sampling[3][2] = {};
};

// What libjpeg is given as its error manager, with the place to jump back to kept beside it.
struct Errors
{
    // Must stay the first member: libjpeg knows only the address of this part, and the handler
    // casts it back to the whole struct.
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

// Parses as far as the first scan and copies the fields out, decoding no pixels. Data that libjpeg
// rejects gives a Header with read still false.
Header ReadHeader(const QByteArray &data)
{
    Header header;
    jpeg_decompress_struct info;
    Errors errors;
    info.err = jpeg_std_error(&errors.base);
    // The default error_exit ends the process, and libjpeg does not expect a replacement to
    // return, so this one jumps back into ReadHeader.
    errors.base.error_exit = [](j_common_ptr common) {
        std::longjmp(reinterpret_cast<Errors *>(common->err)->jump, 1);
    };
    // setjmp gives 0 on the first pass; an error in a call below comes back here with 1. It has to
    // be armed before the first call that can fail.
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        return header;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char *>(data.constData()), data.size());
    // TRUE makes a stream that holds only tables, without an image, an error as well.
    jpeg_read_header(&info, TRUE);
    header.read = true;
    header.width = info.image_width;
    header.height = info.image_height;
    header.components = info.num_components;
    header.precision = info.data_precision;
    header.progressive = info.progressive_mode;
    header.jfif = info.saw_JFIF_marker;
    header.jfifMajor = info.JFIF_major_version;
    header.jfifMinor = info.JFIF_minor_version;
    header.densityUnit = info.density_unit;
    header.xDensity = info.X_density;
    header.yDensity = info.Y_density;
    // The second bound keeps a four-component picture from writing past sampling; with fewer than
    // three components the remaining factors stay 0.
    for (int c = 0; c < info.num_components && c < 3; ++c) {
        header.sampling[c][0] = info.comp_info[c].h_samp_factor;
        header.sampling[c][1] = info.comp_info[c].v_samp_factor;
    }
    // Only after the copying, since comp_info lies in memory that this call frees.
    jpeg_destroy_decompress(&info);
    return header;
}

struct Picture
{
    const char *name;
    const char *file;
    const char *resource;
    JDIMENSION width, height;
};

// GoogleTest finds this by argument-dependent lookup and shows the name of a failing parameter
// instead of its bytes.
void PrintTo(const Picture &picture, std::ostream *out)
{
    *out << picture.name;
}

// The diagram, and its version of twice the size for screens of twice the pixel density.
constexpr Picture Pictures[] = {
    { "Ordinary", TRILINES_DIAGRAM_JPEG, ":/trilines/diagram.jpg", 381, 264 },
    { "DoubleSize", TRILINES_DIAGRAM_2X_JPEG, ":/trilines/diagram@2x.jpg", 762, 528 },
};

class DiagramFile : public testing::TestWithParam<Picture>
{
};

TEST_P(DiagramFile, IsAProgressiveJfifPictureInTenScans)
{
    const QByteArray data = FileBytes(GetParam().file);
    // Four bytes at least, so that the opening and the closing marker checked next cannot share a
    // byte.
    ASSERT_GE(data.size(), 4);
    EXPECT_EQ(data.left(2), QByteArray("\xFF\xD8"));
    EXPECT_EQ(data.right(2), QByteArray("\xFF\xD9"));
    const Header header = ReadHeader(data);
    // Stops here on a failed read; otherwise each field below would be reported as a mismatch
    // against its default.
    ASSERT_TRUE(header.read);
    EXPECT_EQ(header.width, GetParam().width);
    EXPECT_EQ(header.height, GetParam().height);
    EXPECT_TRUE(header.jfif);
    EXPECT_EQ(header.jfifMajor, 1);
    EXPECT_EQ(header.jfifMinor, 1);
    EXPECT_EQ(header.densityUnit, 1) << "dots per inch";
    EXPECT_EQ(header.xDensity, 72);
    EXPECT_EQ(header.yDensity, 72);
    EXPECT_TRUE(header.progressive);
    // Ten is what libjpeg's standard progression script makes for a three-component YCbCr picture.
    EXPECT_EQ(ScanCount(data), 10);
    EXPECT_EQ(header.precision, 8);
    EXPECT_EQ(header.components, 3);
    // Factors of 2 x 2 here and 1 x 1 for the other two components mean that those are stored at
    // half the resolution in each direction.
    EXPECT_EQ(header.sampling[0][0], 2);
    EXPECT_EQ(header.sampling[0][1], 2);
    for (int c : { 1, 2 }) {
        EXPECT_EQ(header.sampling[c][0], 1);
        EXPECT_EQ(header.sampling[c][1], 1);
    }
}

TEST_P(DiagramFile, TheProgramCarriesTheCommittedFile)
{
    // Compares bytes, not pixels, so a re-encoded copy that looks the same fails too.
    EXPECT_EQ(FileBytes(GetParam().resource), FileBytes(GetParam().file));
}

INSTANTIATE_TEST_SUITE_P(Files, DiagramFile, testing::ValuesIn(Pictures),
                         [](const testing::TestParamInfo<Picture> &info) {
                             // GoogleTest takes the name as the test's suffix, so it must be
                             // unique and made of letters, digits and underscores.
                             return info.param.name;
                         });

// Black lines on white where the construction puts them; the version of twice the size has them
// at twice the coordinates, each line twice as thick.
TEST_P(DiagramFile, ShowsTheBaseAndTheHeightWhereTheyBelong)
{
    trilines::JpegPicture diagram(FileBytes(GetParam().file));
    const QImage &pixels = diagram.Image();
    // An assertion, because the coordinates below are valid only for a picture of this size.
    ASSERT_EQ(pixels.size(), QSize(GetParam().width, GetParam().height));
    // 381 / 381 is 1 and 762 / 381 is 2.
    const int scale = int(GetParam().width / 381);
    // A threshold rather than pure black, as JPEG compression shifts the values around sharp
    // edges.
    const auto dark = [&](int x, int y) { return pixels.pixelColor(x, y).lightness() < 80; };
    // Ordinary size reads row 205 at columns 30, 40, … 350; twice the size reads row 410 at
    // columns 60, 80, … 700.
    for (int x = 30 * scale; x <= 350 * scale; x += 10 * scale)
        EXPECT_TRUE(dark(x, 205 * scale)) << "base at column " << x;
    // At ordinary size columns 139 and 140 are dark while 136 and 143 are not; at twice the size
    // 278 and 281 are, 272 and 287 are not. That bounds the line's thickness from both sides. The
    // rows end at 200, before the base at 205.
    for (int y = 40 * scale; y <= 200 * scale; y += 10 * scale)
        EXPECT_TRUE(dark(139 * scale, y) && dark(141 * scale - 1, y) && !dark(136 * scale, y)
                    && !dark(144 * scale - 1, y))
                << "height at row " << y;
    // At ordinary size this is column 378 of 0 to 380, as far from the right edge as column 2 is
    // from the left.
    const int right = pixels.width() - 3 * scale, bottom = pixels.height() - 3 * scale;
    for (const QPoint corner : { QPoint(2 * scale, 2 * scale), QPoint(right, 2 * scale),
                                 QPoint(2 * scale, bottom), QPoint(right, bottom) })
        EXPECT_GT(pixels.pixelColor(corner).lightness(), 245) << "white ground";
}

} // namespace
