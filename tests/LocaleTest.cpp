// SPDX-FileCopyrightText: 2026 The rectangle-area developers
// SPDX-License-Identifier: MIT

#include "ChildProcess.h"
#include "ExpectedOutput.h"
#include "NamedCase.h"
#include "Paths.h"

#include <chrono>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include <gtest/gtest.h>

#include <stdlib.h>  // NOLINT(modernize-deprecated-headers): POSIX's mkdtemp

namespace {

namespace fs = std::filesystem;

// What is typed, and the whole answer and exit status of the C locale.
struct Exchange {
    const char* input;
    std::string output;
    int exitStatus;
};

// The program in a user's locale that groups digits, German's, where 123492
// is written "123.492": it reads and writes the same bytes as in the C
// locale. Each test makes the locale with localedef in a folder of its own,
// which LOCPATH names to the program; where it cannot be made (no localedef,
// or no locale sources: Debian's locales), the test is skipped and says why.
class LocaleTest : public testing::TestWithParam<NamedCase<Exchange>> {
protected:
    static constexpr const char* locale = "de_DE.UTF-8";

    void SetUp() override
    {
        std::string pattern = testing::TempDir() + "rectangle-area-locale-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        // localedef takes a second or more, and longer on a loaded machine.
        ChildProcess localedef({"/usr/bin/env", "localedef", "-i", "de_DE", "-f", "UTF-8",
                                (folder / locale).string()});
        const Finished made = localedef.finish(std::chrono::seconds{60});
        ASSERT_FALSE(made.timedOut) << "localedef took more than a minute";
        if (made.exitStatus != 0) {
            GTEST_SKIP() << "localedef could not make " << locale
                         << " (Debian's locales): " << made.out << made.err;
        }
        // The test shows nothing unless the locale really groups digits.
        const Finished separator = inLocale({"locale", "-k", "thousands_sep"}, "");
        ASSERT_EQ(separator.out, "thousands_sep=\".\"\n") << separator.err;
    }

    void TearDown() override
    {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    // Runs command, found on PATH, with the locale made here as the user's.
    [[nodiscard]] Finished inLocale(const std::vector<std::string>& command,
                                    const std::string& input) const
    {
        std::vector<std::string> withLocale{"/usr/bin/env", "LOCPATH=" + folder.string(),
                                            std::string("LC_ALL=") + locale};
        withLocale.insert(withLocale.end(), command.begin(), command.end());
        return runWithInput(withLocale, input);
    }

    fs::path folder;
};

TEST_P(LocaleTest, AnswersAsInTheCLocale)
{
    const Exchange& exchange = GetParam().given;
    const Finished run = inLocale(paths::command(paths::program), exchange.input);

    ASSERT_FALSE(run.timedOut);
    EXPECT_EQ(run.out, exchange.output);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.exitStatus, exchange.exitStatus);
}

// Output: an area and a refused value that the locale would group. Input: a
// number that it would read whole, its group separator taken for a digit.
INSTANTIATE_TEST_SUITE_P(
    Exchanges, LocaleTest,
    testing::Values(
        NamedCase<Exchange>{"AreaIsNotGrouped",
                            {"123 1004\n", expected::answered(expected::areaLine("123492")), 0}},
        NamedCase<Exchange>{
            "RefusedValueIsNotGrouped",
            {"-1000 4\n", expected::answered(expected::widthErrorLine("-1000")), 0}},
        NamedCase<Exchange>{"GroupSeparatorEndsTheNumber",
                            {"1.004 2\n", expected::answered(expected::unreadableWidthLine()), 1}}),
    CaseName());

}  // namespace
