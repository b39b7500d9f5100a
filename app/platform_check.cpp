#include "app/platform_check.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QLibrary>
#include <QPluginLoader>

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

} // namespace

QStringList PlatformCheck::InstalledPlatforms(const QString &pluginFolder)
{
    QStringList names;
    for (const QStaticPlugin &plugin : QPluginLoader::staticPlugins())
        AddKeys(plugin.metaData(), names);
    if (!pluginFolder.isEmpty())
        AddPluginsIn(pluginFolder, names);
    // The folders of QT_PLUGIN_PATH and the one Qt's own plugins are installed in; Qt adds the
    // program's folder once the application object is made.
    QStringList folders = QCoreApplication::libraryPaths();
    folders << QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
    for (const QString &folder : folders)
        AddPluginsIn(folder + QLatin1String("/platforms"), names);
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
    const QStringList installed = InstalledPlatforms(
            commandLine.platformPluginPath ? QString::fromLocal8Bit(*commandLine.platformPluginPath)
                                           : qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH"));
    if (installed.isEmpty())
        return;
    for (const QString &entry : chosen.split(u';', Qt::SkipEmptyParts)) {
        const QStringList nameAndArguments = entry.split(u':', Qt::SkipEmptyParts);
        if (!nameAndArguments.isEmpty() && installed.contains(nameAndArguments[0].toLower()))
            return;
    }
    missing_ = "trilines: Qt has no platform plugin \"" + chosen.toStdString() + "\" ("
            + (commandLine.platform ? "-platform" : "QT_QPA_PLATFORM")
            + "); name one of those installed: " + installed.join(u", ").toStdString();
}

} // namespace trilines
