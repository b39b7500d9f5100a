/*
 * Checks which platform plugins the program believes Qt can load, how it reads Qt's platform
 * options from the command line, and when it refuses a choice of platform. The first test compares
 * the check's list with the one Qt prints as it fails to start, passing it through checksList to a
 * message handler in a child process. The parameterised tests set up the two environment variables
 * and a CommandLine for each case, then read the verdict from PlatformCheck::Missing(). They
 * change the process's environment, so the fixture puts it back.
 */
#include "app/platform_check.h"

#include <QGuiApplication>
#include <QSet>

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <ostream>
#include <vector>
#include <unistd.h>

namespace trilines {
namespace {

// Filled by the test body before the death test. The message handler has no parameter for it,
// hence a global.
QSet<QString> checksList;

// Ends the process with status 0 where the plugins Qt lists as it gives up on a platform it does
// not have are checksList.
void ListOfQt(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    const QString marker = "Available platform plugins are: ";
    const qsizetype at = message.indexOf(marker);
    if (type != QtFatalMsg || at < 0)
        return;
    QString list = message.mid(at + marker.size()).trimmed();
    // The trim has to come first: from "offscreen, xcb.\n" it removes the line break, so that the
    // chop takes the full stop and not the break.
    list.chop(1); // the full stop
    const QStringList listed = list.split(", ");
    std::fprintf(stderr, "Qt lists: %s\n", qPrintable(listed.join(", ")));
    // Compared as sets, since the order of the two lists does not matter. Returning instead would
    // let Qt abort the process, and the exit status would be lost.
    _exit(QSet<QString>(listed.begin(), listed.end()) == checksList ? 0 : 1);
}

void StartQtOnAPlatformNotInstalled()
{
    qputenv("QT_QPA_PLATFORM", "bogus");
    // Installed before the application object, whose constructor is where Qt gives up.
    qInstallMessageHandler(ListOfQt);
    int argc = 1;
    char name[] = "platform_check_test";
    char *argv[] = { name, nullptr };
    QGuiApplication application(argc, argv);
    _exit(2); // Qt found one
}

// The platform plugins the check names are those Qt lists as it gives up. The check runs before
// any application object, as in the program; Qt's list comes from a process of its own, the death
// test's, which Qt's start ends.
TEST(PlatformCheckTest, InstalledPlatformsAreThoseQtLists)
{
    const QStringList installed = PlatformCheck::InstalledPlatforms(QString());
    // Both plugins must be installed where this test runs; an empty list can't pass by matching
    // another empty one.
    ASSERT_TRUE(installed.contains("offscreen")) << installed.join(", ").toStdString();
    ASSERT_TRUE(installed.contains("xcb")) << installed.join(", ").toStdString();
    checksList = QSet<QString>(installed.begin(), installed.end());
    // In this style the child runs the test again from its start, so it fills its own checksList
    // before it reaches the statement below.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(StartQtOnAPlatformNotInstalled(), testing::ExitedWithCode(0), "Qt lists: ")
            << "the check's: " << installed.join(", ").toStdString();
}

// Qt reads its options with one dash or two, each followed by its value.
TEST(CommandLineTest, KeepsQtsPlatformOptionsForTheChecks)
{
    for (const std::string dashes : { "-", "--" }) {
        std::vector<std::string> words = { "trilines", dashes + "platformpluginpath",
                                           "/plugins", dashes + "platform",
                                           "x:y",      "-reverse" };
        // Points into the strings of words, which must not be changed or resized while argv is in
        // use.
        std::vector<char *> argv;
        for (std::string &word : words)
            argv.push_back(word.data());
        const CommandLine read = ReadCommandLine(int(argv.size()), argv.data());
        EXPECT_EQ(read.answered, std::nullopt) << dashes;
        EXPECT_EQ(read.platformPluginPath, "/plugins") << dashes;
        EXPECT_EQ(read.platform, "x:y") << dashes;
        EXPECT_EQ(read.display, std::nullopt) << dashes;
    }
}

// One choice of platform and the verdict expected. The name becomes part of the test's name, so it
// must be unique and hold only letters, digits and underscores.
struct ChoiceCase
{
    const char *name;
    std::optional<std::string> option; // -platform
    const char *variable; // QT_QPA_PLATFORM
    const char *refusedFrom; // where the line says the choice came from; nothing where accepted
    bool pluginFolderOption = false; // -platformpluginpath, else QT_QPA_PLATFORM_PLUGIN_PATH
    // Null sets neither the option nor the variable, and pluginFolderOption is then ignored.
    const char *pluginFolder = nullptr;
};

void PrintTo(const ChoiceCase &c, std::ostream *os)
{
    *os << c.name;
}

class PlatformChoice : public testing::TestWithParam<ChoiceCase>
{
protected:
    PlatformChoice()
    {
        // An unset variable is kept as nullopt, apart from one set to an empty value, so that each
        // comes back as it was.
        for (const char *name : Names)
            saved_.push_back(qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name))
                                                             : std::nullopt);
    }
    ~PlatformChoice() override
    {
        for (std::size_t i = 0; i < std::size(Names); ++i)
            saved_[i] ? qputenv(Names[i], *saved_[i]) : qunsetenv(Names[i]);
    }

private:
    static constexpr const char *Names[] = { "QT_QPA_PLATFORM", "QT_QPA_PLATFORM_PLUGIN_PATH" };
    std::vector<std::optional<QByteArray>> saved_;
};

