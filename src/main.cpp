#include <iostream>

#include "Rectangle.h"

// Asks for a width and a length, lets a Rectangle accept or refuse them, and
// prints the area or one error line, then the closing line.
//
// Exit status: 0 when both numbers were read (a refused negative value
// included), 1 when either could not be read as a whole number.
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

    // Both prompts are always written. std::cin is tied to std::cout, so each
    // prompt is flushed before the program waits; once the width read has
    // failed, the stream skips the length read without waiting.
    std::cout << "Enter the rectangle's width: ";
    std::cin >> width;
    const bool widthRead = !std::cin.fail();

    std::cout << "Enter the rectangle's length: ";
    std::cin >> length;
    const bool lengthRead = !std::cin.fail();

    // A number that could not be read is reported as such, never turned into
    // an area: the Rectangle is given only numbers the user actually typed.
    int status = 0;
    if (!widthRead) {
        std::cout << "Error: could not read a whole number for the rectangle's width.\n";
        status = 1;
    } else if (!lengthRead) {
        std::cout << "Error: could not read a whole number for the rectangle's length.\n";
        status = 1;
    } else {
        // The refusals are caught by value on purpose: each is a small,
        // trivially copyable type that derives from nothing, so nothing can be
        // sliced off.
        try {
            myRectangle.setWidth(static_cast<double>(width));
            myRectangle.setLength(static_cast<double>(length));
            std::cout << "The area of the rectangle is " << myRectangle.getArea() << std::endl;
        } catch (Rectangle::NegativeWidth e) {  // cppcheck-suppress catchExceptionByValue
            std::cout << "Error: " << e.getValue() << " is an invalid value for the"
                      << " rectangle's width.\n";
        } catch (Rectangle::NegativeLength e) {  // cppcheck-suppress catchExceptionByValue
            std::cout << "Error: " << e.getValue() << " is an invalid value for the"
                      << " rectangle's length.\n";
        }
    }

    std::cout << "End of the program.\n";
    return status;
}
