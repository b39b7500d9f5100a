#include "controls/jpeg_picture.h"

#include <QColor>
#include <QFile>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <vector>

#include <jpeglib.h>

namespace trilines {
namespace {

QByteArray Diagram()
{
    QFile file(QStringLiteral(TRILINES_DIAGRAM_JPEG));
    // EXPECT, not ASSERT, because a fatal assertion can't be used in a function that returns a
    // value. After a failed open the caller goes on with an empty array.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

TEST(JpegPictureTest, MakingOneReadsOnlyTheHeader)
{
    JpegPicture picture(Diagram());
    EXPECT_EQ(picture.Size(), QSize(381, 264));
    EXPECT_EQ(picture.DecodeCount(), 0);
}

TEST(JpegPictureTest, DecodesOnceAtFullSize)
{
    JpegPicture picture(Diagram());
    // A copy shares the pixels it was given, so it tells whether later calls hand out the same
    // pixels or pixels decoded (or lost) since.
    const QImage first = picture.Image();
    EXPECT_EQ(first.size(), QSize(381, 264));
    EXPECT_EQ(first.pixelColor(5, 5), QColor(Qt::white));
    EXPECT_LT(first.pixelColor(200, 205).lightness(), 40) << "the base line";
    EXPECT_EQ(picture.Image().cacheKey(), first.cacheKey()) << "the pixels of the first call";
    EXPECT_EQ(picture.DecodeCount(), 1);
}

TEST(JpegPictureTest, DecodedAheadGivesTheImageOfTheOneDecode)
{
    JpegPicture ahead(Diagram());
    ahead.DecodeAhead();
    ahead.DecodeAhead();
    // Kept as a value, not a reference: the temporary JpegPicture is destroyed at the end of this
    // statement.
    const QImage decodedHere = JpegPicture(Diagram()).Image();
    EXPECT_EQ(ahead.Image(), decodedHere);
    EXPECT_EQ(ahead.Image(), decodedHere) << "asked for again";
    EXPECT_EQ(ahead.DecodeCount(), 1);
}

constexpr int BlockSide = 16;

// A JPEG of square blocks of the colours side by side, written from red, green and blue bytes,
// which are the same on every machine. A block is one of the encoder's units of colour, so no
// colour bleeds into its neighbour's middle.
QByteArray ColourBlocks(const std::vector<QColor> &colours)
{
    const int width = BlockSide * int(colours.size());
    std::vector<JSAMPLE> samples;
    for (int y = 0; y < BlockSide; ++y)
        for (const QColor &colour : colours)
            for (int x = 0; x < BlockSide; ++x)
                samples.insert(
                        samples.end(),
                        { JSAMPLE(colour.red()), JSAMPLE(colour.green()), JSAMPLE(colour.blue()) });
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char *buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = JDIMENSION(width);
    info.image_height = BlockSide;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = samples.data() + std::size_t(info.next_scanline) * width * 3;
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    QByteArray data(reinterpret_cast<const char *>(buffer), qsizetype(size));
    std::free(buffer);
    return data;
}

// The decoded pixels are words of the machine's byte order: on a big-endian machine a decode
// into the byte order of a little-endian one turns red into cyan.
TEST(JpegPictureTest, DecodesEveryColourIntoItsOwnChannel)
{
    const std::vector<QColor> colours = { QColor(255, 0, 0), QColor(0, 255, 0), QColor(0, 0, 255),
                                          QColor(224, 128, 32) };
    JpegPicture picture(ColourBlocks(colours));
    const QImage &decoded = picture.Image();
    ASSERT_EQ(decoded.size(), QSize(BlockSide * int(colours.size()), BlockSide));
    for (std::size_t i = 0; i < colours.size(); ++i) {
        const QRgb pixel = decoded.pixel(BlockSide * int(i) + BlockSide / 2, BlockSide / 2);
        EXPECT_NEAR(qRed(pixel), colours[i].red(), 8) << "block " << i;
        EXPECT_NEAR(qGreen(pixel), colours[i].green(), 8) << "block " << i;
        EXPECT_NEAR(qBlue(pixel), colours[i].blue(), 8) << "block " << i;
    }
}

// The name becomes the test's suffix, so it must hold letters and digits alone. headerReadable
// tells whether Size() still gives a usable size after the damage.
struct Damage
{
    const char *name;
    QByteArray (*apply)(QByteArray);
    bool headerReadable;
};

void PrintTo(const Damage &p, std::ostream *os)
{
    *os << p.name;
}

class DamagedJpeg : public testing::TestWithParam<Damage>
{
};

// None of these may end the process; the picture just has no pixels.
TEST_P(DamagedJpeg, GivesNoPixelsAndDecodesOnlyOnce)
{
    JpegPicture picture(GetParam().apply(Diagram()));
    EXPECT_EQ(!picture.Size().isEmpty(), GetParam().headerReadable);
    EXPECT_TRUE(picture.Image().isNull());
    EXPECT_TRUE(picture.Image().isNull());
    JpegPicture ahead(GetParam().apply(Diagram()));
    ahead.DecodeAhead();
    EXPECT_TRUE(ahead.Image().isNull());
    // At most one rather than exactly one, since data without a readable header may be refused
    // before a decode is counted.
    EXPECT_LE(ahead.DecodeCount(), 1);
    EXPECT_LE(picture.DecodeCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(
        Damages, DamagedJpeg,
        testing::Values(
                Damage{ "Empty", [](QByteArray) { return QByteArray(); }, false },
                Damage{ "NotAJpeg",
                        [](QByteArray) { return QByteArray("GIF89a not a jpeg at all"); }, false },
                Damage{ "CutInTheHeader", [](QByteArray data) { return data.left(100); }, false },
                Damage{ "CutInTheScans", [](QByteArray data) { return data.left(data.size() / 2); },
                        true },
                Damage{ "ScanDataOverwritten",
                        [](QByteArray data) {
                            for (qsizetype i = data.size() / 3; i < data.size() / 3 + 400; ++i)
                                data[i] = char(0xFF);
                            return data;
                        },
                        true },
                Damage{ "MarkerInsideTheScans",
                        [](QByteArray data) {
                            // FF D9 is JPEG's end-of-image marker, so the data claims to end
                            // halfway while more bytes follow.
                            data[data.size() / 2] = char(0xFF);
                            data[data.size() / 2 + 1] = char(0xD9);
                            return data;
                        },
                        true }),
        [](const testing::TestParamInfo<Damage> &info) { return info.param.name; });

} // namespace
} // namespace trilines
