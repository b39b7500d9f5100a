#include "app/command_line.h"

#include "build_settings.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QStringList>

#include <cstdio>

namespace trilines {

namespace {

constexpr char Description[] =
        "Shows how a triangle is built from three line segments: step the lengths L1, L2 and L3\n"
        "in the window, which reports whether they form a triangle and draws it.\n"
        "\n"
        "The window reads no options of its own. Qt's options work as in any Qt program, among\n"
        "them -platform NAME (xcb, wayland, offscreen), -display NAME (an X display) and\n"
        "-style NAME (a widget style such as Fusion).\n"
        "\n"
        "Environment: DISPLAY or WAYLAND_DISPLAY name the display, QT_SCALE_FACTOR scales the\n"
        "window, LC_NUMERIC (or LC_ALL, LANG) gives the report's decimal separator.";

} // namespace

CommandLine ReadCommandLine(int argc, char **argv)
{
    QStringList arguments;
    for (int index = 0; index < argc; ++index)
        arguments << QString::fromLocal8Bit(argv[index]);
    QCommandLineParser parser;
    parser.setApplicationDescription(QString::fromLatin1(Description));
    // Qt's own options are single-dash words (-platform, -reverse): read as such, they can never
    // be taken for a cluster of short options such as -v.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(
            { QStringLiteral("h"), QStringLiteral("help"), QStringLiteral("?") },
            QStringLiteral("Displays this help."));
    const QCommandLineOption version({ QStringLiteral("v"), QStringLiteral("version") },
                                     QStringLiteral("Displays the version."));
    // Three of Qt's options, for the display and platform checks; the help tells of the first two
    // in its description.
    QCommandLineOption platform(QStringLiteral("platform"), QString(), QStringLiteral("NAME"));
    QCommandLineOption display(QStringLiteral("display"), QString(), QStringLiteral("NAME"));
    QCommandLineOption platformPluginPath(QStringLiteral("platformpluginpath"), QString(),
                                          QStringLiteral("FOLDER"));
    for (QCommandLineOption *option : { &platform, &display, &platformPluginPath })
        option->setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOptions({ help, version, platform, display, platformPluginPath });
    // Options the parser does not know are Qt's, so a failed parse is no error of the user's.
    parser.parse(arguments);
    if (parser.isSet(help)) {
        // Qt's usage line names the executable only once there is an application object.
        const QString text = QStringLiteral("Usage: trilines [options] [Qt options]\n")
                + parser.helpText().section(QLatin1Char('\n'), 1);
        std::fputs(text.toLocal8Bit().constData(), stdout);
        return { 0, std::nullopt, std::nullopt, std::nullopt };
    }
    if (parser.isSet(version)) {
        std::printf("trilines %s\n", TRILINES_VERSION);
        return { 0, std::nullopt, std::nullopt, std::nullopt };
    }
    const auto valueOf = [&parser](const QCommandLineOption &option) -> std::optional<std::string> {
        if (!parser.isSet(option))
            return std::nullopt;
        return parser.value(option).toLocal8Bit().toStdString();
    };
    return { std::nullopt, valueOf(platform), valueOf(display), valueOf(platformPluginPath) };
}

} // namespace trilines
