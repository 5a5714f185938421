#include "Rectangle.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <exception>
#include <limits>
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

// The refusals are their own small types: no common base, nothing from the
// standard library, and trivially copyable, as main's handlers need them.
static_assert(!std::is_base_of_v<std::exception, Rectangle::NegativeWidth>);
static_assert(!std::is_base_of_v<std::exception, Rectangle::NegativeLength>);
static_assert(!std::is_base_of_v<Rectangle::NegativeWidth, Rectangle::NegativeLength>);
static_assert(!std::is_base_of_v<Rectangle::NegativeLength, Rectangle::NegativeWidth>);
static_assert(std::is_trivially_copyable_v<Rectangle::NegativeWidth>);
static_assert(std::is_trivially_copyable_v<Rectangle::NegativeLength>);
static_assert(!std::is_convertible_v<double, Rectangle::NegativeWidth>, "constructor is explicit");
static_assert(!std::is_convertible_v<double, Rectangle::NegativeLength>, "constructor is explicit");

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

TEST(RectangleTest, ZeroWidthGivesZeroArea)
{
    Rectangle rectangle;
    rectangle.setWidth(0.0);
    rectangle.setLength(7.0);
    EXPECT_EQ(rectangle.getArea(), 0.0);
}

TEST(RectangleTest, NegativeZeroIsAcceptedAndKeptAsNegativeZero)
{
    Rectangle rectangle;
    rectangle.setWidth(-0.0);
    rectangle.setLength(1.0);
    // -0.0 * 1.0 is -0.0 only if the width was stored with its sign.
    EXPECT_TRUE(std::signbit(rectangle.getArea()));
    EXPECT_EQ(rectangle.getArea(), 0.0);
}

TEST(RectangleTest, InfiniteWidthIsAccepted)
{
    Rectangle rectangle;
    rectangle.setWidth(Limits::infinity());
    rectangle.setLength(2.0);
    EXPECT_EQ(rectangle.getArea(), Limits::infinity());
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

// Values the rule must refuse: below zero, and NaN. NaNs of both signs and
// with a payload check that the value comes back bit for bit.
class RefusedValueTest : public testing::TestWithParam<double> {
protected:
    // Width 5 and length 2, so the area shows whether either was touched.
    void SetUp() override
    {
        rectangle.setWidth(5.0);
        rectangle.setLength(2.0);
    }

    Rectangle rectangle;
};

TEST_P(RefusedValueTest, WidthIsRefusedWithNegativeWidthCarryingTheValue)
{
    try {
        rectangle.setWidth(GetParam());
        FAIL() << "setWidth accepted " << GetParam();
    } catch (const Rectangle::NegativeWidth& e) {
        EXPECT_EQ(bitsOf(e.getValue()), bitsOf(GetParam()));
    }
}

TEST_P(RefusedValueTest, RefusedWidthLeavesBothDimensionsAsTheyWere)
{
    EXPECT_THROW(rectangle.setWidth(GetParam()), Rectangle::NegativeWidth);
    EXPECT_EQ(rectangle.getArea(), 10.0);
}

TEST_P(RefusedValueTest, LengthIsRefusedWithNegativeLengthCarryingTheValue)
{
    try {
        rectangle.setLength(GetParam());
        FAIL() << "setLength accepted " << GetParam();
    } catch (const Rectangle::NegativeLength& e) {
        EXPECT_EQ(bitsOf(e.getValue()), bitsOf(GetParam()));
    }
}

TEST_P(RefusedValueTest, RefusedLengthLeavesBothDimensionsAsTheyWere)
{
    EXPECT_THROW(rectangle.setLength(GetParam()), Rectangle::NegativeLength);
    EXPECT_EQ(rectangle.getArea(), 10.0);
}

INSTANTIATE_TEST_SUITE_P(NegativeAndNaN, RefusedValueTest,
                         testing::Values(-1.0, -5.0, -Limits::denorm_min(), Limits::lowest(),
                                         -Limits::infinity(), Limits::quiet_NaN(),
                                         -Limits::quiet_NaN(), fromBits(0x7FF8'0000'0000'1234U),
                                         Limits::signaling_NaN()));

// Values the rule must accept: zero of either sign up to infinity.
class AcceptedValueTest : public testing::TestWithParam<double> {};

TEST_P(AcceptedValueTest, WidthIsStored)
{
    Rectangle rectangle;
    rectangle.setWidth(GetParam());
    rectangle.setLength(1.0);
    EXPECT_EQ(bitsOf(rectangle.getArea()), bitsOf(GetParam()));
}

TEST_P(AcceptedValueTest, LengthIsStored)
{
    Rectangle rectangle;
    rectangle.setWidth(1.0);
    rectangle.setLength(GetParam());
    EXPECT_EQ(bitsOf(rectangle.getArea()), bitsOf(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(ZeroAndAbove, AcceptedValueTest,
                         testing::Values(0.0, -0.0, Limits::denorm_min(), 1.0, 2147483647.0,
                                         Limits::max(), Limits::infinity()));

TEST(RefusalTypesTest, WidthHandlerDoesNotCatchALengthRefusal)
{
    Rectangle rectangle;
    const auto refuseLengthUnderWidthHandler = [&rectangle] {
        try {
            rectangle.setLength(-1.0);
        } catch (const Rectangle::NegativeWidth&) {
            ADD_FAILURE() << "a NegativeLength was caught as a NegativeWidth";
        }
    };
    EXPECT_THROW(refuseLengthUnderWidthHandler(), Rectangle::NegativeLength);
}

TEST(RefusalTypesTest, LengthHandlerDoesNotCatchAWidthRefusal)
{
    Rectangle rectangle;
    const auto refuseWidthUnderLengthHandler = [&rectangle] {
        try {
            rectangle.setWidth(-1.0);
        } catch (const Rectangle::NegativeLength&) {
            ADD_FAILURE() << "a NegativeWidth was caught as a NegativeLength";
        }
    };
    EXPECT_THROW(refuseWidthUnderLengthHandler(), Rectangle::NegativeWidth);
}

TEST(RefusalTypesTest, NeitherRefusalIsAStandardException)
{
    Rectangle rectangle;
    const auto underStandardHandler = [](auto refuse) {
        try {
            refuse();
        } catch (const std::exception&) {
            ADD_FAILURE() << "a refusal was caught as a std::exception";
        }
    };
    EXPECT_THROW(underStandardHandler([&rectangle] { rectangle.setWidth(-1.0); }),
                 Rectangle::NegativeWidth);
    EXPECT_THROW(underStandardHandler([&rectangle] { rectangle.setLength(-1.0); }),
                 Rectangle::NegativeLength);
}

}  // namespace
