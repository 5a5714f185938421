// SPDX-FileCopyrightText: 2026 The rectangle-area developers
// SPDX-License-Identifier: MIT

#ifndef RECTANGLE_AREA_TESTS_PSEUDO_TERMINAL_H
#define RECTANGLE_AREA_TESTS_PSEUDO_TERMINAL_H

// The system's headers first: glibc's C++ headers include some of them, and
// a name takes the header that first defines it.
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>  // NOLINT(modernize-deprecated-headers): POSIX's pseudo-terminals
#include <unistd.h>

#include "ChildProcess.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <system_error>

// A pseudo-terminal: the master side, which a terminal emulator holds, and
// the slave side, which the programs run at the terminal read. Each side is
// closed when it is no longer wanted, or with the object. The side meant for
// the child is given to it (ChildOptions); the other is close-on-exec, so
// that only the test holds it and closing it there has its effect.
class PseudoTerminal {
public:
    enum class ForTheChild : std::uint8_t { master, slave };

    explicit PseudoTerminal(ForTheChild inherited) : masterSide(::posix_openpt(O_RDWR | O_NOCTTY))
    {
        if (masterSide < 0 || ::grantpt(masterSide) != 0 || ::unlockpt(masterSide) != 0) {
            fail("posix_openpt");
        }
        const char* name = ::ptsname(masterSide);
        // NOLINTBEGIN(cppcoreguidelines-pro-type-vararg): fcntl and open are POSIX's own.
        slaveSide = name == nullptr ? -1 : ::open(name, O_RDWR | O_NOCTTY);
        if (slaveSide < 0) {
            fail("opening the pseudo-terminal's slave side");
        }
        const int ours = inherited == ForTheChild::master ? slaveSide : masterSide;
        if (::fcntl(ours, F_SETFD, FD_CLOEXEC) != 0) {
            fail("fcntl");
        }
        // NOLINTEND(cppcoreguidelines-pro-type-vararg)
    }
    ~PseudoTerminal()
    {
        closeMaster();
        closeSlave();
    }
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;
    PseudoTerminal(PseudoTerminal&&) = delete;
    PseudoTerminal& operator=(PseudoTerminal&&) = delete;

    [[nodiscard]] int master() const noexcept { return masterSide; }
    [[nodiscard]] int slave() const noexcept { return slaveSide; }
    void closeMaster() noexcept { closeSide(masterSide); }
    void closeSlave() noexcept { closeSide(slaveSide); }

    // What the program at the terminal wrote, as the master side reads it:
    // the next count bytes, or fewer if no more come within timeout or the
    // slave side is closed with nothing left to read.
    [[nodiscard]] std::string readMaster(
        std::size_t count, std::chrono::milliseconds timeout = ChildProcess::defaultTimeout)
    {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        std::string got;
        std::array<char, 256> buffer{};
        while (got.size() < count) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            pollfd ready{masterSide, POLLIN, 0};
            const int polled =
                ::poll(&ready, 1, static_cast<int>(std::max<long long>(left.count(), 0)));
            if (polled < 0 && errno == EINTR) {
                continue;
            }
            if (polled <= 0) {
                break;
            }
            const ssize_t bytes =
                ::read(masterSide, buffer.data(), std::min(buffer.size(), count - got.size()));
            if (bytes <= 0) {
                break;
            }
            got.append(buffer.data(), static_cast<std::size_t>(bytes));
        }
        return got;
    }

private:
    [[noreturn]] void fail(const char* what)
    {
        const int error = errno;
        closeMaster();
        closeSlave();
        throw std::system_error(error, std::generic_category(), what);
    }

    static void closeSide(int& side) noexcept
    {
        if (side >= 0) {
            ::close(side);
            side = -1;
        }
    }

    int masterSide = -1;
    int slaveSide = -1;
};

#endif
