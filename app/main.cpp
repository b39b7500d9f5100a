#include "app/application.h"
#include "app/program.h"
#include "app/xwayland_preference.h"

#include <optional>

int main(int argc, char** argv)
{
    // Whole scale factors keep every line and picture on whole device pixels, so nothing blurs.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
    // Qt picks its platform when the application object is made.
    std::optional<trilines::XwaylandPreference> xwayland(std::in_place);
    trilines::Application application(argc, argv);
    xwayland.reset();
    return trilines::RunProgram();
}
