// SPDX-FileCopyrightText: 2026 The rectangle-area developers
// SPDX-License-Identifier: MIT

// The system's headers first: glibc's C++ headers include some of them, and
// a name takes the header that first defines it.
#include <signal.h>  // NOLINT(modernize-deprecated-headers): POSIX's SIGHUP
#include <unistd.h>

#include "ChildProcess.h"
#include "ExpectedOutput.h"
#include "Paths.h"
#include "PseudoTerminal.h"

#include <string_view>

#include <gtest/gtest.h>

namespace {

// The program at a terminal as a user meets it: its standard input is the
// terminal's slave side, with the line editing a terminal has by default,
// and the test types on the master side, as a terminal emulator does. A line
// reaches the program at Enter, or at Ctrl+D without the Ctrl+D itself; a
// Ctrl+D on an empty line is the end of the input for one read, and the
// terminal waits for more typing after it.
class TerminalTest : public testing::Test {
protected:
    void type(std::string_view keys)
    {
        ASSERT_EQ(::write(terminal.master(), keys.data(), keys.size()),
                  static_cast<ssize_t>(keys.size()));
    }

    PseudoTerminal terminal{PseudoTerminal::ForTheChild::slave};
};

// After "3 4" and Ctrl+D the program has both numbers but cannot yet know that
// the length has ended; the second Ctrl+D tells it. It must then answer at
// once: looking further would wait for typing that never comes.
TEST_F(TerminalTest, CtrlDTwiceAfterTheNumbersEndsTheInput)
{
    ChildOptions options;
    options.standardInput = terminal.slave();
    ChildProcess child(paths::command(paths::program), options);
    terminal.closeSlave();
    type("3 4\x04\x04");

    const Finished run = child.finish();
    ASSERT_FALSE(run.timedOut);
    EXPECT_EQ(run.out, expected::answered(expected::areaLine("12")));
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.exitStatus, 0);
}

// When the terminal goes away, the shell there ends the program with
// SIGHUP: waiting for the width, it ends by that signal, at once, and
// writes nothing more, to standard error least of all.
TEST_F(TerminalTest, SighupWhileWaitingEndsItWithNothingOnStandardError)
{
    ChildOptions options;
    options.standardInput = terminal.slave();
    ChildProcess child(paths::command(paths::program), options);
    terminal.closeSlave();
    ASSERT_EQ(child.read(expected::widthPrompt.size()), expected::widthPrompt);

    child.signal(SIGHUP);
    const Finished run = child.finish();
    ASSERT_FALSE(run.timedOut);
    EXPECT_EQ(run.signal, SIGHUP);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");
}

}  // namespace
