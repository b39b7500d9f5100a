// The form's placement on a real X server (run under xvfb-run, 1024 x 768) with a window manager
// of the test's own, which sets no frame extents on request, as mutter 48 does, or is busy until
// the test lets it catch up, and sets the extents the test tells.
#include "controls/form/form.h"
#include "tests/support/tiny_window_manager.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QMargins>
#include <QRect>
#include <QTest>
#include <QWindow>

#include <xcb/xcb.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <optional>
#include <string>

namespace trilines {
namespace {

class FormOnTinyWindowManager : public testing::Test
{
protected:
    // Runs the window manager and the form until `done`.
    bool Until(const std::function<bool()> &done)
    {
        const QDeadlineTimer deadline(30000);
        while (!done()) {
            if (deadline.hasExpired())
                return false;
            manager_.Pump();
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            QTest::qSleep(1);
        }
        return true;
    }

    test::TinyWindowManager manager_;
    Form form_;
    xcb_window_t window_ = XCB_WINDOW_NONE;
};

class FormWithNoFrameAtFirst : public FormOnTinyWindowManager
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(manager_.Managing()) << "another window manager runs on the display";
        form_.resize(920, 573);
        window_ = xcb_window_t(form_.winId());
        ASSERT_TRUE(Until([this] { return manager_.ExtentsRequested(); }))
                << "no request for the frame extents";
        form_.show();
        ASSERT_TRUE(Until([this] { return form_.windowHandle()->isExposed(); }))
                << "the window never came on screen";
    }
};

// Run at twice the pixel density, where a window taller than the screen is made smaller to fit.
using ScaledFormOnBusyWindowManager = FormOnTinyWindowManager;

std::string Text(std::optional<QRect> rect)
{
    if (!rect)
        return "nowhere";
    return QStringLiteral("%1 x %2 at %3, %4")
            .arg(rect->width())
            .arg(rect->height())
            .arg(rect->x())
            .arg(rect->y())
            .toStdString();
}

// Centred on the 1024 x 768 screen with no frame: (1024 - 920) / 2, (768 - 573) / 2.
const QRect CentredWithoutFrame(52, 97, 920, 573);

TEST_F(FormWithNoFrameAtFirst, AppearsCentredWhereNoFrameExtentsAreEverSet)
{
    EXPECT_EQ(manager_.MappedAt(), CentredWithoutFrame) << "mapped " << Text(manager_.MappedAt());
}

TEST_F(FormWithNoFrameAtFirst, MovesIntoTheFrameWhoseExtentsAreSetOnceItIsOnScreen)
{
    // The window manager's title bar, 39 pixels high as mutter's: the frame 920 x 612 centred
    // at 52, 78, with the client area below the title bar.
    manager_.SetFrameExtents(window_, QMargins(0, 39, 0, 0));
    const QRect centred(52, 117, 920, 573);
    EXPECT_TRUE(Until([this, centred] { return manager_.Geometry(window_) == centred; }))
            << "the window lies " << Text(manager_.Geometry(window_));
}

// Busy for longer than the window waits for its frame extents, the window manager reads the
// window's requests only after the window was made smaller to fit the screen and asked to be
// mapped. As it catches up, it gives the window the designed size it asked for first, and only
// then sets the extents: the window is centred in that frame all the same.
TEST_F(ScaledFormOnBusyWindowManager,
       CentresInTheFrameWhoseExtentsAreSetAfterItsDesignedSizeCameBack)
{
    ASSERT_TRUE(manager_.Managing()) << "another window manager runs on the display";
    ASSERT_EQ(form_.devicePixelRatioF(), 2.0);
    manager_.Hold();
    // 920 x 800 pixels, taller than the 768 of the screen.
    const QSize designed(460, 400);
    form_.resize(designed);
    window_ = xcb_window_t(form_.winId());
    form_.show();
    ASSERT_TRUE(Until([this] { return manager_.HeldCount(XCB_MAP_REQUEST) == 1; }))
            << "the window never asked to be mapped";
    ASSERT_NE(form_.size(), designed) << "the window was not made smaller to fit the screen";
    manager_.HandleHeldThrough(XCB_CONFIGURE_REQUEST);
    ASSERT_TRUE(Until([this, designed] { return form_.size() == designed; }))
            << "the designed size never came back";
    const int stale = manager_.HeldCount(XCB_CONFIGURE_REQUEST);
    const QMargins frame(0, 39, 0, 0);
    manager_.SetFrameExtents(window_, frame);
    ASSERT_TRUE(Until([this, stale] { return manager_.HeldCount(XCB_CONFIGURE_REQUEST) > stale; }))
            << "the window never asked to be placed in its frame, at "
            << Text(manager_.Geometry(window_));
    manager_.Release();
    // On the 1024 x 768 screen, within the unit of two pixels in which Qt places the window.
    const auto centred = [this, frame] {
        const QRect framed = manager_.Geometry(window_).marginsAdded(frame);
        return framed.top() >= 0 && framed.bottom() < 768
                && std::abs(framed.left() - (1024 - framed.width()) / 2) <= 2
                && std::abs(framed.top() - (768 - framed.height()) / 2) <= 2;
    };
    EXPECT_TRUE(Until(centred)) << "the window lies " << Text(manager_.Geometry(window_));
}

} // namespace
} // namespace trilines

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
