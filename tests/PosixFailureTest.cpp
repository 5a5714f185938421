// SPDX-FileCopyrightText: 2026 The rectangle-area developers
// SPDX-License-Identifier: MIT

// The system's headers first: glibc's C++ headers include some of them, and
// a name takes the header that first defines it.
#include <signal.h>  // NOLINT(modernize-deprecated-headers): POSIX's SIGPIPE
#include <unistd.h>

#include "ChildProcess.h"
#include "ExpectedOutput.h"
#include "NamedCase.h"
#include "Paths.h"
#include "PseudoTerminal.h"
#include "TypedAnswers.h"

#include <cerrno>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

// Failures of the system that need POSIX to set up: a full disk, a directory
// as input, input that does not wait, a terminal that goes away, and SIGPIPE
// at its default.

namespace {

// Runs the program under /bin/sh, with redirections applied to it, as a
// user's shell would.
Finished runUnderShell(const std::string& redirections, std::string_view input,
                       const ChildOptions& options = {})
{
    std::vector<std::string> shell{"/bin/sh", "-c", "exec \"$@\" " + redirections, "sh"};
    const std::vector<std::string> program = paths::command(paths::program);
    shell.insert(shell.end(), program.begin(), program.end());
    return runWithInput(shell, input, options);
}

// Output that cannot be written, set up by the shell as a user would.
struct LostOutput {
    const char* redirections;  // of the program's standard output, and input
    std::string err;           // what the program says on standard error
};

// What is typed for each kind of answer: the output is lost whatever it was.
using TypedInput = NamedCase<const char*>;

class FullDiskTest : public testing::TestWithParam<std::tuple<NamedCase<LostOutput>, TypedInput>> {
};

TEST_P(FullDiskTest, ReportsWhatFailedOnStandardErrorAndExitsOne)
{
    const LostOutput& lost = std::get<0>(GetParam()).given;
    const char* const input = std::get<1>(GetParam()).given;
    const Finished run = runUnderShell(lost.redirections, input);

    ASSERT_FALSE(run.timedOut);
    EXPECT_EQ(run.signal, 0);
    EXPECT_EQ(run.err, lost.err);
    EXPECT_EQ(run.exitStatus, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Outputs, FullDiskTest,
    testing::Combine(
        testing::Values(
            NamedCase<LostOutput>{"FullDisk",
                                  {">/dev/full", expected::writeErrorLine(std::strerror(ENOSPC))}},
            // Each failure keeps its own reason, though the read comes after
            // the failed write.
            NamedCase<LostOutput>{
                "FullDiskAndClosedInput",
                {">/dev/full <&-", expected::readErrorLine(std::strerror(EBADF)) +
                                       expected::writeErrorLine(std::strerror(ENOSPC))}},
            // Input from a device: nothing that looks at it may spoil the
            // write's reason.
            NamedCase<LostOutput>{
                "FullDiskAndInputFromADevice",
                {">/dev/full </dev/null", expected::writeErrorLine(std::strerror(ENOSPC))}}),
        testing::Values(TypedInput{"Area", "3 4\n"}, TypedInput{"Refusal", "-5 4\n"},
                        TypedInput{"UnreadableNumber", "x\n"})),
    CaseName());

TEST(ReadErrorTest, DirectoryAsInputIsReported)
{
    const Finished run = runUnderShell("</", "");

    ASSERT_FALSE(run.timedOut);
    EXPECT_EQ(run.out, expected::answered(expected::unreadableWidthLine()));
    EXPECT_EQ(run.err, expected::readErrorLine(std::strerror(EISDIR)));
    EXPECT_EQ(run.exitStatus, 1);
}

TEST(ReadErrorTest, EmptyInputThatDoesNotWaitIsReported)
{
    ChildOptions options;
    options.nonBlockingInput = true;
    ChildProcess child(paths::command(paths::program), options);

    // Standard input stays open and empty until the program has answered, so
    // its read finds nothing there.
    const std::string answer = expected::answered(expected::unreadableWidthLine());
    EXPECT_EQ(child.read(answer.size()), answer);
    const Finished run = child.finish();
    ASSERT_FALSE(run.timedOut);
    EXPECT_EQ(run.err, expected::readErrorLine(std::strerror(EAGAIN)));
    EXPECT_EQ(run.exitStatus, 1);
}

// At a terminal that went away before the program read from it, the system
// gives the read the end of the input, not an error: the could-not-read line,
// with nothing on standard error. (One that goes away while the program
// waits gives a read error, as below.)
TEST(ReadErrorTest, TerminalGoneBeforeTheReadIsTheEndOfTheInput)
{
    PseudoTerminal terminal{PseudoTerminal::ForTheChild::slave};
    terminal.closeMaster();
    ChildOptions options;
    options.standardInput = terminal.slave();
    ChildProcess child(paths::command(paths::program), options);
    terminal.closeSlave();

    const Finished run = child.finish();
    ASSERT_FALSE(run.timedOut);
    EXPECT_EQ(run.out, expected::answered(expected::unreadableWidthLine()));
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.exitStatus, 1);
}

// A pseudo-terminal with the program reading the master side, which a
// terminal emulator reads, and the test writing on the slave side, the
// terminal's own. Once the test closes that side, every read of the
// program's fails with EIO, whether it was waiting already or comes later,
// once it has read what was written before: a read error that a test can
// place exactly.
class TerminalGoneTest : public testing::Test {
protected:
    std::unique_ptr<ChildProcess> start(ChildOptions options = {})
    {
        options.standardInput = terminal.master();
        auto child = std::make_unique<ChildProcess>(paths::command(paths::program), options);
        terminal.closeMaster();
        return child;
    }

