// SPDX-FileCopyrightText: 2026 The rectangle-area developers
// SPDX-License-Identifier: MIT

// The usual way to read the two numbers, with the standard streams kept in
// step with C's stdio, as they are by default: each character is then read
// by a call of its own. bench/large-input.sh builds it and times the
// program against it on the same input.
#include <iostream>

int main()
{
    int width = 0;
    int length = 0;
    std::cout << "Enter the rectangle's width: " << std::flush;
    std::cin >> width;
    std::cout << "Enter the rectangle's length: " << std::flush;
    std::cin >> length;
    std::cout << "The area of the rectangle is " << static_cast<double>(width) * length << '\n';
}
