#pragma once

#include <QMargins>
#include <QWidget>

#include <optional>

namespace trilines {

// Whether windows are shown through an X server, where only the window manager knows the frames.
bool OnX11();

// The frame the X window manager has announced around a shown top-level window
// (_NET_FRAME_EXTENTS), or nothing while it has announced none, and off X11.
std::optional<QMargins> AnnouncedFrameMargins(const QWidget& window);

}  // namespace trilines
