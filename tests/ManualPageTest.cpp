// SPDX-FileCopyrightText: 2026 The rectangle-area developers
// SPDX-License-Identifier: MIT

#include "ChildProcess.h"
#include "ExpectedOutput.h"
#include "NamedCase.h"
#include "Paths.h"

#include <cerrno>
#include <cstddef>
#include <cstring>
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

}  // namespace
