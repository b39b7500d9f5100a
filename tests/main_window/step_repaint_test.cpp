// A step repaints only what it changes: what the screen then shows of the sketch and the report
// must be what a paint of the whole window shows, wherever the old figure lay and whatever the
// new one is.
#include "main_window/tform1.h"

#include "sketch/sketch.h"
#include "tests/support/shown_form.h"

#include <QApplication>
#include <QImage>
#include <QScreen>

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>

namespace trilines {
namespace {

struct StepCase
{
    const char *name;
    std::array<int, 3> start; // L1, L2, L3 before the step
    int spin; // 0 to 2 for L1 to L3
    int value; // that spin edit's value after the step
};

void PrintTo(const StepCase &c, std::ostream *out)
{
    *out << c.name;
}

class StepRepaintTest : public test::ShownForm, public testing::WithParamInterface<StepCase>
{
protected:
    SpinEdit *Spin(int index) const
    {
        return std::array<SpinEdit *, 3>{ form->L1, form->L2, form->L3 }.at(index);
    }

    // The window's pixels as the window system has them, not painted anew for the asking.
    QImage OnScreen() const
    {
        QApplication::processEvents();
        return form->screen()->grabWindow(form->winId()).toImage();
    }

    // The first pixel of `widget` where the screen differs from the whole window painted anew.
    testing::AssertionResult ShownAsPaintedAnew(const QImage &screen, const QWidget *widget) const
    {
        const QImage painted = form->grab().toImage();
        const QRect area(widget->mapTo(form.get(), QPoint()), widget->size());
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (screen.pixel(x, y) != painted.pixel(x, y))
                    return testing::AssertionFailure()
                            << "stale pixel at " << x - area.left() << ", " << y - area.top()
                            << " of " << widget->objectName().toStdString();
        return testing::AssertionSuccess();
    }
};

TEST_P(StepRepaintTest, LeavesNoStalePixelsInTheSketchOrTheReport)
{
    const StepCase c = GetParam();
    for (int i = 0; i < 3; ++i)
        Spin(i)->setValue(c.start[i]);
    form->update(); // whatever those steps left, the step starts from a whole window
    const QImage before = OnScreen();
    ASSERT_TRUE(ShownAsPaintedAnew(before, form->Image2));

    Spin(c.spin)->setValue(c.value);
    const QImage stepped = OnScreen();
    ASSERT_NE(stepped, before) << "the step changed nothing on the screen";
    EXPECT_TRUE(ShownAsPaintedAnew(stepped, form->Image2));
    EXPECT_TRUE(ShownAsPaintedAnew(stepped, form->Memo1));
}

// A step draws the sketch only where its figures lie: what it leaves on the canvas, a paint anew
// included, must be what a whole drawing of the new lengths gives.
TEST_P(StepRepaintTest, LeavesTheSketchAsAWholeDrawingOfTheNewLengths)
{
    const StepCase c = GetParam();
    for (int i = 0; i < 3; ++i)
        Spin(i)->setValue(c.start[i]);
    Spin(c.spin)->setValue(c.value);
    const QSize size = form->Image2->size();
    RasterCanvas whole(size);
    DrawSketch(whole, size.width(), size.height(), form->Lengths, SolveTriangle(form->Lengths));
    EXPECT_EQ(form->Image2->Canvas().Image(), whole.Image());
}

INSTANTIATE_TEST_SUITE_P(
        Steps, StepRepaintTest,
        testing::Values(StepCase{ "StartUpOnL2", { 200, 150, 150 }, 1, 151 },
                        StepCase{ "LargestShrinksByOne", { 300, 250, 250 }, 0, 299 },
                        StepCase{ "LargestToSmallestBase", { 300, 250, 250 }, 0, 1 },
                        StepCase{ "SmallestGrows", { 1, 1, 1 }, 0, 2 },
                        StepCase{ "TallApexFallsToFlat", { 2, 250, 250 }, 1, 248 },
                        StepCase{ "TriangleToSegments", { 200, 100, 100 }, 1, 99 },
                        StepCase{ "SegmentsToTriangle", { 200, 99, 100 }, 1, 100 },
                        StepCase{ "LongSegmentsToSmallest", { 300, 250, 1 }, 0, 1 },
                        StepCase{ "SegmentsShrinkAtTheLeft", { 300, 250, 20 }, 1, 1 }),
        [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace trilines
