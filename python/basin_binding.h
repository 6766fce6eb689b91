// newton3.basin: a basin map as numpy arrays, and its files.
#pragma once

#include <pybind11/pybind11.h>

namespace newton3::python {

// Adds Outcome, BasinMap and basin to the module.
void BindBasin(pybind11::module_& module);

}  // namespace newton3::python
