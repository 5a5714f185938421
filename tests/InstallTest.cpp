// SPDX-FileCopyrightText: 2026 The rectangle-area developers
// SPDX-License-Identifier: MIT

#include "ChildProcess.h"
#include "ExpectedOutput.h"
#include "Paths.h"

#include <filesystem>
#include <string>
#include <system_error>

#include <gtest/gtest.h>

#include <stdlib.h>  // NOLINT(modernize-deprecated-headers): POSIX's mkdtemp

namespace {

namespace fs = std::filesystem;

// A prefix of its own for each run, removed afterwards.
class InstallTest : public testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = testing::TempDir() + "rectangle-area-install-XXXXXX";
        // mkdtemp writes the folder's real name over the six X's in place, so pattern must be a
        // writable buffer and is copied to prefix only after the call succeeds.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        prefix = pattern;
    }

    void TearDown() override
    {
        std::error_code ignored;
        // With an error_code, remove_all reports failure there instead of throwing, so a leftover
        // folder does not fail the test.
        fs::remove_all(prefix, ignored);
    }

    fs::path prefix;
};

TEST_F(InstallTest, InstallsAProgramThatAnswersAndItsManualPage)
{
    if (!paths::programIsTheBuilds) {
        GTEST_SKIP() << "it installs the build, and the tests start " << paths::program;
    }
    // --prefix overrides the install prefix configured in the build, for this run only.
    const Finished install =
        runWithInput({paths::cmake, "--install", paths::buildDir, "--prefix", prefix.string()}, "");
    ASSERT_EQ(install.exitStatus, 0) << install.out << install.err;

    EXPECT_TRUE(fs::is_regular_file(prefix / paths::installedManualPage));
    const std::string installed = (prefix / paths::installedProgram).string();
    // Starts the copy under prefix, not paths::program; 3 times 4 must give 12.
    const Finished run = runWithInput(paths::command(installed), "3 4\n");
    EXPECT_EQ(run.out, expected::answered(expected::areaLine("12")));
    EXPECT_EQ(run.exitStatus, 0);
}

}  // namespace
