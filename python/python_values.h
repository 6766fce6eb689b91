// Python's values as the engine's inputs, and the engine's reals as numpy's
// longdouble, which on x86-64 Linux is the extended real itself.
#pragma once

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "core/extended.h"

namespace newton3::python {

namespace py = pybind11;

// A real: a text is read as the window reads it (TextToExtended, with the
// separator in force), an int as its decimal text; a float or a numpy
// floating value enters exactly, bit for bit.  Raises EConvertError for a
// text that does not read, TypeError (py::type_error) for anything else,
// naming `name`.
Extended ExtendedOf(py::handle value, const char* name);

// The iteration limit: an int or a text, read as the window reads its text
// (TextToInteger).  Raises EConvertError, or TypeError.
std::int32_t LimitOf(py::handle value);

// The places: an int or a text, by PlacesFromText's rule.  Raises ValueError
// (py::value_error) "places must be a whole number from 1 to 18".
int PlacesOf(py::handle value);

// The separator for None (the user's), else a text by SeparatorFromText's
// rule; raises ValueError for any other.
std::optional<char> SeparatorOf(py::handle value);

// The text of a number of a view (basin, roots), as the command line would
// be given it: a text as it is, an int as its decimal text, a float as its
// shortest text (repr).  Raises TypeError for anything else, naming `name`.
std::string NumberText(py::handle value, const std::string& name);

// Threads from None (one per processor), an int or a text, by the command
// line's rule; ValueError otherwise.
int JobsOf(py::handle jobs);

// A one-dimensional array of longdouble holding x[0 .. n-1].
py::array_t<long double> LongDoubles(const Extended* x, std::size_t n);

// decimal.Decimal of one of the program's number texts, its separator given.
py::object DecimalOf(const std::string& text, char separator);

}  // namespace newton3::python
