#include "verify/root_proof.h"

#include <cmath>

#include "verify/decimal_texts.h"
#include "verify/exact_extended.h"
#include "verify/krawczyk.h"
#include "verify/newton_point.h"

namespace newton3::verify {
namespace {

// Boxes around the iterate grow by this factor until one is proven; the
// largest proven one is then found to within the resolution.
constexpr double Growth = 8;
constexpr double UniquenessResolution = 1.5;
// A box of relative radius 1 reaches x2 = 0: none beyond can be proven.
constexpr double LargestRelativeRadius = 1;
// The first box is this many times the Newton step, and no smaller than
// this relative radius (a few units of the iterate's last place).
constexpr double NewtonStepMargin = 2;
constexpr double SmallestRelativeRadius = 0x1p-60;
constexpr int NarrowingSteps = 64;
// The bits of a uniqueness radius cut down to a box around another point.
constexpr long UniquenessBits = 64;
// A refined point farther than this share of a component from the iterate
// is no root next to it: Newton's steps have gone elsewhere.
constexpr long RefinedReachExponent = -4;

// The box of relative radius rho around the iterate (every component is
// non-zero inside the domain).
BallBox BoxAround(const Extended (&iterate)[3], double rho) {
  BallBox box;
  ExactFloat relative;
  arf_ptr radius = relative.get();
  for (std::size_t k = 0; k < 3; ++k) {
    SetExactExtended(box[k].get(), iterate[k]);
    arf_set_d(radius, rho);
    arf_mul(radius, radius, arb_midref(box[k].get()), 64, ARF_RND_UP);
    arf_abs(radius, radius);
    arb_add_error_arf(box[k].get(), radius);
  }
  return box;
}

bool Proven(const SystemParameters& parameters, const BallBox& box) {
  return KrawczykTest(parameters, box, ProofPrecision).outcome == KrawczykOutcome::ProvenUnique;
}

// The relative size of the Newton step from the iterate, or nothing when the
// Jacobian there has no inverse.
std::optional<double> RelativeNewtonStep(const SystemParameters& parameters, const BallBox& point) {
  BallMatrix jacobian, inverse;
  BallBox value;
  if (!EncloseJacobian(parameters, point, jacobian, ProofPrecision) ||
      !EncloseSystem(parameters, point, value, ProofPrecision) ||
      !ApproximateInverse(jacobian, inverse, ProofPrecision))
    return std::nullopt;
  double largest = 0;
  Ball step, term;
  for (std::size_t i = 0; i < 3; ++i) {
    arb_zero(step.get());
    for (std::size_t k = 0; k < 3; ++k) {
      arb_mul(term.get(), inverse.Entry(i, k), value[k].get(), ProofPrecision);
      arb_add(step.get(), step.get(), term.get(), ProofPrecision);
    }
    arb_div(step.get(), step.get(), point[i].get(), ProofPrecision);
    largest = std::fmax(largest, std::fabs(arf_get_d(arb_midref(step.get()), ARF_RND_UP)));
  }
  return largest;
}

// The largest radius of the box relative to its components.
double RelativeWidth(const BallBox& box) {
  double widest = 0;
  for (const Ball& ball : box) {
    const double mid = std::fabs(arf_get_d(arb_midref(ball.get()), ARF_RND_NEAR));
    widest = std::fmax(widest, mag_get_d(arb_radref(ball.get())) / mid);
  }
  return widest;
}

bool SameTexts(const BallBox& box) {
  for (const Ball& ball : box)
    if (!SameRoundedText(ball.get(), RootDigits)) return false;
  return true;
}

// Why a proof failed, for Described's phrase and for the refined proof to
// know when to try.
enum class Failure { None, OutsideDomain, SingularJacobian, NoContraction, NoNarrowing };

struct Attempt {
  std::optional<RootProof> proof;
  Failure failure;
};

ProofAttempt Described(const SystemParameters& parameters, Attempt attempt) {
  switch (attempt.failure) {
    case Failure::None: return {std::move(attempt.proof), ""};
    case Failure::OutsideDomain:
      return {std::nullopt, "the last iterate lies outside the domain of the system (" + DomainText(parameters) + ")"};
    case Failure::SingularJacobian: return {std::nullopt, "the Jacobian is singular at the last iterate"};
    case Failure::NoContraction:
      return {std::nullopt, "no box around the last iterate contracts under the Krawczyk operator"};
    case Failure::NoNarrowing:
      return {std::nullopt, "the enclosure does not narrow to " + std::to_string(RootDigits) + " digits"};
  }
  return {std::nullopt, ""};
}

Attempt ProveAround(const SystemParameters& parameters, const Extended (&iterate)[3]) {
  BallBox point;
  for (std::size_t k = 0; k < 3; ++k) SetExactExtended(point[k].get(), iterate[k]);
  if (WhereInDomain(parameters, point) != DomainPart::Inside) return {std::nullopt, Failure::OutsideDomain};
  const std::optional<double> step = RelativeNewtonStep(parameters, point);
  if (!step) return {std::nullopt, Failure::SingularJacobian};

  double rho = std::fmax(NewtonStepMargin * *step, SmallestRelativeRadius);
  std::optional<KrawczykResult> first;
  for (; rho < LargestRelativeRadius; rho *= Growth) {
    KrawczykResult test = KrawczykTest(parameters, BoxAround(iterate, rho), ProofPrecision);
    if (test.outcome == KrawczykOutcome::ProvenUnique) {
      first = std::move(test);
      break;
    }
    if (test.reason == UndecidedReason::OutsideDomain) break;
  }
  if (!first) return {std::nullopt, Failure::NoContraction};

  // The largest proven box, halving the gap between the proven and the
  // refused relative radius in the logarithm.
  double unique = rho, refused = LargestRelativeRadius;
  while (refused > unique * UniquenessResolution) {
    const double between = std::sqrt(unique * refused);
    (Proven(parameters, BoxAround(iterate, between)) ? unique : refused) = between;
  }

  RootProof proof;
  proof.enclosure = first->image;
  if (!NarrowToRootDigits(parameters, proof.enclosure)) return {std::nullopt, Failure::NoNarrowing};
  const BallBox uniqueBox = BoxAround(iterate, unique);
  for (std::size_t k = 0; k < 3; ++k) {
    arb_zero(proof.uniquenessRadius[k].get());
    arf_set_mag(arb_midref(proof.uniquenessRadius[k].get()), arb_radref(uniqueBox[k].get()));
  }
  return {std::move(proof), Failure::None};
}

// Whether every component of `point` lies within 2^RefinedReachExponent of
// the iterate's, relatively; exactly.
bool NextTo(const Extended (&iterate)[3], const Extended (&point)[3]) {
  ExactFloat shiftValue, reachValue;
  arf_ptr shift = shiftValue.get(), reach = reachValue.get();
  for (std::size_t k = 0; k < 3; ++k) {
    SetExactExtended(shift, point[k]);
    SetExactExtended(reach, iterate[k]);
    arf_sub(shift, shift, reach, ARF_PREC_EXACT, ARF_RND_DOWN);
    arf_mul_2exp_si(reach, reach, RefinedReachExponent);
    if (arf_cmpabs(shift, reach) > 0) return false;
  }
  return true;
}

// The proof from the point Newton's steps reach from the iterate, when that
// point is next to it, its uniqueness box cut down to the largest box around
// any point of the enclosure inside it.
std::optional<RootProof> RefinedProof(const SystemParameters& parameters, const Extended (&iterate)[3]) {
  BallBox start;
  for (std::size_t k = 0; k < 3; ++k) SetExactExtended(start[k].get(), iterate[k]);
  const std::optional<NewtonPoint> point = NewtonPointOf(parameters, start);
  if (!point || !NextTo(iterate, point->x)) return std::nullopt;
  Attempt attempt = ProveAround(parameters, point->x);
  if (!attempt.proof) return std::nullopt;
  RootProof& proof = *attempt.proof;
  ExactFloat reachValue;
  arf_ptr reach = reachValue.get();
  Ball offset;
  for (std::size_t k = 0; k < 3; ++k) {
    // half-width -= the farthest point of the enclosure from the point,
    // rounded down: a box of it around the root stays inside the proven one.
    SetExactExtended(offset.get(), point->x[k]);
    arb_sub(offset.get(), proof.enclosure[k].get(), offset.get(), ProofPrecision);
    arb_get_abs_ubound_arf(reach, offset.get(), ProofPrecision);
    arf_ptr half = arb_midref(proof.uniquenessRadius[k].get());
    arf_sub(half, half, reach, UniquenessBits, ARF_RND_FLOOR);
    if (arf_sgn(half) <= 0) return std::nullopt;
  }
  proof.refined = true;
  return std::move(attempt.proof);
}

}  // namespace

bool NarrowToRootDigits(const SystemParameters& parameters, BallBox& box) {
  long prec = ProofPrecision;
  for (int step = 0; step < NarrowingSteps; ++step) {
    if (SameTexts(box)) return true;
    const KrawczykResult test = KrawczykTest(parameters, box, prec);
    // Every root of the box lies in K(X), and the box holds ours.
    const double before = RelativeWidth(box);
    if (test.outcome != KrawczykOutcome::Empty && test.reason != UndecidedReason::OutsideDomain &&
        test.reason != UndecidedReason::SingularJacobian) {
      for (std::size_t k = 0; k < 3; ++k)
        arb_intersection(box[k].get(), box[k].get(), test.image[k].get(), prec);
    }
    if (!(RelativeWidth(box) <= before / 2)) {
      prec *= 2;
      if (prec > LargestProofPrecision) return false;
    }
  }
  return SameTexts(box);
}

ProofAttempt ProveRootNear(const SystemParameters& parameters, const Extended (&iterate)[3]) {
  return Described(parameters, ProveAround(parameters, iterate));
}

ProofAttempt ProveRootNearRefined(const SystemParameters& parameters, const Extended (&iterate)[3]) {
  Attempt attempt = ProveAround(parameters, iterate);
  if (attempt.failure == Failure::NoContraction) {
    if (std::optional<RootProof> proof = RefinedProof(parameters, iterate))
      attempt = {std::move(proof), Failure::None};
  }
  return Described(parameters, std::move(attempt));
}

}  // namespace newton3::verify
