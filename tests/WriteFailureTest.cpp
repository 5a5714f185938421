#include "ChildProcess.h"
#include "ExpectedOutput.h"
#include "Program.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <ostream>
#include <string>
#include <tuple>

#include <gtest/gtest.h>

namespace {

// Output that cannot be written, set up by the shell as a user would.
struct LostOutput {
    const char* name;
    const char* redirection;  // of the program's standard output, and input
    int error;                // the errno that the failed write reports
};

void PrintTo(const LostOutput& lost, std::ostream* stream)
{
    *stream << lost.name;
}

// Inputs for each kind of answer: the output is lost whatever it was.
struct Answer {
    const char* name;
    const char* input;
};

void PrintTo(const Answer& answer, std::ostream* stream)
{
    *stream << answer.name;
}

// Runs the program under /bin/sh, with redirections applied to it.
Finished runUnderShell(const std::string& redirections, std::string_view input)
{
    return runWithInput({"/bin/sh", "-c", "exec \"$0\" " + redirections, programPath}, input);
}

std::string caseName(const testing::TestParamInfo<std::tuple<LostOutput, Answer>>& info)
{
    return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
}

class LostOutputTest : public testing::TestWithParam<std::tuple<LostOutput, Answer>> {};

TEST_P(LostOutputTest, ReportsTheFailedWriteOnStandardErrorAndExitsOne)
{
    const LostOutput& lost = std::get<0>(GetParam());
    const Answer& answer = std::get<1>(GetParam());
    const Finished run = runUnderShell(lost.redirection, answer.input);

    ASSERT_FALSE(run.timedOut);
    EXPECT_EQ(run.signal, 0);
    EXPECT_EQ(run.err, expected::writeErrorLine(std::strerror(lost.error)));
    EXPECT_EQ(run.exitStatus, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Outputs, LostOutputTest,
    testing::Combine(testing::Values(LostOutput{"FullDisk", ">/dev/full", ENOSPC},
                                     LostOutput{"ClosedOutput", ">&-", EBADF},
                                     // A failed read comes after the failed write; the
                                     // write's reason is the one to report.
                                     LostOutput{"FullDiskAndClosedInput", ">/dev/full <&-", ENOSPC},
                                     LostOutput{"FullDiskAndInputFromADevice",
                                                ">/dev/full </dev/null", ENOSPC}),
                     testing::Values(Answer{"Area", "3 4\n"}, Answer{"Refusal", "-5 4\n"},
                                     Answer{"UnreadableNumber", "x\n"})),
    caseName);

TEST(BrokenPipeTest, WithSigpipeIgnoredTheFailedWriteIsReported)
{
    ChildProcess child({"/bin/sh", "-c", "trap '' PIPE; exec \"$0\"", programPath});
    child.closeOutput();
    child.write("3 4\n");

    const Finished run = child.finish();
    ASSERT_FALSE(run.timedOut);
    EXPECT_EQ(run.signal, 0);
    EXPECT_EQ(run.err, expected::writeErrorLine(std::strerror(EPIPE)));
    EXPECT_EQ(run.exitStatus, 1);
}

TEST(BrokenPipeTest, WithSigpipeAtItsDefaultTheSignalEndsTheProgram)
{
    ChildProcess child({programPath});
    child.closeOutput();
    child.write("3 4\n");

    const Finished run = child.finish();
    ASSERT_FALSE(run.timedOut);
    EXPECT_EQ(run.signal, SIGPIPE);
    EXPECT_EQ(run.err, "");
}

}  // namespace
