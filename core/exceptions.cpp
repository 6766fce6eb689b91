/*
 * Turns fault codes into exception objects or message texts, both drawn from the exception
 * classes.
 */
#include "core/exceptions.h"

#include "core/solver.h"

namespace newton3 {

// Throws and catches at once, so that ThrowFault's switch alone picks the class.
std::exception_ptr FaultToException(FaultKind kind) {
  try {
    ThrowFault(kind);
  } catch (...) {
    return std::current_exception();
  }
}

std::string FaultMessage(SolveFault fault) {
  switch (fault) {
    case SolveFault::InvalidOperation: return EInvalidOp().Message();
    case SolveFault::ZeroDivide: return EZeroDivide().Message();
    case SolveFault::Overflow: return EOverflow().Message();
    case SolveFault::None: break;
  }
  return {};
}

}  // namespace newton3
