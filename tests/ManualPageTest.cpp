// SPDX-FileCopyrightText: 2026 The rectangle-area developers
// SPDX-License-Identifier: MIT

#include "ChildProcess.h"
#include "ExpectedOutput.h"
#include "NamedCase.h"
#include "Outcomes.h"
#include "Paths.h"
#include "ShownSession.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

namespace {

// The manual page as a reader sees it on an 80-column terminal: plain text,
// no bold or underlining, and no word hyphenated at a line's end, so that
// each text the page quotes stands whole. Rendered once, by the first test
// that asks.
constexpr std::size_t columns = 80;

const std::string& renderedPage()
{
    static const std::string page = [] {
        const std::string lineLength = std::to_string(columns) + "n";
        const Finished run =
            runWithInput({paths::groff, "-man", "-t", "-Tascii", "-P-cbou", "-ww", "-rHY=0",
                          "-rLL=" + lineLength, "-rLT=" + lineLength, paths::manualPage},
                         "");
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.exitStatus, 0);
        return run.out;
    }();
    return page;
}

// The page's words, each run of white space as one space: the page's text
// whatever its line breaks and indentation.
const std::string& pageText()
{
    static const std::string text = [] {
        std::istringstream page(renderedPage());
        std::string words;
        for (std::string word; page >> word;) {
            words += (words.empty() ? "" : " ") + word;
        }
        return words;
    }();
    return text;
}

TEST(ManualPageLayoutTest, EveryLineFitsTheTerminal)
{
    std::istringstream page(renderedPage());
    for (std::string line; std::getline(page, line);) {
        EXPECT_LE(line.size(), columns) << line;
    }
}

// A line of the program's, without its end.
std::string withoutLineEnd(const std::string& line)
{
    return line.substr(0, line.find_first_of("\r\n"));
}

// Each text of the program's stands in the page where the page says what it
// is, as the program writes it (with placeholders where the page describes
// the numbers), with the words around it.
using NamedText = NamedCase<std::string>;

class ManualPageTest : public testing::TestWithParam<NamedText> {};

TEST_P(ManualPageTest, QuotesTheProgramsTextWhereItSaysWhatItIs)
{
    EXPECT_NE(pageText().find(GetParam().given), std::string::npos) << renderedPage();
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ManualPageTest,
    testing::Values(
        NamedText{"Prompts", "The two prompts are " + std::string(expected::widthPrompt) +
                                 std::string(expected::lengthPrompt) +
                                 "and both are always written."},
        NamedText{"Area",
                  "exactly one of these lines: " + withoutLineEnd(expected::areaLine("area")) +
                      " when both numbers are zero or more."},
        NamedText{"WidthError", withoutLineEnd(expected::widthErrorLine("value")) +
                                    " when the width is negative;"},
        NamedText{"LengthError", withoutLineEnd(expected::lengthErrorLine("value")) +
                                     " when the width is accepted and the length is negative."},
        NamedText{"UnreadableWidth", withoutLineEnd(expected::unreadableWidthLine()) +
                                         " when no whole number was typed for the width"},
        NamedText{"UnreadableLength", withoutLineEnd(expected::unreadableLengthLine()) +
                                          " when the width was a whole number and the length"},
        NamedText{"Closing", "Then the last line, " + withoutLineEnd(expected::closing()) +
                                 ", is always written."},
        NamedText{"ReadError", "one more line goes to standard error: " +
                                   withoutLineEnd(expected::readErrorLine("description")) +
                                   " where description is the system's description of the "
                                   "error of the read that failed, such as " +
                                   std::strerror(EISDIR) + "."},
        NamedText{"WriteError", "one line to standard error, whatever the answer was: " +
                                    withoutLineEnd(expected::writeErrorLine("description")) +
                                    " where description is the system's description of the "
                                    "error of the write that failed, such as " +
                                    std::strerror(ENOSPC) + "."}),
    CaseName());

// A number that the page's text shows as the program writes it: the words
// before it, the input that gives it, and the answer line it stands in.
struct ShownNumber {
    const char* before;
    const char* input;
    std::string (*answer)(std::string_view shown);
};

class ManualPageNumberTest : public testing::TestWithParam<NamedCase<ShownNumber>> {};

TEST_P(ManualPageNumberTest, IsTheNumberTheProgramWrites)
{
    const ShownNumber& number = GetParam().given;
    const std::size_t before = pageText().find(number.before);
    ASSERT_NE(before, std::string::npos) << "the page does not say \"" << number.before << "\"";
    // The number ends where the words go on, or with the sentence's comma or
    // full stop.
    const std::size_t start = before + std::strlen(number.before);
    std::string shown = pageText().substr(start, pageText().find(' ', start) - start);
    while (!shown.empty() && (shown.back() == ',' || shown.back() == '.')) {
        shown.pop_back();
    }

    const Finished run = runWithInput(paths::command(paths::program), number.input);
    EXPECT_EQ(run.out, expected::answered(number.answer(shown))) << "the page shows " << shown;
}

INSTANTIATE_TEST_SUITE_P(
    Numbers, ManualPageNumberTest,
    testing::Values(NamedCase<ShownNumber>{"AreaOfTenBillion",
                                           {"an area of ten billion is written as ",
                                            "100000 100000\n", expected::areaLine}},
                    NamedCase<ShownNumber>{
                        "WidthOfMinusOneMillion",
                        {"and a width of -1000000 as ", "-1000000 4\n", expected::widthErrorLine}}),
    CaseName());

// The page's EXAMPLES, each session run as it stands there, show what the
// program shows.
TEST(ManualPageExamplesTest, ShowWhatTheProgramShows)
{
    std::istringstream page(renderedPage());
    std::string line;
    while (std::getline(page, line) && line != "EXAMPLES") {
    }
    std::vector<std::string> examples;
    while (std::getline(page, line)) {
        examples.push_back(line.substr(std::min(line.find_first_not_of(' '), line.size())));
    }
    const std::vector<ShownSession> sessions = sessionsIn(examples);
    ASSERT_FALSE(sessions.empty()) << "the page's EXAMPLES show no command:\n" << renderedPage();
    for (const ShownSession& session : sessions) {
        EXPECT_EQ(replayed(session), session.lines) << "$ " << session.command;
    }
}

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
    EXPECT_NE(row->second.find(outcome.pageWords), std::string::npos)
        << "exit status " << run.exitStatus << ": " << row->second;
}

INSTANTIATE_TEST_SUITE_P(Outcomes, ManualPageExitStatusTest, testing::ValuesIn(outcomes),
                         CaseName());

}  // namespace
