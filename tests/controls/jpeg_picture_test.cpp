/*
 * Checks that a JpegPicture reads its size from the header at once, decodes its pixels at most
 * once, and gives a null image for damaged data. The same diagram feeds the tests, whole or passed
 * through a Damage function first. Both ways to a decode are covered, Image() on demand and
 * DecodeAhead() followed by Image(), with DecodeCount() showing that the second request starts no
 * new one.
 */
#include "controls/jpeg_picture.h"

#include <QFile>

#include <gtest/gtest.h>

#include <ostream>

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
    const QImage &first = picture.Image();
    EXPECT_EQ(first.size(), QSize(381, 264));
    EXPECT_EQ(first.pixelColor(5, 5), QColor(Qt::white));
    EXPECT_LT(first.pixelColor(200, 205).lightness(), 40) << "the base line";
    const QImage &again = picture.Image();
    // Equal addresses show that the stored image itself is handed out, not a fresh copy.
    EXPECT_EQ(&again, &first);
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
