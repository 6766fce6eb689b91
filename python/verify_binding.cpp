/*
 * Runs newton3's solve and then tries to prove a root next to its last iterate, handing the
 * outcome to Python as read-only objects. The verify call holds the decimal separator throughout,
 * solves, and gives the prover the stored parameters and the last iterate under a narrower unit
 * scope. A proof is turned into one report per component, while a failure becomes the Python
 * exception class received at binding, with the solve attached. The result objects carry their own
 * copy of the separator, as their decimals are built on access, after the call's scope has ended.
 */
#include "python/verify_binding.h"

#include <pybind11/stl.h>

#include <array>
#include <stdexcept>

#include "command/input_defaults.h"
#include "command/number_text.h"
#include "core/equation_system.h"
#include "python/arithmetic_scope.h"
#include "python/python_values.h"
#include "python/solve_binding.h"
#include "verify/decimal_texts.h"
#include "verify/proof_report.h"

namespace newton3::python {
namespace {

// The separator is kept beside the report because the two decimal properties parse the report's
// texts each time they are read, when the scope that verify held is gone.
struct ComponentProof {
  int index;  // 0 for x1
  verify::ComponentReport report;
  char separator;
};

struct Proof {
  SolveRun run;
  std::array<ComponentProof, 3> components;
  bool refined;
};

}  // namespace

// A handle owns no reference, and the verify lambda keeps a copy of it, so the caller must keep
// the exception class alive for as long as verify can be called.
void BindVerify(py::module_& module, py::handle notProven) {
  // No constructor is bound, so Python gets these objects from a proof and cannot make its own.
  // error_ulps passes through a text to Python's int, which keeps it free of the width of a C++
  // integer.
  py::class_<ComponentProof>(module, "ComponentProof",
                             "What the proof shows of one component of the last iterate.")
      .def_property_readonly("name", [](const ComponentProof& p) { return "x" + std::to_string(p.index + 1); })
      .def_property_readonly("printed", [](const ComponentProof& p) { return p.report.printed; },
                             "The iterate's component as the result box writes it (15 digits).")
      .def_property_readonly("root", [](const ComponentProof& p) { return p.report.root; },
                             "The root's component to 30 significant digits.")
      .def_property_readonly("root_decimal",
                             [](const ComponentProof& p) { return DecimalOf(p.report.root, p.separator); },
                             "root as a decimal.Decimal.")
      .def_property_readonly("root_radius", [](const ComponentProof& p) { return p.report.rootRadius; },
                             "The root lies within this of the 30 digits printed (rounded up).")
      .def_property_readonly("root_radius_decimal",
                             [](const ComponentProof& p) { return DecimalOf(p.report.rootRadius, p.separator); },
                             "root_radius as a decimal.Decimal.")
      .def_property_readonly("uniqueness_radius", [](const ComponentProof& p) { return p.report.uniquenessRadius; },
                             "The half-width in this coordinate of the box, around the last iterate (around "
                             "the root when Proof.refined), that holds the root and no other (rounded down).")
      .def_property_readonly("correct_digits", [](const ComponentProof& p) { return p.report.correctDigits; },
                             "How many of the 15 printed digits are right.")
      .def_property_readonly("error_ulps",
                             [](const ComponentProof& p) { return py::int_(py::str(p.report.errorUlps)); },
                             "The largest distance of the 80-bit iterate from the root, in units in its "
                             "last place (rounded up).")
      .def("__repr__", [](const ComponentProof& p) {
        return "<ComponentProof x" + std::to_string(p.index + 1) + " " + p.report.root + " within " +
               p.report.rootRadius + ">";
      });

  // components goes through the array conversion of pybind11/stl.h, which builds a new list at
  // each read; changing that list leaves the proof as it was.
  py::class_<Proof>(module, "Proof", "The outcome of newton3.verify.")
      .def_property_readonly("result", [](const Proof& proof) { return proof.run; },
                             "The solve it proves a root next to (SolveResult).")
      .def_property_readonly("components", [](const Proof& proof) { return proof.components; },
                             "x1, x2, x3 (ComponentProof each).")
      .def_property_readonly("refined", [](const Proof& proof) { return proof.refined; },
                             "True when no box around the last iterate contracts and the proof starts from "
                             "where Newton's steps in ball arithmetic lead from it.")
      .def("__getitem__", [](const Proof& proof, std::size_t k) {
        // There is no __iter__, so a Python for loop asks for 0, 1, 2, 3 and stops at the
        // IndexError raised for 3. A negative index does not convert to std::size_t and raises
        // TypeError instead of counting from the end.
        if (k >= 3) throw py::index_error("a proof has three components");
        return proof.components[k];
      })
      .def("__len__", [](const Proof&) { return 3; })
      .def("__repr__", [](const Proof& proof) {
        std::string text = "<Proof";
        for (const ComponentProof& p : proof.components) text += " x" + std::to_string(p.index + 1) + "=" + p.report.root;
        return text + ">";
      });

  module.def(
      "verify",
      [notProven](const py::object& a, const py::object& b, const py::object& c, const py::object& x, const py::object& iterations,
                  const py::object& places, bool trace, const py::object& separator) {
        // Must come before RunSolve, which needs the separator held, and lasts to the end of the
        // lambda, on a throw as well.
        const SeparatorScope scope(SeparatorOf(separator));
        // The components stay empty and refined false until a proof exists. What RunSolve throws
        // leaves from here, before any proof is tried.
        Proof proof{RunSolve(a, b, c, x, iterations, places, trace), {}, false};
        // Set before the proof is tried, so that the run attached to a NotProven carries the
        // call's separator too.
        proof.run.separator = scope.Separator();
        verify::ProofAttempt attempt;
        {
          // Covers the reading of the parameters and the proof only; the block ends before the
          // exception or the reports are built, which is why attempt is declared outside it.
          const UnitScope unit;
          try {
            // The parameters the run used, as the compute command stored them.
            const verify::SystemParameters parameters(newton3::a, newton3::b, newton3::c);
            attempt = verify::ProveRootNearRefined(parameters, proof.run.result.x);
          } catch (const std::invalid_argument& error) {
            // An invalid_argument leaves attempt without a proof, so it ends as NotProven with
            // this text as the reason. Other exceptions pass through.
            attempt.failure = error.what();
          }
        }
        if (!attempt.proof) {
          // The instance is made by hand, as the solve has to be attached to it before it is
          // raised.
          py::object error = notProven(attempt.failure);
          error.attr("result") = proof.run;
          // Must precede the throw: error_already_set picks up the Python error pending at its
          // construction, and pybind11 restores that error on the way back to the caller.
          PyErr_SetObject(notProven.ptr(), error.ptr());
          throw py::error_already_set();
        }
        proof.refined = attempt.proof->refined;
        const auto reports = verify::ReportProof(*attempt.proof, proof.run.result.x);
        // k is an int because ComponentProof::index is one, and a std::size_t in the braces would
        // be a narrowing conversion; the array subscripts need the casts in return.
        for (int k = 0; k < 3; ++k)
          proof.components[static_cast<std::size_t>(k)] = {k, reports[static_cast<std::size_t>(k)], scope.Separator()};
        return proof;
      },
      py::arg("a") = DefaultInputTexts.a, py::arg("b") = DefaultInputTexts.b, py::arg("c") = DefaultInputTexts.c,
      py::arg("x") = py::make_tuple(DefaultInputTexts.x1, DefaultInputTexts.x2, DefaultInputTexts.x3),
      py::arg("iterations") = DefaultInputTexts.iterationLimit, py::arg("places") = PlacesRange.position,
      py::kw_only(), py::arg("trace") = false, py::arg("separator") = py::none(),
      R"(Solves as newton3.solve does, then proves in ball arithmetic (Arb) that a
root of the system lies next to the last iterate, as newton3-cli verify.

Returns a Proof: for each component the root to 30 significant digits (a
text and a decimal.Decimal), the radius within which the root lies of those
digits, the half-width of the box that holds it and no other root, how many
of the 15 printed digits are right, and the iterate's error in ulps; the
texts are those newton3-cli verify writes.  When no box around the last
iterate contracts, the proof starts from where Newton's steps in ball
arithmetic lead from it (Proof.refined).

Raises NotProven, with the reason as its message and the solve as its
`result`, when no root can be proven; otherwise what newton3.solve raises.)");
}

}  // namespace newton3::python
