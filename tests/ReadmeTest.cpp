// SPDX-FileCopyrightText: 2026 The rectangle-area developers
// SPDX-License-Identifier: MIT

#include "ChildProcess.h"
#include "ExpectedOutput.h"
#include "NamedCase.h"
#include "Outcomes.h"
#include "Paths.h"
#include "ShownSession.h"

#include <algorithm>
#include <cstddef>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

// The README says what the program does and what the release holds: its
// example session, its table of answers and its exit statuses are what the
// program shows, and its table of release files is the kit's list of them.

namespace {

// The lines of the README's section under the heading, up to the next one.
std::vector<std::string> readmeSection(const std::string& heading)
{
    std::ifstream readme(paths::readme);
    EXPECT_TRUE(readme) << "cannot read " << paths::readme;
    std::vector<std::string> lines;
    bool inside = false;
    for (std::string line; std::getline(readme, line);) {
        if (line.compare(0, 3, "## ") == 0) {
            inside = line == heading;
        } else if (inside) {
            lines.push_back(line);
        }
    }
    return lines;
}

// The texts that a line sets in backticks, in order.
std::vector<std::string> quoted(const std::string& line)
{
    std::vector<std::string> texts;
    std::size_t open = line.find('`');
    while (open != std::string::npos) {
        const std::size_t close = line.find('`', open + 1);
        if (close == std::string::npos) {
            break;
        }
        texts.push_back(line.substr(open + 1, close - open - 1));
        open = line.find('`', close + 1);
    }
    return texts;
}

// The lines inside the first fenced block of lines.
std::vector<std::string> firstFencedBlock(const std::vector<std::string>& lines)
{
    std::vector<std::string> block;
    bool inside = false;
    for (const std::string& line : lines) {
        if (line.compare(0, 3, "```") == 0) {
            if (inside) {
                break;
            }
            inside = true;
        } else if (inside) {
            block.push_back(line);
        }
    }
    return block;
}

TEST(ReadmeTest, ExampleSessionIsWhatTheProgramShows)
{
    const std::vector<ShownSession> sessions =
        sessionsIn(firstFencedBlock(readmeSection("## Example session")));
    ASSERT_FALSE(sessions.empty()) << "the README's example session shows no command";
    for (const ShownSession& session : sessions) {
        EXPECT_EQ(replayed(session), session.lines) << "$ " << session.command;
    }
}

// A row of the README's table of answers: its inputs, and the line that
// each gives.
struct AnswerRow {
    std::vector<std::string> inputs;
    std::string line;
};

// The rows of the table under "## Behaviour" whose answer is a line in
// backticks: a row whose input starts with backticks is one input, its
// numbers joined by spaces (`3` `4`); any other gives each text in
// backticks as an input of its own (`abc`, `2.5`).
std::vector<AnswerRow> answerRows()
{
    std::vector<AnswerRow> rows;
    for (const std::string& row : readmeSection("## Behaviour")) {
        const std::size_t between = row.find(" | ");
        if (row.compare(0, 2, "| ") != 0 || between == std::string::npos) {
            continue;
        }
        const std::string input = row.substr(2, between - 2);
        const std::string answer = row.substr(between + 3);
        if (answer.empty() || answer.front() != '`') {
            continue;
        }
        std::vector<std::string> inputs = quoted(input);
        if (!input.empty() && input.front() == '`') {
            std::string joined;
            for (const std::string& number : inputs) {
                joined += (joined.empty() ? "" : " ") + number;
            }
            inputs = {joined};
        }
        rows.push_back({inputs, quoted(answer).front()});
    }
    return rows;
}

TEST(ReadmeTest, TableOfAnswersIsWhatTheProgramAnswers)
{
    const std::vector<AnswerRow> rows = answerRows();
    ASSERT_FALSE(rows.empty()) << "the README's Behaviour section has no table of answers";
    for (const AnswerRow& row : rows) {
        for (const std::string& input : row.inputs) {
            const Finished run = runWithInput(paths::command(paths::program), input + "\n");
            EXPECT_EQ(run.out, expected::answered(expected::line(row.line))) << "input: " << input;
        }
    }
}

// The Behaviour section's sentence on exit statuses, from "The exit status
// is" to its full stop, its words joined by single spaces.
std::string exitStatusSentence()
{
    std::string prose;
    for (const std::string& line : readmeSection("## Behaviour")) {
        std::istringstream words(line);
        for (std::string word; words >> word;) {
            prose += (prose.empty() ? "" : " ") + word;
        }
    }
    const std::size_t start = prose.find("The exit status is ");
    if (start == std::string::npos) {
        return "";
    }
    return prose.substr(start, prose.find(". ", start) - start);
}

// The sentence gives each outcome the program's exit status: the number
// that stands last before the outcome's words.
class ReadmeExitStatusTest : public testing::TestWithParam<NamedCase<Outcome>> {};

TEST_P(ReadmeExitStatusTest, IsTheProgramsOwn)
{
    const Outcome& outcome = GetParam().given;
    const std::string sentence = exitStatusSentence();
    const std::size_t words = sentence.find(outcome.readmeWords);
    ASSERT_NE(words, std::string::npos) << "the README's sentence on exit statuses does not name "
                                        << outcome.readmeWords << ": " << sentence;
    const std::size_t last = sentence.find_last_of("0123456789", words);
    ASSERT_NE(last, std::string::npos) << sentence;
    const std::size_t first = sentence.find_last_not_of("0123456789", last) + 1;

    const Finished run =
        runWithInput(paths::command(paths::program), outcome.input, outcome.options);
    ASSERT_FALSE(run.timedOut);
    EXPECT_EQ(sentence.substr(first, last + 1 - first), std::to_string(run.exitStatus)) << sentence;
}

INSTANTIATE_TEST_SUITE_P(Outcomes, ReadmeExitStatusTest, testing::ValuesIn(outcomes), CaseName());

// The release files that the kit makes (.ci/release-files: preset, kind
// and name, with VERSION for the version), sorted.
std::vector<std::string> listedReleaseFiles()
{
    std::ifstream list(paths::releaseFiles);
    EXPECT_TRUE(list) << "cannot read " << paths::releaseFiles;
    std::vector<std::string> names;
    for (std::string line; std::getline(list, line);) {
        std::istringstream fields(line);
        std::string preset;
        std::string kind;
        std::string name;
        if (line.empty() || line.front() == '#' || !(fields >> preset >> kind >> name)) {
            continue;
        }
        const std::size_t version = name.find("VERSION");
        if (version != std::string::npos) {
            name.replace(version, std::string_view("VERSION").size(), paths::version);
        }
        names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The files that the rows of the table under "## Install" name first, sorted.
std::vector<std::string> releaseFilesInTheReadme()
{
    std::vector<std::string> names;
    for (const std::string& row : readmeSection("## Install")) {
        if (row.compare(0, 3, "| `") == 0) {
            names.push_back(quoted(row).front());
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

TEST(ReadmeTest, TableOfReleaseFilesNamesEachFileTheReleaseHolds)
{
    const std::vector<std::string> listed = listedReleaseFiles();
    ASSERT_FALSE(listed.empty()) << paths::releaseFiles << " lists no file";
    EXPECT_EQ(releaseFilesInTheReadme(), listed);
}

// A version bump that makes the table new must make the commands new too:
// each file that the Install section names in dist/ is one the release holds.
TEST(ReadmeTest, InstallCommandsNameFilesTheReleaseHolds)
{
    const std::vector<std::string> listed = listedReleaseFiles();
    const std::string_view dist = "./dist/";
    std::vector<std::string> named;
    for (const std::string& line : readmeSection("## Install")) {
        for (std::size_t at = line.find(dist); at != std::string::npos;
             at = line.find(dist, at + 1)) {
            const std::size_t start = at + dist.size();
            named.push_back(line.substr(start, line.find_first_of(" `", start) - start));
        }
    }
    ASSERT_FALSE(named.empty()) << "the README's Install section names no file in ./dist/";
    for (const std::string& name : named) {
        EXPECT_TRUE(std::binary_search(listed.begin(), listed.end(), name))
            << name << " is no file of " << paths::releaseFiles;
    }
}

}  // namespace
