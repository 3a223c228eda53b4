#pragma once
// The game's arithmetic is defined bit for bit: 16-bit Integers, 32-bit
// Longs and 8-bit Bytes whose overflow is an error, reals rounded half to
// even when stored into them, integer division that truncates and a Mod that
// keeps the sign of the dividend. Every such operation goes through one of
// these helpers, so a reader can see where the rules apply and a test can pin
// each rule down once.

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

namespace mc {

using Integer = std::int16_t;
using Long = std::int32_t;
using Byte = std::uint8_t;

// Nearest whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4,
// -0.5 -> -0). Independent of the floating-point rounding mode.
inline double RoundHalfEven(double value) {
  const double lower = std::floor(value);
  const double diff = value - lower;  // exact for every finite double
  if (diff < 0.5) return lower;
  if (diff > 0.5) return lower + 1.0;
  return std::fmod(lower, 2.0) == 0.0 ? lower : lower + 1.0;
}

// A real stored into a whole-number type: rounded half to even, and nothing
// (an overflow) when the result does not fit or the value is not a number.
template <typename T>
std::optional<T> RoundTo(double value) {
  if (!std::isfinite(value)) return std::nullopt;
  const double rounded = RoundHalfEven(value);
  if (rounded < static_cast<double>(std::numeric_limits<T>::min()) ||
      rounded > static_cast<double>(std::numeric_limits<T>::max()))
    return std::nullopt;
  return static_cast<T>(rounded);
}

inline std::optional<Integer> RoundToInteger(double v) { return RoundTo<Integer>(v); }
inline std::optional<Long> RoundToLong(double v) { return RoundTo<Long>(v); }
inline std::optional<Byte> RoundToByte(double v) { return RoundTo<Byte>(v); }

// A whole number stored into a narrower type; nothing when it does not fit.
template <typename T>
constexpr std::optional<T> Narrow(std::int64_t value) {
  if (value < std::numeric_limits<T>::min() || value > std::numeric_limits<T>::max())
    return std::nullopt;
  return static_cast<T>(value);
}

constexpr std::optional<Integer> ToInteger(std::int64_t v) { return Narrow<Integer>(v); }
constexpr std::optional<Long> ToLong(std::int64_t v) { return Narrow<Long>(v); }
constexpr std::optional<Byte> ToByte(std::int64_t v) { return Narrow<Byte>(v); }

// Integer and Long sums that report overflow instead of wrapping.
constexpr std::optional<Integer> AddInteger(Integer a, Integer b) {
  return ToInteger(std::int64_t{a} + b);
}
constexpr std::optional<Long> AddLong(Long a, Long b) { return ToLong(std::int64_t{a} + b); }
constexpr std::optional<Long> SubLong(Long a, Long b) { return ToLong(std::int64_t{a} - b); }

// Integer division, rounding toward zero (-7 \ 2 = -3). The divisor is
// never zero where the game divides.
constexpr std::int64_t TruncDiv(std::int64_t a, std::int64_t b) { return a / b; }

// Remainder with the sign of the dividend (-7 Mod 2 = -1).
constexpr std::int64_t ModSigned(std::int64_t a, std::int64_t b) { return a % b; }

}  // namespace mc
