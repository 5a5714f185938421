// SPDX-FileCopyrightText: 2026 The rectangle-area developers
// SPDX-License-Identifier: MIT

#include "ChildProcess.h"
#include "ExpectedOutput.h"
#include "NamedCase.h"
#include "Paths.h"

#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Says in the suite's output which program the tests start, and that it
// answers: a run of the suite against a release file's program shows, in
// this line, that it started that program (.ci/suite-against reads it).
TEST(ProgramUnderTestTest, IsNamedInTheOutputAndAnswers)
{
    std::cout << "the tests start " << paths::program << '\n';
    const Finished run = runWithInput(paths::command(paths::program), "3 4\n");
    EXPECT_EQ(run.out, expected::answered(expected::areaLine("12")));
    EXPECT_EQ(run.exitStatus, 0);
}

// The whole output of a run, one helper for each kind of answer in the table.
std::string area(std::string_view shown)
{
    return expected::answered(expected::areaLine(shown));
}

std::string widthError(std::string_view shown)
{
    return expected::answered(expected::widthErrorLine(shown));
}

std::string lengthError(std::string_view shown)
{
    return expected::answered(expected::lengthErrorLine(shown));
}

std::string unreadableWidth()
{
    return expected::answered(expected::unreadableWidthLine());
}

std::string unreadableLength()
{
    return expected::answered(expected::unreadableLengthLine());
}

// The program reads no arguments: whatever it is given, it asks and answers
// as usual, and says nothing of them.
TEST(ArgumentsTest, AreIgnored)
{
    std::vector<std::string> command = paths::command(paths::program);
    command.insert(command.end(), {"--help", "-x", "foo"});
    const Finished run = runWithInput(command, "3 4\n");

    EXPECT_EQ(run.out, area("12"));
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.exitStatus, 0);
}

// What a run is given, and what it must answer.
struct Session {
    std::string input;
    std::string output;
    int exitStatus;
};

class ConsoleTest : public testing::TestWithParam<NamedCase<Session>> {};

TEST_P(ConsoleTest, WritesExactlyTheExpectedBytesAndExitStatus)
{
    const Session& session = GetParam().given;
    const Finished run = runWithInput(paths::command(paths::program), session.input);

    ASSERT_FALSE(run.timedOut);
    EXPECT_EQ(run.signal, 0);
    EXPECT_EQ(run.out, session.output);
    EXPECT_EQ(run.exitStatus, session.exitStatus);
    EXPECT_EQ(run.err, "");
}

