// SPDX-FileCopyrightText: 2026 The rectangle-area developers
// SPDX-License-Identifier: MIT

#ifndef RECTANGLE_AREA_TESTS_CHILD_PROCESS_PLATFORM_H
#define RECTANGLE_AREA_TESTS_CHILD_PROCESS_PLATFORM_H

#include "ChildProcess.h"

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What ChildProcess needs of the operating system: one child, its three pipes
// and its exit, each wait up to a deadline. ChildProcess.cpp builds the
// promises on these; ChildProcessPosix.cpp and ChildProcessWindows.cpp each
// give one.
class ChildProcess::Platform {
public:
    using Clock = std::chrono::steady_clock;
    using Deadline = Clock::time_point;

    // How the child ended, if it exited or was ended by a signal.
    struct Exit {
        int status = -1;
        int signal = 0;
    };

    // What is left of the time until deadline, in the milliseconds that the
    // system's waits take; never negative.
    [[nodiscard]] static std::chrono::milliseconds timeLeft(Deadline deadline)
    {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        return std::max(left, std::chrono::milliseconds::zero());
    }

    [[nodiscard]] static std::unique_ptr<Platform> start(const std::vector<std::string>& command,
                                                         const ChildOptions& options);

    // A child still running is killed and waited for.
    virtual ~Platform() = default;
    Platform() = default;
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;
    Platform(Platform&&) = delete;
    Platform& operator=(Platform&&) = delete;

    // Waits until deadline for room in the child's standard input and writes
    // what fits of bytes: how many it took (0 if none by then), or nothing
    // once the child has closed its end.
    [[nodiscard]] virtual std::optional<std::size_t> writeSome(std::string_view bytes,
                                                               Deadline deadline) = 0;

    // Waits until deadline for standard output (into out) or error (into
    // err) to bring something or close; either may be null, not to be read.
    // False if the deadline came first.
    [[nodiscard]] virtual bool readSome(std::string* out, std::string* err, Deadline deadline) = 0;

    [[nodiscard]] virtual bool outputOpen() const = 0;
    [[nodiscard]] virtual bool errorOpen() const = 0;
    virtual void closeInput() = 0;
    virtual void closeOutput() = 0;

    // Waits until deadline for the child to end; past it, kills the child and
    // gives nothing.
    [[nodiscard]] virtual std::optional<Exit> waitForExit(Deadline deadline) = 0;
};

#endif
