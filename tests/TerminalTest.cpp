#include "ChildProcess.h"
#include "ExpectedOutput.h"

#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace {

constexpr const char* program = RECTANGLE_AREA_PROGRAM;

using expected::lengthPrompt;
using expected::widthPrompt;

// A person at a terminal sees each prompt before typing the answer, so each
// prompt must reach the output while the program waits for input. A lost
// flush shows up here as a read that times out.
TEST(TerminalTest, EachPromptShowsBeforeTheProgramWaitsForItsAnswer)
{
    ChildProcess child(program);

    ASSERT_EQ(child.read(widthPrompt.size()), widthPrompt);

    ASSERT_TRUE(child.write("3\n"));
    ASSERT_EQ(child.read(lengthPrompt.size()), lengthPrompt);

    ASSERT_TRUE(child.write("4\n"));
    const std::string areaLine = expected::areaLine("12");
    EXPECT_EQ(child.read(areaLine.size()), areaLine);

    const Finished end = child.finish();
    EXPECT_EQ(end.out, expected::closing);
    EXPECT_EQ(end.err, "");
    EXPECT_EQ(end.exitStatus, 0);
}

TEST(TerminalTest, LengthPromptShowsAfterANegativeWidth)
{
    ChildProcess child(program);

    ASSERT_EQ(child.read(widthPrompt.size()), widthPrompt);
    ASSERT_TRUE(child.write("-5\n"));
    ASSERT_EQ(child.read(lengthPrompt.size()), lengthPrompt);
    ASSERT_TRUE(child.write("4\n"));

    const Finished end = child.finish();
    EXPECT_EQ(end.out, expected::widthErrorLine("-5").append(expected::closing));
    EXPECT_EQ(end.exitStatus, 0);
}

}  // namespace