std::vector<NamedCase<Session>> sessions()
{
    return {
        // Accepted numbers give the area in the stream's default format.
        {"Area", {"3\n4\n", area("12"), 0}},
        {"ZeroWidth", {"0\n7\n", area("0"), 0}},
        {"ZeroLength", {"7\n0\n", area("0"), 0}},
        {"MinusZeroIsZero", {"-0\n4\n", area("0"), 0}},
        {"PlusSigns", {"+3\n+4\n", area("12"), 0}},
        {"SixDigitArea", {"999\n1000\n", area("999000"), 0}},
        {"SevenDigitAreaInExponentForm", {"1000\n1000\n", area("1e+06"), 0}},
        {"AreaRoundedToSixDigits", {"1234\n1001\n", area("1.23523e+06"), 0}},
        {"TenBillion", {"100000\n100000\n", area("1e+10"), 0}},
        {"LargestInts", {"2147483647\n2147483647\n", area("4.61169e+18"), 0}},
        // Dimensions carried as float, not double, would show 1.65589e+18.
        {"AreaOfDimensionsAFloatWouldRound", {"943750436 1754579315\n", area("1.65588e+18"), 0}},

        // A negative number is refused; the first one refused is named.
        {"NegativeWidth", {"-5\n4\n", widthError("-5"), 0}},
        {"NegativeLength", {"5\n-2\n", lengthError("-2"), 0}},
        {"BothNegativeNamesTheWidth", {"-5\n-2\n", widthError("-5"), 0}},
        {"NegativeWidthWithZeroLength", {"-1\n0\n", widthError("-1"), 0}},
        {"NegativeMillion", {"-1000000\n4\n", widthError("-1e+06"), 0}},
        {"NegativeRoundedToSixDigits", {"-1234567\n4\n", widthError("-1.23457e+06"), 0}},
        {"SmallestIntWidth", {"-2147483648\n4\n", widthError("-2.14748e+09"), 0}},
        // Carried as float, the refused value would show -8.70006e+08.
        {"NegativeThatAFloatWouldRound", {"-870005478\n4\n", widthError("-8.70005e+08"), 0}},
        {"SmallestIntLength", {"4\n-2147483648\n", lengthError("-2.14748e+09"), 0}},

        // How the numbers are laid out in the input does not matter, as long
        // as white space or the end of the input follows each.
        {"BothOnOneLine", {"3 4\n", area("12"), 0}},
        {"NoFinalNewline", {"3\n4", area("12"), 0}},
        {"CrLfLineEnds", {"3\r\n4\r\n", area("12"), 0}},
        {"CrLfAfterTheLength", {"7 8\r\n", area("56"), 0}},
        {"TabBetween", {"6\t7", area("42"), 0}},
        {"VerticalTabAndFormFeed", {"3\v4\f", area("12"), 0}},
        {"SplitOverSeveralLines", {"\n\n  3\n\n\t\n 4  \n\n", area("12"), 0}},
        {"TextAfterTheLengthIsIgnored", {"3 4 five\n", area("12"), 0}},

        // A number that cannot be read is reported as such, with exit status 1.
        {"NoInput", {"", unreadableWidth(), 1}},
        {"OnlyWhiteSpace", {" \n\t\n", unreadableWidth(), 1}},
        {"WordForWidth", {"abc\n4\n", unreadableWidth(), 1}},
        {"LoneMinus", {"-\n4\n", unreadableWidth(), 1}},
        {"SpaceAfterMinus", {"- 5\n4\n", unreadableWidth(), 1}},
        {"WidthAboveIntRange", {"2147483648\n4\n", unreadableWidth(), 1}},
        {"WidthBelowIntRange", {"-2147483649\n4\n", unreadableWidth(), 1}},
        {"HugeWidth", {"99999999999\n4\n", unreadableWidth(), 1}},
        {"UnreadableWidthWinsOverNegativeLength", {"x\n-2\n", unreadableWidth(), 1}},
        {"EndOfInputBeforeLength", {"5\n", unreadableLength(), 1}},
        {"EndOfInputBeforeLengthNoNewline", {"5", unreadableLength(), 1}},
        {"WordForLength", {"5\nfour\n", unreadableLength(), 1}},
        {"LengthAboveIntRange", {"5\n99999999999\n", unreadableLength(), 1}},
        {"NegativeWidthThenUnreadableLength", {"-5\nx\n", unreadableLength(), 1}},

        // Anything but white space right after the digits spoils the number,
        // and the error names the field it was typed for.
        {"FractionalWidth", {"2.5\n4\n", unreadableWidth(), 1}},
        {"FractionalWidthAlone", {"2.5", unreadableWidth(), 1}},
        {"LettersAfterTheWidth", {"3abc 4\n", unreadableWidth(), 1}},
        {"ExponentForWidth", {"1e3 2\n", unreadableWidth(), 1}},
        {"DecimalCommaInWidth", {"3,5 2\n", unreadableWidth(), 1}},
        {"LetterAfterANegativeWidth", {"-5x 3\n", unreadableWidth(), 1}},
        {"NulAfterTheWidth", {std::string("3\0 4\n", 5), unreadableWidth(), 1}},
        {"FractionalLength", {"4 2.5\n", unreadableLength(), 1}},
        {"NegativeFractionalLengthBelowOne", {"4 -0.5\n", unreadableLength(), 1}},
        {"NegativeFractionalLength", {"4 -2.5\n", unreadableLength(), 1}},
        {"LettersAfterTheLength", {"3 4abc\n", unreadableLength(), 1}},
        {"PointAfterTheLength", {"3 4.\n", unreadableLength(), 1}},
        {"HexadecimalLength", {"1 0x10\n", unreadableLength(), 1}},
        {"NulAfterTheLength", {std::string("3 4\0", 4), unreadableLength(), 1}},
        // 0xFF as a char is -1 where char is signed, the value of EOF: it is
        // a byte like any other, not the end of the input.
        {"ByteFFAfterTheLength", {"3 4\xff", unreadableLength(), 1}},

    // Ctrl+Z (byte 26) ends the input on Windows, as for every console
    // program there; elsewhere it is just a byte that is not white space.
#ifdef _WIN32
        {"CtrlZEndsTheInput", {"3 4\x1a 5\n", area("12"), 0}},
        {"CtrlZBeforeTheLength", {"3 \x1a 4\n", unreadableLength(), 1}},
#else
        {"CtrlZIsNotWhiteSpace", {"3 4\x1a\n", unreadableLength(), 1}},
#endif
    };
}

INSTANTIATE_TEST_SUITE_P(Sessions, ConsoleTest, testing::ValuesIn(sessions()), CaseName());

}  // namespace
