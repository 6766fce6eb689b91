/*
 * Converts Python arguments along two paths: ExtendedOf, LimitOf, PlacesOf and JobsOf give values
 * ready for use, while NumberText gives a text that is parsed later. An int goes through its
 * decimal text on both paths, so it meets the same reader as typed input. LongDoubles and
 * DecimalOf go the other way, from results to Python objects.
 */
#include "python/python_values.h"

#include <algorithm>

#include "basin/worker_threads.h"
#include "basin_io/jobs_text.h"
#include "command/input_rules.h"
#include "command/number_text.h"

namespace newton3::python {
namespace {

std::string TypeName(py::handle value) { return py::str(py::type::handle_of(value).attr("__name__")); }

bool IsNumpyFloating(py::handle value) {
  static const py::handle floating = py::object(py::module_::import("numpy").attr("floating")).release();  // never freed: a static would be freed after the interpreter
  return py::isinstance(value, floating);
}

}  // namespace

// The order of the tests matters: numpy's float64 would pass both float tests, and bool is a
// subclass of int, so True has to be shut out by name. An int never passes through a double, which
// would turn 9007199254740993 into 9007199254740992.
Extended ExtendedOf(py::handle value, const char* name) {
  if (py::isinstance<py::str>(value)) return TextToExtended(value.cast<std::string>());
  // numpy's float64 is a float as well; either way exact.
  if (IsNumpyFloating(value)) {
    // A numpy scalar becomes an array of no dimensions, whose single element data() points to.
    const auto array = py::array_t<long double, py::array::forcecast>::ensure(value);
    return *array.data();
  }
  if (PyFloat_Check(value.ptr())) return static_cast<Extended>(PyFloat_AsDouble(value.ptr()));
  if (py::isinstance<py::int_>(value) && !py::isinstance<py::bool_>(value))
    return TextToExtended(py::str(py::int_(py::reinterpret_borrow<py::object>(value))).cast<std::string>());
  throw py::type_error(std::string(name) + " must be a number or a text, not " + TypeName(value));
}

std::int32_t LimitOf(py::handle value) {
  if (py::isinstance<py::str>(value) || (py::isinstance<py::int_>(value) && !py::isinstance<py::bool_>(value)))
    return TextToInteger(py::str(value).cast<std::string>());
  throw py::type_error("iterations must be an int or a text, not " + TypeName(value));
}

int PlacesOf(py::handle value) {
  // A value of the wrong kind and a text outside the rule both fall through to the same
  // ValueError.
  if (py::isinstance<py::str>(value) || (py::isinstance<py::int_>(value) && !py::isinstance<py::bool_>(value)))
    if (const auto places = PlacesFromText(py::str(value).cast<std::string>())) return *places;
  throw py::value_error("places must be " + PlacesRule());
}

std::optional<char> SeparatorOf(py::handle value) {
  if (value.is_none()) return std::nullopt;
  if (py::isinstance<py::str>(value))
    if (const auto separator = SeparatorFromText(value.cast<std::string>())) return separator;
  throw py::value_error(std::string("separator must be ") + SeparatorRule);
}

std::string NumberText(py::handle value, const std::string& name) {
  if (py::isinstance<py::str>(value)) return value.cast<std::string>();
  // A longdouble is refused here, but a float64 is let through because it is also a Python float.
  if (py::isinstance<py::bool_>(value) || (IsNumpyFloating(value) && !PyFloat_Check(value.ptr())))
    throw py::type_error(name + " must be a text, an int or a float, not " + TypeName(value) +
                         ": a view's numbers are read from their texts");
  // Rebuilding a plain float first keeps a numpy type name out of the repr: float64 0.1 gives the
  // text 0.1.
  if (PyFloat_Check(value.ptr())) return py::repr(py::float_(PyFloat_AsDouble(value.ptr()))).cast<std::string>();
  if (py::isinstance<py::int_>(value)) return py::str(py::int_(py::reinterpret_borrow<py::object>(value))).cast<std::string>();
  throw py::type_error(name + " must be a text, an int or a float, not " + TypeName(value));
}

// The values are copied into memory the array owns, so x may go away afterwards.
py::array_t<long double> LongDoubles(const Extended* x, std::size_t n) {
  py::array_t<long double> array(static_cast<py::ssize_t>(n));
  std::copy(x, x + n, array.mutable_data());
  return array;
}

py::object DecimalOf(const std::string& text, char separator) {
  static const py::handle decimal = py::object(py::module_::import("decimal").attr("Decimal")).release();  // never freed: a static would be freed after the interpreter
  std::string plain = text;
  // Decimal accepts only a point, so with a comma as separator 1,5 becomes 1.5.
  std::replace(plain.begin(), plain.end(), separator, '.');
  return decimal(plain);
}

int JobsOf(py::handle jobs) {
  if (jobs.is_none()) return basin::DefaultJobs();
  if (py::isinstance<py::int_>(jobs) || py::isinstance<py::str>(jobs))
    if (const auto count = basin::JobsFromText(py::str(jobs).cast<std::string>())) return *count;
  throw py::value_error("jobs must be " + basin::JobsRule());
}

}  // namespace newton3::python
