#include "app/application.h"
#include "app/program.h"

int main(int argc, char** argv)
{
    // The scale factor the desktop asks for is used as it is: rounded, 150 % would become 200 % and
    // the window too large for the screens that ask for 150 %. The pictures are drawn for
    // fractional factors so that they stay sharp.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    trilines::Application application(argc, argv);
    return trilines::RunProgram();
}
