#include "app/xwayland_preference.h"

#include <QByteArray>
#include <QtGlobal>

namespace trilines {

namespace {

constexpr char PlatformVariable[] = "QT_QPA_PLATFORM";

} // namespace

XwaylandPreference::XwaylandPreference()
{
    // Wayland next, should the X display named be out of reach.
    if (!qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty(PlatformVariable))
        asked_ = qputenv(PlatformVariable, QByteArrayLiteral("xcb;wayland"));
}

XwaylandPreference::~XwaylandPreference()
{
    if (asked_)
        qunsetenv(PlatformVariable);
}

} // namespace trilines
