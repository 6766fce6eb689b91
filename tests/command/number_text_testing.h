// Shared by the number text tests: a fresh arithmetic unit and a full stop as
// separator for every test, and comparison of extended reals bit for bit.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "command/decimal_separator.h"
#include "core/arithmetic_unit.h"
#include "core/extended.h"

namespace newton3::testing {

class NumberTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetArithmeticUnit();
    DecimalSeparatorChar = '.';
  }
};

inline std::string BitsText(ExtendedBits bits) {
  char text[24];
  std::snprintf(text, sizeof text, "%04X %016llX", bits.signExponent,
                static_cast<unsigned long long>(bits.significand));
  return text;
}

inline std::string BitsText(Extended x) { return BitsText(BitsOf(x)); }

inline ::testing::AssertionResult SameBits(Extended expected, Extended actual) {
  if (BitsOf(expected) == BitsOf(actual)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "expected " << BitsText(expected) << ", got "
                                       << BitsText(actual);
}

}  // namespace newton3::testing
