// The module newton3: the solver, the proofs and the basin maps of
// newton3-cli, with every real handed over as numpy's longdouble.
#include <pybind11/pybind11.h>

#include "basin_io/basin_arguments.h"
#include "command/number_text.h"
#include "core/exceptions.h"
#include "python/arithmetic_scope.h"
#include "python/basin_binding.h"
#include "python/roots_binding.h"
#include "python/solve_binding.h"
#include "python/verify_binding.h"

namespace py = pybind11;
using namespace newton3;

// Builds the Python module when it is first imported. It sets up the decimal separator, then the
// exception types and their translation, and last lets each Bind function add its own types and
// functions. NotProven is created here and handed to BindVerify, the one binder that receives it.
PYBIND11_MODULE(newton3, module) {
  module.doc() = R"(Newton's method for one fixed system of three nonlinear equations,
in x87 80-bit extended precision, as newton3-cli computes it:

    f1 = x1 - x2**(x3 - a)
    f2 = x2 - (x1 - x3) / (x1*x3)**(1/b)
    f3 = x3 - x1*cos(1 / (c*x2))

solve     the iterations and the last iterate, as numpy longdouble
verify    a proof in ball arithmetic of a root next to the last iterate
basin     which root each start point of a grid reaches, as numpy arrays
roots     every root in a box, proven

Each result is the command line's, bit for bit.  The arithmetic's faults
raise ZeroDivide, Overflow and InvalidOperation (ArithmeticError each); a
text that does not read raises ValueError with the program's message.)";

  python::SetUserSeparator();

  // These three calls each make a Python class under ArithmeticError and tie the C++ type to it,
  // so a single `except ArithmeticError` catches them all.
  py::register_exception<EZeroDivide>(module, "ZeroDivide", PyExc_ArithmeticError)
      .doc() = "Division by zero in the arithmetic: 'Floating point division by zero'.";
  py::register_exception<EOverflow>(module, "Overflow", PyExc_ArithmeticError)
      .doc() = "Overflow in the arithmetic: 'Floating point overflow'.";
  py::register_exception<EInvalidOp>(module, "InvalidOperation", PyExc_ArithmeticError)
      .doc() = "An invalid operation in the arithmetic: 'Invalid floating point operation'.";
  // A text that does not read and a view that makes no map are bad input.
  py::register_exception_translator([](std::exception_ptr raised) {
    // Rethrowing is how the stored exception gets its type back. What neither catch matches leaves
    // the lambda, and pybind11 passes it on to the translators registered earlier.
    try {
      if (raised) std::rethrow_exception(raised);
    } catch (const EConvertError& error) {
      PyErr_SetString(PyExc_ValueError, error.what());
    } catch (const basin::BasinInputError& error) {
      PyErr_SetString(PyExc_ValueError, error.what());
    }
  });
  // The call returns a new reference, which is stolen so that it is not counted twice; add_object
  // takes a reference of its own, so notProven is still valid for BindVerify.
  const py::object notProven = py::reinterpret_steal<py::object>(
      PyErr_NewExceptionWithDoc("newton3.NotProven",
                                "No root could be proven near the last iterate; the message says why and "
                                "`result` holds the solve.",
                                PyExc_Exception, nullptr));
  module.add_object("NotProven", notProven);

  python::BindSolve(module);
  python::BindVerify(module, notProven);
  python::BindBasin(module);
  python::BindRoots(module);
}
