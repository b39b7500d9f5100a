#include "app/platform_check.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QLibrary>
#include <QPluginLoader>

#include <algorithm>
#include <cstdlib>

namespace trilines {

namespace {

// What every platform plugin's metadata gives as its interface, up to the version.
constexpr QLatin1StringView
        PlatformInterface("org.qt-project.Qt.QPA.QPlatformIntegrationFactoryInterface");

void AddKeys(const QJsonObject &metaData, QStringList &names)
{
    if (!metaData.value(QLatin1String("IID")).toString().startsWith(PlatformInterface))
        return;
    const QJsonArray keys = metaData.value(QLatin1String("MetaData"))
                                    .toObject()
                                    .value(QLatin1String("Keys"))
                                    .toArray();
    for (const QJsonValue &key : keys)
        names << key.toString().toLower();
}

void AddPluginsIn(const QString &folder, QStringList &names)
{
    const QDir plugins(folder);
    for (const QString &file : plugins.entryList(QDir::Files)) {
        const QString path = plugins.filePath(file);
        if (QLibrary::isLibrary(path))
            AddKeys(QPluginLoader(path).metaData(), names);
    }
}

// The folders of platform plugins, as Qt looks in them: the one named for them, then those of
// QT_PLUGIN_PATH and the one Qt's own plugins are installed in, and the program's, which Qt adds
// once the application object is made.
QStringList PluginFolders(const QString &pluginFolder)
{
    QStringList folders;
    if (!pluginFolder.isEmpty())
        folders << pluginFolder;
    QStringList libraryFolders = QCoreApplication::libraryPaths();
    libraryFolders << QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
    for (const QString &folder : libraryFolders)
        folders << folder + QLatin1String("/platforms");
    return folders;
}

// Qt's own platform plugins are named libq<name>.so. Where that of a name chosen is there, Qt is
// left to load it without the metadata of every plugin read first (0.9 M instructions).
bool QtsOwnPluginIsThere(const QStringList &folders, const QString &name)
{
    const QString file = QLatin1String("/libq") + name + QLatin1String(".so");
    return std::any_of(folders.begin(), folders.end(),
                       [&](const QString &folder) { return QFileInfo::exists(folder + file); });
}

} // namespace

QStringList PlatformCheck::InstalledPlatforms(const QString &pluginFolder)
{
    QStringList names;
    for (const QStaticPlugin &plugin : QPluginLoader::staticPlugins())
        AddKeys(plugin.metaData(), names);
    for (const QString &folder : PluginFolders(pluginFolder))
        AddPluginsIn(folder, names);
    names.sort();
    names.removeDuplicates();
    return names;
}

PlatformCheck::PlatformCheck(const CommandLine &commandLine)
{
    const char *variable = std::getenv("QT_QPA_PLATFORM");
    const QString chosen = commandLine.platform ? QString::fromLocal8Bit(*commandLine.platform)
                                                : QString::fromLocal8Bit(variable);
    // An empty -platform names no plugin at all, where an empty QT_QPA_PLATFORM counts as unset.
    if (chosen.isEmpty() && !commandLine.platform)
        return;
    QStringList names;
    for (const QString &entry : chosen.split(u';', Qt::SkipEmptyParts)) {
        const QStringList nameAndArguments = entry.split(u':', Qt::SkipEmptyParts);
        if (!nameAndArguments.isEmpty())
            names << nameAndArguments[0].toLower();
    }
    const QString pluginFolder = commandLine.platformPluginPath
            ? QString::fromLocal8Bit(*commandLine.platformPluginPath)
            : qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH");
    const QStringList folders = PluginFolders(pluginFolder);
    for (const QString &name : names) {
        if (QtsOwnPluginIsThere(folders, name))
            return;
    }
    const QStringList installed = InstalledPlatforms(pluginFolder);
    if (installed.isEmpty())
        return;
    for (const QString &name : names) {
        if (installed.contains(name))
            return;
    }
    missing_ = "trilines: Qt has no platform plugin \"" + chosen.toStdString() + "\" ("
            + (commandLine.platform ? "-platform" : "QT_QPA_PLATFORM")
            + "); name one of those installed: " + installed.join(u", ").toStdString();
}

} // namespace trilines
