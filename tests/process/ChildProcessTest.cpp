// SPDX-FileCopyrightText: 2026 The rectangle-area developers
// SPDX-License-Identifier: MIT

#include "ChildProcess.h"
#include "ExpectedOutput.h"
#include "Paths.h"

#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Clock = std::chrono::steady_clock;

// The helper's own promise: a child that never reads or never exits fails a
// test within its timeout instead of hanging it.
TEST(ChildProcessTest, FinishGivesUpOnAChildThatClosesItsOutputsAndStays)
{
    ChildProcess child(paths::command(paths::lingeringChild));

    const auto start = Clock::now();
    const Finished run = child.finish(std::chrono::milliseconds{200});
    const auto waited = Clock::now() - start;

    EXPECT_TRUE(run.timedOut);
    EXPECT_LT(waited, std::chrono::seconds{5});
}

// The child is seen running before the write and after it: a child that had
// ended would refuse the write too, and show nothing of the timeout.
TEST(ChildProcessTest, WriteGivesUpOnAChildThatDoesNotRead)
{
    ChildProcess child(paths::command(paths::lingeringChild));
    const std::string started = expected::line("started");
    ASSERT_EQ(child.read(started.size()), started);
    const std::string moreThanAPipeHolds(200'000, 'x');

    const auto start = Clock::now();
    EXPECT_FALSE(child.write(moreThanAPipeHolds, std::chrono::milliseconds{200}));
    const auto waited = Clock::now() - start;

    EXPECT_LT(waited, std::chrono::seconds{5});
    EXPECT_TRUE(child.finish(std::chrono::milliseconds{200}).timedOut);
}

// Arguments reach the child as they were given, whatever they hold, from a
// program whose path holds a space. On Windows one command line carries
// them all, so each is quoted by the rules that the child reads it with.
TEST(ChildProcessTest, ArgumentsReachTheChildAsGiven)
{
    const std::vector<std::string> arguments{
        "plain", "two words", "a \"quote\"", "back\\slash", "trailing\\", "\\\"", ""};
    std::vector<std::string> command = paths::command(paths::argumentsChild);
    command.insert(command.end(), arguments.begin(), arguments.end());

    const Finished run = runWithInput(command, "");

    std::string lines;
    for (const std::string& argument : arguments) {
        lines += expected::line(argument);
    }
    EXPECT_EQ(run.out, lines);
    EXPECT_EQ(run.exitStatus, 0);
}

}  // namespace
