#include "main_window/frame_extents.h"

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

} // namespace trilines
