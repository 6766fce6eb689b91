// Proofs next to the solver's iterates, checked against an independent
// root: Newton's method in GNU MPFR at 256 bits started at the 80-bit result.
#include <gtest/gtest.h>
#include <mpfr.h>

#include <random>
#include <string>

#include "command/compute_command.h"
#include "command/number_text.h"
#include "core/arithmetic_unit.h"
#include "core/equation_system.h"
#include "core/solver.h"
#include "verify/exact_extended.h"
#include "verify/proof_report.h"

namespace newton3::verify {
namespace {

constexpr mpfr_prec_t ReferenceBits = 256;

struct Mp;
void SetExact(Mp& out, Extended x);

struct Mp {
  Mp() { mpfr_init2(v, ReferenceBits); }
  ~Mp() { mpfr_clear(v); }
  Mp(const Mp&) = delete;
  Mp& operator=(const Mp&) = delete;
  mpfr_t v;
};

// Exactly, and without the unit: its start-up state traps what MPFR's own
// conversion of a long double may raise.
void SetExact(Mp& out, Extended x) {
  arf_t value;
  arf_init(value);
  SetExactExtended(value, x);
  arf_get_mpfr(out.v, value, MPFR_RNDN);
  arf_clear(value);
}

// Newton's method on the system, written afresh from its formulas.  False
// when a step is not finite.
bool MpfrNewton(Extended pa, Extended pb, Extended pc, const Extended (&start)[3], Mp (&x)[3]) {
  Mp a, invB, c, f[3], j[3][3], t, u, p, q, s, co, si, det, m[3][3];
  SetExact(a, pa);
  SetExact(t, pb);
  mpfr_ui_div(invB.v, 1, t.v, MPFR_RNDN);
  SetExact(c, pc);
  for (int k = 0; k < 3; ++k) SetExact(x[k], start[k]);
  for (int step = 0; step < 12; ++step) {
    // f1, row 1
    mpfr_sub(t.v, x[2].v, a.v, MPFR_RNDN);
    mpfr_pow(p.v, x[1].v, t.v, MPFR_RNDN);
    mpfr_sub(f[0].v, x[0].v, p.v, MPFR_RNDN);
    mpfr_set_ui(j[0][0].v, 1, MPFR_RNDN);
    mpfr_mul(s.v, p.v, t.v, MPFR_RNDN);
    mpfr_div(s.v, s.v, x[1].v, MPFR_RNDN);
    mpfr_neg(j[0][1].v, s.v, MPFR_RNDN);
    mpfr_log(s.v, x[1].v, MPFR_RNDN);
    mpfr_mul(s.v, s.v, p.v, MPFR_RNDN);
    mpfr_neg(j[0][2].v, s.v, MPFR_RNDN);
    // f2, row 2
    mpfr_mul(t.v, x[0].v, x[2].v, MPFR_RNDN);
    mpfr_pow(q.v, t.v, invB.v, MPFR_RNDN);
    mpfr_sub(t.v, x[0].v, x[2].v, MPFR_RNDN);
    mpfr_div(s.v, t.v, q.v, MPFR_RNDN);
    mpfr_sub(f[1].v, x[1].v, s.v, MPFR_RNDN);
    mpfr_mul(s.v, s.v, invB.v, MPFR_RNDN);  // (x1 - x3)/(b Q)
    mpfr_ui_div(t.v, 1, q.v, MPFR_RNDN);
    mpfr_div(u.v, s.v, x[0].v, MPFR_RNDN);
    mpfr_sub(j[1][0].v, u.v, t.v, MPFR_RNDN);
    mpfr_set_ui(j[1][1].v, 1, MPFR_RNDN);
    mpfr_div(u.v, s.v, x[2].v, MPFR_RNDN);
    mpfr_add(j[1][2].v, u.v, t.v, MPFR_RNDN);
    // f3, row 3
    mpfr_mul(t.v, c.v, x[1].v, MPFR_RNDN);
    mpfr_ui_div(u.v, 1, t.v, MPFR_RNDN);
    mpfr_sin_cos(si.v, co.v, u.v, MPFR_RNDN);
    mpfr_mul(t.v, co.v, x[0].v, MPFR_RNDN);
    mpfr_sub(f[2].v, x[2].v, t.v, MPFR_RNDN);
    mpfr_neg(j[2][0].v, co.v, MPFR_RNDN);
    mpfr_sqr(t.v, x[1].v, MPFR_RNDN);
    mpfr_mul(t.v, t.v, c.v, MPFR_RNDN);
    mpfr_div(s.v, si.v, t.v, MPFR_RNDN);
    mpfr_mul(s.v, s.v, x[0].v, MPFR_RNDN);
    mpfr_neg(j[2][1].v, s.v, MPFR_RNDN);
    mpfr_set_ui(j[2][2].v, 1, MPFR_RNDN);
    // x -= J^-1 f by the adjugate.
    for (int r = 0; r < 3; ++r)
      for (int k = 0; k < 3; ++k) {
        const int r1 = (k + 1) % 3, r2 = (k + 2) % 3, c1 = (r + 1) % 3, c2 = (r + 2) % 3;
        mpfr_mul(t.v, j[r1][c1].v, j[r2][c2].v, MPFR_RNDN);
        mpfr_mul(u.v, j[r1][c2].v, j[r2][c1].v, MPFR_RNDN);
        mpfr_sub(m[r][k].v, t.v, u.v, MPFR_RNDN);
      }
    mpfr_set_zero(det.v, 1);
    for (int k = 0; k < 3; ++k) {
      mpfr_mul(t.v, j[0][k].v, m[k][0].v, MPFR_RNDN);
      mpfr_add(det.v, det.v, t.v, MPFR_RNDN);
    }
    for (int r = 0; r < 3; ++r) {
      mpfr_set_zero(s.v, 1);
      for (int k = 0; k < 3; ++k) {
        mpfr_mul(t.v, m[r][k].v, f[k].v, MPFR_RNDN);
        mpfr_add(s.v, s.v, t.v, MPFR_RNDN);
      }
      mpfr_div(s.v, s.v, det.v, MPFR_RNDN);
      mpfr_sub(x[r].v, x[r].v, s.v, MPFR_RNDN);
      if (!mpfr_number_p(x[r].v)) return false;
    }
  }
  return true;
}

struct ProofRun {
  ComputeResult result;
  ProofAttempt attempt;
};

ProofRun VerifyRun(const ComputeInputs& inputs) {
  ResetArithmeticUnit();
  ProofRun run{Compute(inputs), {}};
  const SystemParameters parameters(newton3::a, newton3::b, newton3::c);
  run.attempt = ProveRootNear(parameters, run.result.x);
  return run;
}

// MPFR's root lies in every component of the enclosure.
void ExpectReferenceInside(const Extended (&x)[3], const RootProof& proof, const std::string& name) {
  Mp reference[3];
  ASSERT_TRUE(MpfrNewton(newton3::a, newton3::b, newton3::c, x, reference)) << name;
  arf_t value;
  arf_init(value);
  for (int k = 0; k < 3; ++k) {
    arf_set_mpfr(value, reference[k].v);
    EXPECT_TRUE(arb_contains_arf(proof.enclosure[static_cast<std::size_t>(k)].get(), value))
        << name << " x" << k + 1;
  }
  arf_clear(value);
}

struct ProofCase {
  const char* name;
  ComputeInputs inputs;
  SolveStatus status;
  bool proven;
  int correctDigits[3];  // -1: not checked
  const char* root1;     // the start of x1's 30 digits, if checked
};

const ProofCase ProofCases[] = {
    {"default problem", {"5", "2", "1", "1", "1", "1", "100", 18}, SolveStatus::Converged, true,
     {15, 15, 15}, "1.70160111438898917916512"},
    {"stopped by the limit next to the root", {"5", "2", "1", "1", "1", "1", "3", 18},
     SolveStatus::IterationLimit, true, {5, 5, 4}, "1.70160111438898917916512"},
    {"few places asked", {"5", "2", "1", "1", "1", "1", "100", 3}, SolveStatus::Converged, true,
     {-1, -1, -1}, "1.70160111438898917916512"},
    {"whole 1/b, the power's integer path", {"5", "0.5", "1", "1", "1", "1", "100", 18},
     SolveStatus::Converged, true, {15, 15, 15}, nullptr},
    {"1/b a fraction", {"2", "3", "1", "1", "1", "1", "100", 18}, SolveStatus::Converged, true,
     {15, 15, 15}, nullptr},
    {"bad arguments: proof from the start point", {"5", "2", "1", "1.7", "0.88", "0.72", "0", 18},
     SolveStatus::BadArguments, true, {3, 2, 2}, "1.70160111438898917916512"},
    {"singular matrix", {"-2", "1", "1e-20", "2", "1", "2", "100", 18}, SolveStatus::SingularMatrix,
     false, {}, nullptr},
    {"far from any root", {"5", "2", "1", "100", "100", "100", "1", 18}, SolveStatus::IterationLimit,
     false, {}, nullptr},
    {"start outside the domain", {"5", "2", "1", "1", "-1", "1", "0", 18}, SolveStatus::BadArguments,
     false, {}, nullptr},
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
    ExpectReferenceInside(run.result.x, *run.attempt.proof, c.name);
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

// Random problems and start points: whenever a root is proven, MPFR's root
// from the same iterate lies in its enclosure.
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
    ExpectReferenceInside(x, *attempt.proof, "random case " + std::to_string(n));
  }
  EXPECT_GT(proven, 5);
}

}  // namespace
}  // namespace newton3::verify
