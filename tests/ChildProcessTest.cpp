// SPDX-FileCopyrightText: 2026 The rectangle-area developers
// SPDX-License-Identifier: MIT

#include "ChildProcess.h"
#include "Paths.h"

#include <chrono>
#include <string>

#include <gtest/gtest.h>

namespace {

using Clock = std::chrono::steady_clock;

// The helper's own promise: a child that never reads or never exits fails a
// test within its timeout instead of hanging it.
TEST(ChildProcessTest, FinishGivesUpOnAChildThatClosesItsOutputsAndStays)
{
    ChildProcess child({paths::lingeringChild});

    const auto start = Clock::now();
    const Finished run = child.finish(std::chrono::milliseconds{200});
    const auto waited = Clock::now() - start;

    EXPECT_TRUE(run.timedOut);
    EXPECT_LT(waited, std::chrono::seconds{5});
}

TEST(ChildProcessTest, WriteGivesUpOnAChildThatDoesNotRead)
{
    ChildProcess child({paths::lingeringChild});
    const std::string moreThanAPipeHolds(200'000, 'x');

    const auto start = Clock::now();
    EXPECT_FALSE(child.write(moreThanAPipeHolds, std::chrono::milliseconds{200}));
    const auto waited = Clock::now() - start;

    EXPECT_LT(waited, std::chrono::seconds{5});
}

}  // namespace
