#include "app/display_check.h"

#ifdef TRILINES_ASK_X_SERVER
#  include <xcb/xcb.h>
#endif

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <string_view>

namespace trilines {

namespace {

const char *Variable(const char *name)
{
    const char *value = std::getenv(name);
    return value && *value ? value : nullptr;
}

// As libwayland finds the compositor: WAYLAND_DISPLAY (wayland-0 unless set), a path of its own
// or a name in XDG_RUNTIME_DIR.
bool WaylandCompositorListens()
{
    const char *name = Variable("WAYLAND_DISPLAY");
    std::string path = name ? name : "wayland-0";
    if (path.front() != '/') {
        const char *runtime = Variable("XDG_RUNTIME_DIR");
        if (!runtime)
            return false;
        path = std::string(runtime) + '/' + path;
    }
    sockaddr_un address{};
    if (path.size() >= sizeof address.sun_path)
        return false;
    address.sun_family = AF_UNIX;
    path.copy(address.sun_path, path.size());
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const bool listens = fd >= 0
            && connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
    if (fd >= 0)
        close(fd);
    return listens;
}

} // namespace

DisplayCheck::DisplayCheck(const CommandLine &commandLine)
{
    // Qt puts -platform before QT_QPA_PLATFORM; a list such as "xcb;wayland" is tried in order.
    const char *platform =
            commandLine.platform ? commandLine.platform->c_str() : Variable("QT_QPA_PLATFORM");
    const std::string_view chosen = platform ? platform : "";
    const bool x11 = chosen.empty() || chosen.find("xcb") != std::string_view::npos;
    const bool wayland = chosen.empty() || chosen.find("wayland") != std::string_view::npos;
    if (!x11 && !wayland)
        return;
    const char *display = commandLine.display ? commandLine.display->c_str() : Variable("DISPLAY");
    if ((x11 && display && XServerAnswers(display)) || (wayland && WaylandCompositorListens()))
        return;
    // What was tried, of the platforms chosen.
    std::string told;
    if (x11)
        told = display ? "no X server answers at " + std::string(display)
                       : std::string("DISPLAY is not set");
    if (wayland) {
        const char *waylandName = Variable("WAYLAND_DISPLAY");
        told += told.empty() ? "" : ", ";
        told += waylandName ? "no Wayland compositor at " + std::string(waylandName)
                            : std::string("WAYLAND_DISPLAY is not set");
    }
    missing_ = "trilines: no display to show the window on (" + told
            + "); name one with DISPLAY (an X display such as :0) or WAYLAND_DISPLAY";
}

DisplayCheck::~DisplayCheck()
{
#ifdef TRILINES_ASK_X_SERVER
    if (connection_)
        xcb_disconnect(connection_);
#endif
}

// Built without xcb, a display named is taken to answer, and Qt tells if it does not.
bool DisplayCheck::XServerAnswers([[maybe_unused]] const char *display)
{
#ifdef TRILINES_ASK_X_SERVER
    connection_ = xcb_connect(display, nullptr);
    return !xcb_connection_has_error(connection_);
#else
    return true;
#endif
}

} // namespace trilines
