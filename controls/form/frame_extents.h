#pragma once

#include <QAbstractNativeEventFilter>
#include <QMargins>
#include <QWidget>

#include <functional>
#include <optional>

namespace trilines {

// The frame extents an X window manager sets on a top-level window (_NET_FRAME_EXTENTS): asked
// for before the window is mapped, awaited, read and watched. Off X11 there are none.
class FrameExtents : public QAbstractNativeEventFilter
{
public:
    // Whether windows are shown through an X server, where only the window manager knows the
    // frames.
    static bool OnX11();

    explicit FrameExtents(const QWidget &window);
    ~FrameExtents() override;

    // Asks the window manager for the extents of the frame it will put around the window, which
    // this makes and which is not yet mapped (_NET_REQUEST_FRAME_EXTENTS). Most window managers
    // set them at once, which lets the window be centred before it first appears; the rest as
    // they map the window.
    void Request();

    // The extents set on the shown window, or nothing while there are none.
    std::optional<QMargins> Current() const;

    // Right before the window is first mapped: where the window manager has not yet set the
    // extents because it is busy, waits until it has, or until it has handled a later request of
    // the window's and so will not set them before the map; at most `patience` milliseconds.
    // Gives the extents set by then, or nothing.
    std::optional<QMargins> Await(int patience) const;

    // From now on, calls `changed` each time the window manager sets the extents.
    void Watch(std::function<void()> changed);

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

private:
    const QWidget &window_;
    std::function<void()> changed_;
};

} // namespace trilines
