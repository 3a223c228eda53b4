/*
 * Checks the numeric helpers: rounding that sends halves to the even neighbour, rounding and
 * narrowing that return nullopt when the result does not fit an Integer, Long or Byte, checked
 * addition and subtraction, and integer division that truncates toward zero with a remainder
 * taking the dividend's sign.
 */
#include "core/numeric.h"

#include <gtest/gtest.h>

#include <cmath>

namespace mc {
namespace {

TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour) {
  struct Case { double in, out; };
  // 0.49999999999999994 sits just below a half and must give 0, and 1e15 + 0.5 is an exact tie in
  // a double, so the even rule is checked far from zero too.
  const Case cases[] = {
      {2.5, 2},   {3.5, 4},     {-0.5, 0},     {-1.5, -2}, {-2.5, -2}, {0.49999999999999994, 0},
      {129.5, 130}, {18.5, 18}, {3.5, 4},      {2.4999, 2}, {2.5001, 3}, {-2.5001, -3},
      {1e15 + 0.5, 1e15},       {7.0, 7},      {0.0, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(RoundHalfEven(c.in), c.out) << c.in;
}

// Each range is checked after rounding, not on the input, and NaN and infinity also come back as
// nullopt.
TEST(RoundTo, ReportsValuesThatDoNotFit) {
  EXPECT_EQ(RoundToInteger(32767.4), std::optional<Integer>(32767));
  EXPECT_EQ(RoundToInteger(32767.5), std::nullopt);  // rounds to 32768
  EXPECT_EQ(RoundToInteger(-32768.5), std::optional<Integer>(-32768));  // even neighbour fits
  EXPECT_EQ(RoundToInteger(-32768.6), std::nullopt);
  EXPECT_EQ(RoundToLong(2147483647.4), std::optional<Long>(2147483647));
  EXPECT_EQ(RoundToLong(2147483647.5), std::nullopt);
  EXPECT_EQ(RoundToByte(255.5), std::nullopt);  // 256 is the even neighbour
  EXPECT_EQ(RoundToByte(-0.5), std::optional<Byte>(0));
  EXPECT_EQ(RoundToByte(-0.6), std::nullopt);
  EXPECT_EQ(RoundToInteger(std::nan("")), std::nullopt);
  EXPECT_EQ(RoundToLong(INFINITY), std::nullopt);
}

TEST(Narrow, ChecksEachTypesRange) {
  EXPECT_EQ(ToByte(255), std::optional<Byte>(255));
  EXPECT_EQ(ToByte(256), std::nullopt);
  EXPECT_EQ(ToByte(-1), std::nullopt);
  EXPECT_EQ(AddInteger(32766, 1), std::optional<Integer>(32767));
  EXPECT_EQ(AddInteger(32767, 1), std::nullopt);
  EXPECT_EQ(AddInteger(-32768, -1), std::nullopt);
  EXPECT_EQ(SubLong(-2147483647, 1), std::optional<Long>(-2147483647 - 1));
  EXPECT_EQ(SubLong(-2147483647 - 1, 1), std::nullopt);
}

TEST(IntegerDivision, TruncatesAndModKeepsTheDividendsSign) {
  struct Case { long a, b, quotient, remainder; };
  const Case cases[] = {
      {7, 2, 3, 1}, {-7, 2, -3, -1}, {7, -2, -3, 1}, {-1199999, 1200000, 0, -1199999},
      {2383792, 1200000, 1, 1183792}, {1183792, 12000, 98, 7792},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TruncDiv(c.a, c.b), c.quotient) << c.a << " \\ " << c.b;
    EXPECT_EQ(ModSigned(c.a, c.b), c.remainder) << c.a << " Mod " << c.b;
  }
}

}  // namespace
}  // namespace mc
