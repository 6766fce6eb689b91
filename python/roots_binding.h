// newton3.roots: every root of the system in a box, proven.
#pragma once

#include <pybind11/pybind11.h>

namespace newton3::python {

// Adds RootSearch and roots to the module.
void BindRoots(pybind11::module_& module);

}  // namespace newton3::python
