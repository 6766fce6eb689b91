// TextToExtended against strtold, and ExtendedToGeneralText against
// snprintf("%.15Lg"), both in the C locale, on the same texts and values.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "command/decimal_separator.h"
#include "command/number_text.h"
#include "core/arithmetic_unit.h"

namespace newton3 {
namespace {

const char* const Texts[] = {
    "5", "2.5", "1.70160111438899", "-0.000123456789", "6.02214076e23", "1e-300",
};
constexpr int TextCount = static_cast<int>(std::size(Texts));

// Each value is given by its sign and exponent word, then its 64-bit significand with the integer
// bit explicit. For the last one, 0xC000 has the sign bit set and the exponent 0x4000 - 0x3FFF =
// 1, and the significand is 1.0, so the value is -1.0 * 2 = -2.
const Extended Values[] = {
    MakeExtended(0x3FFF, 0xD9CE10B891A5A0D4),  // 1.70160111438899
    MakeExtended(0x3FFD, 0xAAAAAAAAAAAAAAAB),  // 1/3
    MakeExtended(0x400F, 0xF12064FDF3B645A2),  // 123456.789
    MakeExtended(0x3EB2, 0xDFF9772470297EBD),  // 1e-100
    MakeExtended(0x43E4, 0x8F596B3002C1A5E2),  // 1.5e300
    MakeExtended(0xC000, 0x8000000000000000),  // -2
};
constexpr int ValueCount = static_cast<int>(std::size(Values));

// Called ahead of the timed loop, so none of this setup is counted. The texts above are written
// with a point, hence the separator.
void Prepare(benchmark::State& state, const char* label) {
  ResetArithmeticUnit();
  DecimalSeparatorChar = '.';
  state.SetLabel(label);
}

void TextToExtendedBench(benchmark::State& state) {
  const char* text = Texts[state.range(0)];
  Prepare(state, text);
  for (auto _ : state) benchmark::DoNotOptimize(TextToExtended(text));
}

void StrtoldBench(benchmark::State& state) {
  const char* text = Texts[state.range(0)];
  Prepare(state, text);
  for (auto _ : state) benchmark::DoNotOptimize(std::strtold(text, nullptr));
}

void ExtendedToGeneralTextBench(benchmark::State& state) {
  const Extended value = Values[state.range(0)];
  // The temporary string lives until Prepare returns, and SetLabel makes its own copy.
  Prepare(state, ExtendedToGeneralText(value).c_str());
  for (auto _ : state) benchmark::DoNotOptimize(ExtendedToGeneralText(value));
}

void SnprintfBench(benchmark::State& state) {
  const Extended value = Values[state.range(0)];
  Prepare(state, ExtendedToGeneralText(value).c_str());
  // The longest result, a sign, 15 digits, a point and an exponent such as e-4932, takes 23
  // characters and the terminator.
  char text[48];
  for (auto _ : state) {
    benchmark::DoNotOptimize(std::snprintf(text, sizeof text, "%.15Lg", value));
    // Makes the compiler treat the buffer as read, so that writing the characters stays part of
    // the measured work.
    benchmark::ClobberMemory();
  }
}

// DenseRange includes both ends, so the last index is the count less one.
BENCHMARK(TextToExtendedBench)->DenseRange(0, TextCount - 1);
BENCHMARK(StrtoldBench)->DenseRange(0, TextCount - 1);
BENCHMARK(ExtendedToGeneralTextBench)->DenseRange(0, ValueCount - 1);
BENCHMARK(SnprintfBench)->DenseRange(0, ValueCount - 1);

}  // namespace
}  // namespace newton3
