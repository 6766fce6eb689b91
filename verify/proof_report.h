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
  std::string enclosureRadius;   // rounded up
  std::string uniquenessRadius;  // rounded down
};

// Of `printed`, the result box's text of the iterate: the largest k <= 15
// with |printed - x| <= 10^(E-k)/2 for every x in
// `enclosure`, where 10^(E-1) <= |printed| < 10^E; 0 when there is none or
// the printed value is zero.  Digits the text drops as trailing zeros count.
int CorrectDigits(Extended iterate, const arb_t enclosure);

// The least whole n with |iterate - x| <= n * 2^(e-63) for every x in
// `enclosure`, where 2^e <= |iterate| < 2^(e+1), as decimal digits.
std::string ErrorInUlps(Extended iterate, const arb_t enclosure);

// The largest radius of the proof's enclosure, rounded up, as "%.3g" writes
// it (see ThreeDigitText).
std::string LargestEnclosureRadius(const RootProof& proof);

// The three components' reports of a proof next to `iterate`.
std::array<ComponentReport, 3> ReportProof(const RootProof& proof, const Extended (&iterate)[3]);

}  // namespace newton3::verify
