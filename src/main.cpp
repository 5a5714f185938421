// SPDX-FileCopyrightText: 2026 The rectangle-area developers
// SPDX-License-Identifier: MIT

#include "Rectangle.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <istream>
#include <locale>
#include <optional>

// Asks for a width and a length, lets a Rectangle accept or refuse them, and
// prints the area or one error line, then the closing line.
//
// Exit status: 0 for an answer (an area or a refused value), 1 when a number
// could not be read, the input failed or the output could not be written.

namespace {

// Reads one whole number. It counts only if white space or the end of the
// input follows it: from "2.5" or "3abc", >> alone would take 2 or 3.
[[nodiscard]] std::optional<int> readWholeNumber(std::istream& input)
{
    int number = 0;
    if (!(input >> number)) {
        return std::nullopt;
    }
    // At the end of the input nothing follows. Looking further would fail the
    // stream, and at a terminal wait for more typing.
    if (input.eof()) {
        return number;
    }
    // The extraction stopped at this character, so it is already in the
    // buffer: looking at it never waits for input. White space is what the
    // stream's own character class says, as when >> skips it.
    const char next = std::istream::traits_type::to_char_type(input.rdbuf()->sgetc());
    if (std::use_facet<std::ctype<char>>(input.getloc()).is(std::ctype_base::space, next)) {
        return number;
    }
    return std::nullopt;
}

// Whether reading standard input failed in the system, rather than meeting
// the end of the input or something that is not a whole number. libstdc++
// sets badbit when its buffer's read fails; libc++ reads through C's stdin,
// whose error indicator is then set.
[[nodiscard]] bool inputFailed()
{
    return std::cin.bad() || std::ferror(stdin) != 0;
}

// Whether writing standard output failed. libstdc++ sets badbit; libc++
// writes through C's stdout, which at a terminal is line-buffered: a failed
// write there sets stdout's error indicator and nothing else, so std::cout
// would go on as if all had been written.
[[nodiscard]] bool outputFailed()
{
    return !std::cout || std::ferror(stdout) != 0;
}

}  // namespace

int main()
{
    // The program reads and writes nothing through C stdio itself (it only
    // asks the error indicators of stdin and stdout), so the standard streams
    // need not stay in step with it; unsynchronised, libstdc++ reads whole
    // blocks instead of one character per call, which matters when the input
    // is large. This must come before the first input or output. The tie of
    // std::cin to std::cout is kept.
    std::ios_base::sync_with_stdio(false);

    Rectangle myRectangle;

    // A failed read or write tells why only through errno, which the next call
    // may change. So standard output is flushed and checked before each read
    // (the tie then finds nothing left to flush) and at the end, and each read
    // is checked as soon as it returns: the first failure's errno is kept.
    int writeErrno = 0;
    const auto flushOutput = [&writeErrno] {
        std::cout.flush();
        if (outputFailed() && writeErrno == 0) {
            writeErrno = errno;
        }
    };
    // A read that failed is neither white space nor the end of the input, so
    // the digits before it are no number: libc++, whose failed read looks
    // like the end of the input to >>, would keep them.
    int readErrno = 0;
    const auto readNumber = [&readErrno]() -> std::optional<int> {
        const std::optional<int> number = readWholeNumber(std::cin);
        if (inputFailed()) {
            if (readErrno == 0) {
                readErrno = errno;
            }
            return std::nullopt;
        }
        return number;
    };

    // Both prompts are always written; once the width has failed, the length
    // is not read.
    std::cout << "Enter the rectangle's width: ";
    flushOutput();
    const std::optional<int> width = readNumber();

    std::cout << "Enter the rectangle's length: ";
    flushOutput();
    const std::optional<int> length = width ? readNumber() : std::nullopt;

    // A number that could not be read is reported as such, never turned into
    // an area: the Rectangle is given only numbers the user actually typed.
    int status = 0;
    if (!width) {
        std::cout << "Error: could not read a whole number for the rectangle's width.\n";
        status = 1;
    } else if (!length) {
        std::cout << "Error: could not read a whole number for the rectangle's length.\n";
        status = 1;
    } else {
        // The refusals are caught by value on purpose: each is a small,
        // trivially copyable type that derives from nothing, so nothing can be
        // sliced off.
        try {
            myRectangle.setWidth(static_cast<double>(*width));
            myRectangle.setLength(static_cast<double>(*length));
            // The answer's line is flushed as it is written, with the end-of-line
            // manipulator, whatever comes after it.
            // NOLINTNEXTLINE(performance-avoid-endl)
            std::cout << "The area of the rectangle is " << myRectangle.getArea() << std::endl;
        } catch (Rectangle::NegativeWidth e) {  // cppcheck-suppress catchExceptionByValue
            std::cout << "Error: " << e.getValue()
                      << " is an invalid value for the rectangle's width.\n";
        } catch (Rectangle::NegativeLength e) {  // cppcheck-suppress catchExceptionByValue
            std::cout << "Error: " << e.getValue()
                      << " is an invalid value for the rectangle's length.\n";
        }
    }

    std::cout << "End of the program.\n";
    flushOutput();

    // A failure of the system is the system's, never the user's: said on
    // standard error, whatever the answer was, the read's cause first.
    if (inputFailed()) {
        std::cerr << "rectangle-area: read error: " << std::strerror(readErrno) << '\n';
        status = 1;
    }
    if (outputFailed()) {
        std::cerr << "rectangle-area: write error: " << std::strerror(writeErrno) << '\n';
        status = 1;
    }
    return status;
}