TEST_P(PlatformChoice, IsRefusedInOneLineOnlyWhereQtHasNoneOfTheNames)
{
    const ChoiceCase &c = GetParam();
    // A null pointer unsets the variable while "" sets it to an empty value; the cases tell the
    // two apart.
    c.variable ? qputenv("QT_QPA_PLATFORM", c.variable) : qunsetenv("QT_QPA_PLATFORM");
    // A folder set in the caller's environment would otherwise add plugins to cases that name
    // none.
    qunsetenv("QT_QPA_PLATFORM_PLUGIN_PATH");
    CommandLine commandLine;
    commandLine.platform = c.option;
    if (c.pluginFolder && c.pluginFolderOption)
        commandLine.platformPluginPath = c.pluginFolder;
    else if (c.pluginFolder)
        qputenv("QT_QPA_PLATFORM_PLUGIN_PATH", c.pluginFolder);
    const PlatformCheck check(commandLine);
    if (!c.refusedFrom) {
        EXPECT_EQ(check.Missing(), std::nullopt);
        return;
    }
    ASSERT_NE(check.Missing(), std::nullopt);
    const std::string &line = *check.Missing();
    // The option wins even when empty: "" is still a value, so EmptyOption expects the line to
    // quote an empty name. A refused case without an option must have a variable, as a string
    // can't be made from null.
    const std::string chosen = c.option ? *c.option : c.variable;
    EXPECT_EQ(line.find('\n'), std::string::npos) << line;
    // The whole value is quoted, not its parts: "bogus;nope:offscreen" (QT_QPA_PLATFORM).
    EXPECT_NE(line.find("\"" + chosen + "\" (" + c.refusedFrom + ")"), std::string::npos) << line;
    // A null folder gives a null QString, the same argument the first test passes for no extra
    // folder.
    const std::string installed =
            PlatformCheck::InstalledPlatforms(QString::fromLocal8Bit(c.pluginFolder))
                    .join(", ")
                    .toStdString();
    EXPECT_NE(line.find("name one of those installed: " + installed), std::string::npos) << line;
}

// Semicolons separate the platforms and a colon starts a platform's arguments. So
// "bogus;nope:offscreen" is refused, offscreen being only an argument of nope, while
// "bogus;;:offscreen" is accepted, because the empty parts drop out and leave offscreen as a name.
INSTANTIATE_TEST_SUITE_P(
        Choices, PlatformChoice,
        testing::Values(
                ChoiceCase{ "NoneChosen", std::nullopt, nullptr, nullptr },
                ChoiceCase{ "EmptyVariableIsUnset", std::nullopt, "", nullptr },
                ChoiceCase{ "Installed", std::nullopt, "offscreen", nullptr },
                ChoiceCase{ "AnyCase", std::nullopt, "OffScreen", nullptr },
                ChoiceCase{ "WithArguments", std::nullopt, "offscreen:fontengine=freetype",
                            nullptr },
                ChoiceCase{ "LaterInTheList", std::nullopt, "bogus;offscreen", nullptr },
                ChoiceCase{ "EmptyPartsSkipped", std::nullopt, "bogus;;:offscreen", nullptr },
                ChoiceCase{ "NotInstalled", std::nullopt, "bogus", "QT_QPA_PLATFORM" },
                ChoiceCase{ "NoneOfTheList", std::nullopt, "bogus;nope:offscreen",
                            "QT_QPA_PLATFORM" },
                ChoiceCase{ "OnlySeparators", std::nullopt, ";", "QT_QPA_PLATFORM" },
                ChoiceCase{ "OptionBeforeVariable", "bogus", "offscreen", "-platform" },
                ChoiceCase{ "InstalledOptionBeforeVariable", "offscreen", "bogus", nullptr },
                ChoiceCase{ "EmptyOption", "", nullptr, "-platform" },
                ChoiceCase{ "KnownByItsMetadataInTheFolderOfTheOption", std::nullopt,
                            "bogus;TrilinesTest", nullptr, true, TRILINES_TEST_PLUGIN_FOLDER },
                ChoiceCase{ "KnownByItsMetadataInTheFolderOfTheVariable", std::nullopt,
                            "trilinestest", nullptr, false, TRILINES_TEST_PLUGIN_FOLDER },
                ChoiceCase{ "NotInstalledWithoutItsFolder", std::nullopt, "trilinestest",
                            "QT_QPA_PLATFORM" },
                ChoiceCase{ "NotInstalledInTheFolder", std::nullopt, "bogus", "QT_QPA_PLATFORM",
                            true, TRILINES_TEST_PLUGIN_FOLDER }),
        [](const testing::TestParamInfo<ChoiceCase> &info) { return info.param.name; });

} // namespace
} // namespace trilines
