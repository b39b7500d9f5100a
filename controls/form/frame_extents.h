#pragma once

#include <QAbstractNativeEventFilter>
#include <QMargins>
#include <QWidget>

#include <functional>
#include <optional>

namespace trilines {

// Whether windows are shown through an X server, where only the window manager knows the frames.
bool OnX11();

// The frame the X window manager has announced around a shown top-level window
// (_NET_FRAME_EXTENTS), or nothing while it has announced none, and off X11.
std::optional<QMargins> AnnouncedFrameMargins(const QWidget &window);

// Asks the X window manager which frame it will put around the top-level window, which this
// makes and which is not yet mapped (_NET_REQUEST_FRAME_EXTENTS). Most window managers answer
// at once by announcing the frame, which lets the window be centred before it first appears;
// the rest announce it as they map the window. Off X11, does nothing.
void RequestFrameExtents(QWidget &window);

// Right before the window is first mapped: where the window manager has not yet answered the
// request, because it is busy, waits until it has, or until it has handled a later request of the
// window's and so will not answer; at most `patience` milliseconds. So the window first appears
// where it stays on a busy desktop too. Gives the frame announced by then, or nothing; off X11,
// nothing at once.
std::optional<QMargins> AwaitFrameAnswer(const QWidget &window, int patience);

// While it lives, calls `announced` each time the X window manager announces a frame for the
// top-level window (a change of its _NET_FRAME_EXTENTS); off X11, never.
class FrameAnnouncementWatch : public QAbstractNativeEventFilter
{
public:
    FrameAnnouncementWatch(const QWidget &window, std::function<void()> announced);
    ~FrameAnnouncementWatch() override;

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

private:
    const QWidget &window_;
    std::function<void()> announced_;
};

} // namespace trilines
