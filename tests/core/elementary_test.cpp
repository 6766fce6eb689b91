/*
 * Checks the basic operations, powers, logarithm, exponential, sine, cosine, fraction and
 * truncation at the edges of their ranges. Most tests are tables whose rows name either the exact
 * bits of the result or the class of the fault, and CheckCase runs such a row through FaultOf. The
 * choice of fault matters as much as the value, since it shows in which order a function takes its
 * steps.
 */
#include "core/elementary.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "core/checked_arithmetic.h"
#include "fault_testing.h"

namespace newton3 {
namespace {

using testing::ArithmeticTest;
using testing::FaultOf;
using testing::SameBits;

// The largest finite value, (2 - 2^-63) * 2^16383; doubling it, or adding it to itself, overflows.
constexpr Extended kMax = MakeExtended(0x7FFE, 0xFFFFFFFFFFFFFFFFull);
constexpr Extended kTwoTo63 = MakeExtended(0x403E, 0x8000000000000000ull);
// The neighbour just below 2^63. Values of this size are spaced 0.5 apart, so it is 2^63 - 0.5.
constexpr Extended kBelowTwoTo63 = MakeExtended(0x403D, 0xFFFFFFFFFFFFFFFFull);
constexpr Extended kTwoTo64 = MakeExtended(0x403F, 0x8000000000000000ull);
constexpr Extended kTwoTo70 = MakeExtended(0x4045, 0x8000000000000000ull);
constexpr Extended kNegativeZero = MakeExtended(0x8000, 0);
constexpr Extended kPositiveZero = 0;

// A row either gives the value with exactly these bits, or faults.
struct Expect {
  const char* fault;  // "none" when `value` is expected
  Extended value;
};
Expect Value(Extended value) { return {"none", value}; }
// The 0 is a filler: CheckCase looks at the value only when no fault is expected.
Expect Fault(const char* fault) { return {fault, 0}; }

void CheckCase(const std::string& label, const Expect& expect, const std::function<Extended()>& f) {
  SCOPED_TRACE(label);
  Extended result = 0;
  // A wrong fault ends this row only, because ASSERT returns from CheckCase and the caller's loop
  // carries on.
  ASSERT_EQ(FaultOf([&] { result = f(); }), expect.fault);
  // Converted to a string so that the characters are compared and not the pointers.
  if (std::string(expect.fault) == "none") {
    EXPECT_TRUE(SameBits(expect.value, result));
  }
}

TEST_F(ArithmeticTest, BasicOperationFaults) {
  const Extended tiny = MakeExtended(0, 1ull << 5);  // 2^-16440, a denormal
  const Extended small = MakeExtended(0x3FFF - 16000, 0x8000000000000000ull);  // 2^-16000
  struct Case {
    const char* label;
    std::function<Extended()> f;
    Expect expect;
  };
  // Underflow is silent where overflow faults: 2^-32000 becomes 0, but 1 / 2^-16440 would be
  // 2^16440, beyond the limit of 2^16384. 0 / 0 is an invalid operation and not a division by
  // zero.
  const Case cases[] = {
      {"1 / 0", [] { return Div(1, 0); }, Fault("EZeroDivide")},
      {"-1 / -0", [] { return Div(-1, kNegativeZero); }, Fault("EZeroDivide")},
      {"0 / 0", [] { return Div(0, 0); }, Fault("EInvalidOp")},
      {"1 / 2^-16440", [&] { return Div(1, tiny); }, Fault("EOverflow")},
      {"2^-16000 * 2^-16000", [&] { return Mul(small, small); }, Value(0)},
      {"max * 2", [] { return Mul(kMax, 2); }, Fault("EOverflow")},
      {"max + max", [] { return Add(kMax, kMax); }, Fault("EOverflow")},
      {"-max - max", [] { return Sub(-kMax, kMax); }, Fault("EOverflow")},
      {"7 / 2", [] { return Div(7, 2); }, Value(3.5L)},
      {"5 - 2", [] { return Sub(5, 2); }, Value(3)},
  };
  for (const Case& c : cases) CheckCase(c.label, c.expect, c.f);
}

TEST_F(ArithmeticTest, PowerCases) {
  struct Case {
    Extended base, exponent;
    Expect expect;
  };
  // Integral exponents up to 2^31 - 1 in magnitude take the integer path, which forms the positive
  // power first and then its reciprocal. The fault therefore comes from the positive power:
  // 10^-4933 overflows although its value is tiny. Other exponents go through the logarithm, which
  // refuses negative bases; that is why -2 to the power 2^32 is invalid although the exponent is a
  // whole number.
  const Case cases[] = {
      // A zero exponent gives 1 for every base.
      {0, 0, Value(1)},
      {kNegativeZero, kNegativeZero, Value(1)},
      {-3, 0, Value(1)},
      {kMax, 0, Value(1)},
      // A zero base with a positive exponent gives +0, whatever the sign.
      {kNegativeZero, 3, Value(kPositiveZero)},
      {0, 0.5L, Value(kPositiveZero)},
      {0, -1, Fault("EZeroDivide")},
      {0, -0.5L, Fault("EZeroDivide")},
      // Integer path, negative bases included.
      {-2, 3, Value(-8)},
      {-2, -2, Value(0.25L)},
      {2, 62, Value(MakeExtended(0x403D, 0x8000000000000000ull))},
      {-8, 1.0L / 3, Fault("EInvalidOp")},
      {-2, 4294967296.0L, Fault("EInvalidOp")},  // integral but beyond 2^31 - 1
      // 10^4932 still fits, its reciprocal is a denormal; 10^4933 does not.
      {10, -4932, Value(MakeExtended(0x0000, 0x261247C8F29357F8ull))},
      {10, -4933, Fault("EOverflow")},
      // 0.5^20000 underflows to zero before its reciprocal is taken.
      {0.5L, -20000, Fault("EZeroDivide")},
      {2, 20000, Fault("EOverflow")},
      // Logarithm path: a silent underflow, and ln 1 = +0.
      {2, -20000.5L, Value(kPositiveZero)},
      {1, 1e30L, Value(1)},
      {-1, 1e30L, Fault("EInvalidOp")},
  };
  for (const Case& c : cases) {
    // Room enough: %Lg prints six significant digits, so the longest number looks like
    // -1.18973e+4932, which is 14 characters.
    char label[80];
    std::snprintf(label, sizeof label, "ExtPow(%Lg, %Lg)", c.base, c.exponent);
    CheckCase(label, c.expect, [&] { return ExtPow(c.base, c.exponent); });
  }
}

TEST_F(ArithmeticTest, NegativePowersOfTenAreTheReciprocalsOfExactPowers) {
  Extended power = 1;
  // 10^d is 2^d * 5^d, and only the factor 5^d takes up significand bits. 5^27 is about 7.5 *
  // 10^18 and fits in 64 bits, 5^28 does not. Up to 27 the division is thus the only rounding, and
  // ExtPow has to match it exactly.
  for (int d = 1; d <= 27; ++d) {
    power = Mul(power, 10);  // exact up to 10^27
    EXPECT_TRUE(SameBits(Div(1, power), ExtPow(10, -d))) << "d = " << d;
  }
}

TEST_F(ArithmeticTest, LogarithmCases) {
  const Extended ln2 = MakeExtended(0x3FFE, 0xB17217F7D1CF79ACull);
  struct Case {
    Extended x;
    Expect expect;
  };
  // Both zeros count as a division by zero; only arguments below zero are invalid.
  const Case cases[] = {
      {1, Value(kPositiveZero)},
      {2, Value(ln2)},  // ln 2 * log2(2), one rounding of an exact product
      {0, Fault("EZeroDivide")},
      {kNegativeZero, Fault("EZeroDivide")},
      {-1, Fault("EInvalidOp")},
  };
  for (const Case& c : cases)
    CheckCase("ExtLn(" + std::to_string(static_cast<double>(c.x)) + ")", c.expect,
              [&] { return ExtLn(c.x); });
}

TEST_F(ArithmeticTest, ExponentialCases) {
  struct Case {
    const char* label;
    Extended x;
    Expect expect;
  };
  // e^12000 is about 10^5211, outside the range in both directions. For the largest values the
  // product with log2(e), about 1.44, already overflows, so even -max faults instead of giving the
  // zero that -12000 gives.
  const Case cases[] = {
      {"0", 0, Value(1)},
      {"-12000 underflows silently", -12000, Value(kPositiveZero)},
      {"12000", 12000, Fault("EOverflow")},
      {"max overflows in x * log2(e)", kMax, Fault("EOverflow")},
      {"-max overflows in x * log2(e)", -kMax, Fault("EOverflow")},
  };
  for (const Case& c : cases) CheckCase(c.label, c.expect, [&] { return ExtExp(c.x); });
}

// The bare instruction, as a reference for ExtSin. It works only below 2^63 in magnitude; beyond
// that fsin leaves its operand unchanged.
Extended RawSin(Extended x) {
  asm("fsin" : "+t"(x));
  return x;
}

TEST_F(ArithmeticTest, CosineAndSineRefuseArgumentsFrom2To63) {
  struct Case {
    const char* label;
    std::function<Extended()> f;
    Expect expect;
  };
  // The limit applies to the magnitude, and a refused argument gives +0 without a fault, for the
  // cosine as well. A negative zero is within the limit and keeps its sign through the sine.
  const Case cases[] = {
      {"cos 2^63", [] { return ExtCos(kTwoTo63); }, Value(kPositiveZero)},
      {"sin 2^63", [] { return ExtSin(kTwoTo63); }, Value(kPositiveZero)},
      {"cos -2^63", [] { return ExtCos(-kTwoTo63); }, Value(kPositiveZero)},
      {"sin 2^64", [] { return ExtSin(kTwoTo64); }, Value(kPositiveZero)},
      {"sin -max", [] { return ExtSin(-kMax); }, Value(kPositiveZero)},
      {"sin below 2^63", [] { return ExtSin(kBelowTwoTo63); }, Value(RawSin(kBelowTwoTo63))},
      {"cos 0", [] { return ExtCos(0); }, Value(1)},
      {"sin -0", [] { return ExtSin(kNegativeZero); }, Value(kNegativeZero)},
  };
  for (const Case& c : cases) CheckCase(c.label, c.expect, c.f);
  // Shows that the value just below the limit is really computed; a zero there could not be told
  // from a refusal.
  EXPECT_NE(BitsOf(ExtSin(kBelowTwoTo63)), BitsOf(kPositiveZero));
}

TEST_F(ArithmeticTest, FractionAndTruncation) {
  struct FracCase {
    Extended x, fraction;
  };
  // The fraction is what truncation towards zero leaves, so it carries the sign of the argument:
  // -2.5 gives -0.5, not 0.5. Whole numbers give +0, even negative ones such as -3, and the
  // comparison of bits would notice a negative zero.
  const FracCase fracCases[] = {
      {-2.5L, -0.5L}, {2.75L, 0.75L}, {kTwoTo70, 0}, {-3, 0}, {-0.25L, -0.25L},
  };
  for (const FracCase& c : fracCases) EXPECT_TRUE(SameBits(c.fraction, ExtFrac(c.x))) << c.x;

  struct TruncCase {
    Extended x;
    const char* fault;
    std::int64_t value;
  };
  // The range of a 64-bit integer is lopsided: -2^63 fits, 2^63 does not.
  const TruncCase truncCases[] = {
      {2.9L, "none", 2},
      {-2.9L, "none", -2},
      {-kTwoTo63, "none", INT64_MIN},
      {kTwoTo63, "EInvalidOp", 0},
      {1e30L, "EInvalidOp", 0},
  };
  for (const TruncCase& c : truncCases) {
    std::int64_t result = 0;
    EXPECT_EQ(FaultOf([&] { result = ExtTrunc(c.x); }), c.fault) << c.x;
    if (std::string(c.fault) == "none") {
      EXPECT_EQ(result, c.value);
    }
  }
  // Bits 10 and 11 hold the rounding mode, and 0 means nearest. The last two rows end in a fault,
  // so this also covers leaving ExtTrunc by an exception.
  EXPECT_EQ(ReadControlWord() & 0x0C00, 0) << "rounding back to nearest";
}

}  // namespace
}  // namespace newton3
