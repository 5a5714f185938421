// SPDX-FileCopyrightText: 2026 The rectangle-area developers
// SPDX-License-Identifier: MIT

#include "ChildProcess.h"
#include "ExpectedOutput.h"
#include "NamedCase.h"
#include "Paths.h"

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <map>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

namespace {

// The manual page as a reader sees it on an 80-column terminal: plain text,
// no bold or underlining. Rendered once, by the first test that asks.
constexpr std::size_t columns = 80;

const std::string& renderedPage()
{
    static const std::string page = [] {
        const std::string lineLength = std::to_string(columns) + "n";
        const Finished run =
            runWithInput({paths::groff, "-man", "-t", "-Tascii", "-P-cbou", "-ww",
                          "-rLL=" + lineLength, "-rLT=" + lineLength, paths::manualPage},
                         "");
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.exitStatus, 0);
        return run.out;
    }();
    return page;
}

TEST(ManualPageLayoutTest, EveryLineFitsTheTerminal)
{
    std::istringstream page(renderedPage());
    for (std::string line; std::getline(page, line);) {
        EXPECT_LE(line.size(), columns) << line;
    }
}

// A text of the program, with the name that its test case shows.
using NamedText = NamedCase<std::string>;

// Every text the program writes stands in its manual page, as the program
// writes it: with placeholders where the page describes the numbers, and as
// in its examples.
class ManualPageTest : public testing::TestWithParam<NamedText> {};

TEST_P(ManualPageTest, ShowsTheProgramsText)
{
    EXPECT_NE(renderedPage().find(GetParam().given), std::string::npos) << renderedPage();
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ManualPageTest,
    testing::Values(NamedText{"WidthPrompt", std::string(expected::widthPrompt)},
                    NamedText{"LengthPrompt", std::string(expected::lengthPrompt)},
                    NamedText{"Closing", expected::closing()},
                    NamedText{"Area", expected::areaLine("12")},
                    NamedText{"WidthError", expected::widthErrorLine("value")},
                    NamedText{"LengthError", expected::lengthErrorLine("value")},
                    NamedText{"WidthErrorExample", expected::widthErrorLine("-5")},
                    NamedText{"UnreadableWidth", expected::unreadableWidthLine()},
                    NamedText{"UnreadableLength", expected::unreadableLengthLine()},
                    NamedText{"ReadError", expected::readErrorLine("description")},
                    NamedText{"WriteError", expected::writeErrorLine("description")},
                    NamedText{"WriteErrorExample",
                              expected::writeErrorLine(std::strerror(ENOSPC))}),
    CaseName());

// The rows of the page's EXIT STATUS section: each status with what the
// page says of it, its lines joined by single spaces.
std::map<int, std::string> exitStatusRows()
{
    std::istringstream page(renderedPage());
    std::string line;
    while (std::getline(page, line) && line != "EXIT STATUS") {
    }
    std::map<int, std::string> rows;
    std::string* described = nullptr;
    // The section ends at the next heading: the first line not indented.
    while (std::getline(page, line) && (line.empty() || line.front() == ' ')) {
        std::istringstream words(line);
        int status = 0;
        if (words >> status) {
            described = &rows[status];
        } else if (described == nullptr) {
            continue;
        } else {
            words.clear();
            words.seekg(0);
        }
        for (std::string word; words >> word;) {
            *described += (described->empty() ? "" : " ") + word;
        }
    }
    return rows;
}

// An outcome of a run, and the words of the page's EXIT STATUS row for it.
struct Outcome {
    const char* input;
    ChildOptions options;
    const char* described;
};

// The page gives each outcome the exit status that the program gives it.
class ManualPageExitStatusTest : public testing::TestWithParam<NamedCase<Outcome>> {};

TEST_P(ManualPageExitStatusTest, GivesTheProgramsExitStatus)
{
    const Outcome& outcome = GetParam().given;
    const Finished run =
        runWithInput(paths::command(paths::program), outcome.input, outcome.options);
    ASSERT_FALSE(run.timedOut);
    ASSERT_EQ(run.signal, 0);

    const std::map<int, std::string> rows = exitStatusRows();
    const auto row = rows.find(run.exitStatus);
    ASSERT_NE(row, rows.end()) << "the page has no row for exit status " << run.exitStatus << ":\n"
                               << renderedPage();
    EXPECT_NE(row->second.find(outcome.described), std::string::npos)
        << "exit status " << run.exitStatus << ": " << row->second;
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, ManualPageExitStatusTest,
    testing::Values(
        NamedCase<Outcome>{"Area", {"3 4\n", {}, "an area"}},
        NamedCase<Outcome>{"Refusal", {"-5 4\n", {}, "a refused negative value"}},
        NamedCase<Outcome>{"UnreadableNumber", {"3 four\n", {}, "a number could not be read"}},
        NamedCase<Outcome>{"InputFailed", {"", {/*withoutInput=*/true}, "the input failed"}},
        NamedCase<Outcome>{"OutputLost",
                           {"3 4\n",
                            {/*withoutInput=*/false, /*withoutOutput=*/true},
                            "the output could not be written"}}),
    CaseName());

}  // namespace
