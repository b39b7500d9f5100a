#include "main_window/decimal_separator.h"

#include <QByteArray>
#include <QString>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace trilines {
namespace {

TEST(DecimalSeparatorFrom, TakesExactlyOneCharacter)
{
    // The count is of characters, not of UTF-16 units or bytes: U+1D7CE fills two QChars and four
    // UTF-8 bytes and is still taken, while "::" also fills two QChars and falls back to the
    // point.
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

// Sets the locale variables for one test and puts them back afterwards. The separator is read
// once in a process, so each read under test runs in a process of its own, started with the
// environment set here: the death test's, which runs the program afresh.
class LocaleEnvironment : public testing::Test
{
protected:
    void SetUp() override
    {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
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
    }

    // A null pointer unsets the variable, while "" sets it to an empty text. Nothing is announced
    // here; that is left to the caller.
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

    // Ends the process with status 0 if the separator it reads is `expected`.
    [[noreturn]] static void ExitOnRead(const char *expected)
    {
        const std::string read = CurrentDecimalSeparator();
        std::fprintf(stderr, "read \"%s\"", read.c_str());
        std::exit(read == expected ? 0 : 1);
    }

    static constexpr const char *Names[] = { "LC_ALL", "LC_NUMERIC", "LANG" };
    std::vector<std::optional<QByteArray>> saved;
};

// The locale the process started with, its variables taken in POSIX's order.
TEST_F(LocaleEnvironment, FirstReadIsTheLocaleTheProcessStartedWith)
{
    const struct
    {
        const char *all, *numeric, *lang;
        const char *separator;
    } cases[] = { { "de_DE.UTF-8", "en_US.UTF-8", nullptr, "," },
                  { "de_DE.UTF-8", "en_US.UTF-8", "en_US.UTF-8", "," },
                  { nullptr, "fr_FR.UTF-8", "en_US.UTF-8", "," },
                  { nullptr, "en_US.UTF-8", "de_DE.UTF-8", "." },
                  { nullptr, nullptr, "de_DE.UTF-8", "," },
                  { "", "", "de_DE.UTF-8", "," }, // set but empty counts as unset
                  { "", "", "de_CH.UTF-8", "." },
                  { nullptr, nullptr, "ar_EG.UTF-8", "\u066b" },
                  { nullptr, nullptr, "xx_YY", "." },
                  { nullptr, nullptr, nullptr, "." } };
    for (const auto &c : cases) {
        Set(c.all, c.numeric, c.lang);
        EXPECT_EXIT(ExitOnRead(c.separator), testing::ExitedWithCode(0), "")
                << (c.all ? c.all : "(unset)") << " " << (c.numeric ? c.numeric : "(unset)") << " "
                << (c.lang ? c.lang : "(unset)");
    }
}

// A locale set in the environment later, as a desktop's settings would, is the next programs'.
TEST_F(LocaleEnvironment, LaterChangeIsNotSeen)
{
    Set("en_US.UTF-8", nullptr, nullptr);
    EXPECT_EXIT(
            {
                if (CurrentDecimalSeparator() != ".")
                    std::exit(2);
                Set("de_DE.UTF-8", nullptr, nullptr);
                ExitOnRead(".");
            },
            testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace trilines
