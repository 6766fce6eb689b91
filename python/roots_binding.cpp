/*
 * Turns the Python arguments of a root search into the texts the command line would get, has them
 * parsed and checked, and runs the search without Python's interpreter lock. The outcome is stored
 * as finished lines and notes in a RootSearch. Its proven and undecided properties are not stored
 * but cut out of those lines on each access. The separator scope spans the whole call, while the
 * arithmetic scope covers just parsing, the domain check and the search.
 */
#include "python/roots_binding.h"

#include <pybind11/stl.h>

#include <chrono>
#include <string>
#include <vector>

#include "python/arithmetic_scope.h"
#include "python/python_values.h"
#include "verify/root_search.h"
#include "verify_io/roots_lines.h"
#include "verify_io/roots_request.h"
#include "verify_io/roots_search.h"

namespace newton3::python {
namespace {

struct RootSearch {
  // Proven roots come first, then undecided boxes; Fields relies on the word each line starts
  // with.
  std::vector<std::string> lines;  // as roots writes them, without line ends
  // Kept in order: the domain note if there is one, the out-of-time note if time ran out, and last
  // the summary, which __repr__ shows.
  std::vector<std::string> notes;  // its notes, without the program's prefix
  bool decided;                    // the whole box
  char separator;
};

// Joins the two ends into the command line's form, so (0.5, 2) becomes 0.5:2. A range given as
// text passes through unread; its form is judged when the request is parsed.
std::string RangeText(py::handle range, const std::string& name) {
  if (py::isinstance<py::str>(range)) return range.cast<std::string>();
  // The length is asked for only once the value is known to be a sequence, so a plain number gets
  // this message and not one from len.
  if (!py::isinstance<py::sequence>(range) || py::len(range) != 2)
    throw py::type_error("box[" + name + "] must be (LO, HI) or a text LO:HI");
  const auto ends = py::reinterpret_borrow<py::sequence>(range);
  return NumberText(ends[0], name + "'s LO") + ":" + NumberText(ends[1], name + "'s HI");
}

// Picks the lines that start with `kind` and splits them at tabs into tuples of texts. As only the
// start is compared, "proven" also selects the proven-boundary lines.
py::list Fields(const std::vector<std::string>& lines, const char* kind) {
  py::list rows;
  for (const std::string& line : lines) {
    const py::list fields = py::str(line).attr("split")("\t");
    const std::string first = py::str(fields[0]);
    if (first.rfind(kind, 0) == 0) rows.append(py::tuple(fields));
  }
  return rows;
}

}  // namespace

void BindRoots(py::module_& module) {
  py::class_<RootSearch>(module, "RootSearch", "The outcome of newton3.roots.")
      .def_property_readonly("lines", [](const RootSearch& s) { return s.lines; },
                             "The lines newton3-cli roots writes to standard output.")
      .def_property_readonly("proven", [](const RootSearch& s) { return Fields(s.lines, "proven"); },
                             "Each root: ('proven' or 'proven-boundary', x1, x2, x3, radius), the "
                             "components to 30 significant digits.")
      .def_property_readonly("undecided", [](const RootSearch& s) { return Fields(s.lines, "undecided"); },
                             "Each box left undecided: ('undecided', 'x1=LO:HI', 'x2=LO:HI', 'x3=LO:HI').")
      .def_property_readonly("notes", [](const RootSearch& s) { return s.notes; },
                             "What roots notes on standard error: a box cut to the domain, and the "
                             "summary (roots, undecided boxes, boxes examined, time).")
      .def_property_readonly("decided", [](const RootSearch& s) { return s.decided; },
                             "True when the whole box was decided.")
      .def("__repr__", [](const RootSearch& s) {
        return "<RootSearch " + (s.notes.empty() ? std::string() : s.notes.back()) + ">";
      });

  // pybind11 converts the defaults to Python objects while def runs, so this local need not
  // outlive the function.
  const verify::RootsTexts defaults;
  module.def(
      "roots",
      [](const py::dict& box, const py::object& a, const py::object& b, const py::object& c, const py::object& maxBoxes,
         const py::object& timeLimit, const py::object& jobs, const py::object& separator) {
        // Declared first and so destroyed last: the texts are read and the result lines written
        // under the same separator.
        const SeparatorScope scope(SeparatorOf(separator));
        verify::RootsTexts texts;
        texts.a = NumberText(a, "a");
        texts.b = NumberText(b, "b");
        texts.c = NumberText(c, "c");
        // The boxes keep the dict's order, each as one text such as x1=0.5:2. Only the key's type
        // is checked here; the name itself goes on to the parser.
        for (const auto [name, range] : box) {
          if (!py::isinstance<py::str>(name)) throw py::type_error("box's keys must be the names x1, x2, x3");
          const std::string coordinate = name.cast<std::string>();
          texts.boxes.push_back(coordinate + "=" + RangeText(range, coordinate));
        }
        if (!py::isinstance<py::int_>(maxBoxes) && !py::isinstance<py::str>(maxBoxes))
          throw py::type_error("max_boxes must be an int or a text");
        texts.maxBoxes = py::str(maxBoxes).cast<std::string>();
        // With None the field keeps the value RootsTexts gives it.
        if (!timeLimit.is_none()) texts.timeLimit = NumberText(timeLimit, "time_limit");
        texts.jobs = JobsOf(jobs);

        // Taken before the request is read, so the limits and the time in the summary count from
        // the same moment, with parsing and the domain check included.
        const auto start = std::chrono::steady_clock::now();
        RootSearch search{{}, {}, false, scope.Separator()};
        // Declared outside the block because the lines below still need the result after the
        // arithmetic scope has ended.
        verify::RootsRequest request;
        verify::SearchResult result;
        {
          const UnitScope unit;
          request = verify::ReadRootsRequest(texts);
          const verify::SystemParameters parameters(request.parameters);
          const verify::DomainCheck domain = verify::CheckDomains(parameters, request.boxes);
          // Thrown while the interpreter lock is still held, as the search has not begun.
          if (domain.refusal) throw py::value_error(*domain.refusal);
          if (domain.note) search.notes.push_back(*domain.note);
          // From here to the end of the block no Python object may be touched; the arguments have
          // already been copied into C++ values. Being declared after `unit`, this is destroyed
          // first, so the lock is held again before the arithmetic scope ends, also when the
          // search throws.
          const py::gil_scoped_release released;
          result = verify::SearchGivenBoxes(parameters, request.boxes, verify::LimitsOf(request, start));
        }
        if (result.outOfTime) search.notes.emplace_back(verify::OutOfTimeNote);
        for (const verify::FoundRoot& root : result.roots) search.lines.push_back(verify::RootLine(root));
        for (const verify::SearchBox& box : result.undecided) search.lines.push_back(verify::UndecidedLine(box));
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        search.notes.push_back(verify::SummaryNote(result, elapsed.count()));
        // A search stopped early counts as decided only if it left no box on the undecided list.
        search.decided = result.undecided.empty();
        return search;
      },
      py::arg("box"), py::kw_only(), py::arg("a") = defaults.a, py::arg("b") = defaults.b,
      py::arg("c") = defaults.c, py::arg("max_boxes") = defaults.maxBoxes, py::arg("time_limit") = py::none(),
      py::arg("jobs") = py::none(), py::arg("separator") = py::none(),
      R"(Finds every root of the system in a box and proves it, and proves that the
rest of the box holds none, as newton3-cli roots.

box: {"x1": (LO, HI), "x2": (LO, HI), "x3": (LO, HI)}, each range also a
text "LO:HI"; each end is read outwards from the exact value of its text
(a float's text is its shortest, repr).  max_boxes: the boxes examined at
most (an int or a text).  time_limit: seconds, after which the boxes not yet
decided are listed as undecided (None: no limit).  jobs: threads to search
on (None: one per processor); the lines are the same for any number.

Returns a RootSearch with the lines roots writes: proven roots, then the
boxes left undecided.  Raises ValueError for bad input, with roots' message.)");
}

}  // namespace newton3::python
