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

std::string RoundedUp(const mag_t bound) {
  arf_t value;
  arf_init(value);
  arf_set_mag(value, bound);
  std::string text = ThreeDigitText(value, Rounding::Up);
  arf_clear(value);
  return text;
}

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
  arf_t x, lower, upper;
  arf_init(x);
  arf_init(lower);
  arf_init(upper);
  SetExactExtended(x, iterate);
  arb_get_lbound_arf(lower, enclosure, ARF_PREC_EXACT);  // the ends, exactly
  arb_get_ubound_arf(upper, enclosure, ARF_PREC_EXACT);
  // Exact differences; the farther end bounds every point between.
  arf_sub(lower, x, lower, ARF_PREC_EXACT, ARF_RND_UP);
  arf_sub(upper, upper, x, ARF_PREC_EXACT, ARF_RND_UP);
  arf_abs(lower, lower);
  arf_abs(upper, upper);
  if (arf_cmp(upper, lower) > 0) arf_swap(upper, lower);
  arf_mul_2exp_si(lower, lower, 63 - BinaryExponent(iterate));
  fmpz_t ulps;
  fmpz_init(ulps);
  arf_get_fmpz(ulps, lower, ARF_RND_CEIL);
  std::unique_ptr<char, void (*)(void*)> text(fmpz_get_str(nullptr, 10, ulps), flint_free);
  std::string result = text.get();
  fmpz_clear(ulps);
  arf_clear(x);
  arf_clear(lower);
  arf_clear(upper);
  return result;
}

WrittenRoot WriteRoot(const BallBox& enclosure) {
  WrittenRoot root;
  mag_t largest, bound;
  mag_init(largest);
  mag_init(bound);
  arf_t distance;
  arf_init(distance);
  for (std::size_t k = 0; k < 3; ++k) {
    root.components[k] = RoundedTextWithin(enclosure[k].get(), RootDigits, distance);
    arf_get_mag(bound, distance);  // rounds up
    mag_max(largest, largest, bound);
  }
  root.radius = RoundedUp(largest);
  arf_clear(distance);
  mag_clear(bound);
  mag_clear(largest);
  return root;
}

std::string RadiusAroundPrinted(const RootProof& proof, const Extended (&iterate)[3]) {
  mag_t largest, bound;
  mag_init(largest);
  mag_init(bound);
  arf_t distance;
  arf_init(distance);
  Ball printed;
  for (std::size_t k = 0; k < 3; ++k) {
    const DecimalExpansion expansion = ToDecimalExpansion(iterate[k], PrintedDigits);
    // The text "0" of a subnormal stands for zero.
    if (HasDigits(expansion))
      PrintedValue(printed.get(), expansion, ReportPrecision);
    else
      arb_zero(printed.get());
    FarthestDistance(distance, printed.get(), proof.enclosure[k].get());
    arf_get_mag(bound, distance);
    mag_max(largest, largest, bound);
  }
  std::string text = RoundedUp(largest);
  arf_clear(distance);
  mag_clear(bound);
  mag_clear(largest);
  return text;
}

std::array<ComponentReport, 3> ReportProof(const RootProof& proof, const Extended (&iterate)[3]) {
  std::array<ComponentReport, 3> reports;
  arf_t distance;
  arf_init(distance);
  for (int k = 0; k < 3; ++k) {
    ComponentReport& report = reports[static_cast<std::size_t>(k)];
    arb_srcptr enclosure = proof.enclosure[static_cast<std::size_t>(k)].get();
    report.printed = ExtendedToGeneralText(iterate[k]);
    report.root = RoundedTextWithin(enclosure, RootDigits, distance);
    report.correctDigits = CorrectDigits(iterate[k], enclosure);
    report.errorUlps = ErrorInUlps(iterate[k], enclosure);
    report.rootRadius = ThreeDigitText(distance, Rounding::Up);
    report.uniquenessRadius =
        ThreeDigitText(arb_midref(proof.uniquenessRadius[static_cast<std::size_t>(k)].get()), Rounding::Down);
  }
  arf_clear(distance);
  return reports;
}

}  // namespace newton3::verify
