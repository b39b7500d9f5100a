#pragma once

#include <optional>
#include <string>

namespace trilines {

// The command line, read once, before the application object takes Qt's options out of it.
struct CommandLine
{
    // The exit status once --help (-h, -?) or --version (-v) is answered on standard output,
    // before any display is needed; nothing for any other command line, which is Qt's alone.
    std::optional<int> answered;
    // Qt's -platform and -display as the display check needs them, and -platformpluginpath as
    // the platform check does; Qt reads them itself too.
    std::optional<std::string> platform;
    std::optional<std::string> display;
    std::optional<std::string> platformPluginPath;
};

CommandLine ReadCommandLine(int argc, char **argv);

} // namespace trilines
