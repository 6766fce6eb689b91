// What a proof says about each component of the iterate, as texts.
#pragma once

#include <array>
#include <string>

#include "core/extended.h"
#include "verify/root_proof.h"

namespace newton3::verify {

// The result box writes 15 significant digits.
inline constexpr int PrintedDigits = 15;

struct ComponentReport {
  std::string printed;           // as the result box writes the iterate's component
  std::string root;              // the proven root, correctly rounded to 30 digits
  int correctDigits;             // of the printed ones, 0..15
  std::string errorUlps;         // bound on |iterate - root| in its last place, rounded up
  std::string rootRadius;        // bound on |root - x| for every x of the enclosure, rounded up
  std::string uniquenessRadius;  // the box's half-width here (RootProof), rounded down
};

// Of `printed`, the result box's text of the iterate: the largest k <= 15
// with |printed - x| <= 10^(E-k)/2 for every x in
// `enclosure`, where 10^(E-1) <= |printed| < 10^E; 0 when there is none or
// the printed value is zero.  Digits the text drops as trailing zeros count.
int CorrectDigits(Extended iterate, const arb_t enclosure);

// The least whole n with |iterate - x| <= n * 2^e for every x in
// `enclosure`, where 2^e is the spacing of the extended reals at the
// iterate (LastPlaceExponent), as decimal digits.
std::string ErrorInUlps(Extended iterate, const arb_t enclosure);

// A proven root as it is written: each component to RootDigits, and the
// largest over them of the distance from the component's text to its
// enclosure, rounded up as "%.3g" writes it (see ThreeDigitText): the root
// lies within it of each text.
struct WrittenRoot {
  std::array<std::string, 3> components;
  std::string radius;
};
WrittenRoot WriteRoot(const BallBox& enclosure);

// The largest over the three components of the distance from the result
// box's text of `iterate` (as the basin legend writes a root) to the proof's
// enclosure, rounded up as "%.3g" writes it: the root lies within it of each
// text.
std::string RadiusAroundPrinted(const RootProof& proof, const Extended (&iterate)[3]);

// The three components' reports of a proof next to `iterate`.
std::array<ComponentReport, 3> ReportProof(const RootProof& proof, const Extended (&iterate)[3]);

}  // namespace newton3::verify
