#include "main_window/decimal_separator.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>

namespace trilines {
namespace {

TEST(DecimalSeparatorFrom, TakesExactlyOneCharacter)
{
    const std::vector<std::pair<QString, std::string>> cases = {
        { ".", "." },
        { ",", "," },
        { QString::fromUtf8("\u066b"), "\xD9\xAB" }, // Arabic decimal separator
        { QString::fromUtf8("\U0001D7CE"),
          "\xF0\x9D\x9F\x8E" }, // outside the BMP: a surrogate pair
        { "", "." },
        { "::", "." },
        { QString::fromUtf8(",\u0301"), "." }, // a character and a combining mark are two
    };
    for (const auto &[point, expected] : cases)
        EXPECT_EQ(DecimalSeparatorFrom(point), expected) << point.toStdString();
}

// Sets the locale variables for one test and puts them back afterwards.
class LocaleEnvironment : public testing::Test
{
protected:
    void SetUp() override
    {
        for (const char *name : Names)
            saved.push_back(qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name))
                                                            : std::nullopt);
    }

    void TearDown() override
    {
        for (size_t i = 0; i < std::size(Names); ++i) {
            if (saved[i])
                qputenv(Names[i], *saved[i]);
            else
                qunsetenv(Names[i]);
        }
        AnnounceLocaleChange(qApp);
    }

    static void Set(const char *all, const char *numeric, const char *lang)
    {
        const char *values[] = { all, numeric, lang };
        for (size_t i = 0; i < std::size(Names); ++i) {
            if (values[i])
                qputenv(Names[i], values[i]);
            else
                qunsetenv(Names[i]);
        }
    }

    static void AnnounceLocaleChange(QObject *receiver)
    {
        QEvent change(QEvent::LocaleChange);
        QCoreApplication::sendEvent(receiver, &change);
    }

    static constexpr const char *Names[] = { "LC_ALL", "LC_NUMERIC", "LANG" };
    std::vector<std::optional<QByteArray>> saved;
};

// The first read of a process takes the locale its environment names. Each case needs a process
// of its own, started with that environment: the death test's, which runs the program afresh.
TEST_F(LocaleEnvironment, FirstReadIsTheLocaleTheProcessStartedWith)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const struct
    {
        const char *all, *numeric, *lang;
        const char *separator;
    } cases[] = { { "de_DE.UTF-8", "en_US.UTF-8", nullptr, "," },
                  { nullptr, nullptr, "ar_EG.UTF-8", "\u066b" },
                  { nullptr, nullptr, nullptr, "." } };
    for (const auto &c : cases) {
        Set(c.all, c.numeric, c.lang);
        EXPECT_EXIT(
                {
                    const std::string read = CurrentDecimalSeparator();
                    std::fprintf(stderr, "read \"%s\"", read.c_str());
                    std::exit(read == c.separator ? 0 : 1);
                },
                testing::ExitedWithCode(0), "")
                << (c.all ? c.all : "") << " " << (c.numeric ? c.numeric : "") << " "
                << (c.lang ? c.lang : "");
    }
}

struct EnvironmentCase
{
    const char *name;
    const char *all;
    const char *numeric;
    const char *lang;
    const char *separator;
};

void PrintTo(const EnvironmentCase &c, std::ostream *os)
{
    const auto shown = [](const char *value) { return value ? value : "(unset)"; };
    *os << c.name << ": LC_ALL=" << shown(c.all) << " LC_NUMERIC=" << shown(c.numeric)
        << " LANG=" << shown(c.lang);
}

class LocaleChange : public LocaleEnvironment, public testing::WithParamInterface<EnvironmentCase>
{
};

TEST_P(LocaleChange, AnnouncedChangeIsReadInPosixOrder)
{
    const EnvironmentCase c = GetParam();
    CurrentDecimalSeparator();
    Set(c.all, c.numeric, c.lang);
    AnnounceLocaleChange(qApp);
    EXPECT_EQ(CurrentDecimalSeparator(), c.separator);
}

INSTANTIATE_TEST_SUITE_P(
        Cases, LocaleChange,
        testing::Values(
                EnvironmentCase{ "AllOverNumeric", "de_DE.UTF-8", "en_US.UTF-8", "en_US.UTF-8",
                                 "," },
                EnvironmentCase{ "NumericCommaOverLang", nullptr, "fr_FR.UTF-8", "en_US.UTF-8",
                                 "," },
                EnvironmentCase{ "NumericPointOverLang", nullptr, "en_US.UTF-8", "de_DE.UTF-8",
                                 "." },
                EnvironmentCase{ "LangAlone", nullptr, nullptr, "de_DE.UTF-8", "," },
                EnvironmentCase{ "EmptyOnesCountAsUnset", "", "", "de_DE.UTF-8", "," },
                EnvironmentCase{ "EmptyOnesSkippedToSwissGerman", "", "", "de_CH.UTF-8", "." },
                EnvironmentCase{ "ArabicSeparator", nullptr, nullptr, "ar_EG.UTF-8", "\u066b" },
                EnvironmentCase{ "UnknownLocaleGivesThePoint", nullptr, nullptr, "xx_YY", "." },
                EnvironmentCase{ "NoneSetGivesThePoint", nullptr, nullptr, nullptr, "." }),
        [](const testing::TestParamInfo<EnvironmentCase> &info) { return info.param.name; });

TEST_F(LocaleEnvironment, UnannouncedChangeIsNotSeen)
{
    Set("en_US.UTF-8", nullptr, nullptr);
    AnnounceLocaleChange(qApp);
    ASSERT_EQ(CurrentDecimalSeparator(), ".");
    Set("de_DE.UTF-8", nullptr, nullptr);
    EXPECT_EQ(CurrentDecimalSeparator(), ".");
    QWidget widget; // a widget's own locale change is no change of the user's settings
    AnnounceLocaleChange(&widget);
    EXPECT_EQ(CurrentDecimalSeparator(), ".");
    AnnounceLocaleChange(qApp);
    EXPECT_EQ(CurrentDecimalSeparator(), ",");
}

} // namespace
} // namespace trilines
