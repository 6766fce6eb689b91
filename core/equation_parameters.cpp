/*
 * Copies the thread's a, b and c before overwriting them; Set never touches that copy, so the
 * destructor restores the values found at construction.
 */
#include "core/equation_parameters.h"

#include "core/equation_system.h"

namespace newton3 {

ScopedParameters::ScopedParameters(const EquationParameters& parameters) noexcept : found_{a, b, c} {
  Set(parameters);
}

void ScopedParameters::Set(const EquationParameters& parameters) noexcept {
  a = parameters.a;
  b = parameters.b;
  c = parameters.c;
}

ScopedParameters::~ScopedParameters() {
  a = found_.a;
  b = found_.b;
  c = found_.c;
}

}  // namespace newton3
