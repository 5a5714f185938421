// SPDX-FileCopyrightText: 2026 The rectangle-area developers
// SPDX-License-Identifier: MIT

#include "ChildProcess.h"
#include "ExpectedOutput.h"
#include "NamedCase.h"
#include "Paths.h"

#include <chrono>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace {

using expected::lengthPrompt;
using expected::widthPrompt;

// A person at a terminal sees each prompt before typing the answer, so each
// prompt must reach the output while the program waits for input. A lost
// flush shows up here as a read that times out.
TEST(DialogueTest, EachPromptShowsBeforeTheProgramWaitsForItsAnswer)
{
    ChildProcess child(paths::command(paths::program));

    ASSERT_EQ(child.read(widthPrompt.size()), widthPrompt);

    ASSERT_TRUE(child.write("3\n"));
    ASSERT_EQ(child.read(lengthPrompt.size()), lengthPrompt);

    ASSERT_TRUE(child.write("4\n"));
    const std::string areaLine = expected::areaLine("12");
    EXPECT_EQ(child.read(areaLine.size()), areaLine);

    const Finished end = child.finish();
    EXPECT_EQ(end.out, expected::closing());
    EXPECT_EQ(end.err, "");
    EXPECT_EQ(end.exitStatus, 0);
}

TEST(DialogueTest, LengthPromptShowsAfterANegativeWidth)
{
    ChildProcess child(paths::command(paths::program));

    ASSERT_EQ(child.read(widthPrompt.size()), widthPrompt);
    ASSERT_TRUE(child.write("-5\n"));
    ASSERT_EQ(child.read(lengthPrompt.size()), lengthPrompt);
    ASSERT_TRUE(child.write("4\n"));

    const Finished end = child.finish();
    EXPECT_EQ(end.out, expected::widthErrorLine("-5").append(expected::closing()));
    EXPECT_EQ(end.exitStatus, 0);
}

// The answer comes as soon as the length is read: the program reads nothing
// after it, so text that follows on the same line is never waited for.
// Standard input stays open here, with no end of the line, so a program that
// read on to the line's end would time out.
TEST(DialogueTest, AnswersAtOnceWhateverFollowsTheLengthOnItsLine)
{
    ChildProcess child(paths::command(paths::program));

    ASSERT_TRUE(child.write("3 4 five"));
    const std::string answer = expected::answered(expected::areaLine("12"));
    EXPECT_EQ(child.read(answer.size()), answer);

    const Finished end = child.finish();
    EXPECT_EQ(end.out, "");
    EXPECT_EQ(end.exitStatus, 0);
}

// A length ended by a carriage return alone, with the input left open.
// Where a carriage return is white space like a blank, the answer comes at
// once. On Windows the input is read in text mode, which turns each CRLF
// into a newline: after a carriage return it waits for the next byte, to
// see whether a newline follows, so the answer comes only with the end of
// the input. A half second shows the wait.
#ifdef _WIN32
constexpr bool waitsAfterACarriageReturn = true;
#else
constexpr bool waitsAfterACarriageReturn = false;
#endif

TEST(DialogueTest, LengthEndedByALoneCarriageReturnIsAnsweredAsTheSystemReadsIt)
{
    ChildProcess child(paths::command(paths::program));
    ASSERT_EQ(child.read(widthPrompt.size()), widthPrompt);
    ASSERT_TRUE(child.write("3\n"));
    ASSERT_EQ(child.read(lengthPrompt.size()), lengthPrompt);

    ASSERT_TRUE(child.write("4\r"));
    const std::string areaLine = expected::areaLine("12");
    const std::string atOnce = waitsAfterACarriageReturn
                                   ? child.read(areaLine.size(), std::chrono::milliseconds(500))
                                   : child.read(areaLine.size());
    const Finished end = child.finish();
    EXPECT_EQ(atOnce, waitsAfterACarriageReturn ? "" : areaLine);
    EXPECT_EQ(atOnce + end.out, areaLine + expected::closing());
    EXPECT_EQ(end.exitStatus, 0);
}

// A width that is not a whole number ends the run at once: the program must not
// sit waiting for a length it will not use. Standard input stays open here, so
// a program that waited would time out. After "3-" a read of the length would
// wait: a sign may yet be followed by digits.
// What is typed for the width.
using BrokenWidth = NamedCase<const char*>;

class BrokenWidthTest : public testing::TestWithParam<BrokenWidth> {};

TEST_P(BrokenWidthTest, EndsTheRunWithoutWaitingForALength)
{
    ChildProcess child(paths::command(paths::program));

    ASSERT_EQ(child.read(widthPrompt.size()), widthPrompt);
    ASSERT_TRUE(child.write(GetParam().given));
    const std::string rest = std::string(lengthPrompt)
                                 .append(expected::unreadableWidthLine())
                                 .append(expected::closing());
    EXPECT_EQ(child.read(rest.size()), rest);

    const Finished end = child.finish();
    EXPECT_EQ(end.out, "");
    EXPECT_EQ(end.exitStatus, 1);
}

INSTANTIATE_TEST_SUITE_P(Widths, BrokenWidthTest,
                         testing::Values(BrokenWidth{"Fraction", "2.5\n"},
                                         BrokenWidth{"SignAfterTheDigits", "3-"}),
                         CaseName());

}  // namespace
