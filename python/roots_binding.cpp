#include "python/roots_binding.h"

#include <pybind11/stl.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "cli/roots_run.h"
#include "python/arithmetic_scope.h"
#include "python/python_values.h"

namespace newton3::python {
namespace {

struct RootSearch {
  std::vector<std::string> lines;  // as roots writes them, without line ends
  std::vector<std::string> notes;  // its notes, without the program's prefix
  bool decided;                    // the whole box
  char separator;
};

// A stream into memory, read as a whole once closed.
class MemoryStream {
 public:
  MemoryStream() : stream_(open_memstream(&data_, &size_)) {
    if (!stream_) throw std::bad_alloc();
  }
  ~MemoryStream() {
    if (stream_) std::fclose(stream_);
    std::free(data_);
  }
  MemoryStream(const MemoryStream&) = delete;
  MemoryStream& operator=(const MemoryStream&) = delete;

  std::FILE* Stream() const { return stream_; }

  // The lines written, each without its LF.
  std::vector<std::string> Lines() {
    std::fclose(std::exchange(stream_, nullptr));
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t k = 0; k < size_; ++k) {
      if (data_[k] != '\n') {
        line += data_[k];
        continue;
      }
      lines.push_back(std::move(line));
      line.clear();
    }
    return lines;
  }

 private:
  char* data_ = nullptr;
  std::size_t size_ = 0;
  std::FILE* stream_;
};

// roots' notes name the program and the subcommand first.
std::string WithoutPrefix(const std::string& note) {
  const std::string prefix = std::string(cli::ProgramName) + ": roots: ";
  return note.compare(0, prefix.size(), prefix) == 0 ? note.substr(prefix.size()) : note;
}

std::string RangeText(py::handle range, const std::string& name) {
  if (py::isinstance<py::str>(range)) return range.cast<std::string>();
  if (!py::isinstance<py::sequence>(range) || py::len(range) != 2)
    throw py::type_error("box[" + name + "] must be (LO, HI) or a text LO:HI");
  const auto ends = py::reinterpret_borrow<py::sequence>(range);
  return NumberText(ends[0], name + "'s LO") + ":" + NumberText(ends[1], name + "'s HI");
}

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

  const cli::RootsTexts defaults;
  module.def(
      "roots",
      [](const py::dict& box, const py::object& a, const py::object& b, const py::object& c, const py::object& maxBoxes,
         const py::object& timeLimit, const py::object& jobs, const py::object& separator) {
        const SeparatorScope scope(SeparatorOf(separator));
        cli::RootsTexts texts;
        texts.a = NumberText(a, "a");
        texts.b = NumberText(b, "b");
        texts.c = NumberText(c, "c");
        for (const auto [name, range] : box) {
          if (!py::isinstance<py::str>(name)) throw py::type_error("box's keys must be the names x1, x2, x3");
          const std::string coordinate = name.cast<std::string>();
          texts.boxes.push_back(coordinate + "=" + RangeText(range, coordinate));
        }
        if (!py::isinstance<py::int_>(maxBoxes) && !py::isinstance<py::str>(maxBoxes))
          throw py::type_error("max_boxes must be an int or a text");
        texts.maxBoxes = py::str(maxBoxes).cast<std::string>();
        if (!timeLimit.is_none()) texts.timeLimit = NumberText(timeLimit, "time_limit");
        texts.jobs = JobsOf(jobs);

        MemoryStream out, err;
        int exitCode;
        {
          const py::gil_scoped_release released;
          const UnitScope unit;
          exitCode = cli::RunRoots(texts, out.Stream(), err.Stream());
        }
        RootSearch search{out.Lines(), {}, exitCode == cli::ExitSuccess, scope.Separator()};
        for (const std::string& note : err.Lines()) search.notes.push_back(WithoutPrefix(note));
        if (exitCode == cli::ExitUsage) throw py::value_error(search.notes.empty() ? "bad input" : search.notes.front());
        if (exitCode == cli::ExitFailure) throw std::runtime_error(search.notes.back());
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
