// Proofs next to the solver's iterates, checked against an independent
// root: Newton's method in GNU MPFR at 256 bits started at the 80-bit result.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "command/compute_command.h"
#include "command/number_text.h"
#include "core/arithmetic_unit.h"
#include "core/equation_system.h"
#include "core/solver.h"
#include "tests/verify/mpfr_reference.h"
#include "verify/proof_report.h"

namespace newton3::verify {
namespace {

using testing::Mp;
using testing::MpfrNewton;

struct ProofRun {
  ComputeResult result;
  ProofAttempt attempt;
};

ProofRun VerifyRun(const ComputeInputs& inputs) {
  ResetArithmeticUnit();
  ProofRun run{Compute(inputs), {}};
  const SystemParameters parameters(newton3::a, newton3::b, newton3::c);
  run.attempt = ProveRootNearRefined(parameters, run.result.x);
  return run;
}

// MPFR's root lies in every component of the enclosure, and every number
// printed beside a proven value holds for the printed value: verify's radius
// around the 30 digits, its correct digits and ulps, and basin's radius
// around the result box's texts.
void ExpectClaimsHold(const Extended (&x)[3], const RootProof& proof, const std::string& name) {
  Mp reference[3];
  ASSERT_TRUE(MpfrNewton(newton3::a, newton3::b, newton3::c, x, reference)) << name;
  arf_t value;
  arf_init(value);
  const auto reports = ReportProof(proof, x);
  const std::string basinRadius = RadiusAroundPrinted(proof, x);
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(name + " x" + std::to_string(k + 1));
    const auto kk = static_cast<std::size_t>(k);
    arf_set_mpfr(value, reference[k].v);
    EXPECT_TRUE(arb_contains_arf(proof.enclosure[kk].get(), value));
    EXPECT_TRUE(testing::TextWithin(reports[kk].root, reference[k], reports[kk].rootRadius));
    EXPECT_TRUE(testing::DigitsCorrect(x[k], reports[kk].correctDigits, reference[k]));
    EXPECT_TRUE(testing::UlpsCount(x[k], reports[kk].errorUlps, reference[k]));
    EXPECT_TRUE(testing::TextWithin(reports[kk].printed, reference[k], basinRadius));
  }
  arf_clear(value);
}

struct ProofCase {
  const char* name;
  ComputeInputs inputs;
  SolveStatus status;
  bool proven;
  bool refined;          // from where Newton's steps lead from the iterate
  int correctDigits[3];  // -1: not checked
  const char* root1;     // the start of x1's 30 digits, if checked
};

const ProofCase ProofCases[] = {
    {"default problem", {"5", "2", "1", "1", "1", "1", "100", 18}, SolveStatus::Converged, true, false,
     {15, 15, 15}, "1.70160111438898917916512"},
    {"stopped by the limit next to the root", {"5", "2", "1", "1", "1", "1", "3", 18},
     SolveStatus::IterationLimit, true, false, {5, 5, 4}, "1.70160111438898917916512"},
    {"few places asked", {"5", "2", "1", "1", "1", "1", "100", 3}, SolveStatus::Converged, true, false,
     {-1, -1, -1}, "1.70160111438898917916512"},
    {"whole 1/b, the power's integer path", {"5", "0.5", "1", "1", "1", "1", "100", 18},
     SolveStatus::Converged, true, false, {15, 15, 15}, nullptr},
    {"1/b a fraction", {"2", "3", "1", "1", "1", "1", "100", 18}, SolveStatus::Converged, true, false,
     {15, 15, 15}, nullptr},
    {"bad arguments: proof from the start point", {"5", "2", "1", "1.7", "0.88", "0.72", "0", 18},
     SolveStatus::BadArguments, true, false, {3, 2, 2}, "1.70160111438898917916512"},
    {"subnormal x1 and x3: ulps in the subnormals' spacing",
     {"-91467", "2", "1", "3.816587740430259338791618e-4937", "0.883142141082426273936076",
      "1.620370193869514106783611e-4937", "0", 18},
     SolveStatus::BadArguments, true, false, {-1, -1, -1}, nullptr},
    {"two steps short of the root", {"5", "2", "1", "1", "1", "1", "2", 18}, SolveStatus::IterationLimit, true,
     true, {2, 3, 1}, "1.70160111438898917916512"},
    {"a step from a root whose box is narrow in x2",
     {"5", "2", "1", "4.727372356", "0.004680290954", "4.710948665", "1", 18}, SolveStatus::IterationLimit, true,
     true, {6, 3, 5}, "4.73234028234058248236170"},
    {"the start, six steps from the root: Newton's steps go too far", {"5", "2", "1", "1", "1", "1", "0", 18},
     SolveStatus::BadArguments, false, false, {}, nullptr},
    {"singular matrix", {"-2", "1", "1e-20", "2", "1", "2", "100", 18}, SolveStatus::SingularMatrix,
     false, false, {}, nullptr},
    {"far from any root", {"5", "2", "1", "100", "100", "100", "1", 18}, SolveStatus::IterationLimit,
     false, false, {}, nullptr},
    {"start outside the domain", {"5", "2", "1", "1", "-1", "1", "0", 18}, SolveStatus::BadArguments,
     false, false, {}, nullptr},
};

TEST(RootProof, Runs) {
  for (const ProofCase& c : ProofCases) {
    SCOPED_TRACE(c.name);
    const ProofRun run = VerifyRun(c.inputs);
    EXPECT_EQ(run.result.status, c.status) << c.name;
    ASSERT_EQ(run.attempt.proof.has_value(), c.proven) << c.name << ": " << run.attempt.failure;
    if (!c.proven) {
      EXPECT_FALSE(run.attempt.failure.empty()) << c.name;
      continue;
    }
    EXPECT_EQ(run.attempt.proof->refined, c.refined) << c.name;
    ExpectClaimsHold(run.result.x, *run.attempt.proof, c.name);
    const auto reports = ReportProof(*run.attempt.proof, run.result.x);
    for (int k = 0; k < 3; ++k) {
      const ComponentReport& report = reports[static_cast<std::size_t>(k)];
      if (c.correctDigits[k] >= 0) {
        EXPECT_EQ(report.correctDigits, c.correctDigits[k]) << c.name << k;
      }
      EXPECT_EQ(report.printed, ExtendedToGeneralText(run.result.x[k])) << c.name;
    }
    if (c.root1) {
      EXPECT_EQ(reports[0].root.rfind(c.root1, 0), 0u) << c.name << ": " << reports[0].root;
    }
  }
}

// The digits come from the root, not from where the proof started.
TEST(RootProof, SameTextsFromEveryStart) {
  const ProofRun converged = VerifyRun({"5", "2", "1", "1", "1", "1", "100", 18});
  const ProofRun stopped = VerifyRun({"5", "2", "1", "1", "1", "1", "3", 18});
  ASSERT_TRUE(converged.attempt.proof && stopped.attempt.proof);
  const auto a = ReportProof(*converged.attempt.proof, converged.result.x);
  const auto b = ReportProof(*stopped.attempt.proof, stopped.result.x);
  for (std::size_t k = 0; k < 3; ++k) EXPECT_EQ(a[k].root, b[k].root);
  EXPECT_EQ(a[0].errorUlps, "7");
}

// The uniqueness radii bound a box around the iterate, not each coordinate
// apart: a second root, MPFR's from its own digits, shares x1 with the
// proven one to 4e-6 but lies outside the box by x2.
TEST(RootProof, UniqueInABoxNotPerCoordinate) {
  const ProofRun run = VerifyRun({"5", "2", "1", "4.6967435067", "0.02636592984", "4.574531236", "100", 18});
  ASSERT_TRUE(run.attempt.proof) << run.attempt.failure;
  Mp other[3];
  const char* digits[3] = {"4.6967475538228763648978769", "0.022847037543951285965155844",
                           "4.5906596056358838131832770"};
  for (int k = 0; k < 3; ++k) testing::SetText(other[k], digits[k]);
  ASSERT_TRUE(MpfrNewton(newton3::a, newton3::b, newton3::c, other));
  const auto reports = ReportProof(*run.attempt.proof, run.result.x);
  Mp iterate, distance, radius;
  bool insideBox = true;
  for (int k = 0; k < 3; ++k) {
    testing::SetExact(iterate, run.result.x[k]);
    mpfr_sub(distance.v, other[k].v, iterate.v, MPFR_RNDN);
    mpfr_abs(distance.v, distance.v, MPFR_RNDN);
    testing::SetText(radius, reports[static_cast<std::size_t>(k)].uniquenessRadius);
    const bool within = mpfr_lessequal_p(distance.v, radius.v);
    if (k == 0) {
      EXPECT_TRUE(within) << "x1 of the other root";
    }
    insideBox = insideBox && within;
  }
  EXPECT_FALSE(insideBox);
}

// Random problems and start points: whenever a root is proven, MPFR's root
// from the same iterate lies in its enclosure, within each printed radius.
TEST(RootProof, RandomProblemsHoldMpfrsRoot) {
  std::mt19937_64 random(20240601);
  std::uniform_real_distribution<double> parameter(0.3, 6), start(0.05, 4);
  int proven = 0;
  for (int n = 0; n < 40; ++n) {
    ResetArithmeticUnit();
    newton3::a = static_cast<Extended>(parameter(random));
    newton3::b = static_cast<Extended>(parameter(random));
    newton3::c = static_cast<Extended>(parameter(random));
    Extended x[3] = {static_cast<Extended>(start(random)), static_cast<Extended>(start(random)),
                     static_cast<Extended>(start(random))};
    int iterations = 0;
    SolveStatus status{};
    if (TrySolveEquationSystem(x, 30, 1e-18L, iterations, status) != SolveFault::None) continue;
    const SystemParameters parameters(newton3::a, newton3::b, newton3::c);
    const ProofAttempt attempt = ProveRootNear(parameters, x);
    if (!attempt.proof) continue;
    ++proven;
    ExpectClaimsHold(x, *attempt.proof, "random case " + std::to_string(n));
  }
  EXPECT_GT(proven, 5);
}

}  // namespace
}  // namespace newton3::verify
