/*
 * Renders an ImageBox on a red parent and reads pixels back: red marks places the control left
 * unpainted. The box has two sources that exclude each other: a JPEG given to setPicture(), whose
 * size is known from the header before its pixels are decoded, and a RasterCanvas made by the
 * first Canvas() call. DecodeCount() and an event filter that counts paints cover what pixels
 * can't show, namely when the work is done.
 */
#include "controls/image_box.h"

#include "tests/controls/control_on_red_parent.h"

#include <QFile>
#include <QTemporaryFile>
#include <QTest>

#include <gtest/gtest.h>

#include <stdexcept>

namespace trilines {
namespace {

class ImageBoxTest : public test::OnRedParent<ImageBox>
{
protected:
    // The box starts at (10, 20) in the parent, 100 by 50. Shots use the parent's coordinates, so
    // the control's pixel (x, y) is read at (10 + x, 20 + y).
    ImageBoxTest() : OnRedParent({ 500, 400 }, { 10, 20, 100, 50 }), image(control) { }

    ImageBox *image;
};

TEST_F(ImageBoxTest, AutoSizeTakesThePictureSizeWithoutDecoding)
{
    image->setAutoSize(true);
    image->setPicture(TRILINES_DIAGRAM_JPEG);
    EXPECT_EQ(image->geometry(), QRect(10, 20, 381, 264));
    EXPECT_EQ(image->Jpeg()->DecodeCount(), 0);
}

// The diagram's base runs along its row 205 from column 30 to 350, its height down columns 139
// and 140: a control smaller than the picture shows them at those pixels of its own, and cuts
// the rest off; scaled to fit, they would move.
TEST_F(ImageBoxTest, WithoutAutoSizeThePictureIsClippedNotScaled)
{
    // Stretched to 300 by 230, the 381 by 264 picture would have its base near row 205 * 230 /
    // 264, about 179, so dark pixels at row 205 rule scaling out.
    image->resize(300, 230);
    image->setPicture(TRILINES_DIAGRAM_JPEG);
    EXPECT_EQ(image->size(), QSize(300, 230));
    const QImage shot = Shot();
    const auto dark = [&](int x, int y) {
        return shot.pixelColor(10 + x, 20 + y).lightness() < 80;
    };
    for (int x = 30; x < 300; x += 30)
        EXPECT_TRUE(dark(x, 205)) << "base at column " << x;
    EXPECT_TRUE(dark(139, 120) && dark(140, 120)) << "the height";
    EXPECT_FALSE(dark(136, 120) || dark(143, 120)) << "the height, not widened";
    EXPECT_EQ(shot.pixelColor(10 + 5, 20 + 5), QColor(Qt::white));

    // Pixel for pixel the decoded picture's, on the lines too.
    QFile file(TRILINES_DIAGRAM_JPEG);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    JpegPicture reference(file.readAll());
    const QImage &picture = reference.Image();
    for (const QPoint at : { QPoint(0, 0), QPoint(150, 205), QPoint(139, 120), QPoint(299, 229) })
        EXPECT_EQ(shot.pixel(at + QPoint(10, 20)), picture.pixel(at)) << at.x() << "," << at.y();

    // Column 320 is on the base in the picture but past the control's 300 columns, and row 240 is
    // past its 230 rows, so the parent shows at both.
    EXPECT_EQ(shot.pixelColor(10 + 320, 20 + 205), QColor(Qt::red)) << "the base cut off";
    EXPECT_EQ(shot.pixelColor(10 + 140, 20 + 240), QColor(Qt::red)) << "nothing below";
}

TEST_F(ImageBoxTest, DecodesOnTheFirstPaintOnly)
{
    image->setAutoSize(true);
    image->setPicture(TRILINES_DIAGRAM_JPEG);
    Shot();
    image->repaint();
    Shot();
    EXPECT_EQ(image->Jpeg()->DecodeCount(), 1);
}

TEST_F(ImageBoxTest, DecodesOnceWhenShownBeforeAnyPaint)
{
    image->setAutoSize(true);
    image->setPicture(TRILINES_DIAGRAM_JPEG);
    parent.show();
    // Read before Shot(), so the decode is already counted when show() returns; the same count at
    // the end proves that painting reused its result.
    EXPECT_EQ(image->Jpeg()->DecodeCount(), 1);
    const QImage shot = Shot();
    const QImage picture(QStringLiteral(TRILINES_DIAGRAM_JPEG));
    EXPECT_EQ(shot.pixel(10 + 150, 20 + 205), picture.pixel(150, 205)) << "the base line";
    EXPECT_EQ(image->Jpeg()->DecodeCount(), 1);
}

TEST_F(ImageBoxTest, CorruptPictureShowsNothing)
{
    QFile good(TRILINES_DIAGRAM_JPEG);
    ASSERT_TRUE(good.open(QIODevice::ReadOnly));
    QTemporaryFile cut;
    ASSERT_TRUE(cut.open());
    cut.write(good.readAll().left(3000));
    // setPicture() gets just the name, so close() must first flush the bytes to disk. The file is
    // removed when cut goes out of scope.
    cut.close();
    image->setAutoSize(true);
    image->setPicture(cut.fileName());
    EXPECT_EQ(image->size(), QSize(381, 264)) << "the header is intact";
    const QImage shot = Shot();
    // This is the control's pixel (190, 180), well inside its 381 by 264 area, so red means the
    // damaged picture was not painted there.
    EXPECT_EQ(shot.pixelColor(200, 200), QColor(Qt::red));
}

TEST_F(ImageBoxTest, UnreadablePictureKeepsTheControlsSize)
{
    image->setAutoSize(true);
    image->setPicture(":/no/such/picture.jpg");
    EXPECT_EQ(image->size(), QSize(100, 50));
    EXPECT_EQ(Shot().pixelColor(50, 40), QColor(Qt::red));
}

TEST_F(ImageBoxTest, NoPictureUntilTheCanvasIsAskedFor)
{
    EXPECT_EQ(Shot().pixelColor(50, 40), QColor(Qt::red));
    RasterCanvas &canvas = image->Canvas();
    EXPECT_EQ(canvas.Image().size(), QSize(100, 50));
    EXPECT_EQ(&image->Canvas(), &canvas) << "later requests give the same canvas";
    const QImage shot = Shot();
    EXPECT_EQ(shot.pixelColor(10, 20), QColor(Qt::white));
    // The last pixel of the box: 10 + 100 - 1 and 20 + 50 - 1.
    EXPECT_EQ(shot.pixelColor(109, 69), QColor(Qt::white));
}

TEST_F(ImageBoxTest, CanvasTakesTheSizeAtTheFirstRequest)
{
    image->resize(60, 30);
    EXPECT_EQ(image->Canvas().Image().size(), QSize(60, 30));
    image->resize(80, 40);
    EXPECT_EQ(image->Canvas().Image().size(), QSize(60, 30));
}

// Where the canvas's image covers the control nothing beneath is painted first; where the
// control grew past it, the parent's background shows there.
TEST_F(ImageBoxTest, IsOpaqueExactlyWhileTheCanvasCoversIt)
{
    parent.show();
    EXPECT_FALSE(image->testAttribute(Qt::WA_OpaquePaintEvent)) << "no picture yet";
    image->Canvas();
    EXPECT_TRUE(image->testAttribute(Qt::WA_OpaquePaintEvent));
    // The canvas stays 100 wide, so columns 100 to 119 have no image. With the attribute still
    // set, Qt would not paint the parent's background there first.
    image->resize(120, 50);
    EXPECT_FALSE(image->testAttribute(Qt::WA_OpaquePaintEvent));
    const QImage shot = Shot();
    EXPECT_EQ(shot.pixelColor(10 + 105, 20 + 10), QColor(Qt::red));
    EXPECT_EQ(shot.pixelColor(10 + 95, 20 + 10), QColor(Qt::white));
    image->resize(100, 50);
    EXPECT_TRUE(image->testAttribute(Qt::WA_OpaquePaintEvent));
}

class PaintCounter : public QObject
{
public:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Adds 1 for a paint event and 0 for others; returning false lets the event go on to the
        // control.
        paints += event->type() == QEvent::Paint;
        return false;
    }
    int paints = 0;
};

TEST_F(ImageBoxTest, DrawingSchedulesARepaintAndPaintsNothingAtOnce)
{
    parent.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
    RasterCanvas &canvas = image->Canvas();
    PaintCounter counter;
    image->installEventFilter(&counter);
    // Lets paints still pending from show() and from making the canvas arrive before the baseline
    // is taken, so they aren't mistaken for the drawing's.
    QTest::qWait(50);
    const int before = counter.paints;
    canvas.MoveTo(0, 25);
    EXPECT_EQ(counter.paints, before);
    canvas.LineTo(100, 25);
    EXPECT_EQ(counter.paints, before) << "drawing paints nothing while it runs";
    EXPECT_TRUE(QTest::qWaitFor([&] { return counter.paints > before; }));
}

TEST_F(ImageBoxTest, AnImageWithAJpegPictureHasNoCanvas)
{
    image->setPicture(TRILINES_DIAGRAM_JPEG);
    EXPECT_THROW(image->Canvas(), std::logic_error);
}

TEST_F(ImageBoxTest, NeverTakesTheFocus)
{
    EXPECT_EQ(image->focusPolicy(), Qt::NoFocus);
}

} // namespace
} // namespace trilines
