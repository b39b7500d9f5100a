#include <QObject>

// A platform plugin by its metadata alone, under a file name that is not Qt's libq<name>.so: the
// platform check reads its metadata, and nothing loads it.
class NamedPlatformPlugin : public QObject
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QPA.QPlatformIntegrationFactoryInterface.5.3" FILE
                          "named_platform_plugin.json")
};

#include "named_platform_plugin.moc"
