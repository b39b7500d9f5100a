// The window on a screen of more than one pixel to each of its units, run once at twice the pixel
// density and once at one and a half times (QT_SCALE_FACTOR, from the test's environment). The
// diagram comes from its picture of twice the size, decoded once: device pixel for device pixel
// where the ratio is whole, else scaled smoothly. The sketch is doubled without smoothing where
// the ratio is whole, else drawn again at the screen's pixels. Nothing is a stretched copy of the
// ordinary picture.
#include "main_window/tform1.h"
#include "tests/controls/pixel_checks.h"
#include "tests/support/file_bytes.h"
#include "tests/support/shown_form.h"

#include <QFile>
#include <QPixmap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace trilines {
namespace {

QImage Decoded(const QString &path)
{
    JpegPicture picture(test::FileBytes(path));
    return picture.Image().convertToFormat(QImage::Format_RGB32);
}

// The mean difference of the colour channels of two images of one size.
double MeanDifference(const QImage &first, const QImage &second)
{
    EXPECT_EQ(first.size(), second.size());
    double total = 0;
    for (int y = 0; y < first.height(); ++y) {
        for (int x = 0; x < first.width(); ++x) {
            const QRgb a = first.pixel(x, y);
            const QRgb b = second.pixel(x, y);
            total += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b))
                    + std::abs(qBlue(a) - qBlue(b));
        }
    }
    return total / (3.0 * first.width() * first.height());
}

qreal ScaleFactor()
{
    return qEnvironmentVariable("QT_SCALE_FACTOR").toDouble();
}

bool Whole(qreal ratio)
{
    return ratio == std::floor(ratio);
}

class PixelDensity : public test::ShownForm
{
protected:
    void SetUp() override
    {
        ASSERT_GT(ScaleFactor(), 1) << "the test runs with QT_SCALE_FACTOR above 1";
        ASSERT_NO_FATAL_FAILURE(ShownForm::SetUp());
        ratio = form->devicePixelRatioF();
        ASSERT_EQ(ratio, ScaleFactor()) << "QT_SCALE_FACTOR is not in effect";
    }

    qreal ratio = 1;
};

TEST_F(PixelDensity, DiagramComesFromThePictureOfTwiceTheSizeDecodedOnce)
{
    const QImage shown = form->Image1->grab().toImage().convertToFormat(QImage::Format_RGB32);
    form->Image1->repaint();
    form->grab();
    EXPECT_EQ(form->Image1->size(), QSize(381, 264)) << "the layout stays in logical pixels";
    EXPECT_EQ(form->Image1->Jpeg()->DecodeCount(), 0) << "the ordinary picture is not decoded";
    const JpegPicture *doubleSize = form->Image1->DoubleSizeJpeg();
    ASSERT_NE(doubleSize, nullptr);
    EXPECT_EQ(doubleSize->Size(), QSize(762, 528));
    EXPECT_EQ(doubleSize->DecodeCount(), 1);

    const QImage larger = Decoded(":/trilines/diagram@2x.jpg");
    if (Whole(ratio)) {
        ASSERT_EQ(shown.size(), QSize(762, 528));
        EXPECT_EQ(shown, larger) << "one device pixel each";
    }
    const QImage smooth =
            larger.scaled(shown.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QImage stretched = Decoded(":/trilines/diagram.jpg").scaled(shown.size());
    // The picture is mostly white, so differences are small on average.
    const double fromSmooth = MeanDifference(shown, smooth);
    const double fromStretched = MeanDifference(shown, stretched);
    EXPECT_LT(fromSmooth, 0.1) << "the picture of twice the size, scaled smoothly";
    EXPECT_GT(fromStretched, 10 * fromSmooth + 1) << "not the ordinary picture stretched";
}

TEST_F(PixelDensity, SketchKeepsItsPixelsSharp)
{
    const QImage &sketch = form->Image2->Canvas().Image();
    const QImage shown = form->Image2->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_TRUE(OnlyBlackAndWhite(shown)) << "nothing smoothed";
    if (Whole(ratio)) {
        ASSERT_EQ(shown.size(), 2 * sketch.size());
        int differing = 0;
        for (int y = 0; y < sketch.height(); ++y) {
            for (int x = 0; x < sketch.width(); ++x) {
                const QRgb pixel = sketch.pixel(x, y);
                differing += shown.pixel(2 * x, 2 * y) != pixel
                        || shown.pixel(2 * x + 1, 2 * y) != pixel
                        || shown.pixel(2 * x, 2 * y + 1) != pixel
                        || shown.pixel(2 * x + 1, 2 * y + 1) != pixel;
            }
        }
        EXPECT_EQ(differing, 0) << "sketch pixels not shown as uniform 2 x 2 blocks";
        return;
    }
    const QImage &drawn = form->Image2->Canvas().Image(ratio);
    ASSERT_GE(drawn.width(), shown.width());
    ASSERT_GE(drawn.height(), shown.height());
    EXPECT_EQ(shown,
              drawn.copy(QRect(QPoint(), shown.size())).convertToFormat(QImage::Format_RGB32))
            << "the drawing at the screen's pixels, one to one";
    EXPECT_NE(shown, sketch.scaled(shown.size())) << "not the ordinary picture stretched";
}

// Without a usable picture of twice the size the ordinary one is shown, scaled up.
class MissingDoubleSize : public testing::TestWithParam<const char *>
{
};

TEST_P(MissingDoubleSize, ShowsTheOrdinaryPicture)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QByteArray diagram = test::FileBytes(":/trilines/diagram.jpg");
    QFile ordinary(folder.filePath("picture.jpg"));
    ASSERT_TRUE(ordinary.open(QIODevice::WriteOnly));
    ordinary.write(diagram);
    ordinary.close();
    if (std::string(GetParam()) == "same_size") {
        QFile doubleSize(folder.filePath("picture@2x.jpg"));
        ASSERT_TRUE(doubleSize.open(QIODevice::WriteOnly));
        doubleSize.write(diagram);
    }
    ImageBox image;
    image.setAutoSize(true);
    image.setPicture(folder.filePath("picture.jpg"));
    image.show();
    const qreal ratio = image.devicePixelRatioF();
    ASSERT_EQ(ratio, ScaleFactor()) << "QT_SCALE_FACTOR is not in effect";
    const QImage shown = image.grab().toImage();
    EXPECT_EQ(image.DoubleSizeJpeg(), nullptr);
    EXPECT_EQ(image.Jpeg()->DecodeCount(), 1);
    EXPECT_EQ(shown.size(), (QSizeF(381, 264) * ratio).toSize());
    EXPECT_LT(qGray(shown.pixel(int(ratio * 200), int(ratio * 205))), 80)
            << "the diagram's base line";
}

INSTANTIATE_TEST_SUITE_P(Files, MissingDoubleSize, testing::Values("absent", "same_size"),
                         [](const testing::TestParamInfo<const char *> &info) {
                             return info.param;
                         });

} // namespace
} // namespace trilines
