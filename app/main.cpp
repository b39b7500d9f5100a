#include "app/application.h"
#include "app/program.h"
#include "app/xwayland_preference.h"

#include <optional>

int main(int argc, char **argv)
{
    // The scale factor the desktop asks for is used as it is: rounded, 150 % would become 200 % and
    // the window too large for the screens that ask for 150 %. The pictures are drawn for
    // fractional factors so that they stay sharp.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
            Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    // Qt picks its platform when the application object is made.
    std::optional<trilines::XwaylandPreference> xwayland(std::in_place);
    trilines::Application application(argc, argv);
    xwayland.reset();
    return trilines::RunProgram();
}
