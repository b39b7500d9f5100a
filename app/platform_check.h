#pragma once

#include "app/command_line.h"

#include <QStringList>

#include <optional>
#include <string>

namespace trilines {

// Whether Qt has none of the platform plugins chosen (-platform, QT_QPA_PLATFORM): Qt would end
// the program with SIGABRT then, with a core dump. Qt tries the names of a list such as
// "xcb;wayland" in order, each up to a ':' that starts its arguments, whatever their case. The
// plugins are those of the folders Qt looks in, told by their metadata, which is read without
// loading them; with none found at all, Qt is left to tell.
class PlatformCheck
{
public:
    explicit PlatformCheck(const CommandLine &commandLine);

    // A line that names the platform chosen and those installed; nothing where one is installed
    // or none was chosen.
    const std::optional<std::string> &Missing() const { return missing_; }

    // The names of the platform plugins installed, sorted; QT_QPA_PLATFORM_PLUGIN_PATH (or
    // -platformpluginpath) names a folder that holds further ones.
    static QStringList InstalledPlatforms(const QString &pluginFolder);

private:
    std::optional<std::string> missing_;
};

} // namespace trilines
