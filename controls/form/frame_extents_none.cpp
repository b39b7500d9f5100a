#include "controls/form/frame_extents.h"

namespace trilines {

// Built without xcb: the window is placed by the frame Qt reports, as on every platform but X11.
bool OnX11()
{
    return false;
}

std::optional<QMargins> AnnouncedFrameMargins(const QWidget &)
{
    return std::nullopt;
}

void RequestFrameExtents(QWidget &) { }

std::optional<QMargins> AwaitFrameAnswer(const QWidget &, int)
{
    return std::nullopt;
}

FrameAnnouncementWatch::FrameAnnouncementWatch(const QWidget &window,
                                               std::function<void()> announced)
    : window_(window), announced_(std::move(announced))
{
}

FrameAnnouncementWatch::~FrameAnnouncementWatch() = default;

bool FrameAnnouncementWatch::nativeEventFilter(const QByteArray &, void *, qintptr *)
{
    return false;
}

} // namespace trilines
