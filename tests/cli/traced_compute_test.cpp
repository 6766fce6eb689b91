/*
 * Checks that ComputeTraced ends as Compute does, in its result or in the exception it raises,
 * while it reports completed iterations to a callback. Each case resets the arithmetic unit once,
 * takes the outcome of Compute as the reference, and then runs ComputeTraced on the same inputs.
 * Results are compared as bits, so a difference in the last place fails. The reports collected by
 * the callback are checked for their count and, where the run succeeds, for their numbering, final
 * x and convergence.
 */
#include "cli/traced_compute.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/arithmetic_unit.h"
#include "core/elementary.h"
#include "core/exceptions.h"

namespace newton3::cli {
namespace {

struct Step {
  int k;
  Extended x[3];
  Extended change;
};

// The class and message of what `run` raised, or "none".
template <class Run>
std::string Outcome(Run&& run) {
  // Only Exception and its subclasses become text. Anything else thrown leaves this function and
  // fails the test. The class name is part of the text, so equal messages from different classes
  // still differ.
  try {
    run();
  } catch (const Exception& exception) {
    return typeid(exception).name() + std::string(": ") + exception.Message();
  }
  return "none";
}

// The seventh field is the iteration limit, kept as text, and the eighth is the places, from which
// eps is made as 10^-places. The limits 0 and 1 try the shortest runs.
const ComputeInputs Runs[] = {
    {"5", "2", "1", "1", "1", "1", "100", 15},
    {"5", "2", "1", "1", "1", "1", "100", 6},
    {"5", "2", "1", "1", "1", "1", "100", 18},
    {"5", "2", "1", "1", "1", "1", "0", 15},
    {"5", "2", "1", "1", "1", "1", "1", 15},
    {"5", "2", "1", "3", "10", "3", "1001", 18},
    {"-2", "1", "1e-20", "2", "1", "2", "100", 15},
};

TEST(ComputeTracedTest, GivesTheResultOfOneSolverCallBitForBit) {
  for (const ComputeInputs& inputs : Runs) {
    ResetArithmeticUnit();
    const ComputeResult whole = Compute(inputs);
    std::vector<Step> steps;
    // The array arrives by reference, so its three elements are copied into the step before the
    // callback returns.
    const ComputeResult traced = ComputeTraced(inputs, [&](int k, const Extended (&x)[3], Extended change) {
      steps.push_back({k, {x[0], x[1], x[2]}, change});
    });
    const std::string name = std::string(inputs.x1) + " " + std::string(inputs.x2) + " " +
                             std::string(inputs.iterationLimit) + " @" + std::to_string(inputs.places);
    EXPECT_EQ(traced.iterations, whole.iterations) << name;
    EXPECT_EQ(traced.status, whole.status) << name;
    for (int k = 0; k < 3; ++k) EXPECT_EQ(BitsOf(traced.x[k]), BitsOf(whole.x[k])) << name;

    // One report per completed iteration: the singular one is not completed.
    const int completed = traced.iterations - (traced.status == SolveStatus::SingularMatrix);
    // Fatal on a mismatch, because the loop below indexes steps up to completed.
    ASSERT_EQ(static_cast<int>(steps.size()), completed) << name;
    for (int i = 0; i < completed; ++i) EXPECT_EQ(steps[static_cast<std::size_t>(i)].k, i + 1);
    // With no reports, steps.back() would be undefined. After a singular matrix the last report is
    // not compared with the returned x.
    if (completed == 0 || traced.status == SolveStatus::SingularMatrix) continue;
    for (int k = 0; k < 3; ++k) EXPECT_EQ(BitsOf(steps.back().x[k]), BitsOf(traced.x[k])) << name;

    // The change is the quantity the convergence test compares with eps.
    const Extended eps = ExtPow(10, -static_cast<Extended>(inputs.places));
    for (const Step& step : steps) {
      const bool last = step.k == completed;
      // Compares two truth values, so it works both ways: a change below eps must be the last one
      // of a converged run, and each earlier change must be eps or more. With 6 places, eps is
      // 10^-6.
      EXPECT_EQ(step.change < eps, last && traced.status == SolveStatus::Converged)
          << name << ", iteration " << step.k;
    }
  }
}

TEST(ComputeTracedTest, RaisesWhatComputeRaisesAfterTheSameIterations) {
  const ComputeInputs faulting[] = {
      {"5", "0", "1", "1", "1", "1", "100", 15},
      {"5", "2", "1", "1", "-1", "1", "100", 15},
      {"5", "2", "1", "1", "1", "1", "1.5", 15},
      // Faults in the ninth iteration.
      {"5", "2", "1", "0.5", "0.5", "2", "100", 15},
  };
  for (const ComputeInputs& inputs : faulting) {
    ResetArithmeticUnit();
    const std::string expected = Outcome([&] { Compute(inputs); });
    int reports = 0;
    EXPECT_EQ(Outcome([&] { ComputeTraced(inputs, [&](int, const Extended(&)[3], Extended) { ++reports; }); }),
              expected);
    // A fault in iteration nine leaves eight reports behind it. The other inputs must raise before
    // the first report.
    EXPECT_EQ(reports, inputs.x1 == "0.5" ? 8 : 0) << expected;
  }
}

}  // namespace
}  // namespace newton3::cli
