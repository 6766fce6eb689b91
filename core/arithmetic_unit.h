// The x87 environment of the whole run, and how faults become exceptions.
//
// The program computes under StartupControlWord: round to nearest, 64-bit
// significand; invalid operation, division by zero and overflow are faults.
// Rather than trapping, the unit runs with every exception masked (the
// "masked form" of each word below) and the code tests the status flags right
// after each operation that can fault.  A set invalid-operation, zero-divide or
// overflow flag stands for the fault the unmasked word would have raised:
// RaiseFault resets the unit to its start-up state and throws EInvalidOp,
// EZeroDivide or EOverflow.  Underflow, denormal operands and inexact results
// stay silent.
#pragma once

#include <cstdint>

#include "core/exceptions.h"

namespace newton3 {

inline constexpr std::uint16_t StartupControlWord = 0x1332;
// Only inside ExtFrac and ExtTrunc: the same, rounding toward zero.
inline constexpr std::uint16_t TruncatingControlWord = 0x1F32;
// Only inside a masked section: nothing faults.
inline constexpr std::uint16_t MaskedSectionControlWord = 0x133F;

// Status-word flags.
inline constexpr std::uint16_t InvalidOperationFlag = 0x0001;
inline constexpr std::uint16_t ZeroDivideFlag = 0x0004;
inline constexpr std::uint16_t OverflowFlag = 0x0008;
// The flags whose exceptions StartupControlWord leaves unmasked.
inline constexpr std::uint16_t FaultFlags = InvalidOperationFlag | ZeroDivideFlag | OverflowFlag;

// The word actually loaded for `controlWord`: its fault masks set, precision
// and rounding unchanged.
constexpr std::uint16_t MaskedForm(std::uint16_t controlWord) { return controlWord | FaultFlags; }

// Initialises the unit (empty register stack, clear flags) and loads the
// masked form of StartupControlWord.
void ResetArithmeticUnit();

// ResetArithmeticUnit's outcome after a fault found in compiled code, whose
// register stack is balanced between statements: clears the flags and loads
// the masked form of StartupControlWord, leaving the registers alone.  FNINIT
// costs some five times as much as FNCLEX.
void ResetAfterFault();

inline std::uint16_t ReadStatusWord() {
  std::uint16_t sw;
  asm volatile("fnstsw %0" : "=a"(sw));
  return sw;
}

inline std::uint16_t ReadControlWord() {
  std::uint16_t cw;
  asm volatile("fnstcw %0" : "=m"(cw));
  return cw;
}

// The tag word, as FNSTENV reports it (0xFFFF: register stack empty).
std::uint16_t ReadTagWord();

// Every public entry of the core starts here: a fault flag left behind by
// other code (a C library call, a test) must never be taken for a fault.
inline void BeginCheckedComputation() {
  if (ReadStatusWord() & FaultFlags) [[unlikely]] {
    asm volatile("fnclex");
  }
}

// The one fault flag that stands for the faults flagged in `statusWord`:
// invalid operation before zero divide before overflow; 0 when none is set.
constexpr std::uint16_t DecidingFaultFlag(std::uint16_t statusWord) {
  return (statusWord & InvalidOperationFlag) ? InvalidOperationFlag
         : (statusWord & ZeroDivideFlag)     ? ZeroDivideFlag
         : (statusWord & OverflowFlag)       ? OverflowFlag
                                             : 0;
}

// The kind of the one fault that stands for those flagged in `statusWord`
// (DecidingFaultFlag's): InvalidOperation, ZeroDivide or Overflow.
constexpr FaultKind DecidingFaultKind(std::uint16_t statusWord) {
  const std::uint16_t flag = DecidingFaultFlag(statusWord);
  return flag == InvalidOperationFlag ? FaultKind::InvalidOperation
         : flag == ZeroDivideFlag     ? FaultKind::ZeroDivide
                                      : FaultKind::Overflow;
}

// Resets the unit, then throws the class of the fault flagged in
// `statusWord` (EInvalidOp, EZeroDivide or EOverflow).
[[noreturn]] void RaiseFault(std::uint16_t statusWord);

inline void CheckFaults(std::uint16_t statusWord) {
  if (statusWord & FaultFlags) [[unlikely]]
    RaiseFault(statusWord);
}

// Masked section, for code that must compute without faults and look at the
// outcome afterwards.  EnterMaskedSection returns the control word in force,
// clears the fault flags and loads MaskedSectionControlWord;
// MaskedSectionFaults tells whether an invalid operation or an overflow
// happened since; and LeaveMaskedSection clears the fault flags and restores
// the saved word, so nothing that happened inside ever faults afterwards.
// (The inexact, underflow and denormal flags, which never fault, may stay.)
std::uint16_t EnterMaskedSection();
bool MaskedSectionFaults();
void LeaveMaskedSection(std::uint16_t savedControlWord);

}  // namespace newton3
