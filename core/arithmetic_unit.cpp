#include "core/arithmetic_unit.h"

#include <exception>

#include "core/exceptions.h"

namespace newton3 {
namespace {

void LoadControlWord(std::uint16_t controlWord) { asm volatile("fldcw %0" : : "m"(controlWord)); }

}  // namespace

void ResetArithmeticUnit() {
  asm volatile("fninit");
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
  const FaultKind kind = (statusWord & InvalidOperationFlag) ? FaultKind::InvalidOperation
                         : (statusWord & ZeroDivideFlag)     ? FaultKind::ZeroDivide
                                                             : FaultKind::Overflow;
  ResetArithmeticUnit();
  std::rethrow_exception(FaultToException(kind));
}

std::uint16_t EnterMaskedSection() {
  const std::uint16_t saved = ReadControlWord();
  asm volatile("fnclex");
  LoadControlWord(MaskedSectionControlWord);
  return saved;
}

bool MaskedSectionFaults() {
  return (ReadStatusWord() & (InvalidOperationFlag | OverflowFlag)) != 0;
}

void LeaveMaskedSection(std::uint16_t savedControlWord) {
  asm volatile("fnclex");
  LoadControlWord(savedControlWord);
}

}  // namespace newton3
