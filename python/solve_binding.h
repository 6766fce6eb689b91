// newton3.solve and its result.
#pragma once

#include <pybind11/pybind11.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "command/compute_command.h"

namespace newton3::python {

// A run of the compute command from Python's values.
struct SolveRun {
  ComputeResult result;
  bool traced = false;
  std::vector<std::array<Extended, 3>> iterates;  // after each completed iteration, when traced
  std::vector<Extended> changes;                  // the largest relative change of each
  char separator = '.';                           // of the run, for its texts
};

// Reads the values in the compute command's order (a, b, c, x1, x2, x3, the
// limit, the places; see python_values.h), stores a, b, c as the compute
// command does, and solves under the unit's start-up state.  Raises
// EConvertError for a text that does not read, TypeError, ValueError for
// the places, and the arithmetic's EZeroDivide, EInvalidOp, EOverflow.
// Needs the separator held (SeparatorScope).
SolveRun RunSolve(pybind11::handle a, pybind11::handle b, pybind11::handle c, pybind11::handle x,
                  pybind11::handle iterations, pybind11::handle places, bool trace);

// Adds Status, SolveResult and solve to the module.
void BindSolve(pybind11::module_& module);

}  // namespace newton3::python
