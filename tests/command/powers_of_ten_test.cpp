// Checks the power tables and the arithmetic of the readers and the digit
// generation against GNU MPFR: an extended real is emulated as a 64-bit MPFR
// number in the x87 exponent range with gradual underflow, each operation
// rounded to nearest, ties to even.
#include "command/powers_of_ten.h"

#include <gtest/gtest.h>
#include <mpfr.h>

#include <cstdint>
#include <random>
#include <span>
#include <string>

#include "command/number_text.h"
#include "number_text_testing.h"

namespace newton3 {
namespace {

using testing::BitsText;
using testing::SameBits;

constexpr mpfr_prec_t ExtendedPrecision = 64;
// MPFR writes values as 0.1xxx * 2^e: the largest finite extended real is
// below 2^16384 and the smallest subnormal is 0.1 * 2^-16444.
constexpr mpfr_exp_t ExtendedEmax = 16384;
constexpr mpfr_exp_t ExtendedEmin = -16444;

class Emulated {
 public:
  Emulated() { mpfr_init2(value_, ExtendedPrecision); }
  explicit Emulated(Extended x) : Emulated() { mpfr_set_ld(value_, x, MPFR_RNDN); }
  Emulated(const Emulated&) = delete;
  ~Emulated() { mpfr_clear(value_); }

  mpfr_ptr get() { return value_; }
  Extended ToExtended() const { return mpfr_get_ld(value_, MPFR_RNDN); }

  // Rounds the exact result that `operation` produced with ternary value t
  // the way the x87 unit rounds a result.
  void Round(int t) {
    t = mpfr_check_range(value_, t, MPFR_RNDN);
    mpfr_subnormalize(value_, t, MPFR_RNDN);
  }

 private:
  mpfr_t value_;
};

// The extended real nearest to 10^k.
Extended NearestPowerOfTen(unsigned long k) {
  Emulated power;
  power.Round(mpfr_ui_pow_ui(power.get(), 10, k, MPFR_RNDN));
  return power.ToExtended();
}

class MpfrTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetArithmeticUnit();
    DecimalSeparatorChar = '.';
    mpfr_set_emin(ExtendedEmin);
    mpfr_set_emax(ExtendedEmax);
    mpfr_clear_flags();
  }
  void TearDown() override {
    mpfr_set_emin(mpfr_get_emin_min());
    mpfr_set_emax(mpfr_get_emax_max());
  }
};

void ExpectPowers(std::span<const Extended> table, unsigned long step) {
  for (std::size_t k = 0; k < table.size(); ++k) {
    SCOPED_TRACE("10^" + std::to_string(k * step));
    EXPECT_TRUE(SameBits(NearestPowerOfTen(k * step), table[k]));
  }
}

TEST_F(MpfrTest, TablesHoldTheNearestPowersOfTen) {
  ExpectPowers(PowersLow, 1);
  ExpectPowers(PowersMid, 32);
  ExpectPowers(PowersHigh, 512);
  EXPECT_TRUE(SameBits(NearestPowerOfTen(18), DigitGenerationBound));
}

// value * 10^n or value / 10^-n by the table entries, each step rounded.
void EmulateScaling(Emulated& value, int n) {
  const unsigned m = static_cast<unsigned>(n < 0 ? -n : n);
  const Extended factors[] = {PowersLow[m % 32], PowersMid[m / 32 % 16], PowersHigh[m / 512]};
  for (const Extended factor : factors) {
    Emulated f(factor);
    value.Round(n < 0 ? mpfr_div(value.get(), value.get(), f.get(), MPFR_RNDN)
                      : mpfr_mul(value.get(), value.get(), f.get(), MPFR_RNDN));
  }
}

struct GeneratedText {
  std::string text;
  std::string digits;  // integer and fraction digits together
  int scale;           // exponent minus the number of fraction digits
};

GeneratedText RandomRealText(std::mt19937_64& random) {
  auto below = [&](int bound) { return static_cast<int>(random() % static_cast<unsigned>(bound)); };
  GeneratedText g;
  const int integerDigits = below(30);
  const int fractionDigits = below(30);
  for (int i = 0; i < integerDigits + fractionDigits; ++i)
    g.digits += static_cast<char>('0' + below(10));
  const int exponent = below(9999) - 4999;
  g.text = g.digits.substr(0, static_cast<std::size_t>(integerDigits)) + "." +
           g.digits.substr(static_cast<std::size_t>(integerDigits)) + "e" +
           std::to_string(exponent);
  g.scale = exponent - fractionDigits;
  return g;
}

