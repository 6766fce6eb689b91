#include "core/exceptions.h"

namespace newton3 {

std::exception_ptr FaultToException(FaultKind kind) {
  try {
    ThrowFault(kind);
  } catch (...) {
    return std::current_exception();
  }
}

}  // namespace newton3
