#include "controls/form/frame_extents.h"

namespace trilines {

// Built without xcb: the window is placed by the frame Qt reports, as on every platform but X11.
bool FrameExtents::OnX11()
{
    return false;
}

FrameExtents::FrameExtents(const QWidget &window) : window_(window) { }

FrameExtents::~FrameExtents() = default;

void FrameExtents::Request() { }

std::optional<QMargins> FrameExtents::Current() const
{
    return std::nullopt;
}

std::optional<QMargins> FrameExtents::Await(int) const
{
    return std::nullopt;
}

void FrameExtents::Watch(std::function<void()> changed)
{
    changed_ = std::move(changed);
}

bool FrameExtents::nativeEventFilter(const QByteArray &, void *, qintptr *)
{
    return false;
}

} // namespace trilines
