#include "ChildProcess.h"
#include "ExpectedOutput.h"
#include "Paths.h"

#include <cerrno>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

namespace {

// The manual page as a reader sees it: plain text, no bold or underlining.
// Rendered once, by the first test that asks.
const std::string& renderedPage()
{
    static const std::string page = [] {
        const Finished run = runWithInput(
            {paths::groff, "-man", "-t", "-Tascii", "-P-cbou", "-ww", paths::manualPage}, "");
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.exitStatus, 0);
        return run.out;
    }();
    return page;
}

// Every text the program writes stands in its manual page, as the program
// writes it: with placeholders where the page describes the numbers, and as
// in its examples.
class ManualPageTest : public testing::TestWithParam<std::string> {};

TEST_P(ManualPageTest, ShowsTheProgramsText)
{
    EXPECT_NE(renderedPage().find(GetParam()), std::string::npos) << renderedPage();
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ManualPageTest,
    testing::Values(expected::prompts(), expected::closing(), expected::areaLine("12"),
                    expected::widthErrorLine("value"), expected::lengthErrorLine("value"),
                    expected::widthErrorLine("-5"), expected::unreadableWidthLine(),
                    expected::unreadableLengthLine(), expected::writeErrorLine("description"),
                    expected::writeErrorLine(std::strerror(ENOSPC))));

}  // namespace
