// SPDX-FileCopyrightText: 2026 The rectangle-area developers
// SPDX-License-Identifier: MIT

#include "ChildProcess.h"

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

ChildProcess::Timeout ChildProcess::timeLeft(Deadline deadline)
{
    return std::max(std::chrono::duration_cast<Timeout>(deadline - Clock::now()), Timeout::zero());
}

bool ChildProcess::write(std::string_view bytes, Timeout timeout)
{
    const auto deadline = Clock::now() + timeout;
    while (!bytes.empty()) {
        const std::optional<std::size_t> taken = writeSome(bytes, deadline);
        if (!taken || (*taken == 0 && Clock::now() >= deadline)) {
            return false;
        }
        bytes.remove_prefix(*taken);
    }
    return true;
}

std::string ChildProcess::read(std::size_t count, Timeout timeout)
{
    // The deadline is looked at here too, so that the wait is bounded
    // whatever the system's side does.
    const auto deadline = Clock::now() + timeout;
    while (unread.size() < count && outputOpen() && Clock::now() < deadline &&
           readSome(&unread, nullptr, deadline)) {
    }
    // Whatever came beyond count waits for the next read or for finish.
    std::string got = unread.substr(0, count);
    unread.erase(0, count);
    return got;
}

Finished ChildProcess::finish(Timeout timeout)
{
    closeInput();
    const auto deadline = Clock::now() + timeout;
    Finished result;
    result.out = std::move(unread);

    // Both outputs until the child closes them, then the exit, all within the
    // same timeout.
    while (!result.timedOut && (outputOpen() || errorOpen())) {
        result.timedOut = Clock::now() >= deadline || !readSome(&result.out, &result.err, deadline);
    }
    const std::optional<Exit> exit = waitForExit(result.timedOut ? Clock::now() : deadline);
    if (exit) {
        result.exitStatus = exit->status;
        result.signal = exit->signal;
    } else {
        result.timedOut = true;
    }
    return result;
}

Finished runWithInput(const std::vector<std::string>& command, std::string_view input,
                      const ChildOptions& options)
{
    ChildProcess child(command, options);
    child.write(input);
    return child.finish();
}
