// A proof that a root of the system lies next to an iterate of the solver:
// Krawczyk tests of boxes centred on the iterate, the smallest proven one
// narrowed until every point of its enclosure has the same 30-digit text in
// each component (see proof_report.h).
#pragma once

#include <array>
#include <optional>
#include <string>

#include "core/extended.h"
#include "verify/ball_types.h"
#include "verify/system_balls.h"

namespace newton3::verify {

// The precision a proof starts at, in bits; it doubles when the enclosure
// stops shrinking, up to the largest.
inline constexpr long ProofPrecision = 128;
inline constexpr long LargestProofPrecision = 4096;

struct RootProof {
  // The root lies in it: its radii bound the error of any point of it.
  BallBox enclosure;
  // The half-widths of a box that holds the root and no other: around the
  // iterate, the largest of the boxes tried that the test proves; when
  // `refined`, around the root (around every point of the enclosure).
  std::array<Ball, 3> uniquenessRadius;
  // No box around the iterate contracts: the proof started from where
  // Newton's steps in ball arithmetic lead from it.
  bool refined = false;
};

// Either a proof or why there is none: one plain phrase, such as "the
// Jacobian is singular at the last iterate".
struct ProofAttempt {
  std::optional<RootProof> proof;
  std::string failure;
};

// Narrows `box`, which holds a root, by Krawczyk steps (raising the
// precision when they stop shrinking it) until every point of it has the same
// RoundedText of RootDigits in each component.  Returns false when that does
// not happen within the largest precision; `box` then still holds the root.
bool NarrowToRootDigits(const SystemParameters& parameters, BallBox& box);

// Tries to prove a root next to `iterate`, the extended reals entering
// exactly.  Never claims a root without a proof.  Raises nothing but
// std::bad_alloc.
ProofAttempt ProveRootNear(const SystemParameters& parameters, const Extended (&iterate)[3]);

// As ProveRootNear, but when no box around `iterate` contracts, proves the
// root from the point that Newton's steps in ball arithmetic reach from it
// (NewtonPointOf: a few steps at the proofs' precision), a refined proof
// with its uniqueness box around the root, provided that point lies within
// a sixteenth of each component of `iterate`.  Fails with ProveRootNear's
// reason when that does not prove one either.  Raises nothing but
// std::bad_alloc.
ProofAttempt ProveRootNearRefined(const SystemParameters& parameters, const Extended (&iterate)[3]);

}  // namespace newton3::verify
