#include "app/application.h"
#include "app/program.h"

int main(int argc, char** argv)
{
    // Whole scale factors keep every line and picture on whole device pixels, so nothing blurs.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
    trilines::Application application(argc, argv);
    return trilines::RunProgram();
}
