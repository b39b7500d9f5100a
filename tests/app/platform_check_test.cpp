#include "app/platform_check.h"

#include <QGuiApplication>
#include <QSet>

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <ostream>
#include <unistd.h>

namespace trilines {
namespace {

QSet<QString> ExpectedList;

// Ends the process with status 0 where the plugins Qt lists as it gives up on a platform it does
// not have are ExpectedList.
void ListOfQt(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    const QString marker = "Available platform plugins are: ";
    const qsizetype at = message.indexOf(marker);
    if (type != QtFatalMsg || at < 0)
        return;
    QString list = message.mid(at + marker.size()).trimmed();
    list.chop(1); // the full stop
    const QStringList listed = list.split(", ");
    std::fprintf(stderr, "Qt lists: %s\n", qPrintable(listed.join(", ")));
    _exit(QSet<QString>(listed.begin(), listed.end()) == ExpectedList ? 0 : 1);
}

void StartQtOnAPlatformNotInstalled()
{
    qputenv("QT_QPA_PLATFORM", "bogus");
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
    ASSERT_TRUE(installed.contains("offscreen")) << installed.join(", ").toStdString();
    ASSERT_TRUE(installed.contains("xcb")) << installed.join(", ").toStdString();
    ExpectedList = QSet<QString>(installed.begin(), installed.end());
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(StartQtOnAPlatformNotInstalled(), testing::ExitedWithCode(0), "Qt lists: ")
            << "the check's: " << installed.join(", ").toStdString();
}

struct ChoiceCase
{
    const char *name;
    std::optional<std::string> option; // -platform
    const char *variable; // QT_QPA_PLATFORM
    const char *refusedFrom; // where the line says the choice came from; nothing where accepted
};

void PrintTo(const ChoiceCase &c, std::ostream *os)
{
    *os << c.name;
}

class PlatformChoice : public testing::TestWithParam<ChoiceCase>
{
protected:
    PlatformChoice()
        : set_(qEnvironmentVariableIsSet("QT_QPA_PLATFORM")), saved_(qgetenv("QT_QPA_PLATFORM"))
    {
    }
    ~PlatformChoice() override
    {
        set_ ? qputenv("QT_QPA_PLATFORM", saved_) : qunsetenv("QT_QPA_PLATFORM");
    }

private:
    bool set_;
    QByteArray saved_;
};

TEST_P(PlatformChoice, IsRefusedInOneLineOnlyWhereQtHasNoneOfTheNames)
{
    const ChoiceCase &c = GetParam();
    c.variable ? qputenv("QT_QPA_PLATFORM", c.variable) : qunsetenv("QT_QPA_PLATFORM");
    CommandLine commandLine;
    commandLine.platform = c.option;
    const PlatformCheck check(commandLine);
    if (!c.refusedFrom) {
        EXPECT_EQ(check.Missing(), std::nullopt);
        return;
    }
    ASSERT_NE(check.Missing(), std::nullopt);
    const std::string &line = *check.Missing();
    const std::string chosen = c.option ? *c.option : c.variable;
    EXPECT_EQ(line.find('\n'), std::string::npos) << line;
    EXPECT_NE(line.find("\"" + chosen + "\" (" + c.refusedFrom + ")"), std::string::npos) << line;
    const std::string installed =
            PlatformCheck::InstalledPlatforms(QString()).join(", ").toStdString();
    EXPECT_NE(line.find("name one of those installed: " + installed), std::string::npos) << line;
}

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
                ChoiceCase{ "EmptyOption", "", nullptr, "-platform" }),
        [](const testing::TestParamInfo<ChoiceCase> &info) { return info.param.name; });

} // namespace
} // namespace trilines
