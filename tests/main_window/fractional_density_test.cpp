// The window at one and a half times the pixel density (QT_SCALE_FACTOR=1.5), where no picture can
// be shown pixel for pixel: the diagram is scaled smoothly from its picture of twice the size, the
// sketch is drawn at the screen's pixels, and neither is a stretched copy of the ordinary picture.
#include "main_window/tform1.h"
#include "tests/controls/pixel_checks.h"
#include "tests/main_window/shown_form.h"

#include <QFile>
#include <QPixmap>

#include <gtest/gtest.h>

#include <cstdlib>

namespace trilines {
namespace {

// Set before the application object is made, which reads it.
const bool OneAndAHalfThePixelDensity = qputenv("QT_SCALE_FACTOR", "1.5");

QImage Decoded(const QString &path, qreal ratio = 1)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    JpegPicture picture(file.readAll(), ratio);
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

class FractionalDensity : public test::ShownForm
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ShownForm::SetUp());
        ASSERT_TRUE(OneAndAHalfThePixelDensity);
        ASSERT_EQ(form->devicePixelRatioF(), 1.5) << "QT_SCALE_FACTOR=1.5 is not in effect";
    }
};

TEST_F(FractionalDensity, DiagramIsScaledSmoothlyFromThePictureOfTwiceTheSize)
{
    const QImage shown = form->Image1->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(form->Image1->size(), QSize(381, 264)) << "the layout stays in logical pixels";
    EXPECT_EQ(form->Image1->Jpeg()->DecodeCount(), 0) << "the ordinary picture is not decoded";
    ASSERT_NE(form->Image1->DoubleSizeJpeg(), nullptr);
    EXPECT_EQ(form->Image1->DoubleSizeJpeg()->DecodeCount(), 1);

    const QImage smooth =
            Decoded(":/trilines/diagram@2x.jpg")
                    .scaled(shown.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QImage stretched = Decoded(":/trilines/diagram.jpg").scaled(shown.size());
    // The picture is mostly white, so differences are small on average.
    const double fromSmooth = MeanDifference(shown, smooth);
    const double fromStretched = MeanDifference(shown, stretched);
    EXPECT_LT(fromSmooth, 0.1) << "the picture of twice the size, scaled smoothly";
    EXPECT_GT(fromStretched, 10 * fromSmooth + 1) << "not the ordinary picture stretched";
}

TEST_F(FractionalDensity, SketchIsDrawnAtTheScreensPixels)
{
    const QImage shown = form->Image2->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage &drawn = form->Image2->Canvas().Image(1.5);
    ASSERT_GE(drawn.width(), shown.width());
    ASSERT_GE(drawn.height(), shown.height());
    EXPECT_TRUE(OnlyBlackAndWhite(shown)) << "nothing smoothed";
    EXPECT_EQ(shown,
              drawn.copy(QRect(QPoint(), shown.size())).convertToFormat(QImage::Format_RGB32))
            << "the drawing at the screen's pixels, one to one";
    const QImage stretched = form->Image2->Canvas().Image().scaled(shown.size());
    EXPECT_NE(shown, stretched) << "not the ordinary picture stretched";
}

} // namespace
} // namespace trilines
