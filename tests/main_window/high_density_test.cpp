// The window on a screen of twice the pixel density (QT_SCALE_FACTOR=2): the diagram
// comes from its picture of twice the size, decoded once, device pixel for device pixel; the
// sketch is doubled without smoothing.
#include "main_window/tform1.h"
#include "tests/main_window/shown_form.h"

#include <QApplication>
#include <QFile>
#include <QPixmap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace trilines {
namespace {

// Set before the application object is made, which reads it.
const bool TwiceThePixelDensity = qputenv("QT_SCALE_FACTOR", "2");

QByteArray Read(const QString &path)
{
    // A file that won't open is recorded as a failed check but does not stop the function: gtest's
    // fatal ASSERT macros need a function returning void, and this one returns the bytes. The
    // caller then goes on with an empty array.
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

class HighDensity : public test::ShownForm
{
protected:
    void SetUp() override
    {
        // A fatal failure in the base SetUp only returns from that function. The wrapper passes it
        // on, so that the ratio below is not asked of a window that was never set up.
        ASSERT_NO_FATAL_FAILURE(ShownForm::SetUp());
        ASSERT_TRUE(TwiceThePixelDensity);
        ASSERT_EQ(form->devicePixelRatioF(), 2.0) << "QT_SCALE_FACTOR=2 is not in effect";
    }
};

TEST_F(HighDensity, DiagramComesFromThePictureOfTwiceTheSizeDecodedOnce)
{
    // The first grab paints the control, which needs the picture. The repaint and the grab of the
    // whole window paint it again, so a decode count of 1 further down shows that the decoded
    // picture is kept between paints.
    const QImage shown = form->Image1->grab().toImage();
    form->Image1->repaint();
    form->grab();
    EXPECT_EQ(form->Image1->size(), QSize(381, 264)) << "the layout stays in logical pixels";
    EXPECT_EQ(form->Image1->Jpeg()->DecodeCount(), 0) << "the ordinary picture is not decoded";
    const JpegPicture *doubleSize = form->Image1->DoubleSizeJpeg();
    ASSERT_NE(doubleSize, nullptr);
    EXPECT_EQ(doubleSize->Size(), QSize(762, 528));
    EXPECT_EQ(doubleSize->DecodeCount(), 1);

    JpegPicture reference(Read(":/trilines/diagram@2x.jpg"));
    ASSERT_EQ(shown.size(), QSize(762, 528));
    // QImage equality also compares formats, so the grabbed picture is brought to RGB32 before it
    // is held against the reference.
    EXPECT_EQ(shown.convertToFormat(QImage::Format_RGB32), reference.Image())
            << "one device pixel each";
}

TEST_F(HighDensity, SketchIsDoubledPixelForPixel)
{
    const QImage &sketch = form->Image2->Canvas().Image();
    const QImage shown = form->Image2->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), 2 * sketch.size());
    int differing = 0;
    for (int y = 0; y < sketch.height(); ++y) {
        for (int x = 0; x < sketch.width(); ++x) {
            const QRgb pixel = sketch.pixel(x, y);
            // The four comparisons give one bool, so a sketch pixel counts once however many of
            // its device pixels differ. Sketch pixel (3, 5), for example, must fill (6, 10), (7,
            // 10), (6, 11) and (7, 11).
            differing += shown.pixel(2 * x, 2 * y) != pixel
                    || shown.pixel(2 * x + 1, 2 * y) != pixel
                    || shown.pixel(2 * x, 2 * y + 1) != pixel
                    || shown.pixel(2 * x + 1, 2 * y + 1) != pixel;
        }
    }
    EXPECT_EQ(differing, 0) << "sketch pixels not shown as uniform 2 x 2 blocks";
}

// Without a usable picture of twice the size the ordinary one is shown, doubled.
class MissingDoubleSize : public testing::TestWithParam<const char *>
{
};

TEST_P(MissingDoubleSize, ShowsTheOrdinaryPicture)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QByteArray diagram = Read(":/trilines/diagram.jpg");
    QFile ordinary(folder.filePath("picture.jpg"));
    ASSERT_TRUE(ordinary.open(QIODevice::WriteOnly));
    ordinary.write(diagram);
    ordinary.close();
    if (std::string(GetParam()) == "same_size") {
        // In the "same_size" case the @2x file exists but holds the ordinary 381 x 264 picture, so
        // the control has to turn it down by its size. The file is closed at the end of this
        // block, before setPicture looks for it.
        QFile doubleSize(folder.filePath("picture@2x.jpg"));
        ASSERT_TRUE(doubleSize.open(QIODevice::WriteOnly));
        doubleSize.write(diagram);
    }
    ImageBox image;
    image.setAutoSize(true);
    image.setPicture(folder.filePath("picture.jpg"));
    image.show();
    const QImage shown = image.grab().toImage();
    EXPECT_EQ(image.DoubleSizeJpeg(), nullptr);
    EXPECT_EQ(image.Jpeg()->DecodeCount(), 1);
    EXPECT_EQ(shown.size(), QSize(762, 528));
    // The point is (200, 205) in logical pixels, hence (400, 410) in the grabbed image.
    EXPECT_LT(qGray(shown.pixel(2 * 200, 2 * 205)), 80) << "the diagram's base line";
}

INSTANTIATE_TEST_SUITE_P(Files, MissingDoubleSize, testing::Values("absent", "same_size"),
                         [](const testing::TestParamInfo<const char *> &info) {
                             return info.param;
                         });

} // namespace
} // namespace trilines
