// +, -, x and / on extended reals, each rounded once and tested for its fault.
//
// Each operation and the status-word read that tests it sit in one asm
// statement: the compiler cannot move another floating-point operation in
// between, so the flags read belong to this operation alone: the fault flags
// are clear before it, since every entry of the core clears them and every
// earlier operation would have raised.
//
//   Add, Sub, Mul  raise EOverflow when the rounded result exceeds the range.
//   Div            raises EZeroDivide for x / +-0 with x != 0, EInvalidOp for
//                  +-0 / +-0, EOverflow when the quotient exceeds the range.
//
// Negation, absolute value, comparisons and moves are exact and cannot fault;
// they are written as plain C++ on Extended.
#pragma once

#include <cstdint>

#include "core/arithmetic_unit.h"
#include "core/extended.h"

namespace newton3 {

#define NEWTON3_CHECKED_BINARY(name, instruction)                        \
  inline Extended name(Extended x, Extended y) {                         \
    std::uint16_t sw;                                                    \
    asm volatile(instruction " %%st(1), %%st\n\tfnstsw %%ax"             \
                 : "=t"(x), "=a"(sw)                                     \
                 : "0"(x), "u"(y));                                      \
    CheckFaults(sw);                                                     \
    return x;                                                            \
  }

NEWTON3_CHECKED_BINARY(Add, "fadd")
NEWTON3_CHECKED_BINARY(Sub, "fsub")
NEWTON3_CHECKED_BINARY(Mul, "fmul")
NEWTON3_CHECKED_BINARY(Div, "fdiv")

#undef NEWTON3_CHECKED_BINARY

inline Extended Abs(Extended x) { return __builtin_fabsl(x); }  // FABS, not a call

}  // namespace newton3
