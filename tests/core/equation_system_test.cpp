/*
 * Calls EquationValue and JacobianRow directly, without the solver, and checks their results and
 * the class of their first fault. Both take the parameters a, b and c from shared variables rather
 * than arguments, so the fixture resets the arithmetic unit and sets 5, 2, 1 before each test,
 * which leaves a test free to change them.
 */
#include "core/equation_system.h"

#include <gtest/gtest.h>

#include "core/checked_arithmetic.h"
#include "core/elementary.h"
#include "fault_testing.h"

namespace newton3 {
namespace {

using testing::FaultOf;
using testing::SameBits;

class EquationSystemTest : public testing::ArithmeticTest {
 protected:
  void SetUp() override {
    ArithmeticTest::SetUp();
    a = 5;
    b = 2;
    c = 1;
  }
};

// The callbacks at the window's defaults, x = (1, 1, 1).
TEST_F(EquationSystemTest, RowsAndValuesAtTheDefaults) {
  const Extended cos1 = ExtCos(1), sin1 = ExtSin(1);
  struct Case {
    int i;
    Extended row[3];
    Extended value;
  };
  const Case cases[] = {
      {1, {1, 4, 0}, 0},
      {2, {-1, 1, 1}, 1},
      {3, {-cos1, -sin1, 1}, Sub(1, cos1)},
  };
  const Extended x[3] = {1, 1, 1};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.i);
    Extended row[3];
    JacobianRow(c.i, 3, x, row);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(row[k], c.row[k]) << "row[" << k << "]";
    // Row entries compare by value, which accepts either sign of zero; the value compares by bits,
    // so f1 = 1 - 1^-4 must be +0 here.
    EXPECT_TRUE(SameBits(c.value, EquationValue(c.i, 3, x)));
  }
}

TEST_F(EquationSystemTest, NegativeX2WithIntegralPowerFaultsOnlyInTheJacobian) {
  const Extended x[3] = {1, -2, 3};  // x3 - a = -2: (-2)^-2 on the integer path
  EXPECT_TRUE(SameBits(0.75L, EquationValue(1, 3, x)));
  Extended row[3];
  // The third entry of row 1 needs ln(x2), which is invalid for x2 = -2, while f1 = 1 - 0.25 needs
  // the power alone.
  EXPECT_EQ(FaultOf([&] { JacobianRow(1, 3, x, row); }), "EInvalidOp");
}

// The callbacks in the solver's order: row 1, f1, row 2, f2, row 3, f3.
void EvaluateInSolverOrder(const Extended* x) {
  Extended row[3];
  // A fault ends the loop at once, so the earliest one decides the class: with x2 = -1, row 1
  // faults and f1 is not reached.
  for (int i = 1; i <= 3; ++i) {
    JacobianRow(i, 3, x, row);
    EquationValue(i, 3, x);
  }
}

TEST_F(EquationSystemTest, FaultingStartPoints) {
  struct Case {
    const char* label;
    Extended b, c;
    Extended x[3];
    const char* fault;
  };
  const Case cases[] = {
      {"x2 < 0: the logarithm", 2, 1, {1, -1, 1}, "EInvalidOp"},
      {"x2 = 0: the power", 2, 1, {1, 0, 1}, "EZeroDivide"},
      {"x2 = 0, x3 = a: (x3 - a) / x2", 2, 1, {1, 0, 5}, "EInvalidOp"},
      {"b = 0: 1 / b", 0, 1, {1, 1, 1}, "EZeroDivide"},
      {"c = 0: 1 / (c x2)", 2, 0, {1, 1, 1}, "EZeroDivide"},
      // Q = +0: -1/Q divides by zero before (x1 - x3) / (Q b x1) is 0 / 0.
      {"x1 x3 = 0: -1 / Q", 2, 1, {0, 1, 0}, "EZeroDivide"},
      {"x1 x3 overflows", 2, 1, {1e3000L, 1, 1e3000L}, "EOverflow"},
      {"x1 x3 overflows before 1 / b", 0, 1, {1e3000L, 1, 1e3000L}, "EOverflow"},
      {"a tiny b: 1 / b", MakeExtended(0, 1), 1, {1, 1, 1}, "EOverflow"},
      {"no fault", 2, 1, {1, 1, 1}, "none"},
  };
  for (const Case& k : cases) {
    b = k.b;
    c = k.c;
    EXPECT_EQ(FaultOf([&] { EvaluateInSolverOrder(k.x); }), k.fault) << k.label;
  }
}

TEST_F(EquationSystemTest, CosineAndSineOfHugeAnglesAreZero) {
  c = MakeExtended(0x3FFF - 70, 0x8000000000000000ull);  // u = 1/(c x2) = 2^70
  const Extended x[3] = {2, 1, 3};
  Extended row[3];
  JacobianRow(3, 3, x, row);
  // Negating a cosine of +0 gives -0, so the sign bit is checked too.
  EXPECT_TRUE(SameBits(MakeExtended(0x8000, 0), row[0]));
  EXPECT_EQ(row[1], 0);
  EXPECT_TRUE(SameBits(3, EquationValue(3, 3, x)));
}

}  // namespace
}  // namespace newton3
