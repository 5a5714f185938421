// SPDX-FileCopyrightText: 2026 The rectangle-area developers
// SPDX-License-Identifier: MIT

#include "ChildProcess.h"
#include "ExpectedOutput.h"
#include "Paths.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <regex>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace {

// Fixed, so that a failure is the same on every run and on every machine.
constexpr std::uint32_t seed = 20261222;
constexpr int runs = 250;

// A double as the stream's default format writes it, worked out by C stdio
// instead: %g is six significant digits, the same rule.
std::string shown(double value)
{
    std::array<char, 32> text{};
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-vararg): the independent reference is C's %g.
    const int length = std::snprintf(text.data(), text.size(), "%g", value);
    return {text.data(), static_cast<std::size_t>(length)};
}

// What the program must answer to a width and a length it could read.
std::string expectedFor(int width, int length)
{
    if (width < 0) {
        return expected::answered(expected::widthErrorLine(shown(width)));
    }
    if (length < 0) {
        return expected::answered(expected::lengthErrorLine(shown(length)));
    }
    const double area = static_cast<double>(width) * static_cast<double>(length);
    return expected::answered(expected::areaLine(shown(area)));
}

// The answer line that line gives, with its number matched by number and
// every other character as it stands.
std::regex answerPattern(std::string (*line)(std::string_view), std::string_view number)
{
    constexpr char placeholder = '\x01';
    constexpr std::string_view special = R"(\^$.|?*+()[]{})";
    std::string pattern;
    for (const char character : line(std::string_view(&placeholder, 1))) {
        if (character == placeholder) {
            pattern += number;
            continue;
        }
        if (special.find(character) != std::string_view::npos) {
            pattern += '\\';
        }
        pattern += character;
    }
    return std::regex(pattern);
}

class PropertyTest : public testing::Test {
protected:
    // A number from low to high, both included. Worked out here rather than
    // by std::uniform_int_distribution, whose numbers differ from one standard
    // library to another; the engine's own output is the same everywhere.
    template <typename T>
    // NOLINTNEXTLINE(bugprone-easily-swappable-parameters): low, high, as a range is written.
    T pick(T low, T high)
    {
        const auto lowest = static_cast<std::int64_t>(low);
        const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(high) - lowest) + 1;
        const std::int64_t picked = lowest + static_cast<std::int64_t>(random() % span);
        return static_cast<T>(picked);
    }

    // Input shaped like two numbers, each of which may be broken: a stray
    // sign, point or letter, any byte at all, digits beyond the int range.
    std::string junk()
    {
        std::string text = separator() + field();
        text += pick(0, 4) == 0 ? oddPiece() : separator() + " ";
        text += field();
        for (int tail = pick(0, 2); tail > 0; --tail) {
            text += oddPiece();
        }
        return text;
    }

    // What stands where one number should be: mostly one, often negative,
    // sometimes broken.
    std::string field()
    {
        std::string text;
        if (pick(0, 5) == 0) {
            text += oddPiece();
        }
        if (pick(0, 2) == 0) {
            text += '-';
        }
        if (pick(0, 7) != 0) {
            // Mostly within the int range, sometimes beyond it.
            text += std::to_string(pick(0, 5) == 0 ? pick<long long>(0, 99'999'999'999)
                                                   : pick<long long>(0, 1000));
        }
        if (pick(0, 5) == 0) {
            text += oddPiece();
        }
        return text;
    }

    std::string oddPiece()
    {
        static constexpr std::array<std::string_view, 7> pieces{"-", "+",  ".", "e",
                                                                "x", "--", "\n"};
        if (pick(0, 2) == 0) {
            return {static_cast<char>(pick(0, 255))};  // any byte, one of them
        }
        return std::string(pieces.at(pick<std::size_t>(0, pieces.size() - 1)));
    }

    // Any white space that formatted extraction skips, in any amount.
    std::string separator()
    {
        static constexpr std::array<std::string_view, 7> blanks{" ",  "\n", "\t",     "\r\n",
                                                                "\v", "\f", "  \n\t "};
        std::string text;
        const int count = pick(0, 3);
        for (int i = 0; i < count; ++i) {
            text += blanks.at(pick<std::size_t>(0, blanks.size() - 1));
        }
        return text;
    }

    // Mostly small numbers, where the area is written in full, and often
    // numbers from anywhere in the int range, the limits included.
    int number()
    {
        using Limits = std::numeric_limits<int>;
        switch (pick(0, 3)) {
            case 0:
                return pick(-1000, 1000);
            case 1:
                return pick(0, 1) == 0 ? Limits::min() : Limits::max();
            default:
                return pick(Limits::min(), Limits::max());
        }
    }

    // NOLINTNEXTLINE(cert-msc32-c,cert-msc51-cpp): a fixed seed makes every failure repeatable.
    std::mt19937_64 random{seed};
};

TEST_F(PropertyTest, AnyTwoWholeNumbersGiveTheExpectedAnswer)
{
    for (int run = 0; run < runs; ++run) {
        const int width = number();
        const int length = number();
        const std::string input = separator() + std::to_string(width) + separator() + " " +
                                  std::to_string(length) + separator();
        SCOPED_TRACE("input: " + testing::PrintToString(input));

        // A failure to start the program is reported with the input above.
        Finished answer;
        ASSERT_NO_THROW(answer = runWithInput(paths::command(paths::program), input));

        ASSERT_EQ(answer.out, expectedFor(width, length));
        ASSERT_EQ(answer.exitStatus, 0);
        ASSERT_EQ(answer.err, "");
    }
}

TEST_F(PropertyTest, AnyBytesGiveOneWellFormedAnswer)
{
    const std::string prefix = expected::prompts();
    const std::string closing = expected::closing();
    const std::regex result = answerPattern(expected::areaLine, "-?[0-9.e+]+");
    const std::regex widthRefusal = answerPattern(expected::widthErrorLine, "-[0-9.e+]+");
    const std::regex lengthRefusal = answerPattern(expected::lengthErrorLine, "-[0-9.e+]+");

    for (int run = 0; run < runs; ++run) {
        const std::string input = junk();
        SCOPED_TRACE("input: " + testing::PrintToString(input));

        // A failure to start the program is reported with the input above.
        Finished answer;
        ASSERT_NO_THROW(answer = runWithInput(paths::command(paths::program), input));

        ASSERT_EQ(answer.err, "");
        ASSERT_EQ(answer.signal, 0);
        const std::string& out = answer.out;
        ASSERT_GE(out.size(), prefix.size() + closing.size()) << testing::PrintToString(out);
        ASSERT_EQ(out.substr(0, prefix.size()), prefix) << testing::PrintToString(out);
        ASSERT_EQ(out.substr(out.size() - closing.size()), closing) << testing::PrintToString(out);
        const std::string middle =
            out.substr(prefix.size(), out.size() - prefix.size() - closing.size());
        if (middle == expected::unreadableWidthLine() ||
            middle == expected::unreadableLengthLine()) {
            ASSERT_EQ(answer.exitStatus, 1) << testing::PrintToString(out);
        } else {
            ASSERT_TRUE(std::regex_match(middle, result) ||
                        std::regex_match(middle, widthRefusal) ||
                        std::regex_match(middle, lengthRefusal))
                << testing::PrintToString(out);
            ASSERT_EQ(answer.exitStatus, 0) << testing::PrintToString(out);
        }
    }
}

}  // namespace
