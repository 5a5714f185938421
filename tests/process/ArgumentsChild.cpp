// SPDX-FileCopyrightText: 2026 The rectangle-area developers
// SPDX-License-Identifier: MIT

#include <iostream>

// A child that writes each of its arguments on a line of its own: what the
// helper's own tests start to show that arguments reach a child as given.
int main(int count, char** arguments)
{
    for (int i = 1; i < count; ++i) {
        // NOLINTNEXTLINE(cppcoreguidelines-pro-bounds-pointer-arithmetic): main's own array.
        std::cout << arguments[i] << '\n';
    }
}
