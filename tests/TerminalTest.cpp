#include "ChildProcess.h"

#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace {

constexpr const char* program = RECTANGLE_AREA_PROGRAM;

constexpr std::string_view widthPrompt = "Enter the rectangle's width: ";
constexpr std::string_view lengthPrompt = "Enter the rectangle's length: ";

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
    constexpr std::string_view areaLine = "The area of the rectangle is 12\n";
    EXPECT_EQ(child.read(areaLine.size()), areaLine);

    const Finished end = child.finish();
    EXPECT_EQ(end.out, "End of the program.\n");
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
    EXPECT_EQ(end.out,
              "Error: -5 is an invalid value for the rectangle's width.\n"
              "End of the program.\n");
    EXPECT_EQ(end.exitStatus, 0);
}

}  // namespace