TEST_F(MpfrTest, ReadingRoundsEveryStepLikeTheEmulation) {
  std::mt19937_64 random(20240601);
  int valid = 0;
  for (int i = 0; i < 20000; ++i) {
    const GeneratedText g = RandomRealText(random);
    SCOPED_TRACE(g.text);
    mpfr_clear_flags();
    Emulated acc(0.0L);
    for (const char digit : g.digits) {
      acc.Round(mpfr_mul_ui(acc.get(), acc.get(), 10, MPFR_RNDN));
      acc.Round(mpfr_add_ui(acc.get(), acc.get(), static_cast<unsigned>(digit - '0'), MPFR_RNDN));
    }
    EmulateScaling(acc, g.scale);
    if (mpfr_overflow_p()) {
      EXPECT_THROW(TextToExtended(g.text), EConvertError);
      continue;
    }
    ++valid;
    EXPECT_TRUE(SameBits(acc.ToExtended(), TextToExtended(g.text)));
  }
  EXPECT_GT(valid, 10000) << "the texts should mostly be in range";
}

// Steps 3 to 6 of the digit generation: the decimal exponent and the 18
// digits before rounding to a precision.
std::pair<int, std::string> EmulatedDigits(Extended x) {
  const int binaryExponent = (BitsOf(x).signExponent & 0x7FFF) - 16383;
  int decimalExponent = ((binaryExponent * 19728) >> 16) + 1;
  Emulated s(x);
  EmulateScaling(s, 18 - decimalExponent);
  s.Round(mpfr_rint(s.get(), s.get(), MPFR_RNDN));
  if (mpfr_cmp_ld(s.get(), DigitGenerationBound) >= 0) {
    s.Round(mpfr_div_ui(s.get(), s.get(), 10, MPFR_RNDN));
    ++decimalExponent;
  } else if (mpfr_cmp_ld(s.get(), PowersLow[17]) < 0) {
    s.Round(mpfr_mul_ui(s.get(), s.get(), 10, MPFR_RNDN));
    --decimalExponent;
  }
  s.Round(mpfr_rint(s.get(), s.get(), MPFR_RNDN));
  char digits[32];
  mpfr_sprintf(digits, "%.0Rf", s.get());
  return {decimalExponent, digits};
}

// |digits - x * 10^(18 - E)|, in units of the last digit, computed beyond the
// range of the extended reals.
double DistanceToExactValue(Extended x, const std::string& digits, int decimalExponent) {
  mpfr_set_emin(mpfr_get_emin_min());
  mpfr_set_emax(mpfr_get_emax_max());
  mpfr_t exact, power;
  mpfr_inits2(512, exact, power, static_cast<mpfr_ptr>(nullptr));
  mpfr_set_ld(exact, x, MPFR_RNDN);
  mpfr_set_si(power, 10, MPFR_RNDN);
  mpfr_pow_si(power, power, 18 - decimalExponent, MPFR_RNDN);
  mpfr_mul(exact, exact, power, MPFR_RNDN);
  mpfr_set_str(power, digits.c_str(), 10, MPFR_RNDN);
  mpfr_sub(exact, exact, power, MPFR_RNDN);
  const double distance = mpfr_get_d(exact, MPFR_RNDN);
  mpfr_clears(exact, power, static_cast<mpfr_ptr>(nullptr));
  mpfr_set_emin(ExtendedEmin);
  mpfr_set_emax(ExtendedEmax);
  return distance < 0 ? -distance : distance;
}

TEST_F(MpfrTest, DigitGenerationMatchesTheEmulationOverTheWholeRange) {
  // Step 4 rounds before a multiplication by 10 may follow, so the last of
  // the 18 digits can be up to about 5 off.
  constexpr double LargestDistance = 6;
  const std::uint64_t significands[] = {0x8000000000000000, 0xFFFFFFFFFFFFFFFF, 0xC90FDAA22168C235};
  for (std::uint16_t biased = 1; biased < 0x7FFF; ++biased) {
    for (const std::uint64_t significand : significands) {
      const Extended x = MakeExtended(biased, significand);
      const auto [exponent, digits] = EmulatedDigits(x);
      const DecimalExpansion actual = ToDecimalExpansion(x, 18);
      std::string actualDigits = actual.digitText;
      actualDigits.resize(18, '0');
      if (actual.decimalExponent != exponent || actualDigits != digits ||
          DistanceToExactValue(x, digits, exponent) > LargestDistance) {
        ADD_FAILURE() << BitsText(x) << ": 0." << actualDigits << "E" << actual.decimalExponent
                      << ", emulated 0." << digits << "E" << exponent;
      }
    }
  }
}

}  // namespace
}  // namespace newton3
