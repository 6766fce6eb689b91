// The compute command: from the seven input texts and the number of places
// to the lines of the result box.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/equation_parameters.h"
#include "core/extended.h"
#include "core/solver.h"

namespace newton3 {

struct ComputeInputs {
  std::string_view a, b, c;       // parameters
  std::string_view x1, x2, x3;    // start point
  std::string_view iterationLimit;
  int places;                     // 1..18: eps = ExtPow(10, -places)
};

// What the solver is called with once every text has been read.
struct SolverArguments {
  EquationParameters parameters;
  Extended x[3];
  std::int32_t maxIterations;
  Extended eps;
};

struct ComputeResult {
  int iterations;
  SolveStatus status;
  Extended x[3];
};

// eps = ExtPow(10, -places), the required relative accuracy.
Extended ToleranceOfPlaces(int places);

// Reads a, b, c, x1, x2, x3 (TextToExtended) and the limit (TextToInteger) in
// this order, and forms eps.  Raises EConvertError for the first text that is
// not a number.  Stores nothing.
SolverArguments ConvertInputs(const ComputeInputs& inputs);

// The solver on the built-in system with the arguments' parameters, which
// this thread has only while it runs.  A limit below 1 gives status
// BadArguments with 0 iterations and the start point.  Raises the
// arithmetic's EZeroDivide, EInvalidOp or EOverflow.
ComputeResult Compute(const SolverArguments& arguments);

// The window's command: ConvertInputs, storing a, b and c in this thread's
// parameters as each is read, then Compute.  Raises EConvertError for the
// first text that is not a number, a parameter stored before it staying
// stored, and what Compute raises.
ComputeResult Compute(const ComputeInputs& inputs);

// The count line, the status warning if any, an empty line, x1=..., x2=...,
// x3=... (UTF-8, without line ends).
std::vector<std::string> ResultLines(const ComputeResult& result);

// Compute then ResultLines: all lines, or the exception and no line at all.
std::vector<std::string> ComputeCommand(const ComputeInputs& inputs);

// ComputeCommand with the number of places asked of `readPlaces` (1..18)
// only once every text has been read, as the window reads its arrows; a
// failed read never reaches it.  inputs.places is not used.
std::vector<std::string> ComputeCommand(const ComputeInputs& inputs,
                                        const std::function<int()>& readPlaces);

}  // namespace newton3
