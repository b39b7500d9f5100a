#pragma once

namespace trilines {

// On a Wayland desktop (GNOME, KDE) Trilines runs through Xwayland, as on an X desktop: there the
// window manager honours the window's centred place, which a Wayland client cannot ask for, and
// draws its usual title bar, which GNOME's compositor leaves to Wayland clients themselves. So
// while it lives, Qt is asked for its X platform, then Wayland, wherever an X display is named and
// nobody has chosen a platform (QT_QPA_PLATFORM, or -platform, which Qt puts first). The wish is
// taken back with it, so that programs started later (the browser of the credit line) choose
// their own.
class XwaylandPreference
{
public:
    XwaylandPreference();
    ~XwaylandPreference();
    XwaylandPreference(const XwaylandPreference &) = delete;
    XwaylandPreference &operator=(const XwaylandPreference &) = delete;

private:
    bool asked_ = false;
};

} // namespace trilines
