#include "core/arithmetic_unit.h"

namespace newton3 {
namespace {

// FNCLEX and FLDCW wait for the arithmetic in flight, which costs more than
// the conversions they surround: each runs only when it changes something.
// The flags that never fault (inexact, underflow, denormal) may stay set.
void ClearFaultFlags() {
  if (ReadStatusWord() & FaultFlags) asm volatile("fnclex");
}

// Bits 6 and 13-15 are reserved (bit 6 reads as 1).
constexpr std::uint16_t kDefinedControlBits = 0x1F3F;

void LoadControlWord(std::uint16_t controlWord) {
  if ((ReadControlWord() ^ controlWord) & kDefinedControlBits)
    asm volatile("fldcw %0" : : "m"(controlWord));
}

}  // namespace

void ResetArithmeticUnit() {
  asm volatile("fninit" ::: "st", "st(1)", "st(2)", "st(3)", "st(4)", "st(5)", "st(6)", "st(7)");
  LoadControlWord(MaskedForm(StartupControlWord));
}

void ResetAfterFault() {
  asm volatile("fnclex");
  LoadControlWord(MaskedForm(StartupControlWord));
}

std::uint16_t ReadTagWord() {
  struct {
    std::uint32_t controlWord, statusWord, tagWord, rest[4];
  } environment;
  // FNSTENV masks all exceptions as a side effect; FLDENV puts everything back.
  asm volatile("fnstenv %0\n\tfldenv %0" : "=m"(environment));
  return static_cast<std::uint16_t>(environment.tagWord);
}

void RaiseFault(std::uint16_t statusWord) {
  ResetArithmeticUnit();
  ThrowFault(DecidingFaultKind(statusWord));
}

std::uint16_t EnterMaskedSection() {
  const std::uint16_t saved = ReadControlWord();
  ClearFaultFlags();
  LoadControlWord(MaskedSectionControlWord);
  return saved;
}

bool MaskedSectionFaults() {
  return (ReadStatusWord() & (InvalidOperationFlag | OverflowFlag)) != 0;
}

void LeaveMaskedSection(std::uint16_t savedControlWord) {
  ClearFaultFlags();
  LoadControlWord(savedControlWord);
}

}  // namespace newton3
