// SPDX-FileCopyrightText: 2026 The rectangle-area developers
// SPDX-License-Identifier: MIT

#include "NamedCase.h"
#include "Rectangle.h"

#include <cstdint>
#include <cstring>
#include <exception>
#include <limits>
#include <optional>
#include <tuple>
#include <type_traits>

#include <gtest/gtest.h>

namespace {

using Limits = std::numeric_limits<double>;

// The bits of a double, so that NaN payloads and the sign of zero compare too.
std::uint64_t bitsOf(double value)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

double fromBits(std::uint64_t bits)
{
    double value = 0.0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// A value of a table, with the name that its test case shows.
using NamedValue = NamedCase<double>;

// What the refusal types are, proved by the compiler: unrelated to each other
// and to std::exception, and trivially copyable.
static_assert(!std::is_base_of_v<std::exception, Rectangle::NegativeWidth>);
static_assert(!std::is_base_of_v<std::exception, Rectangle::NegativeLength>);
static_assert(!std::is_base_of_v<Rectangle::NegativeWidth, Rectangle::NegativeLength>);
static_assert(!std::is_base_of_v<Rectangle::NegativeLength, Rectangle::NegativeWidth>);
static_assert(std::is_trivially_copyable_v<Rectangle::NegativeWidth>);
static_assert(std::is_trivially_copyable_v<Rectangle::NegativeLength>);

TEST(RectangleTest, FreshRectangleHasZeroArea)
{
    const Rectangle rectangle;
    EXPECT_EQ(bitsOf(rectangle.getArea()), bitsOf(0.0));
}

TEST(RectangleTest, AreaIsWidthTimesLength)
{
    Rectangle rectangle;
    rectangle.setWidth(3.0);
    rectangle.setLength(4.0);
    EXPECT_EQ(rectangle.getArea(), 12.0);
}

TEST(RectangleTest, LaterSetReplacesEarlierValue)
{
    Rectangle rectangle;
    rectangle.setWidth(3.0);
    rectangle.setLength(4.0);
    rectangle.setWidth(5.0);
    EXPECT_EQ(rectangle.getArea(), 20.0);
}

TEST(RectangleTest, AreaTooLargeForADoubleBecomesInfinity)
{
    Rectangle rectangle;
    rectangle.setWidth(Limits::max());
    rectangle.setLength(2.0);
    EXPECT_EQ(rectangle.getArea(), Limits::infinity());
}

TEST(RectangleTest, AreaOfLargestIntsIsTheRoundedProduct)
{
    Rectangle rectangle;
    const auto largest = static_cast<double>(std::numeric_limits<int>::max());
    rectangle.setWidth(largest);
    rectangle.setLength(largest);
    EXPECT_EQ(rectangle.getArea(), largest * largest);
    EXPECT_DOUBLE_EQ(rectangle.getArea(), 4.611686014132420609e18);
}

// What setting a side did: nothing if the side accepted the value, else the
// value that the side's own refusal, of type Refusal, carries. Any other
// exception goes on to fail the test.
template <typename Refusal, typename Set>
std::optional<double> refusalOf(const Set& set)
{
    try {
        set();
    } catch (const Refusal& e) {
        return e.getValue();
    }
    return std::nullopt;
}

std::optional<double> setWidthOf(Rectangle& rectangle, double value)
{
    return refusalOf<Rectangle::NegativeWidth>([&] { rectangle.setWidth(value); });
}

std::optional<double> setLengthOf(Rectangle& rectangle, double value)
{
    return refusalOf<Rectangle::NegativeLength>([&] { rectangle.setLength(value); });
}

// A side of the rectangle, as the tables name it: how a test sets it.
using Side = NamedCase<std::optional<double> (*)(Rectangle&, double)>;

// Both sides, as a table.
auto sides()
{
    return testing::Values(Side{"Width", setWidthOf}, Side{"Length", setLengthOf});
}

// Values the rule must refuse, on either side: below zero, and NaN. NaNs of
// both signs and with a payload check that the value comes back bit for bit.
class RefusedValueTest : public testing::TestWithParam<std::tuple<Side, NamedValue>> {
protected:
    // Width 5 and length 2, so the area shows whether either was touched.
    void SetUp() override
    {
        rectangle.setWidth(5.0);
        rectangle.setLength(2.0);
    }

    Rectangle rectangle;
};

TEST_P(RefusedValueTest, IsRefusedWithTheSidesRefusalCarryingTheValue)
{
    const auto& [side, value] = GetParam();
    const std::optional<double> carried = side.given(rectangle, value.given);
    if (!carried) {
        FAIL() << side.name << " accepted " << value.given;
    }
    EXPECT_EQ(bitsOf(*carried), bitsOf(value.given));
}

TEST_P(RefusedValueTest, LeavesBothDimensionsAsTheyWere)
{
    const auto& [side, value] = GetParam();
    EXPECT_TRUE(side.given(rectangle, value.given).has_value());
    EXPECT_EQ(rectangle.getArea(), 10.0);
}

INSTANTIATE_TEST_SUITE_P(
    NegativeAndNaN, RefusedValueTest,
    testing::Combine(sides(),
                     testing::Values(NamedValue{"MinusOne", -1.0}, NamedValue{"MinusFive", -5.0},
                                     NamedValue{"SmallestBelowZero", -Limits::denorm_min()},
                                     NamedValue{"Lowest", Limits::lowest()},
                                     NamedValue{"MinusInfinity", -Limits::infinity()},
                                     NamedValue{"QuietNaN", Limits::quiet_NaN()},
                                     NamedValue{"NegativeQuietNaN", -Limits::quiet_NaN()},
                                     NamedValue{"NaNWithPayload", fromBits(0x7FF8'0000'0000'1234U)},
                                     NamedValue{"SignalingNaN", Limits::signaling_NaN()})),
    CaseName());

// Values the rule must accept, on either side: zero of either sign up to
// infinity. The other side is 1, so the area is the value, bit for bit.
class AcceptedValueTest : public testing::TestWithParam<std::tuple<Side, NamedValue>> {};

TEST_P(AcceptedValueTest, IsStored)
{
    const auto& [side, value] = GetParam();
    Rectangle rectangle;
    rectangle.setWidth(1.0);
    rectangle.setLength(1.0);
    EXPECT_FALSE(side.given(rectangle, value.given).has_value());
    EXPECT_EQ(bitsOf(rectangle.getArea()), bitsOf(value.given));
}

INSTANTIATE_TEST_SUITE_P(
    ZeroAndAbove, AcceptedValueTest,
    testing::Combine(sides(),
                     testing::Values(NamedValue{"Zero", 0.0}, NamedValue{"MinusZero", -0.0},
                                     NamedValue{"SmallestAboveZero", Limits::denorm_min()},
                                     NamedValue{"One", 1.0}, NamedValue{"LargestInt", 2147483647.0},
                                     NamedValue{"Largest", Limits::max()},
                                     NamedValue{"Infinity", Limits::infinity()})),
    CaseName());

}  // namespace
