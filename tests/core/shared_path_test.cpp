// The built-in system's fast paths share each row's power, logarithm, cosine
// and sine between its Jacobian and its value; they must give the callbacks'
// bits, status, iteration count and fault class everywhere, the one that
// returns its fault as a value included.
#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <sstream>
#include <string>

#include "core/equation_system.h"
#include "core/solver.h"
#include "fault_testing.h"

namespace newton3 {
namespace {

using testing::FaultOf;

struct Outcome {
  std::string fault;
  SolveStatus status = SolveStatus::Converged;
  int iterations = -1;
  ExtendedBits x[3] = {};
  bool operator==(const Outcome&) const = default;
};

const char* FaultName(SolveFault fault) {
  switch (fault) {
    case SolveFault::None: return "none";
    case SolveFault::InvalidOperation: return "EInvalidOp";
    case SolveFault::ZeroDivide: return "EZeroDivide";
    case SolveFault::Overflow: return "EOverflow";
  }
  return "?";
}

template <class Solve>
Outcome RunSolve(const Extended* start, Solve solve) {
  Outcome outcome;
  Extended x[3] = {start[0], start[1], start[2]};
  outcome.fault = FaultOf([&] { solve(x, outcome.iterations, outcome.status); });
  for (int k = 0; k < 3; ++k) outcome.x[k] = BitsOf(x[k]);
  return outcome;
}

// The entry that returns its fault: after one, the unit must be as a raised
// fault leaves it, reset to its start-up state.
Outcome RunReporting(const Extended* start, int maxIterations, Extended eps) {
  Outcome outcome;
  Extended x[3] = {start[0], start[1], start[2]};
  const SolveFault fault = TrySolveEquationSystem(x, maxIterations, eps, outcome.iterations, outcome.status);
  outcome.fault = FaultName(fault);
  for (int k = 0; k < 3; ++k) outcome.x[k] = BitsOf(x[k]);
  if (fault != SolveFault::None) {
    EXPECT_EQ(ReadControlWord() & ~0x40, MaskedForm(StartupControlWord));  // bit 6 is reserved
    EXPECT_EQ(ReadStatusWord() & FaultFlags, 0);
    EXPECT_EQ(ReadTagWord(), 0xFFFF);  // the register stack empty
  }
  return outcome;
}

// The trial's parameters and start point, for a failure's message.
std::string Problem(int trial, const Extended* start) {
  std::ostringstream text;
  text << "trial " << trial << ": a=" << a << " b=" << b << " c=" << c << " x=(" << start[0] << ", " << start[1]
       << ", " << start[2] << ") fault ";
  return text.str();
}

// Values that reach every branch: ordinary ones near the defaults, zeros of
// both signs, integers (the power's integer path), negatives, denormals and
// values near the overflow threshold.
Extended Draw(std::mt19937_64& random) {
  std::uniform_int_distribution<int> kind(0, 9);
  std::uniform_real_distribution<double> unit(-3, 3);
  switch (kind(random)) {
    case 0: return 0;
    case 1: return MakeExtended(0x8000, 0);
    case 2: return static_cast<Extended>(std::uniform_int_distribution<int>(-6, 6)(random));
    case 3: return MakeExtended(0, random() >> 1);                       // denormal
    case 4: return MakeExtended(static_cast<std::uint16_t>(0x7FF0 + random() % 15), random() | (1ull << 63));
    case 5: return MakeExtended(static_cast<std::uint16_t>(0x3FC0 + random() % 128), random() | (1ull << 63));
    default: return static_cast<Extended>(unit(random)) + static_cast<Extended>(unit(random)) * 1e-10L;
  }
}

TEST(SharedPath, AgreesWithTheCallbacksOnRandomProblems) {
  std::mt19937_64 random(20261217);
  std::uniform_real_distribution<double> offset(-0.3, 0.3);
  const auto nearby = [&](std::mt19937_64& r) { return static_cast<Extended>(offset(r)); };
  int compared = 0, faulted = 0, converged = 0;
  for (int trial = 0; trial < 20000; ++trial) {
    ResetArithmeticUnit();
    const Extended parameters[3] = {Draw(random), Draw(random), Draw(random)};
    Extended start[3] = {Draw(random), Draw(random), Draw(random)};
    // Half the problems start near the defaults' root, so that many converge.
    if (trial % 2 == 0) {
      a = 5, b = 2, c = 1;
      const Extended root[3] = {1.7L, 0.88L, 0.72L};
      for (int k = 0; k < 3; ++k) start[k] = root[k] + nearby(random);
    } else {
      a = parameters[0], b = parameters[1], c = parameters[2];
    }
    const int maxIterations = 1 + trial % 8;
    const Extended eps = 1e-12L;

    const Outcome callbacks = RunSolve(start, [&](Extended* x, int& iterations, SolveStatus& status) {
      SolveNonlinearSystem(3, x, EquationValue, JacobianRow, maxIterations, eps, iterations, status);
    });
    const Outcome shared = RunSolve(start, [&](Extended* x, int& iterations, SolveStatus& status) {
      SolveEquationSystem(x, maxIterations, eps, iterations, status);
    });
    const Outcome reporting = RunReporting(start, maxIterations, eps);
    ASSERT_EQ(callbacks, shared) << Problem(trial, start) << callbacks.fault << " / " << shared.fault;
    ASSERT_EQ(shared, reporting) << Problem(trial, start) << shared.fault << " / " << reporting.fault;
    ++compared;
    faulted += callbacks.fault != "none";
    converged += callbacks.fault == "none" && callbacks.status == SolveStatus::Converged;
  }
  // The draw must exercise both outcomes, or the comparison proves little.
  EXPECT_GT(faulted, compared / 10);
  EXPECT_GT(converged, compared / 20);
}


// Infinities and NaNs in the parameters or the start point: the fast path
// must see every fault the checked operations see, through the flags alone,
// and both entries must name the checked arithmetic's first fault, also where
// only the checked power's ExtFrac flags an infinite exponent.
TEST(SharedPath, AgreesWithTheCallbacksOnNonFiniteInputs) {
  const Extended special[] = {std::numeric_limits<Extended>::infinity(),
                              -std::numeric_limits<Extended>::infinity(),
                              std::numeric_limits<Extended>::quiet_NaN(), 0, 1.7L, 0.88L, 5, 2};
  constexpr int kCount = sizeof special / sizeof special[0];
  std::mt19937_64 random(7);
  std::uniform_int_distribution<int> pick(0, kCount - 1);
  int faulted = 0;
  for (int trial = 0; trial < 4000; ++trial) {
    ResetArithmeticUnit();
    a = special[pick(random)], b = special[pick(random)], c = special[pick(random)];
    const Extended start[3] = {special[pick(random)], special[pick(random)], special[pick(random)]};
    const Outcome callbacks = RunSolve(start, [&](Extended* x, int& iterations, SolveStatus& status) {
      SolveNonlinearSystem(3, x, EquationValue, JacobianRow, 3, 1e-12L, iterations, status);
    });
    const Outcome shared = RunSolve(start, [&](Extended* x, int& iterations, SolveStatus& status) {
      SolveEquationSystem(x, 3, 1e-12L, iterations, status);
    });
    const Outcome reporting = RunReporting(start, 3, 1e-12L);
    ASSERT_EQ(callbacks, shared) << Problem(trial, start) << callbacks.fault << " / " << shared.fault;
    ASSERT_EQ(shared, reporting) << Problem(trial, start) << shared.fault << " / " << reporting.fault;
    faulted += callbacks.fault != "none";
  }
  EXPECT_GT(faulted, 1000);
}

}  // namespace
}  // namespace newton3
