// SPDX-FileCopyrightText: 2026 The rectangle-area developers
// SPDX-License-Identifier: MIT

#include "ChildProcess.h"
#include "ExpectedOutput.h"
#include "NamedCase.h"
#include "Paths.h"
#include "TypedAnswers.h"

#include <cerrno>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

// Failures of the system that every platform can set up: a standard stream
// that is not there, and a reader that goes away. The dialogue on standard
// output stays as it is; standard error says what failed, and the exit
// status is 1.

namespace {

using expected::lengthPrompt;
using expected::widthPrompt;

// What a write to a pipe whose reader has gone reports. Windows has no
// SIGPIPE, and its C runtime turns the failed WriteFile into EINVAL.
#ifdef _WIN32
constexpr int brokenPipe = EINVAL;
#else
constexpr int brokenPipe = EPIPE;
#endif

ChildOptions withoutInput()
{
    ChildOptions options;
    options.withoutInput = true;
    return options;
}

ChildOptions withoutOutput()
{
    ChildOptions options;
    options.withoutOutput = true;
    return options;
}

// SIGPIPE ignored, as some shells and services start a program, so that a
// write to a pipe with no reader fails instead of ending the program.
ChildOptions sigpipeIgnored()
{
    ChildOptions options;
    options.sigpipeIgnored = true;
    return options;
}

TEST(ReadErrorTest, ClosedInputIsTheSystemsFailureNotTheUsers)
{
    const Finished run = runWithInput(paths::command(paths::program), "", withoutInput());

    ASSERT_FALSE(run.timedOut);
    EXPECT_EQ(run.out, expected::answered(expected::unreadableWidthLine()));
    EXPECT_EQ(run.err, expected::readErrorLine(std::strerror(EBADF)));
    EXPECT_EQ(run.exitStatus, 1);
}

TEST(ReadErrorTest, WithTheOutputLostTooBothAreReportedTheReadFirst)
{
    ChildOptions neither = withoutInput();
    neither.withoutOutput = true;
    const Finished run = runWithInput(paths::command(paths::program), "", neither);

    ASSERT_FALSE(run.timedOut);
    EXPECT_EQ(run.err, expected::readErrorLine(std::strerror(EBADF)) +
                           expected::writeErrorLine(std::strerror(EBADF)));
    EXPECT_EQ(run.exitStatus, 1);
}

class LostOutputTest : public testing::TestWithParam<NamedCase<TypedNumbers>> {};

TEST_P(LostOutputTest, ClosedOutputIsReported)
{
    const TypedNumbers& typed = GetParam().given;
    const std::string input = std::string(typed.width).append(typed.length);
    const Finished run = runWithInput(paths::command(paths::program), input, withoutOutput());

    ASSERT_FALSE(run.timedOut);
    EXPECT_EQ(run.err, expected::writeErrorLine(std::strerror(EBADF)));
    EXPECT_EQ(run.exitStatus, 1);
}

TEST_P(LostOutputTest, ReaderGoneBeforeTheFirstPromptIsReported)
{
    const TypedNumbers& typed = GetParam().given;
    ChildProcess child(paths::command(paths::program), sigpipeIgnored());
    child.closeOutput();
    child.write(std::string(typed.width).append(typed.length));

    const Finished run = child.finish();
    ASSERT_FALSE(run.timedOut);
    EXPECT_EQ(run.signal, 0);
    EXPECT_EQ(run.err, expected::writeErrorLine(std::strerror(brokenPipe)));
    EXPECT_EQ(run.exitStatus, 1);
}

// The reader sees both prompts and goes before the answer comes: only the
// answer is lost, and that must not pass for success.
TEST_P(LostOutputTest, ReaderGoneAfterBothPromptsIsReported)
{
    const TypedNumbers& typed = GetParam().given;
    ChildProcess child(paths::command(paths::program), sigpipeIgnored());
    ASSERT_EQ(child.read(widthPrompt.size()), widthPrompt);
    ASSERT_TRUE(child.write(typed.width));
    ASSERT_EQ(child.read(lengthPrompt.size()), lengthPrompt);
    child.closeOutput();
    ASSERT_TRUE(child.write(typed.length));

    const Finished run = child.finish();
    ASSERT_FALSE(run.timedOut);
    EXPECT_EQ(run.signal, 0);
    EXPECT_EQ(run.err, expected::writeErrorLine(std::strerror(brokenPipe)));
    EXPECT_EQ(run.exitStatus, 1);
}

INSTANTIATE_TEST_SUITE_P(Answers, LostOutputTest, testing::ValuesIn(everyKindOfAnswer()),
                         CaseName());

}  // namespace
