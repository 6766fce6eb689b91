#include "core/exceptions.h"

#include "core/solver.h"

namespace newton3 {

std::exception_ptr FaultToException(FaultKind kind) {
  switch (kind) {
    case FaultKind::InvalidOperation:
    case FaultKind::StackFault:
    case FaultKind::InexactResult:
      return std::make_exception_ptr(EInvalidOp());
    case FaultKind::ZeroDivide:
      return std::make_exception_ptr(EZeroDivide());
    case FaultKind::Overflow:
      return std::make_exception_ptr(EOverflow());
    case FaultKind::Underflow:
    case FaultKind::DenormalOperand:
      return std::make_exception_ptr(EUnderflow());
    case FaultKind::IntegerZeroDivide:
      return std::make_exception_ptr(EDivByZero());
    case FaultKind::IntegerOverflow:
      return std::make_exception_ptr(EIntOverflow());
    case FaultKind::BoundRangeExceeded:
      return std::make_exception_ptr(ERangeError());
  }
  return std::make_exception_ptr(EInvalidOp());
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
