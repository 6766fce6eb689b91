#include "verify/exact_decimal.h"

#include <mpfr.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <string>

#include "command/decimal_separator.h"
#include "command/number_text.h"
#include "verify/arb_value.h"
#include "verify/exact_extended.h"

namespace newton3::verify {
namespace {

constexpr mpfr_prec_t SignificandBits = 64;
// MPFR writes x = 0.1b... * 2^E: the largest extended real is below 2^16384
// and the smallest subnormal is 2^-16445 = 0.1 * 2^-16444.
constexpr mpfr_exp_t LargestExponent = 16384;
constexpr mpfr_exp_t SmallestExponent = -16444;
// The binary exponent of the smallest normal value, and of the subnormals'
// last place.
constexpr long SmallestNormalExponent = 1 - ExponentBias;
constexpr long SubnormalQuantumExponent = SmallestNormalExponent - 63;
// A decimal of 21 digits lies between any extended real and the next.
constexpr int EndDigits = 21;
static_assert(LongestEndText == std::string_view("-1.E-4951").size() + (EndDigits - 1));

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// While it lives, MPFR rounds as the extended format does, subnormals and
// overflow included (with mpfr_subnormalize).
class ExtendedExponentRange {
 public:
  ExtendedExponentRange() : emin_(mpfr_get_emin()), emax_(mpfr_get_emax()) {
    mpfr_set_emin(SmallestExponent);
    mpfr_set_emax(LargestExponent);
  }
  ~ExtendedExponentRange() {
    mpfr_set_emin(emin_);
    mpfr_set_emax(emax_);
  }
  ExtendedExponentRange(const ExtendedExponentRange&) = delete;
  ExtendedExponentRange& operator=(const ExtendedExponentRange&) = delete;

