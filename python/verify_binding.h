// newton3.verify: the solve, then a proof of a root next to its last
// iterate, in ball arithmetic.
#pragma once

#include <pybind11/pybind11.h>

namespace newton3::python {

// Adds ComponentProof, Proof and verify to the module; NotProven must be
// added first (module.cpp).
void BindVerify(pybind11::module_& module, pybind11::handle notProven);

}  // namespace newton3::python