    // Writes on the terminal's side, as the program there would.
    void write(std::string_view text)
    {
        ASSERT_EQ(::write(terminal.slave(), text.data(), text.size()),
                  static_cast<ssize_t>(text.size()));
    }

    void goAway() { terminal.closeSlave(); }

    // Once the read has failed (EIO) and the write too (EPIPE), in either
    // order: each line keeps its own reason, the read's first.
    static void expectBothFailuresReported(ChildProcess& child)
    {
        const Finished run = child.finish();
        ASSERT_FALSE(run.timedOut);
        EXPECT_EQ(run.err, expected::readErrorLine(std::strerror(EIO)) +
                               expected::writeErrorLine(std::strerror(EPIPE)));
        EXPECT_EQ(run.exitStatus, 1);
    }

    // Starts the program and answers the width once it is asked for.
    std::unique_ptr<ChildProcess> startAndAnswerTheWidth(const ChildOptions& options = {})
    {
        std::unique_ptr<ChildProcess> child = start(options);
        EXPECT_EQ(child->read(expected::widthPrompt.size()), expected::widthPrompt);
        write("3\n");
        EXPECT_EQ(child->read(expected::lengthPrompt.size()), expected::lengthPrompt);
        return child;
    }

    PseudoTerminal terminal{PseudoTerminal::ForTheChild::master};
};

TEST_F(TerminalGoneTest, ReadAfterTheTerminalHasGoneIsReported)
{
    const std::unique_ptr<ChildProcess> child = startAndAnswerTheWidth();
    goAway();

    const Finished run = child->finish();
    ASSERT_FALSE(run.timedOut);
    EXPECT_EQ(run.out, expected::unreadableLengthLine().append(expected::closing()));
    EXPECT_EQ(run.err, expected::readErrorLine(std::strerror(EIO)));
    EXPECT_EQ(run.exitStatus, 1);
}

// The write fails after the read has: each line keeps its own reason.
TEST_F(TerminalGoneTest, WithTheOutputLostAfterwardsEachFailureKeepsItsReason)
{
    ChildOptions options;
    options.sigpipeIgnored = true;
    const std::unique_ptr<ChildProcess> child = startAndAnswerTheWidth(options);
    child->closeOutput();
    goAway();

    expectBothFailuresReported(*child);
}

// The length prompt is lost, then the read fails: the write's reason is the
// write's own, though the read's came after it.
TEST_F(TerminalGoneTest, WithTheLengthPromptLostEachFailureKeepsItsReason)
{
    ChildOptions options;
    options.sigpipeIgnored = true;
    const std::unique_ptr<ChildProcess> child = start(options);
    ASSERT_EQ(child->read(expected::widthPrompt.size()), expected::widthPrompt);
    child->closeOutput();
    write("3\n");
    goAway();

    expectBothFailuresReported(*child);
}

// A pseudo-terminal with the program writing on the slave side, as at a
// terminal, and the test reading the master side, as a terminal emulator
// does. Once the test closes the master, every write of the program's fails
// with EIO: the terminal has gone. At a terminal libc++ writes through C's
// line-buffered stdout, whose failed writes set only its error indicator.
class OutputTerminalGoneTest : public testing::TestWithParam<NamedCase<TypedNumbers>> {
protected:
    PseudoTerminal terminal{PseudoTerminal::ForTheChild::slave};
};

TEST_P(OutputTerminalGoneTest, AfterTheLengthPromptTheLostAnswerIsReported)
{
    const TypedNumbers& typed = GetParam().given;
    ChildOptions options;
    options.standardOutput = terminal.slave();
    ChildProcess child(paths::command(paths::program), options);
    terminal.closeSlave();
    ASSERT_EQ(terminal.readMaster(expected::widthPrompt.size()), expected::widthPrompt);
    ASSERT_TRUE(child.write(typed.width));
    ASSERT_EQ(terminal.readMaster(expected::lengthPrompt.size()), expected::lengthPrompt);
    terminal.closeMaster();
    ASSERT_TRUE(child.write(typed.length));

    const Finished run = child.finish();
    ASSERT_FALSE(run.timedOut);
    EXPECT_EQ(run.signal, 0);
    EXPECT_EQ(run.err, expected::writeErrorLine(std::strerror(EIO)));
    EXPECT_EQ(run.exitStatus, 1);
}

INSTANTIATE_TEST_SUITE_P(Answers, OutputTerminalGoneTest, testing::ValuesIn(everyKindOfAnswer()),
                         CaseName());

// Digits that a failed read follows are no number: what follows a number must
// be white space or the end of the input, and a failed read is neither.
using DigitsBeforeAFailedRead = NamedCase<const char*>;

class DigitsBeforeTheTerminalGoesTest
    : public TerminalGoneTest,
      public testing::WithParamInterface<DigitsBeforeAFailedRead> {};

TEST_P(DigitsBeforeTheTerminalGoesTest, AreNoLength)
{
    const std::unique_ptr<ChildProcess> child = start();
    write(GetParam().given);
    goAway();

    const Finished run = child->finish();
    ASSERT_FALSE(run.timedOut);
    EXPECT_EQ(run.out, expected::answered(expected::unreadableLengthLine()));
    EXPECT_EQ(run.err, expected::readErrorLine(std::strerror(EIO)));
    EXPECT_EQ(run.exitStatus, 1);
}

INSTANTIATE_TEST_SUITE_P(Lengths, DigitsBeforeTheTerminalGoesTest,
                         testing::Values(DigitsBeforeAFailedRead{"AfterTheWidth", "12 3"},
                                         DigitsBeforeAFailedRead{"OfBothNumbers", "3 4"}),
                         CaseName());

// A pipe whose reader has gone ends the program by SIGPIPE, as it does every
// Unix tool: nothing is written to standard error.
TEST(BrokenPipeTest, WithSigpipeAtItsDefaultTheSignalEndsTheProgram)
{
    ChildProcess child(paths::command(paths::program));
    child.closeOutput();
    child.write("3 4\n");

    const Finished run = child.finish();
    ASSERT_FALSE(run.timedOut);
    EXPECT_EQ(run.signal, SIGPIPE);
    EXPECT_EQ(run.err, "");
}

}  // namespace
