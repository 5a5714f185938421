// SPDX-FileCopyrightText: 2026 The rectangle-area developers
// SPDX-License-Identifier: MIT

#ifndef RECTANGLE_AREA_TESTS_CHILD_PROCESS_H
#define RECTANGLE_AREA_TESTS_CHILD_PROCESS_H

#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What a finished child left behind.
struct Finished {
    std::string out;
    std::string err;
    int exitStatus = -1;  // -1 unless the child exited normally
    int signal = 0;       // the signal that ended it, if one did
    bool timedOut = false;
};

// How a child starts where it differs from how a shell starts a program.
struct ChildOptions {
    // No standard input, or no standard output, at all: as after `<&-`, `>&-`.
    bool withoutInput = false;
    bool withoutOutput = false;
    // POSIX: standard input never waits, so reading it while it is empty
    // fails (EAGAIN).
    bool nonBlockingInput = false;
    // POSIX: SIGPIPE ignored, so that writing to a pipe whose reader has gone
    // fails (EPIPE) instead of ending the child. Windows has no such signal:
    // there that write always fails.
    bool sigpipeIgnored = false;
    // POSIX: this descriptor of the test's (a pseudo-terminal's side, say)
    // as the child's standard input, or output, in place of the pipe, and
    // not under its own number. Given to the program itself, with no shell
    // between: a shell run by qemu-user (an arm64 Debian's) would not hand
    // on an ignored SIGPIPE, since qemu handles that signal itself.
    int standardInput = -1;
    int standardOutput = -1;
};

// A program started with pipes on its standard input, output and error, so a
// test can talk to it as a user at a console does. Every wait is bounded: a
// program that never reads, never answers or never exits fails the test
// instead of hanging it, and so does one that outlives being killed, with a
// line that names it. Written here rather than taken from Boost.Process,
// which costs seconds and hundreds of megabytes to compile for one file.
//
// One class: ChildProcess.cpp holds what every system shares, and the build
// compiles one of ChildProcessPosix.cpp and ChildProcessWindows.cpp for the
// system's side, the private operations below.
class ChildProcess {
public:
    using Timeout = std::chrono::milliseconds;
    static constexpr Timeout defaultTimeout{5000};
    // How long a killed child is given to end.
    static constexpr Timeout killTimeout{10000};

    // command is the program's path, then its arguments.
    explicit ChildProcess(const std::vector<std::string>& command,
                          const ChildOptions& options = {});
    // A child still running is killed and waited for.
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ChildProcess(ChildProcess&&) = delete;
    ChildProcess& operator=(ChildProcess&&) = delete;

    // Writes all of bytes to the child's standard input; false if the child
    // stopped reading (closed its end, or the timeout passed).
    bool write(std::string_view bytes, Timeout timeout = defaultTimeout);

    // Returns the next count bytes of standard output, or fewer if the child
    // closes it or the timeout passes first.
    [[nodiscard]] std::string read(std::size_t count, Timeout timeout = defaultTimeout);

    // Closes this end of the child's standard output: from now on it writes
    // to a pipe that nobody reads.
    void closeOutput();

#ifndef _WIN32
    // POSIX: sends the child the signal number, as a shell sends SIGHUP to
    // the programs it started when its terminal goes away.
    void signal(int number);
#endif

    // Closes standard input, collects everything left on standard output and
    // error, and waits for the child to exit; past the timeout, kills it.
    [[nodiscard]] Finished finish(Timeout timeout = defaultTimeout);

private:
    using Clock = std::chrono::steady_clock;
    using Deadline = Clock::time_point;

    // How the child ended, if it exited or was ended by a signal.
    struct Exit {
        int status = -1;
        int signal = 0;
    };

    // What is left of the time until deadline; never negative.
    [[nodiscard]] static Timeout timeLeft(Deadline deadline);

    // The system's side, each wait up to a deadline.
    // Waits for room in the child's standard input and writes what fits of
    // bytes: how many it took (0 if none by the deadline), or nothing once
    // the child has closed its end.
    [[nodiscard]] std::optional<std::size_t> writeSome(std::string_view bytes, Deadline deadline);
    // Waits for standard output (into out) or error (into err) to bring
    // something or close; either may be null, not to be read. False if the
    // deadline came first.
    [[nodiscard]] bool readSome(std::string* out, std::string* err, Deadline deadline);
    [[nodiscard]] bool outputOpen() const;
    [[nodiscard]] bool errorOpen() const;
    void closeInput();
    // Waits for the child to end; past the deadline, kills it and gives
    // nothing.
    [[nodiscard]] std::optional<Exit> waitForExit(Deadline deadline);
    // Kills the child and waits killTimeout at most for it to end; a child
    // that outlives that fails the test.
    void kill();

    struct System;  // the child's process and pipes, as the system holds them
    std::unique_ptr<System> system;
    std::string program;  // the child's path, which a failure names
    std::string unread;   // output that came beyond what read asked for
};

// Starts command, writes input to it, closes its input and waits for the end.
[[nodiscard]] Finished runWithInput(const std::vector<std::string>& command, std::string_view input,
                                    const ChildOptions& options = {});

#endif
