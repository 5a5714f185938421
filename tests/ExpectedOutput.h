// SPDX-FileCopyrightText: 2026 The rectangle-area developers
// SPDX-License-Identifier: MIT

#ifndef RECTANGLE_AREA_TESTS_EXPECTED_OUTPUT_H
#define RECTANGLE_AREA_TESTS_EXPECTED_OUTPUT_H

#include <string>
#include <string_view>

// The program's texts, each written once here so that a change of one
// character in the program fails every test that shows it.
namespace expected {

// The end of a line as the platform's text mode writes it.
#ifdef _WIN32
inline constexpr std::string_view newline = "\r\n";
#else
inline constexpr std::string_view newline = "\n";
#endif

// One line of the program's output: text, then the end of the line.
inline std::string line(std::string_view text)
{
    return std::string(text).append(newline);
}

inline constexpr std::string_view widthPrompt = "Enter the rectangle's width: ";
inline constexpr std::string_view lengthPrompt = "Enter the rectangle's length: ";

inline std::string closing()
{
    return line("End of the program.");
}

inline std::string unreadableWidthLine()
{
    return line("Error: could not read a whole number for the rectangle's width.");
}

inline std::string unreadableLengthLine()
{
    return line("Error: could not read a whole number for the rectangle's length.");
}

// The answer lines, with a number as the program shows it.
inline std::string areaLine(std::string_view shown)
{
    return line("The area of the rectangle is " + std::string(shown));
}

inline std::string widthErrorLine(std::string_view shown)
{
    return line("Error: " + std::string(shown) + " is an invalid value for the rectangle's width.");
}

inline std::string lengthErrorLine(std::string_view shown)
{
    return line("Error: " + std::string(shown) +
                " is an invalid value for the rectangle's length.");
}

// What the program writes to standard error when its input fails, and when
// its output is lost.
inline std::string readErrorLine(std::string_view description)
{
    return line("rectangle-area: read error: " + std::string(description));
}

inline std::string writeErrorLine(std::string_view description)
{
    return line("rectangle-area: write error: " + std::string(description));
}

// Both prompts, as a run given all its input at once writes them.
inline std::string prompts()
{
    return std::string(widthPrompt).append(lengthPrompt);
}

// The whole output of a run: both prompts, the answer line, the closing line.
inline std::string answered(std::string_view answer)
{
    return prompts().append(answer).append(closing());
}

}  // namespace expected

#endif
