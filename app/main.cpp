#include "app/application.h"
#include "app/command_line.h"
#include "app/display_check.h"
#include "app/platform_check.h"
#include "app/process_end.h"
#include "app/program.h"
#include "app/xwayland_preference.h"

#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <optional>
#include <thread>

int main(int argc, char **argv)
{
    const trilines::CommandLine commandLine = trilines::ReadCommandLine(argc, argv);
    if (commandLine.answered)
        return *commandLine.answered;
    // Reading the desktop's font configuration takes longer than any other step of a start and
    // needs nothing of Qt, so it runs while Qt connects to the display; Qt then finds it read.
    std::jthread fontConfiguration([] { FcInit(); });
    const trilines::PlatformCheck platform(commandLine);
    if (platform.Missing()) {
        std::fprintf(stderr, "%s\n", platform.Missing()->c_str());
        return 1;
    }
    std::optional<trilines::DisplayCheck> display(std::in_place, commandLine);
    if (display->Missing()) {
        std::fprintf(stderr, "%s\n", display->Missing()->c_str());
        return 1;
    }
    // The scale factor the desktop asks for is used as it is: rounded, 150 % would become 200 % and
    // the window too large for the screens that ask for 150 %. The pictures are drawn for
    // fractional factors so that they stay sharp.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
            Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    // Qt picks its platform when the application object is made.
    std::optional<trilines::XwaylandPreference> xwayland(std::in_place);
    trilines::Application application(argc, argv);
    xwayland.reset();
    display.reset();
    fontConfiguration.join();
    const int status = trilines::RunProgram();
    // The window and its controls are gone by now. On Wayland the process ends here, without Qt's
    // teardown, which can hang for good as it stops its event threads (Qt 6.8: the thread that
    // reads the display's queue can stop with a read prepared for it and never cancelled, and the
    // frame queue's thread then waits for that read in wl_display_read_events), and which nothing
    // needs: the compositor frees what a client held when its connection closes. On X11 the
    // teardown stays, as it hands the clipboard to the desktop's clipboard manager.
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        trilines::EndProcess(status);
    return status;
}
