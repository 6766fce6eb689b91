// The error of a write that has just failed.
#pragma once

#include <cerrno>
#include <system_error>

namespace newton3::basin {

// errno, or EIO where the failed call left it 0: a write that failed
// without saying why is an input/output error.
inline std::error_code LastWriteError() { return {errno != 0 ? errno : EIO, std::generic_category()}; }

}  // namespace newton3::basin
