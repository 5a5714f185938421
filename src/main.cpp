#include "Rectangle.h"

#include <cerrno>
#include <cstring>
#include <iostream>
#include <istream>
#include <locale>
#include <string_view>

// Asks for a width and a length, lets a Rectangle accept or refuse them, and
// prints the area or one error line, then the closing line.
//
// Exit status: 0 for an answer (an area or a refused value), 1 when a number
// could not be read or the output could not be written.

namespace {

// Every text the program writes, each in one place.
namespace text {
constexpr std::string_view widthPrompt = "Enter the rectangle's width: ";
constexpr std::string_view lengthPrompt = "Enter the rectangle's length: ";
constexpr std::string_view area = "The area of the rectangle is ";
constexpr std::string_view error = "Error: ";
constexpr std::string_view invalidValue = " is an invalid value for the";
constexpr std::string_view forWidth = " rectangle's width.\n";
constexpr std::string_view forLength = " rectangle's length.\n";
constexpr std::string_view unreadableWidth =
    "Error: could not read a whole number for the rectangle's width.\n";
constexpr std::string_view unreadableLength =
    "Error: could not read a whole number for the rectangle's length.\n";
constexpr std::string_view closing = "End of the program.\n";
constexpr std::string_view writeError = "rectangle-area: write error: ";
}  // namespace text

// Reads one whole number into number. It counts only if white space or the end
// of the input follows it: from "2.5" or "3abc", >> alone would take 2 or 3.
[[nodiscard]] bool readWholeNumber(std::istream& input, int& number)
{
    if (!(input >> number)) {
        return false;
    }
    // At the end of the input nothing follows. Looking further would fail the
    // stream, and at a terminal wait for more typing.
    if (input.eof()) {
        return true;
    }
    // The extraction stopped at this character, so it is already in the
    // buffer: looking at it never waits for input.
    using Traits = std::istream::traits_type;
    const Traits::int_type next = input.rdbuf()->sgetc();
    return Traits::eq_int_type(next, Traits::eof()) ||
           std::isspace(Traits::to_char_type(next), input.getloc());
}

}  // namespace

int main()
{
    // The program uses no C stdio, so the standard streams need not stay in
    // step with it; unsynchronised they read whole blocks instead of one
    // character per call, which matters when the input is large. This must come
    // before the first input or output. The tie of std::cin to std::cout is
    // kept.
    std::ios_base::sync_with_stdio(false);

    Rectangle myRectangle;
    // Only read when the extraction succeeded; zero keeps them defined anyway.
    int width = 0;
    int length = 0;

    // A failed write tells why only through errno, and a later read may
    // change errno. So standard output is flushed and checked here before each
    // read (the tie then finds nothing left to flush) and at the end: no read
    // comes between a write and its check, and the first failure's errno is
    // kept.
    int writeErrno = 0;
    const auto flushOutput = [&writeErrno] {
        if (!std::cout.flush() && writeErrno == 0) {
            writeErrno = errno;
        }
    };

    // Both prompts are always written; once the width has failed, the length
    // is not read.
    std::cout << text::widthPrompt;
    flushOutput();
    const bool widthRead = readWholeNumber(std::cin, width);

    std::cout << text::lengthPrompt;
    flushOutput();
    const bool lengthRead = widthRead && readWholeNumber(std::cin, length);

    // A number that could not be read is reported as such, never turned into
    // an area: the Rectangle is given only numbers the user actually typed.
    int status = 0;
    if (!widthRead) {
        std::cout << text::unreadableWidth;
        status = 1;
    } else if (!lengthRead) {
        std::cout << text::unreadableLength;
        status = 1;
    } else {
        // The refusals are caught by value on purpose: each is a small,
        // trivially copyable type that derives from nothing, so nothing can be
        // sliced off.
        try {
            myRectangle.setWidth(static_cast<double>(width));
            myRectangle.setLength(static_cast<double>(length));
            std::cout << text::area << myRectangle.getArea() << std::endl;
        } catch (Rectangle::NegativeWidth e) {  // cppcheck-suppress catchExceptionByValue
            std::cout << text::error << e.getValue() << text::invalidValue << text::forWidth;
        } catch (Rectangle::NegativeLength e) {  // cppcheck-suppress catchExceptionByValue
            std::cout << text::error << e.getValue() << text::invalidValue << text::forLength;
        }
    }

    std::cout << text::closing;
    flushOutput();
    if (!std::cout) {
        // Whatever the answer was, the user did not get it.
        std::cerr << text::writeError << std::strerror(writeErrno) << '\n';
        return 1;
    }
    return status;
}
