/*
 * Runs Newton's method on values taken from Python and keeps the outcome in a SolveRun, which
 * Python sees as SolveResult. RunSolve reads every argument, stores a, b and c where the equation
 * system finds them, and solves, with a callback collecting the iterates if a trace is wanted.
 * Arrays and text lines are made from the stored run only when asked for. The run therefore
 * carries its separator, and each method that writes text puts that separator in force again.
 */
#include "python/solve_binding.h"

#include <pybind11/stl.h>

#include "command/input_defaults.h"
#include "command/trace_line.h"
#include "core/equation_system.h"
#include "core/relative_change.h"
#include "python/arithmetic_scope.h"
#include "python/python_values.h"

namespace newton3::python {
namespace {

// Relies on iterates and changes having the same length, which the callback in RunSolve ensures by
// adding to both. Lines count from 1, so iterates[0] is written as iteration 1. An untraced run
// gives an empty list.
std::vector<std::string> TraceLines(const SolveRun& run) {
  std::vector<std::string> lines;
  for (std::size_t k = 0; k < run.iterates.size(); ++k) {
    const Extended x[3] = {run.iterates[k][0], run.iterates[k][1], run.iterates[k][2]};
    lines.push_back(TraceLine(static_cast<int>(k + 1), x, run.changes[k]));
  }
  return lines;
}

// None means that no trace was asked for; a traced run that completed no iteration gives an array
// of shape (0, 3) instead.
py::object TraceArray(const SolveRun& run) {
  if (!run.traced) return py::none();
  py::array_t<long double> array({static_cast<py::ssize_t>(run.iterates.size()), py::ssize_t{3}});
  // This view checks the number of dimensions once but not each index, so the loops must stay
  // within the shape given above.
  auto view = array.mutable_unchecked<2>();
  for (std::size_t k = 0; k < run.iterates.size(); ++k)
    for (std::size_t i = 0; i < 3; ++i) view(static_cast<py::ssize_t>(k), static_cast<py::ssize_t>(i)) = run.iterates[k][i];
  return array;
}

}  // namespace

// Reads all arguments before it changes any shared state, then solves into the SolveRun it
// returns. It leaves the separator field to the caller. When the arithmetic faults, the exception
// discards the local run, so no partial trace reaches Python.
SolveRun RunSolve(py::handle aValue, py::handle bValue, py::handle cValue, py::handle x,
                  py::handle iterations, py::handle places, bool trace) {
  // A text is a sequence too, so without its own test "123" would pass as the three values 1, 2
  // and 3.
  if (!py::isinstance<py::sequence>(x) || py::isinstance<py::str>(x) || py::len(x) != 3)
    throw py::type_error("x must be a sequence of three values, x1, x2, x3");
  const auto start = py::reinterpret_borrow<py::sequence>(x);
  // Opened before the first number is read, so that the conversions and the solve both run inside
  // it.
  const UnitScope unit;
  // In the compute command's order, so that the first bad text is the one
  // its message names.
  const Extended readA = ExtendedOf(aValue, "a"), readB = ExtendedOf(bValue, "b"),
                 readC = ExtendedOf(cValue, "c");
  SolveRun run;
  run.traced = trace;
  // Elements in braces are evaluated from left to right, so a bad x1 is reported before a bad x2.
  // The zero and Converged are only starting values; the solver receives both fields by reference.
  run.result = {0, SolveStatus::Converged, {ExtendedOf(start[0], "x1"), ExtendedOf(start[1], "x2"),
                                            ExtendedOf(start[2], "x3")}};
  const std::int32_t limit = LimitOf(iterations);
  const Extended eps = ToleranceOfPlaces(PlacesOf(places));
  // The equation system's parameters, as the compute command stores them.
  a = readA;
  // These are the system's shared variables, not this function's parameters, which is why those
  // are named aValue, bValue and cValue. They are set only after all inputs have been read, so a
  // bad text leaves the previous values in place. The interpreter lock is not released between
  // here and the end of the solve; releasing it would let another Python thread's solve replace
  // them midway.
  b = readB;
  c = readC;
  // A reference, so the solver writes the iterate, count and status straight into the run that is
  // returned.
  ComputeResult& result = run.result;
  if (!trace) {
    SolveEquationSystem(result.x, limit, eps, result.iterations, result.status);
    return run;
  }
  // The callback adds one iterate and one change per call, which keeps the two vectors in step. It
  // copies the numbers, as the pointers belong to the solver. The iterate stored is the new one,
  // so the start point does not appear in the trace.
  SolveEquationSystem(result.x, limit, eps, result.iterations, result.status,
                      [&run](int, const Extended* from, const Extended* to) {
                        const Extended before[3] = {from[0], from[1], from[2]};
                        const Extended after[3] = {to[0], to[1], to[2]};
                        run.iterates.push_back({to[0], to[1], to[2]});
                        run.changes.push_back(LargestRelativeChange(before, after));
                      });
  return run;
}

void BindSolve(py::module_& module) {
  py::enum_<SolveStatus>(module, "Status", "How a run of Newton's method ended.")
      .value("converged", SolveStatus::Converged, "Every component changed by less than 10**-places.")
      .value("limit_below_one", SolveStatus::BadArguments,
             "The iteration limit is below 1: nothing was computed.")
      .value("singular", SolveStatus::SingularMatrix, "The Jacobian of an iteration was singular.")
      .value("limit", SolveStatus::IterationLimit, "The iteration limit was reached first.");

  py::class_<SolveRun>(module, "SolveResult", "The outcome of newton3.solve.")
      .def_property_readonly("status", [](const SolveRun& run) { return run.result.status; },
                             "How the run ended (Status).")
      .def_property_readonly("iterations", [](const SolveRun& run) { return run.result.iterations; },
                             "The iterations counted, as the result box states them.")
      .def_property_readonly("x", [](const SolveRun& run) { return LongDoubles(run.result.x, 3); },
                             "The last iterate x1, x2, x3: numpy longdouble, the solver's bits.")
      .def_property_readonly("trace", &TraceArray,
                             "With trace=True, the iterate after each completed iteration, one row "
                             "each (numpy longdouble, shape (n, 3)); else None.")
      .def_property_readonly("changes",
                             [](const SolveRun& run) -> py::object {
                               // An untraced run is told apart from a traced one without
                               // iterations, which gives an empty array.
                               if (!run.traced) return py::none();
                               return LongDoubles(run.changes.data(), run.changes.size());
                             },
                             "With trace=True, each iteration's largest relative change; else None.")
      .def("lines",
           [](const SolveRun& run) {
             // The scope that solve opened has ended by the time Python calls this, so the run's
             // own separator is set again while the lines are written.
             const SeparatorScope separator(run.separator);
             return ResultLines(run.result);
           },
           "The result box's lines, as newton3-cli solve writes them.")
      .def("trace_lines",
           [](const SolveRun& run) {
             const SeparatorScope separator(run.separator);
             return TraceLines(run);
           },
           "The lines of newton3-cli solve --trace: k, x1, x2, x3 and the change, tab-separated.")
      .def("__repr__", [](const SolveRun& run) {
        const SeparatorScope separator(run.separator);
        const std::vector<std::string> lines = ResultLines(run.result);
        // Shows the status and the last three result lines; counting back from the end requires
        // ResultLines to give at least three.
        return "<SolveResult " + std::string(py::str(py::cast(run.result.status))) + ", " +
               lines[lines.size() - 3] + ", " + lines[lines.size() - 2] + ", " + lines.back() + ">";
      });

  module.def(
      "solve",
      [](const py::object& a, const py::object& b, const py::object& c, const py::object& x, const py::object& iterations, const py::object& places,
         bool trace, const py::object& separator) {
        // In force while RunSolve reads the texts, the defaults included.
        const SeparatorScope scope(SeparatorOf(separator));
        SolveRun run = RunSolve(a, b, c, x, iterations, places, trace);
        // Stores the separator actually used, so that a run made with None still writes its lines
        // the same way later.
        run.separator = scope.Separator();
        return run;
      },
      // The window's texts at start, read as it reads them.
      py::arg("a") = DefaultInputTexts.a, py::arg("b") = DefaultInputTexts.b, py::arg("c") = DefaultInputTexts.c,
      py::arg("x") = py::make_tuple(DefaultInputTexts.x1, DefaultInputTexts.x2, DefaultInputTexts.x3),
      py::arg("iterations") = DefaultInputTexts.iterationLimit, py::arg("places") = PlacesRange.position,
      py::kw_only(), py::arg("trace") = false,
      py::arg("separator") = py::none(),
      R"(Solves the system by Newton's method in 80-bit extended precision.

    f1 = x1 - x2**(x3 - a)
    f2 = x2 - (x1 - x3) / (x1*x3)**(1/b)
    f3 = x3 - x1*cos(1 / (c*x2))

from the start point x = (x1, x2, x3), with at most `iterations`
iterations, until every component changes by less than 10**-places relative
to its size; the same bits as newton3-cli solve.

Each number may be a float or a numpy floating value (taken exactly, bit
for bit), an int, or a text, read as the program reads what is typed, with
`separator` as the decimal separator (default: the locale's).
`iterations` is an int or a text; `places` is from 1 to 18.

Returns a SolveResult; trace=True keeps every iterate.
Raises ZeroDivide, Overflow or InvalidOperation for the arithmetic's fault
that stopped the run, ValueError for a text that does not read (with the
program's message) or places out of range, TypeError for a value of another
kind.)");
}

}  // namespace newton3::python
