// SPDX-FileCopyrightText: 2026 The rectangle-area developers
// SPDX-License-Identifier: MIT

#include <chrono>
#include <cstdio>
#include <thread>

// A child that never reads its input, says "started" on a line of its own,
// closes its outputs and stays: what the helper's own tests start to show
// that no wait of theirs is unbounded. The line lets them see it running
// before they give up on it.
int main()
{
    if (std::puts("started") < 0) {
        return 1;
    }
    // NOLINTBEGIN(cppcoreguidelines-owning-memory): closing them is the point.
    if (std::fclose(stdout) != 0 || std::fclose(stderr) != 0) {
        return 1;
    }
    // NOLINTEND(cppcoreguidelines-owning-memory)
    std::this_thread::sleep_for(std::chrono::seconds{30});
}
