#ifndef RECTANGLE_AREA_TESTS_EXPECTED_OUTPUT_H
#define RECTANGLE_AREA_TESTS_EXPECTED_OUTPUT_H

#include <string>
#include <string_view>

// The program's texts, each written once here so that a change of one
// character in the program fails every test that shows it.
namespace expected {

inline constexpr std::string_view widthPrompt = "Enter the rectangle's width: ";
inline constexpr std::string_view lengthPrompt = "Enter the rectangle's length: ";
inline constexpr std::string_view closing = "End of the program.\n";

inline constexpr std::string_view unreadableWidthLine =
    "Error: could not read a whole number for the rectangle's width.\n";
inline constexpr std::string_view unreadableLengthLine =
    "Error: could not read a whole number for the rectangle's length.\n";

// The answer lines, with a number as the program shows it.
inline std::string areaLine(std::string_view shown)
{
    return "The area of the rectangle is " + std::string(shown) + "\n";
}

inline std::string widthErrorLine(std::string_view shown)
{
    return "Error: " + std::string(shown) + " is an invalid value for the rectangle's width.\n";
}

inline std::string lengthErrorLine(std::string_view shown)
{
    return "Error: " + std::string(shown) + " is an invalid value for the rectangle's length.\n";
}

// What the program writes to standard error when its output is lost.
inline std::string writeErrorLine(std::string_view description)
{
    return "rectangle-area: write error: " + std::string(description) + "\n";
}

// Both prompts, as a run given all its input at once writes them.
inline std::string prompts()
{
    return std::string(widthPrompt).append(lengthPrompt);
}

// The whole output of a run: both prompts, the answer line, the closing line.
inline std::string answered(std::string_view line)
{
    return prompts().append(line).append(closing);
}

}  // namespace expected

#endif
