#include "ChildProcess.h"

#include <chrono>

#include <gtest/gtest.h>

namespace {

// The helper's own promise: finish is bounded even when the child closes its
// outputs and then lingers, so a program that never exits fails a test
// instead of hanging it.
TEST(ChildProcessTest, FinishGivesUpOnAChildThatClosesItsOutputsAndStays)
{
    ChildProcess child({"/bin/sh", "-c", "exec >&- 2>&-; sleep 30"});

    const auto start = std::chrono::steady_clock::now();
    const Finished run = child.finish(std::chrono::milliseconds{200});
    const auto waited = std::chrono::steady_clock::now() - start;

    EXPECT_TRUE(run.timedOut);
    EXPECT_LT(waited, std::chrono::seconds{5});
}

}  // namespace
