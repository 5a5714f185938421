// SPDX-FileCopyrightText: 2026 The rectangle-area developers
// SPDX-License-Identifier: MIT

#include "ChildProcess.h"
#include "ExpectedOutput.h"
#include "Paths.h"

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <ostream>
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
struct Text {
    const char* name;
    std::string text;  // cppcheck-suppress unusedStructMember ; read through GetParam()
};

void PrintTo(const Text& text, std::ostream* stream)
{
    *stream << text.name;
}

std::string nameOf(const testing::TestParamInfo<Text>& info)
{
    return info.param.name;
}

// Every text the program writes stands in its manual page, as the program
// writes it: with placeholders where the page describes the numbers, and as
// in its examples.
class ManualPageTest : public testing::TestWithParam<Text> {};

TEST_P(ManualPageTest, ShowsTheProgramsText)
{
    EXPECT_NE(renderedPage().find(GetParam().text), std::string::npos) << renderedPage();
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ManualPageTest,
    testing::Values(Text{"WidthPrompt", std::string(expected::widthPrompt)},
                    Text{"LengthPrompt", std::string(expected::lengthPrompt)},
                    Text{"Closing", expected::closing()}, Text{"Area", expected::areaLine("12")},
                    Text{"WidthError", expected::widthErrorLine("value")},
                    Text{"LengthError", expected::lengthErrorLine("value")},
                    Text{"WidthErrorExample", expected::widthErrorLine("-5")},
                    Text{"UnreadableWidth", expected::unreadableWidthLine()},
                    Text{"UnreadableLength", expected::unreadableLengthLine()},
                    Text{"ReadError", expected::readErrorLine("description")},
                    Text{"WriteError", expected::writeErrorLine("description")},
                    Text{"WriteErrorExample", expected::writeErrorLine(std::strerror(ENOSPC))}),
    nameOf);

}  // namespace
