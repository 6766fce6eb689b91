// The extended real: the x87 80-bit double-extended format, which is what
// `long double` is on x86-64 Linux.  64-bit significand with an explicit
// integer bit, 15-bit exponent with bias 16383, sign in bit 79.
#pragma once

#include <bit>
#include <cstdint>
#include <limits>
#include <type_traits>

namespace newton3 {

using Extended = long double;

static_assert(std::numeric_limits<Extended>::digits == 64 &&
                  std::numeric_limits<Extended>::max_exponent == 16384,
              "Extended must be the x87 80-bit format");

// The ten significant bytes of an extended real, as the hardware stores them.
struct ExtendedBits {
  std::uint16_t signExponent;  // sign in bit 15, biased exponent in bits 0-14
  std::uint64_t significand;   // integer bit is bit 63

  friend constexpr bool operator==(const ExtendedBits&, const ExtendedBits&) = default;
};

// The fields of the format.  A biased exponent of all ones is an infinity or
// a NaN; of zero, a subnormal or zero.
inline constexpr std::uint16_t SignBit = 0x8000;
inline constexpr std::uint16_t ExponentMask = 0x7FFF;
inline constexpr int ExponentBias = 16383;
inline constexpr std::uint64_t IntegerBit = std::uint64_t{1} << 63;

namespace detail {
struct ExtendedLayout {
  std::uint64_t significand;
  std::uint16_t signExponent;
  std::uint16_t padding[3];
};
static_assert(sizeof(ExtendedLayout) == sizeof(Extended));
}  // namespace detail

// Builds the value with exactly these bits (usable in constant tables).
constexpr Extended MakeExtended(std::uint16_t signExponent, std::uint64_t significand) {
  return std::bit_cast<Extended>(detail::ExtendedLayout{significand, signExponent, {0, 0, 0}});
}

// At run time in two loads of the ten bytes stored: one 16-byte load of them
// would wait for the store to complete rather than take its data.
constexpr ExtendedBits BitsOf(Extended x) {
  if (std::is_constant_evaluated()) {
    const auto layout = std::bit_cast<detail::ExtendedLayout>(x);
    return {layout.signExponent, layout.significand};
  }
  ExtendedBits bits;
  __builtin_memcpy(&bits.significand, &x, sizeof bits.significand);
  __builtin_memcpy(&bits.signExponent, reinterpret_cast<const char*>(&x) + 8, sizeof bits.signExponent);
  return bits;
}

}  // namespace newton3
