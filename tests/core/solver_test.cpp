/*
 * Drives the Newton solver first with small scripted systems, whose steps can be followed by hand,
 * and then with the built-in equations at a = 5, b = 2, c = 1. The scripted callbacks log their
 * calls, so the tests see the order of evaluation and where it stops as well as status, iteration
 * count and x. Results are mostly compared bit for bit, which makes the order of the solver's
 * roundings part of what is tested.
 */
#include "core/solver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/checked_arithmetic.h"
#include "core/elementary.h"
#include "core/equation_system.h"
#include "fault_testing.h"

namespace newton3 {
namespace {

using testing::FaultOf;
using testing::SameBits;

// A scripted system for the status table: f(x) = J x - target, with a
// Jacobian that may have a zero row, recording every call.
struct Scripted {
  // The callbacks are static and have no object to read from, so the script and the log are static
  // too and outlast a test. Each test that uses them must set the entries it needs and clear the
  // log before it solves.
  static inline Extended jacobian[3][3];
  static inline Extended target[3];
  static inline std::vector<std::string> calls;

  static Extended Value(int i, int n, const Extended* x) {
    calls.push_back("f" + std::to_string(i));
    Extended s = -target[i - 1];
    // With J = [[2, 0], [0, 4]], target (2, 4) and x = (9, 9), f1 = -2 + 18 + 0 = 16; the Newton
    // step -16 / 2 then takes x1 from 9 to 1.
    for (int k = 0; k < n; ++k) s = Add(s, Mul(jacobian[i - 1][k], x[k]));
    return s;
  }
  // The point is ignored because J is constant, so one step from any start reaches the solution,
  // apart from rounding. Equations count from 1, the arrays from 0.
  static void Row(int i, int n, const Extended*, Extended* row) {
    calls.push_back("df" + std::to_string(i));
    for (int k = 0; k < n; ++k) row[k] = jacobian[i - 1][k];
  }
  // Entries that the lists leave out keep the values of an earlier script.
  static void Reset(std::initializer_list<std::initializer_list<Extended>> rows,
                    std::initializer_list<Extended> t) {
    int i = 0;
    for (const auto& r : rows) {
      int k = 0;
      for (Extended v : r) jacobian[i][k++] = v;
      ++i;
    }
    int k = 0;
    for (Extended v : t) target[k++] = v;
    calls.clear();
  }
};

class SolverTest : public testing::ArithmeticTest {};

struct StatusCase {
  const char* label;
  int n;
  std::vector<Extended> jacobianRows;  // n x n, row by row
  std::vector<Extended> target;
  std::vector<Extended> start;
  int maxIterations;
  SolveStatus status;
  int iterations;                  // -7 when it must stay unwritten
  std::vector<Extended> x;         // x on return
  std::vector<std::string> calls;  // callbacks called, in order
};

// In the linear case the first iteration moves x from (9, 9) to (1, 1), too large a change to
// pass; the second finds f = 0, changes nothing and converges. In the case that reduces to zero,
// row 1 scaled by 1/2 is (0.5, 1), and subtracting it four times from (2, 4) leaves (0, 0), after
// df2 and f2 have been called.
TEST_F(SolverTest, StatusTable) {
  const StatusCase cases[] = {
      {"limit 0: nothing written, nothing called", 2, {2, 0, 0, 4}, {2, 4}, {9, 9}, 0,
       SolveStatus::BadArguments, -7, {9, 9}, {}},
      {"n = 0", 0, {}, {}, {}, 10, SolveStatus::BadArguments, -7, {}, {}},
      {"n = 4 is beyond the working storage", 4, {}, {}, {}, 10, SolveStatus::BadArguments, -7,
       {}, {}},
      {"limit 1 without convergence: the first iterate", 2, {2, 0, 0, 4}, {2, 4}, {9, 9}, 1,
       SolveStatus::IterationLimit, 1, {1, 1}, {"df1", "f1", "df2", "f2"}},
      {"a linear system converges in the second iteration", 2, {2, 0, 0, 4}, {2, 4}, {9, 9}, 5,
       SolveStatus::Converged, 2, {1, 1}, {"df1", "f1", "df2", "f2", "df1", "f1", "df2", "f2"}},
      {"a zero Jacobian row stops the row loop at once", 3, {0, 0, 0, 1, 0, 0, 0, 0, 1},
       {1, 1, 1}, {3, 4, 5}, 5, SolveStatus::SingularMatrix, 1, {3, 4, 5}, {"df1", "f1"}},
      {"a row that reduces to zero", 2, {1, 2, 2, 4}, {1, 1}, {3, 4}, 5,
       SolveStatus::SingularMatrix, 1, {3, 4}, {"df1", "f1", "df2", "f2"}},
      {"components zero before and after pass", 2, {1, 0, 0, 1}, {0, 0}, {0, 0}, 5,
       SolveStatus::Converged, 1, {0, 0}, {"df1", "f1", "df2", "f2"}},
      {"a component leaving zero changes by 1", 1, {1}, {2}, {0}, 1,
       SolveStatus::IterationLimit, 1, {2}, {"df1", "f1"}},
  };
  for (const StatusCase& c : cases) {
    SCOPED_TRACE(c.label);
    Scripted::calls.clear();
    // The n = 4 case has no rows, and the second condition then skips the copy, which would
    // otherwise run past the 3 x 3 script.
    for (int i = 0; i < c.n && !c.jacobianRows.empty(); ++i)
      for (int k = 0; k < c.n; ++k) Scripted::jacobian[i][k] = c.jacobianRows[static_cast<size_t>(i * c.n + k)];
    for (size_t i = 0; i < c.target.size(); ++i) Scripted::target[i] = c.target[i];
    // Four elements, so that the refused n = 4 still gets an array of the size it names.
    Extended x[4] = {};
    for (size_t k = 0; k < c.start.size(); ++k) x[k] = c.start[k];
    int iterations = -7;
    // Left unset on purpose of the check below: the status must be written even when the arguments
    // are refused, while iterations must then keep its -7.
    SolveStatus status;
    SolveNonlinearSystem(c.n, x, Scripted::Value, Scripted::Row, c.maxIterations, 1e-10L,
                         iterations, status);
    EXPECT_EQ(status, c.status);
    EXPECT_EQ(iterations, c.iterations);
    for (size_t k = 0; k < c.x.size(); ++k) EXPECT_TRUE(SameBits(c.x[k], x[k])) << "x" << k + 1;
    EXPECT_EQ(Scripted::calls, c.calls);
  }
}

TEST_F(SolverTest, PivotsOnTheLargestCoefficientOfTheIncomingRow) {
  // J = [[1, 3], [1, 1]], f(0) = (-1, 0).  Row 1 pivots on column 2 (3 > 1)
  // and scales by r = 1/3, whose rounding shows in the result; pivoting on
  // column 1 would give exactly (-0.5, 0.5).
  Scripted::Reset({{1, 3}, {1, 1}}, {1, 0});
  Extended x[2] = {0, 0};
  int iterations;
  SolveStatus status;
  SolveNonlinearSystem(2, x, Scripted::Value, Scripted::Row, 1, 1e-10L, iterations, status);

  const Extended r = Div(1, 3);
  // The solver multiplies by a reciprocal instead of dividing, and the expected value must do the
  // same to round alike. In exact numbers it is (3/2) * (-1/3) = -0.5.
  const Extended x1 = Mul(Div(1, Sub(1, r)), -r);  // row 2 reduced: (1 - r) x1 = -r
  const Extended x2 = Sub(r, Mul(r, x1));          // row 1: x2 = r - r x1
  EXPECT_TRUE(SameBits(x1, x[0]));
  EXPECT_TRUE(SameBits(x2, x[1]));
  // Guards the test itself: if the rounding did not show, both choices of pivot would give the
  // same bits and the checks above would prove nothing.
  EXPECT_NE(BitsOf(x[0]), BitsOf(-0.5L));
}

TEST_F(SolverTest, AFaultLeavesTheLastCompletedIterate) {
  // The second iteration divides by zero inside the callback.
  struct Faulting {
    // From x = 5 the value is 3 / 1, and with a derivative of 1 the first step gives x = 2. There
    // the quotient is 0 / 0, an invalid operation and not a zero divide.
    static Extended Value(int, int, const Extended* x) { return Div(Sub(x[0], 2), x[0] == 2 ? 0 : 1); }
    static void Row(int, int, const Extended*, Extended* row) { row[0] = 1; }
  };
  Extended x[1] = {5};
  int iterations = 0;
  SolveStatus status;
  EXPECT_EQ(FaultOf([&] {
              SolveNonlinearSystem(1, x, Faulting::Value, Faulting::Row, 10, 1e-10L, iterations,
                                   status);
            }),
            "EInvalidOp");
  EXPECT_EQ(x[0], 2);
}

class DefaultsTest : public SolverTest {
 protected:
  void SetUp() override {
    SolverTest::SetUp();
    a = 5;
    b = 2;
    c = 1;
  }
};

TEST_F(DefaultsTest, ConvergesToTheRoot) {
  // The root to 19 decimals; the iterate where Newton settles lies within a
  // few units of the 19th.  The bit patterns pin this processor family's
  // FSIN, FCOS, F2XM1 and FYL2X.
  const Extended root[3] = {1.7016011143889891792L, 0.8831421410824262739L,
                            0.7224316366169102372L};
  struct Case {
    int places, iterations;
    ExtendedBits x[3];
  };
  // The looser tolerance stops one iteration earlier, yet its components differ from the others by
  // no more than 2 units in the last place.
  const Case cases[] = {
      {15, 6, {{0x3FFF, 0xD9CE10B891A58347}, {0x3FFE, 0xE2159A75AB1ECF95}, {0x3FFE, 0xB8F1479CDD89E84E}}},
      {6, 5, {{0x3FFF, 0xD9CE10B891A58346}, {0x3FFE, 0xE2159A75AB1ECF96}, {0x3FFE, 0xB8F1479CDD89E850}}},
  };
  // This c hides the parameter c inside the loop only; the equations still read the value 1 from
  // SetUp.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.places);
    Extended x[3] = {1, 1, 1};
    int iterations;
    SolveStatus status;
    SolveNonlinearSystem(3, x, EquationValue, JacobianRow, 100, ExtPow(10, -c.places),
                         iterations, status);
    EXPECT_EQ(status, SolveStatus::Converged);
    EXPECT_EQ(iterations, c.iterations);
    for (int k = 0; k < 3; ++k) {
      // The difference is formed in Extended and scaled before the cast, since double cannot
      // resolve the 19th decimal. The bound of 10 stands for 1e-18.
      EXPECT_NEAR(static_cast<double>((x[k] - root[k]) * 1e19L), 0.0, 10.0) << "x" << k + 1;
      EXPECT_EQ(BitsOf(x[k]), c.x[k]) << "x" << k + 1;
    }
  }
}

// Both entries, at every optimisation level and with every compiler the tests
// are built with: the first faulting operation decides, even where a later
// one of the same row would fault with another class.
TEST_F(DefaultsTest, FaultingStartPointsThroughBothEntries) {
  struct Case {
    const char* label;
    Extended b, c;
    Extended start[3];
    const char* fault;
  };
  const Case cases[] = {
      {"-1/Q with Q = +0 before 0/0", 2, 1, {0, 1, 0}, "EZeroDivide"},
      {"x2 < 0", 2, 1, {1, -1, 1}, "EInvalidOp"},
      {"x2 = 0", 2, 1, {1, 0, 1}, "EZeroDivide"},
      {"x2 = 0 and x3 = a", 2, 1, {1, 0, 5}, "EInvalidOp"},
      {"b = 0", 0, 1, {1, 1, 1}, "EZeroDivide"},
      {"c = 0", 2, 0, {1, 1, 1}, "EZeroDivide"},
      {"x1 x3 overflows before 1/b", 0, 1, {1e3000L, 1, 1e3000L}, "EOverflow"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.label);
    b = k.b;
    c = k.c;
    for (const bool shared : {false, true}) {
      // A fresh copy for each entry, so the second does not start from what the first left.
      Extended x[3] = {k.start[0], k.start[1], k.start[2]};
      int iterations;
      SolveStatus status;
      EXPECT_EQ(FaultOf([&] {
                  if (shared) SolveEquationSystem(x, 100, 1e-15L, iterations, status);
                  else SolveNonlinearSystem(3, x, EquationValue, JacobianRow, 100, 1e-15L, iterations, status);
                }),
                k.fault)
          << (shared ? "shared" : "callbacks");
      // These faults come in the first iteration, before an iterate is complete, so x must still
      // hold the start point.
      for (int i = 0; i < 3; ++i) EXPECT_TRUE(SameBits(k.start[i], x[i])) << "x untouched";
    }
  }
}

TEST_F(DefaultsTest, EveryFaultLeavesTheNextSolveUnchanged) {
  const auto solve = [] {
    Extended x[3] = {1, 1, 1};
    int iterations;
    SolveStatus status;
    // At 1e-18, about nine units in the last place at 1, the result is sensitive to small
    // differences in the arithmetic.
    SolveNonlinearSystem(3, x, EquationValue, JacobianRow, 100, ExtPow(10, -18), iterations,
                         status);
    return std::vector<ExtendedBits>{BitsOf(x[0]), BitsOf(x[1]), BitsOf(x[2])};
  };
  const auto reference = solve();
  const struct {
    Extended start[3];
    const char* fault;
  } faults[] = {{{1, -1, 1}, "EInvalidOp"}, {{1, 0, 1}, "EZeroDivide"}, {{1e3000L, 1, 1e3000L}, "EOverflow"}};
  for (const auto& f : faults) {
    Extended x[3] = {f.start[0], f.start[1], f.start[2]};
    int iterations;
    SolveStatus status;
    EXPECT_EQ(FaultOf([&] {
                SolveNonlinearSystem(3, x, EquationValue, JacobianRow, 100, 1e-15L, iterations,
                                     status);
              }),
              f.fault);
    // The unit is not reset between the fault and this solve, so a precision setting, flag or
    // register left behind could show in the bits.
    EXPECT_EQ(solve(), reference) << "after " << f.fault;
  }
}

}  // namespace
}  // namespace newton3
