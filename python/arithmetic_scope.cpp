/*
 * Two scopes that set shared state when made and put it back when destroyed: the arithmetic unit's
 * control word, and the decimal separator under a lock.
 */
#include "python/arithmetic_scope.h"

#include <pybind11/pybind11.h>

#include "command/decimal_separator.h"
#include "core/arithmetic_unit.h"

namespace newton3::python {
namespace {

std::recursive_mutex separatorMutex;
char userSeparator = '.';

}  // namespace

UnitScope::UnitScope() : saved_(ReadControlWord()) { ResetArithmeticUnit(); }

// Flags are cleared first: one left pending would trap once the caller's control word unmasks it.
UnitScope::~UnitScope() { asm volatile("fnclex\n\tfldcw %0" : : "m"(saved_)); }

SeparatorScope::SeparatorScope(std::optional<char> separator)
    : lock_(separatorMutex, std::defer_lock), separator_(separator.value_or(userSeparator)) {
  {
    const pybind11::gil_scoped_release released;
    lock_.lock();
  }
  saved_ = DecimalSeparatorChar;
  DecimalSeparatorChar = separator_;
}

// Runs before lock_ is destroyed, so the separator is restored while still locked.
SeparatorScope::~SeparatorScope() { DecimalSeparatorChar = saved_; }

void SetUserSeparator() {
  LoadDecimalSeparator();
  userSeparator = DecimalSeparatorChar;
}

}  // namespace newton3::python
