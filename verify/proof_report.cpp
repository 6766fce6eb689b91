#include "verify/proof_report.h"

#include <flint/fmpz.h>

#include <memory>

#include "command/number_text.h"
#include "verify/decimal_texts.h"
#include "verify/exact_extended.h"

namespace newton3::verify {
namespace {

// Enough bits for the printed value 10^k-scaled and the distances to it.
constexpr long ReportPrecision = 256;

// The exact value of the result box's text of x, 15 digits.
void PrintedValue(arb_t out, const DecimalExpansion& expansion, long prec) {
  DecimalBall(out, expansion.isNegative, expansion.digitText, expansion.decimalExponent, prec);
}

// Zero, subnormals and the values the result box writes as INF or NAN have
// no digits to compare.
bool HasDigits(const DecimalExpansion& expansion) {
  return !expansion.digitText.empty() && expansion.decimalExponent != DecimalExpansion::Infinity &&
         expansion.decimalExponent != DecimalExpansion::NotANumber;
}

// The largest of the distances added, rounded up as ThreeDigitText writes
// it: what a radius printed beside several texts must cover.
class LargestDistance {
 public:
  void Add(const arf_t distance) {
    arf_get_mag(bound_.get(), distance);  // rounds up
    mag_max(largest_.get(), largest_.get(), bound_.get());
  }
  std::string Text() const {
    ExactFloat value;
    arf_set_mag(value.get(), largest_.get());
    return ThreeDigitText(value.get(), Rounding::Up);
  }

 private:
  Magnitude largest_, bound_;
};

}  // namespace

int CorrectDigits(Extended iterate, const arb_t enclosure) {
  const DecimalExpansion expansion = ToDecimalExpansion(iterate, PrintedDigits);
  if (!HasDigits(expansion)) return 0;
  Ball printed, distance, bound;
  PrintedValue(printed.get(), expansion, ReportPrecision);
  arb_sub(distance.get(), printed.get(), enclosure, ReportPrecision);
  arb_abs(distance.get(), distance.get());
  for (int k = PrintedDigits; k > 0; --k) {
    // bound = 10^(E-k) / 2
    arb_set_ui(bound.get(), 10);
    PowerOfWhole(bound.get(), bound.get(), expansion.decimalExponent - k, ReportPrecision);
    arb_mul_2exp_si(bound.get(), bound.get(), -1);
    if (arb_le(distance.get(), bound.get())) return k;
  }
  return 0;
}

std::string ErrorInUlps(Extended iterate, const arb_t enclosure) {
  ExactFloat exactIterate, lowerEnd, upperEnd;
  arf_ptr x = exactIterate.get(), lower = lowerEnd.get(), upper = upperEnd.get();
  SetExactExtended(x, iterate);
  arb_get_lbound_arf(lower, enclosure, ARF_PREC_EXACT);  // the ends, exactly
  arb_get_ubound_arf(upper, enclosure, ARF_PREC_EXACT);
  // Exact differences; the farther end bounds every point between.
  arf_sub(lower, x, lower, ARF_PREC_EXACT, ARF_RND_UP);
  arf_sub(upper, upper, x, ARF_PREC_EXACT, ARF_RND_UP);
  arf_abs(lower, lower);
  arf_abs(upper, upper);
  if (arf_cmp(upper, lower) > 0) arf_swap(upper, lower);
  arf_mul_2exp_si(lower, lower, -LastPlaceExponent(iterate));
  Integer ulps;
  arf_get_fmpz(ulps.get(), lower, ARF_RND_CEIL);
  std::unique_ptr<char, void (*)(void*)> text(fmpz_get_str(nullptr, 10, ulps.get()), flint_free);
  return text.get();
}

WrittenRoot WriteRoot(const BallBox& enclosure) {
  WrittenRoot root;
  LargestDistance largest;
  ExactFloat distance;
  for (std::size_t k = 0; k < 3; ++k) {
    root.components[k] = RoundedTextWithin(enclosure[k].get(), RootDigits, distance.get());
    largest.Add(distance.get());
  }
  root.radius = largest.Text();
  return root;
}

std::string RadiusAroundPrinted(const RootProof& proof, const Extended (&iterate)[3]) {
  LargestDistance largest;
  ExactFloat distance;
  Ball printed;
  for (std::size_t k = 0; k < 3; ++k) {
    const DecimalExpansion expansion = ToDecimalExpansion(iterate[k], PrintedDigits);
    // The text "0" of a subnormal stands for zero.
    if (HasDigits(expansion))
      PrintedValue(printed.get(), expansion, ReportPrecision);
    else
      arb_zero(printed.get());
    FarthestDistance(distance.get(), printed.get(), proof.enclosure[k].get());
    largest.Add(distance.get());
  }
  return largest.Text();
}

std::array<ComponentReport, 3> ReportProof(const RootProof& proof, const Extended (&iterate)[3]) {
  std::array<ComponentReport, 3> reports;
  ExactFloat distance;
  for (int k = 0; k < 3; ++k) {
    ComponentReport& report = reports[static_cast<std::size_t>(k)];
    arb_srcptr enclosure = proof.enclosure[static_cast<std::size_t>(k)].get();
    report.printed = ExtendedToGeneralText(iterate[k]);
    report.root = RoundedTextWithin(enclosure, RootDigits, distance.get());
    report.correctDigits = CorrectDigits(iterate[k], enclosure);
    report.errorUlps = ErrorInUlps(iterate[k], enclosure);
    report.rootRadius = ThreeDigitText(distance.get(), Rounding::Up);
    report.uniquenessRadius =
        ThreeDigitText(arb_midref(proof.uniquenessRadius[static_cast<std::size_t>(k)].get()), Rounding::Down);
  }
  return reports;
}

}  // namespace newton3::verify
