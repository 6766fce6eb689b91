// The state the engine computes in, for the span of one call from Python.
// Python and numpy may leave the arithmetic unit otherwise than the command
// line sets it up, and the decimal separator is one for the whole process:
// each call takes both as the command line has them and gives the caller's
// back.
#pragma once

#include <cstdint>
#include <mutex>
#include <optional>

namespace newton3::python {

// Loads the unit's start-up state (ResetArithmeticUnit, as newton3-cli does
// first) and, at the end of the scope, clears the flags and loads the
// caller's control word again.  Raises nothing.
class UnitScope {
 public:
  UnitScope();
  ~UnitScope();
  UnitScope(const UnitScope&) = delete;
  UnitScope& operator=(const UnitScope&) = delete;

 private:
  std::uint16_t saved_;
};

// The decimal separator every conversion reads, for one call: `separator`,
// else the user's (SetUserSeparator).  Holds it against the calls of other
// threads, waiting for them with the GIL released; a call made from within
// (a progress callback) may take it again.  Must be made with the GIL held.
class SeparatorScope {
 public:
  explicit SeparatorScope(std::optional<char> separator);
  ~SeparatorScope();
  SeparatorScope(const SeparatorScope&) = delete;
  SeparatorScope& operator=(const SeparatorScope&) = delete;

  char Separator() const { return separator_; }

 private:
  std::unique_lock<std::recursive_mutex> lock_;
  char separator_;
  char saved_;
};

// Reads the user's separator from the environment (LoadDecimalSeparator);
// once, at import, as newton3-cli reads it once at start.
void SetUserSeparator();

}  // namespace newton3::python
