// SPDX-FileCopyrightText: 2026 The rectangle-area developers
// SPDX-License-Identifier: MIT

// The system's headers first: glibc's C++ headers include some of them, and
// a name takes the header that first defines it.
#include <sys/types.h>
#include <sys/wait.h>

#include "ChildProcess.h"
#include "ExpectedOutput.h"
#include "Paths.h"

#include <chrono>
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

namespace {

using Clock = std::chrono::steady_clock;

// What is left of this process's children: the first that has ended but not
// been waited for (a zombie), or one still running; none at all if there is
// no child left, which is what each test wants.
enum class Children : std::uint8_t { none, zombie, running };

Children childrenLeft()
{
    const pid_t found = ::waitpid(-1, nullptr, WNOHANG);
    if (found > 0) {
        return Children::zombie;
    }
    return found == 0 ? Children::running : Children::none;
}

// The helper's promise that a child does not outlive its ChildProcess: one
// still running when it goes is killed and waited for, so that no zombie is
// left behind, and the wait is short.
TEST(ChildProcessPosixTest, DestroyingItEndsAndReapsAChildStillRunning)
{
    const auto start = Clock::now();
    {
        ChildProcess child(paths::command(paths::lingeringChild));
        const std::string started = expected::line("started");
        ASSERT_EQ(child.read(started.size()), started);
        ASSERT_EQ(childrenLeft(), Children::running);
    }
    EXPECT_LT(Clock::now() - start, std::chrono::seconds{5});
    EXPECT_EQ(childrenLeft(), Children::none);
}

// The same when finish gives up on a child that does not exit.
TEST(ChildProcessPosixTest, FinishThatGivesUpEndsAndReapsTheChild)
{
    ChildProcess child(paths::command(paths::lingeringChild));

    const Finished run = child.finish(std::chrono::milliseconds{200});

    EXPECT_TRUE(run.timedOut);
    EXPECT_EQ(childrenLeft(), Children::none);
}

}  // namespace
