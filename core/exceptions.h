// The exception classes by which the program reports failures, and the map
// from a processor fault to its class.  Each object carries the message text
// that the error report shows.
#pragma once

#include <exception>
#include <string>
#include <utility>

namespace newton3 {

class Exception : public std::exception {
 public:
  explicit Exception(std::string message) : message_(std::move(message)) {}
  const std::string& Message() const noexcept { return message_; }
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  std::string message_;
};

// Faults detected by the processor.
class EExternal : public Exception {
  using Exception::Exception;
};

class EMathError : public EExternal {
  using EExternal::EExternal;
};
class EInvalidOp : public EMathError {
 public:
  EInvalidOp() : EMathError("Invalid floating point operation") {}
};
class EZeroDivide : public EMathError {
 public:
  EZeroDivide() : EMathError("Floating point division by zero") {}
};
class EOverflow : public EMathError {
 public:
  EOverflow() : EMathError("Floating point overflow") {}
};
class EUnderflow : public EMathError {
 public:
  EUnderflow() : EMathError("Floating point underflow") {}
};

class EIntError : public EExternal {
  using EExternal::EExternal;
};
class EDivByZero : public EIntError {
 public:
  EDivByZero() : EIntError("Division by zero") {}
};
class ERangeError : public EIntError {
 public:
  ERangeError() : EIntError("Range check error") {}
};
class EIntOverflow : public EIntError {
 public:
  EIntOverflow() : EIntError("Integer overflow") {}
};

class EHeapException : public Exception {
  using Exception::Exception;
};
// What a failed allocation (std::bad_alloc) is reported as.
class EOutOfMemory : public EHeapException {
 public:
  EOutOfMemory() : EHeapException("Out of memory") {}
};

// The silent exception: the error report drops it.
class EAbort : public Exception {
 public:
  EAbort() : Exception("Operation aborted") {}
};

enum class FaultKind {
  InvalidOperation,
  StackFault,
  InexactResult,
  ZeroDivide,
  Overflow,
  Underflow,
  DenormalOperand,
  IntegerZeroDivide,
  IntegerOverflow,
  BoundRangeExceeded,
};

// Throws the class that reports `kind`, from the caller's own frame (inline:
// an exception costs more the more frames it unwinds).
[[noreturn]] inline void ThrowFault(FaultKind kind) {
  switch (kind) {
    case FaultKind::ZeroDivide: throw EZeroDivide();
    case FaultKind::Overflow: throw EOverflow();
    case FaultKind::Underflow:
    case FaultKind::DenormalOperand: throw EUnderflow();
    case FaultKind::IntegerZeroDivide: throw EDivByZero();
    case FaultKind::IntegerOverflow: throw EIntOverflow();
    case FaultKind::BoundRangeExceeded: throw ERangeError();
    case FaultKind::InvalidOperation:
    case FaultKind::StackFault:
    case FaultKind::InexactResult: break;
  }
  throw EInvalidOp();
}

// The exception object of the class that reports `kind` (ThrowFault's).
std::exception_ptr FaultToException(FaultKind kind);

// The class of the fault that ended a solve, as a value (core/solver.h).
enum class SolveFault : int;

// The message of the exception that reports `fault` (EInvalidOp, EZeroDivide
// or EOverflow); empty for none.
std::string FaultMessage(SolveFault fault);

}  // namespace newton3
