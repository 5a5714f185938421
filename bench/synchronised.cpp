// SPDX-FileCopyrightText: 2026 The rectangle-area developers
// SPDX-License-Identifier: MIT

// The usual way to read the two numbers, with the standard streams kept in
// step with C's stdio, as they are by default: each character is then read
// by a call of its own. bench/large-input.sh builds it and times the
// program against it on the same input. It writes the texts that the tests
// expect of the program, so that its answer is the program's.
#include "../tests/ExpectedOutput.h"

#include <iostream>
#include <sstream>

int main()
{
    int width = 0;
    int length = 0;
    std::cout << expected::widthPrompt << std::flush;
    std::cin >> width;
    std::cout << expected::lengthPrompt << std::flush;
    std::cin >> length;
    std::ostringstream area;
    area << static_cast<double>(width) * length;
    std::cout << expected::areaLine(area.str()) << expected::closing();
}
