// The x87 instruction sequences behind the elementary operations, shared by
// the checked operations (which append FNSTSW to the same asm statement) and
// the solver's fast path (which tests the flags once per iteration).
#pragma once

// ln 2 * log2(st0) by FYL2X; one extra register.
#define NEWTON3_X87_LN   \
  "fldln2\n\t"           \
  "fxch %%st(1)\n\t"     \
  "fyl2x\n\t"

// e^st0: t = x * log2(e), m = t rounded to integral (to nearest), f = t - m
// (exact, |f| <= 1/2), 2^f - 1 by F2XM1, + 1, scaled by 2^m by FSCALE; two
// extra registers.
#define NEWTON3_X87_EXP  \
  "fldl2e\n\t"           \
  "fmulp\n\t"            \
  "fld %%st(0)\n\t"      \
  "frndint\n\t"          \
  "fxch %%st(1)\n\t"     \
  "fsub %%st(1), %%st\n\t" \
  "f2xm1\n\t"            \
  "fld1\n\t"             \
  "faddp\n\t"            \
  "fscale\n\t"           \
  "fstp %%st(1)\n\t"
