// Helpers for tables of computations that must fault with a given class.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/arithmetic_unit.h"
#include "core/exceptions.h"
#include "core/extended.h"

namespace newton3::testing {

// The name of the class that `computation` raised, or "none".
template <class Computation>
std::string FaultOf(Computation&& computation) {
  try {
    computation();
  } catch (const EInvalidOp&) {
    return "EInvalidOp";
  } catch (const EZeroDivide&) {
    return "EZeroDivide";
  } catch (const EOverflow&) {
    return "EOverflow";
  } catch (const Exception& e) {
    return "other: " + e.Message();
  }
  return "none";
}

// Every test starts from the unit's start-up state.
class ArithmeticTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetArithmeticUnit(); }
};

inline ::testing::AssertionResult SameBits(Extended expected, Extended actual) {
  if (BitsOf(expected) == BitsOf(actual)) return ::testing::AssertionSuccess();
  char text[96];
  const auto e = BitsOf(expected), a = BitsOf(actual);
  std::snprintf(text, sizeof text, "expected %04X %016llX, got %04X %016llX", e.signExponent,
                static_cast<unsigned long long>(e.significand), a.signExponent,
                static_cast<unsigned long long>(a.significand));
  return ::testing::AssertionFailure() << text;
}

}  // namespace newton3::testing
