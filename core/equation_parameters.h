// The parameters a, b, c of one problem as one value, and the one way the
// engines set the core's parameters from it: for the span of a solve.
#pragma once

#include "core/extended.h"

namespace newton3 {

struct EquationParameters {
  Extended a, b, c;
};

// Makes this thread's parameters (core/equation_system.h) `parameters` while
// it lives, and gives back the ones it found when it ends, so that a solve
// leaves the thread as it found it.  Raises nothing.
class ScopedParameters {
 public:
  explicit ScopedParameters(const EquationParameters& parameters) noexcept;
  ~ScopedParameters();
  // Makes them `parameters` again, for the rest of the scope: a map whose
  // pixels each have their own sets them per pixel at the cost of three
  // stores.
  void Set(const EquationParameters& parameters) noexcept;
  ScopedParameters(const ScopedParameters&) = delete;
  ScopedParameters& operator=(const ScopedParameters&) = delete;

 private:
  EquationParameters found_;
};

}  // namespace newton3