 private:
  mpfr_exp_t emin_, emax_;
};

// x, already a value of the extended format, bit for bit.
Extended ExtendedOf(const mpfr_t x) {
  if (mpfr_inf_p(x))
    return mpfr_signbit(x) ? -std::numeric_limits<Extended>::infinity() : std::numeric_limits<Extended>::infinity();
  const std::uint16_t sign = mpfr_signbit(x) ? SignBit : std::uint16_t{0};
  if (mpfr_zero_p(x)) return MakeExtended(sign, 0);
  mpz_t integer;
  mpz_init(integer);
  const long exponent = mpfr_get_z_2exp(integer, x);  // x = integer * 2^exponent
  mpz_abs(integer, integer);
  std::uint64_t significand = mpz_get_ui(integer);
  mpz_clear(integer);
  const long top = exponent + 63 - std::countl_zero(significand);  // 2^top <= |x| < 2^(top+1)
  if (top >= SmallestNormalExponent) {
    significand <<= std::countl_zero(significand);
    return MakeExtended(static_cast<std::uint16_t>(sign | (top + ExponentBias)), significand);
  }
  // The significand comes at 64 bits, its low ones zero beyond the quantum.
  const long shift = exponent - SubnormalQuantumExponent;
  significand = shift >= 0 ? significand << shift : significand >> -shift;
  return MakeExtended(sign, significand);
}

Extended Rounded(const mpq_t value, mpfr_rnd_t rounding) {
  mpfr_t x;
  mpfr_init2(x, SignificandBits);
  {
    const ExtendedExponentRange range;
    const int direction = mpfr_set_q(x, value, rounding);
    mpfr_subnormalize(x, direction, rounding);
  }
  const Extended result = ExtendedOf(x);
  mpfr_clear(x);
  return result;
}

// out := x exactly, x finite.
void SetRational(mpq_t out, const arf_t x) {
  ArbValue<fmpz> mantissa, exponent;
  arf_get_fmpz_2exp(mantissa.get(), exponent.get(), x);  // x = mantissa * 2^exponent
  fmpz_get_mpz(mpq_numref(out), mantissa.get());
  mpz_set_ui(mpq_denref(out), 1);
  const slong shift = fmpz_get_si(exponent.get());  // the extended format's range, and Arb's narrowed ends
  if (shift >= 0)
    mpz_mul_2exp(mpq_numref(out), mpq_numref(out), static_cast<mp_bitcnt_t>(shift));
  else
    mpz_mul_2exp(mpq_denref(out), mpq_denref(out), static_cast<mp_bitcnt_t>(-shift));
  mpq_canonicalize(out);
}

}  // namespace

ExactDecimal::ExactDecimal(Extended value) {
  mpq_init(value_);
  ExactFloat exact;
  SetExactExtended(exact.get(), value);
  SetRational(value_, exact.get());
}

ExactDecimal::ExactDecimal(ExactDecimal&& other) noexcept {
  mpq_init(value_);
  mpq_swap(value_, other.value_);
}

ExactDecimal::ExactDecimal(std::string_view text) {
  TextToExtended(text);  // refuses what it refuses, with its message
  // Spaces, sign, digits, separator, digits, e or E, sign, digits, spaces.
  std::size_t at = 0;
  const auto skipSpaces = [&] {
    while (at < text.size() && text[at] == ' ') ++at;
  };
  const auto sign = [&] {
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) return text[at++] == '-';
    return false;
  };
  skipSpaces();
  const bool negative = sign();
  std::string digits;
  long scale = 0;  // value = digits * 10^scale
  for (; at < text.size() && IsDigit(text[at]); ++at) digits += text[at];
  if (at < text.size() && text[at] == DecimalSeparatorChar)
    for (++at; at < text.size() && IsDigit(text[at]); ++at, --scale) digits += text[at];
  if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    ++at;
    const bool negativeExponent = sign();
    long exponent = 0;  // below 5000 in a text that reads
    for (; at < text.size() && IsDigit(text[at]); ++at) exponent = exponent * 10 + (text[at] - '0');
    scale += negativeExponent ? -exponent : exponent;
  }

  mpq_init(value_);
  if (digits.find_first_not_of('0') == std::string::npos) return;
  mpz_set_str(mpq_numref(value_), digits.c_str(), 10);
  mpz_t power;
  mpz_init(power);
  mpz_ui_pow_ui(power, 10, static_cast<unsigned long>(scale < 0 ? -scale : scale));
  if (scale < 0)
    mpz_set(mpq_denref(value_), power);
  else
    mpz_mul(mpq_numref(value_), mpq_numref(value_), power);
  mpz_clear(power);
  mpq_canonicalize(value_);
  if (negative) mpq_neg(value_, value_);
}

ExactDecimal::~ExactDecimal() { mpq_clear(value_); }

Extended ExactDecimal::Below() const { return Rounded(value_, MPFR_RNDD); }

Extended ExactDecimal::Above() const { return Rounded(value_, MPFR_RNDU); }

int Compare(const ExactDecimal& first, const ExactDecimal& second) { return mpq_cmp(first.value_, second.value_); }

int Compare(const arf_t first, const ExactDecimal& second) {
  mpq_t value;
  mpq_init(value);
  SetRational(value, first);
  const int order = mpq_cmp(value, second.value_);
  mpq_clear(value);
  return order;
}

// Rounded up for a lower end, down for an upper one, as they are read the
// other way.  More digits round closer, so once some number of them reads
// back, all more do: the fewest are found by halving.
std::string EndText(Extended end, Rounding outwards) {
  ExactFloat exact;
  SetExactExtended(exact.get(), end);
  const Rounding inwards = outwards == Rounding::Down ? Rounding::Up : Rounding::Down;
  const auto readsBack = [&](const std::string& text) {
    const ExactDecimal read(text);
    return (outwards == Rounding::Down ? read.Below() : read.Above()) == end;
  };
  int fewest = 1, enough = EndDigits;
  std::string text = ShortText(exact.get(), enough, inwards);
  while (fewest < enough) {
    const int digits = (fewest + enough) / 2;
    std::string shorter = ShortText(exact.get(), digits, inwards);
    if (readsBack(shorter)) {
      enough = digits;
      text = std::move(shorter);
    } else {
      fewest = digits + 1;
    }
  }
  return text;
}

}  // namespace newton3::verify
