// The form's placement on a real X server (run under xvfb-run, 1024 x 768) with a window manager
// of the test's own, which answers the window's request for its frame with none, as mutter 48
// does, or is busy until the test lets it catch up, and announces a frame when the test says.
#include "controls/form/form.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QMargins>
#include <QRect>
#include <QTest>
#include <QWindow>

#include <xcb/xcb.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace trilines {
namespace {

template <typename Reply>
using ReplyPointer = std::unique_ptr<Reply, decltype(&std::free)>;

// Enough of a window manager for windows it never frames: it grants every move and resize and
// maps what asks to be mapped.
class TinyWindowManager
{
public:
    TinyWindowManager() : connection_(xcb_connect(nullptr, nullptr))
    {
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        const quint32 mask =
                XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        ReplyPointer<xcb_generic_error_t> error(
                xcb_request_check(connection_,
                                  xcb_change_window_attributes_checked(connection_, root_,
                                                                       XCB_CW_EVENT_MASK, &mask)),
                &std::free);
        managing_ = !error;
        frameExtents_ = Atom("_NET_FRAME_EXTENTS");
        frameRequest_ = Atom("_NET_REQUEST_FRAME_EXTENTS");
    }

    ~TinyWindowManager() { xcb_disconnect(connection_); }

    bool Managing() const { return managing_; }
    bool Answered() const { return answered_; }
    std::optional<QRect> MappedAt() const { return mappedAt_; }

    // Busy, it only reads what comes, and never answers the request for the frame.
    void Hold() { holding_ = true; }

    void Pump()
    {
        while (xcb_generic_event_t *event = xcb_poll_for_event(connection_)) {
            if (holding_) {
                held_.emplace_back(event, &std::free);
                continue;
            }
            Handle(event);
            std::free(event);
        }
        xcb_flush(connection_);
    }

    int HeldCount(quint8 type) const
    {
        return int(std::count_if(held_.begin(), held_.end(), [type](const EventPointer &event) {
            return (event->response_type & ~0x80) == type;
        }));
    }

    // Catches up on what it holds, in order, up to and with the first event of `type`.
    void HandleHeldThrough(quint8 type)
    {
        while (!held_.empty() && HandleFirstHeld() != type) { }
        xcb_flush(connection_);
    }

    void Release()
    {
        holding_ = false;
        while (!held_.empty())
            HandleFirstHeld();
        xcb_flush(connection_);
    }

    // Returns once the server has set it, so that the window reads it when it next asks.
    void AnnounceFrame(xcb_window_t window, QMargins frame)
    {
        const quint32 extents[] = { quint32(frame.left()), quint32(frame.right()),
                                    quint32(frame.top()), quint32(frame.bottom()) };
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window, frameExtents_,
                            XCB_ATOM_CARDINAL, 32, 4, extents);
        std::free(
                xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
    }

    QRect Geometry(xcb_window_t window)
    {
        ReplyPointer<xcb_get_geometry_reply_t> geometry(
                xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window), nullptr),
                &std::free);
        return geometry ? QRect(geometry->x, geometry->y, geometry->width, geometry->height)
                        : QRect();
    }

private:
    xcb_atom_t Atom(const char *name)
    {
        ReplyPointer<xcb_intern_atom_reply_t> reply(
                xcb_intern_atom_reply(connection_,
                                      xcb_intern_atom(connection_, false, std::strlen(name), name),
                                      nullptr),
                &std::free);
        return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    }

    // The type of the event handled.
    quint8 HandleFirstHeld()
    {
        const EventPointer event = std::move(held_.front());
        held_.pop_front();
        const quint8 type = event->response_type & ~0x80;
        if (type != XCB_CLIENT_MESSAGE)
            Handle(event.get());
        return type;
    }

    void Handle(const xcb_generic_event_t *event)
    {
        switch (event->response_type & ~0x80) {
        case XCB_CLIENT_MESSAGE: {
            const auto *message = reinterpret_cast<const xcb_client_message_event_t *>(event);
            if (message->type == frameRequest_) {
                AnnounceFrame(message->window, QMargins());
                answered_ = true;
            }
            break;
        }
        case XCB_CONFIGURE_REQUEST: {
            const auto *request = reinterpret_cast<const xcb_configure_request_event_t *>(event);
            const quint16 mask = request->value_mask
                    & (XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH
                       | XCB_CONFIG_WINDOW_HEIGHT);
            // In the order of their bits in the mask.
            quint32 values[4];
            int count = 0;
            if (mask & XCB_CONFIG_WINDOW_X)
                values[count++] = quint32(qint32(request->x));
            if (mask & XCB_CONFIG_WINDOW_Y)
                values[count++] = quint32(qint32(request->y));
            if (mask & XCB_CONFIG_WINDOW_WIDTH)
                values[count++] = request->width;
            if (mask & XCB_CONFIG_WINDOW_HEIGHT)
                values[count++] = request->height;
            xcb_configure_window(connection_, request->window, mask, values);
            break;
        }
        case XCB_MAP_REQUEST: {
            const auto *request = reinterpret_cast<const xcb_map_request_event_t *>(event);
            mappedAt_ = Geometry(request->window);
            xcb_map_window(connection_, request->window);
            break;
        }
        }
    }

    xcb_connection_t *connection_;
    xcb_window_t root_ = XCB_WINDOW_NONE;
    xcb_atom_t frameExtents_ = XCB_ATOM_NONE;
    xcb_atom_t frameRequest_ = XCB_ATOM_NONE;
    bool managing_ = false;
    bool answered_ = false;
    std::optional<QRect> mappedAt_;
    using EventPointer = std::unique_ptr<xcb_generic_event_t, decltype(&std::free)>;
    bool holding_ = false;
    std::deque<EventPointer> held_;
};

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

    TinyWindowManager manager_;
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
        ASSERT_TRUE(Until([this] { return manager_.Answered(); })) << "no request for the frame";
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

TEST_F(FormWithNoFrameAtFirst, AppearsCentredWhereNoFrameIsEverAnnounced)
{
    EXPECT_EQ(manager_.MappedAt(), CentredWithoutFrame) << "mapped " << Text(manager_.MappedAt());
}

TEST_F(FormWithNoFrameAtFirst, MovesIntoTheFrameAnnouncedOnceItIsOnScreen)
{
    // The window manager's title bar, 39 pixels high as mutter's: the frame 920 x 612 centred
    // at 52, 78, with the client area below the title bar.
    manager_.AnnounceFrame(window_, QMargins(0, 39, 0, 0));
    const QRect centred(52, 117, 920, 573);
    EXPECT_TRUE(Until([this, centred] { return manager_.Geometry(window_) == centred; }))
            << "the window lies " << Text(manager_.Geometry(window_));
}

// Busy for longer than the window waits for its frame, the window manager reads the window's
// requests only after the window was made smaller to fit the screen and asked to be mapped. As it
// catches up, it gives the window the designed size it asked for first, and only then frames it:
// the window is centred in that frame all the same.
TEST_F(ScaledFormOnBusyWindowManager, CentresInTheFrameAnnouncedAfterItsDesignedSizeCameBack)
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
    manager_.AnnounceFrame(window_, frame);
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
