// SPDX-FileCopyrightText: 2026 The rectangle-area developers
// SPDX-License-Identifier: MIT

#ifndef RECTANGLE_AREA_TESTS_CHILD_PROCESS_H
#define RECTANGLE_AREA_TESTS_CHILD_PROCESS_H

#include <chrono>
#include <memory>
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
};

// A program started with pipes on its standard input, output and error, so a
// test can talk to it as a user at a console does. Every wait is bounded: a
// program that never reads, never answers or never exits fails the test
// instead of hanging it. Written here rather than taken from Boost.Process,
// which costs seconds and hundreds of megabytes to compile for one file.
class ChildProcess {
public:
    using Timeout = std::chrono::milliseconds;
    static constexpr Timeout defaultTimeout{5000};

    // command is the program's path, then its arguments.
    explicit ChildProcess(const std::vector<std::string>& command,
                          const ChildOptions& options = {});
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

    // Closes standard input, collects everything left on standard output and
    // error, and waits for the child to exit; past the timeout, kills it.
    [[nodiscard]] Finished finish(Timeout timeout = defaultTimeout);

    class Platform;  // the operating system's side: ChildProcessPlatform.h

private:
    std::unique_ptr<Platform> platform;
    std::string unread;  // output that came beyond what read asked for
};

// Starts command, writes input to it, closes its input and waits for the end.
[[nodiscard]] Finished runWithInput(const std::vector<std::string>& command, std::string_view input,
                                    const ChildOptions& options = {});

#endif
