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

// The exact value of the result box's text of x, 15 digits: 0.d1d2... * 10^E.
void PrintedValue(arb_t out, const DecimalExpansion& expansion, long prec) {
  fmpz_t digits;
  fmpz_init(digits);
  fmpz_set_str(digits, expansion.digitText.c_str(), 10);
  arb_set_fmpz(out, digits);
  fmpz_clear(digits);
  Ball scale;
  arb_set_ui(scale.get(), 10);
  PowerOfWhole(scale.get(), scale.get(),
             expansion.decimalExponent - static_cast<long>(expansion.digitText.size()), prec);
  arb_mul(out, out, scale.get(), prec);
  if (expansion.isNegative) arb_neg(out, out);
}

}  // namespace

int CorrectDigits(Extended iterate, const arb_t enclosure) {
  const DecimalExpansion expansion = ToDecimalExpansion(iterate, PrintedDigits);
  if (expansion.digitText.empty() || expansion.decimalExponent == DecimalExpansion::Infinity ||
      expansion.decimalExponent == DecimalExpansion::NotANumber)
    return 0;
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

std::string LargestEnclosureRadius(const RootProof& proof) {
  mag_t largest;
  mag_init(largest);
  for (const Ball& ball : proof.enclosure) mag_max(largest, largest, arb_radref(ball.get()));
  arf_t value;
  arf_init(value);
  arf_set_mag(value, largest);
  std::string text = ThreeDigitText(value, Rounding::Up);
  arf_clear(value);
  mag_clear(largest);
  return text;
}

std::array<ComponentReport, 3> ReportProof(const RootProof& proof, const Extended (&iterate)[3]) {
  std::array<ComponentReport, 3> reports;
  arf_t value;
  arf_init(value);
  for (int k = 0; k < 3; ++k) {
    ComponentReport& report = reports[static_cast<std::size_t>(k)];
    arb_srcptr enclosure = proof.enclosure[static_cast<std::size_t>(k)].get();
    report.printed = ExtendedToGeneralText(iterate[k]);
    report.root = RoundedText(arb_midref(enclosure), RootDigits);
    report.correctDigits = CorrectDigits(iterate[k], enclosure);
    report.errorUlps = ErrorInUlps(iterate[k], enclosure);
    arf_set_mag(value, arb_radref(enclosure));
    report.enclosureRadius = ThreeDigitText(value, Rounding::Up);
    report.uniquenessRadius =
        ThreeDigitText(arb_midref(proof.uniquenessRadius[static_cast<std::size_t>(k)].get()), Rounding::Down);
  }
  arf_clear(value);
  return reports;
}

}  // namespace newton3::verify
