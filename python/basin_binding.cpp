/*
 * Offers the basin map to Python. A call turns its arguments into the texts the command line would
 * read, parses them into a grid, solves it on worker threads, proves the roots if asked, and
 * returns grid, map, proofs and separator as one object, from which arrays, legend and files are
 * made on demand. Sections that release the GIL work on C++ values only, and the solver's poll
 * takes the GIL back before it calls Python. Solving, proving and parsing run inside a UnitScope,
 * so the caller's arithmetic settings do not change the results.
 */
#include "python/basin_binding.h"

#include <pybind11/functional.h>
#include <pybind11/numpy.h>
#include <pybind11/stl.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <stop_token>
#include <string>
#include <system_error>
#include <vector>

#include "basin/basin_colours.h"
#include "basin/basin_map.h"
#include "basin/colour_rule.h"
#include "basin/map_tally.h"
#include "basin/worker_threads.h"
#include "basin_io/basin_arguments.h"
#include "basin_io/basin_outputs.h"
#include "basin_io/output_file.h"
#include "basin_io/output_path.h"
#include "basin_io/write_error.h"
#include "python/arithmetic_scope.h"
#include "python/python_values.h"
#include "verify_io/map_proofs.h"

namespace newton3::python {
namespace {

using basin::BasinTexts;
using basin::PixelOutcome;

// What a solve leaves for later calls. The grid stays beside the map because start points, colours
// and the table are computed from it on demand, and the separator because a file saved later is
// written with the one the solve used, whatever the user's is.
struct BasinRun {
  basin::BasinGrid grid{};
  basin::BasinMap map;
  std::optional<std::vector<std::string>> proofs;  // with verify=True
  char separator = '.';
};

// "NAME=LO:HI" from a text as it is, or from (NAME, LO, HI).
std::string AxisText(py::handle axis, const char* option) {
  // A text goes on unchecked: the parser of the command line's options judges it, so its message
  // is the one the user sees.
  if (py::isinstance<py::str>(axis)) return axis.cast<std::string>();
  if (!py::isinstance<py::tuple>(axis) && !py::isinstance<py::list>(axis))
    throw py::type_error(std::string(option) + " must be (NAME, LO, HI) or a text NAME=LO:HI");
  const auto parts = py::reinterpret_borrow<py::sequence>(axis);
  if (py::len(parts) != 3 || !py::isinstance<py::str>(parts[0]))
    throw py::type_error(std::string(option) + " must be (NAME, LO, HI) or a text NAME=LO:HI");
  const std::string name = parts[0].cast<std::string>();
  // ("x1", 0, 6) becomes "x1=0:6", the form in which a text would have come, so both ways in share
  // one parser.
  return name + "=" + NumberText(parts[1], std::string(option) + "'s LO") + ":" +
         NumberText(parts[2], std::string(option) + "'s HI");
}

// Each "NAME=VALUE" from a text as it is, or from {NAME: VALUE, ...};
// none for None.
std::vector<std::string> FixedTexts(py::handle fix) {
  if (fix.is_none()) return {};
  // One text is one fixed quantity; several need the dict.
  if (py::isinstance<py::str>(fix)) return {fix.cast<std::string>()};
  if (!py::isinstance<py::dict>(fix))
    throw py::type_error("fix must be {NAME: VALUE, ...} or a text NAME=VALUE");
  std::vector<std::string> texts;
  // The texts follow the dict's insertion order, and its keys rule out giving the same name twice.
  for (const auto& [name, value] : py::reinterpret_borrow<py::dict>(fix)) {
    if (!py::isinstance<py::str>(name)) throw py::type_error("fix must be {NAME: VALUE, ...} or a text NAME=VALUE");
    texts.push_back(name.cast<std::string>() + "=" + NumberText(value, "fix's value"));
  }
  return texts;
}

// "WxH" from a text as it is, or from (W, H).
std::string SizeText(py::handle size, const std::string& fallback) {
  if (size.is_none()) return fallback;
  if (py::isinstance<py::str>(size)) return size.cast<std::string>();
  // The length is asked for only once the object is known to be a sequence, so that an int, say,
  // gets this message and not Python's own about len.
  if (!py::isinstance<py::sequence>(size) || py::len(size) != 2)
    throw py::type_error("size must be (W, H) or a text WxH");
  const auto sides = py::reinterpret_borrow<py::sequence>(size);
  for (const auto side : sides)
    if (!py::isinstance<py::int_>(side)) throw py::type_error("size must be (W, H), two ints, or a text WxH");
  // Each side goes through Python's str and not through a C integer, so a huge number reaches the
  // parser as its digits instead of overflowing here. (640, 480) gives "640x480".
  return py::str(sides[0]).cast<std::string>() + "x" + py::str(sides[1]).cast<std::string>();
}

std::string PathOf(py::handle path) {
  static const py::handle fspath = py::object(py::module_::import("os").attr("fspath")).release();  // never freed: a static would be freed after the interpreter
  // os.fspath turns a path object such as pathlib.Path into its text, and raises TypeError for
  // something that is no path, such as an int.
  return py::str(fspath(path)).cast<std::string>();
}

// Needs the GIL, and an error whose value is an errno, since the value is used both as the
// exception's errno and to look up its message. The path becomes its filename attribute.
[[noreturn]] void RaiseOsError(std::error_code error, const std::string& path) {
  const py::object osError = py::reinterpret_borrow<py::object>(PyExc_OSError);
  const py::object instance = osError(error.value(), std::strerror(error.value()), path);
  // OSError's constructor makes the subclass of the errno (FileNotFoundError).
  PyErr_SetObject(reinterpret_cast<PyObject*>(Py_TYPE(instance.ptr())), instance.ptr());
  // Picks up the Python exception just set and carries it through the C++ frames, whose
  // destructors still run, until pybind11 hands it back to Python.
  throw py::error_already_set();
}

// The map, solved on `jobs` threads with the GIL released.  From this
// thread, a few times a second: Python's signals are looked at (Ctrl+C
// raises KeyboardInterrupt here) and `progress` is told; either's exception
// stops the workers and is raised once they have stopped.
basin::BasinMap SolveMap(const basin::BasinGrid& grid, int jobs, const py::object& progress) {
  basin::BasinComputation computation(grid);
  std::stop_source stop;
  // An exception from Python is parked here and not thrown through Solve: the poll stores it and
  // asks for a stop, Solve returns in its ordinary way, and the exception is thrown further below.
  std::optional<py::error_already_set> raised;
  const auto poll = [&](std::uint64_t done, std::uint64_t total) {
    // The poll is called while this function has the GIL released, so it takes it for the length
    // of one look.
    const py::gil_scoped_acquire acquire;
    // Polls may still come between the request to stop and the end of Solve. They must not call
    // Python again or replace the first exception.
    if (raised) return;
    try {
      // A nonzero result means that a signal handler raised, and the exception is already set.
      // Python runs handlers on its main thread only, so in a call from another thread this check
      // finds nothing.
      if (PyErr_CheckSignals() != 0) throw py::error_already_set();
      if (!progress.is_none()) progress(done, total);
    } catch (py::error_already_set& error) {
      raised.emplace(std::move(error));
      stop.request_stop();
    }
  };
  bool complete;
  {
    // Scopes end in reverse order: the caller's control word is back before the GIL is taken again
    // and Python code goes on.
    const py::gil_scoped_release released;
    const UnitScope unit;
    // One chunk covers the whole map, from row 0 for grid.height rows.
    complete = computation.Solve(basin::ChunkOfRows(grid, {0, grid.height}), jobs, stop.get_token(), poll);
  }
  // Looked at before `complete`, because a stopped map is incomplete too and the caller must get
  // the reason. It is thrown outside the block above, where the GIL is held again, as moving
  // Python exceptions about requires. An exception from the last poll is raised even if the map
  // was completed.
  if (raised) throw std::move(*raised);
  // Only the poll requests a stop, and it stores an exception first, so this can be reached only
  // through an internal error.
  if (!complete) throw std::logic_error("the map stopped unasked");
  return computation.Finish();
}

py::array_t<std::uint8_t> Rgb(const BasinRun& run) {
  const auto height = static_cast<py::ssize_t>(run.map.rows.count), width = static_cast<py::ssize_t>(run.map.width);
  // An array made from its shape alone is packed row by row, so row j starts at byte 3 * j *
  // width: at a width of 640, row 2 starts at byte 3840.
  py::array_t<std::uint8_t> rgb({height, width, py::ssize_t{3}});
  // The PNG's own colouring, row by row.
  const basin::MapColours colours(run.grid.colours, run.map);
  // Widened to std::size_t so that the offsets below are not multiplied in 32 bits, which a large
  // map would overflow.
  const auto pixelsOfRow = static_cast<std::size_t>(width);
  for (std::size_t j = 0; j < static_cast<std::size_t>(height); ++j)
    basin::RgbRow(&run.map.pixels[j * pixelsOfRow], run.map.width, colours, rgb.mutable_data() + 3 * j * pixelsOfRow);
  return rgb;
}

// One array of the map's shape, each pixel's `field`.
template <class Value, class Field>
py::array_t<Value> PixelArray(const BasinRun& run, Field field) {
  py::array_t<Value> array({static_cast<py::ssize_t>(run.map.rows.count), static_cast<py::ssize_t>(run.map.width)});
  Value* out = array.mutable_data();
  // One pass without indices is enough because the pixels lie row by row, as the array does. The
  // map must hold exactly rows.count times width pixels, one for each element.
  for (const basin::Pixel& pixel : run.map.pixels) *out++ = field(pixel);
  return array;
}

// The map does not keep its start points, so they are computed again at each call. Where a long
// double takes 16 bytes, as on x86-64, that makes 48 bytes a pixel: 48 MB for 1000 by 1000 pixels.
py::array_t<long double> StartPoints(const BasinRun& run) {
  const auto height = run.map.rows.count, width = run.map.width;
  py::array_t<long double> points({static_cast<py::ssize_t>(height), static_cast<py::ssize_t>(width), py::ssize_t{3}});
  long double* out = points.mutable_data();
  // Without the start-up state, a lower precision left by the caller could round a start point
  // differently from the one that was solved.
  const UnitScope unit;
  for (std::int32_t j = 0; j < height; ++j)
    for (std::int32_t i = 0; i < width; ++i) {
      Extended x[3];
      basin::StartPoint(run.grid, i, j, x);
      for (const Extended component : x) *out++ = component;
    }
  return points;
}

std::string Legend(const BasinRun& run) {
  // A null pointer tells the legend that no proofs were asked for.
  return basin::BasinLegend(run.map, run.grid.colours, run.proofs ? &*run.proofs : nullptr);
}

// One output of Save. An empty path means that it was not asked for, and the steps of Save skip
// it; `name` is the argument's name for messages.
struct RequestedFile {
  const char* name;
  std::string path;
  basin::OutputFile file;
};

// Each file under a temporary name, renamed once all are written, as basin
// writes them.
void Save(const BasinRun& run, py::handle pngPath, py::handle tsvPath, py::handle legendPath) {
  // The positions count below: 0 is the picture, 1 the table, 2 the legend.
  RequestedFile files[] = {{"png", {}, {}}, {"tsv", {}, {}}, {"legend", {}, {}}};
  const py::handle paths[] = {pngPath, tsvPath, legendPath};
  // Paths are converted here, while the GIL is still held, because PathOf calls Python.
  for (std::size_t k = 0; k < 3; ++k)
    if (!paths[k].is_none()) files[k].path = PathOf(paths[k]);
  // Compares each pair once, (0, 1), (0, 2) and (1, 2), before a file is created, so a refusal
  // leaves the folder as it was.
  for (std::size_t k = 0; k < 3; ++k)
    for (std::size_t l = k + 1; l < 3; ++l) {
      if (files[k].path.empty() || files[l].path.empty()) continue;
      const auto first = basin::IdentityOf(files[k].path), second = basin::IdentityOf(files[l].path);
      // The first identity is tested by itself because two empty ones would compare equal, and two
      // files without an identity would pass for the same file.
      if (first && first == second)
        throw py::value_error(std::string(files[k].name) + " '" + files[k].path + "' and " + files[l].name +
                              " '" + files[l].path + "' are the same file: each needs a file of its own");
    }
  // Made in memory before the first file is created, so that an exception here has nothing to
  // undo.
  const std::string legend = files[2].path.empty() ? std::string() : Legend(run);
  // Made before the GIL is released, as SeparatorScope requires, and with the separator of the
  // solve, so that numbers written now match the root texts the map already holds.
  const SeparatorScope separator(run.separator);
  std::error_code error;
  std::string failed;
  {
    const py::gil_scoped_release released;
    // A value rule's TSV solves its roots again.
    const UnitScope unit;
    // Every requested file is created before one is written: a folder that cannot be written to is
    // found out before time goes into the large table.
    for (RequestedFile& requested : files) {
      if (requested.path.empty()) continue;
      if (!requested.file.Create(requested.path, nullptr)) {
        error = basin::LastWriteError(), failed = requested.path;
        break;
      }
    }
    if (!error && !files[1].path.empty()) error = basin::WriteBasinTsv(files[1].file.Stream(), run.grid, run.map);
    // A failed Create has already named its file. An error with no name yet can only come from the
    // table just written.
    if (error && failed.empty()) failed = files[1].path;
    if (!error && !files[0].path.empty()) {
      error = basin::WriteBasinPng(files[0].file.Stream(), run.map, run.grid.colours);
      if (error) failed = files[0].path;
    }
    if (!error && !files[2].path.empty()) {
      // Cleared so that an errno left by an earlier call cannot pass for the reason of this
      // write's failure.
      errno = 0;
      if (std::fwrite(legend.data(), 1, legend.size(), files[2].file.Stream()) != legend.size())
        error = basin::LastWriteError(), failed = files[2].path;
    }
    // Files get their final names only here, after all the writing: an error in any step above
    // skips every rename.
    for (RequestedFile& requested : files)
      if (!error && !requested.path.empty() && !requested.file.Commit())
        error = basin::LastWriteError(), failed = requested.path;
  }
  // Raised outside the block, where the GIL is held again.
  if (error) RaiseOsError(error, failed);
}

}  // namespace

void BindBasin(py::module_& module) {
  // The numbers must stay those of the C++ enum: `outcome` casts pixels to them, and `counts`
  // walks them from 0 to OutcomeCount - 1.
  py::enum_<PixelOutcome>(module, "Outcome", "What became of a start point; the codes of BasinMap.outcome.")
      .value("converged", PixelOutcome::Converged)
      .value("singular", PixelOutcome::Singular)
      .value("limit", PixelOutcome::Limit)
      .value("zero_divide", PixelOutcome::ZeroDivide)
      .value("overflow", PixelOutcome::Overflow)
      .value("invalid", PixelOutcome::Invalid);

  // No constructor is bound, so Python code cannot make one itself. The array properties build a
  // new array at each access: changing one leaves the map as it is, and a caller who needs one
  // repeatedly does better to keep it.
  py::class_<BasinRun>(module, "BasinMap", "The outcome of newton3.basin: what became of each pixel.")
      .def_property_readonly("shape", [](const BasinRun& run) { return py::make_tuple(run.map.rows.count, run.map.width); },
                             "(H, W).")
      .def_property_readonly("outcome",
                             [](const BasinRun& run) {
                               return PixelArray<std::uint8_t>(run, [](const basin::Pixel& p) {
                                 return static_cast<std::uint8_t>(p.outcome);
                               });
                             },
                             "(H, W) uint8: each pixel's Outcome, row 0 at the top.")
      .def_property_readonly("root",
                             [](const BasinRun& run) {
                               // The same for the whole map, so it is asked once and not for each
                               // pixel.
                               const bool numbered = basin::NumbersRoots(run.grid.colours);
                               return PixelArray<std::int64_t>(run, [numbered](const basin::Pixel& p) {
                                 // A pixel's root index means something only if its run converged
                                 // and the colour rule numbers roots. The signed type leaves room
                                 // for -1 beside the indices.
                                 return p.outcome == PixelOutcome::Converged && numbered ? std::int64_t{p.root}
                                                                                         : std::int64_t{-1};
                               });
                             },
                             "(H, W) int64: the index in roots of each converged pixel's root, else -1 (always, "
                             "colouring by value, which numbers no roots).")
      .def_property_readonly("iterations",
                             [](const BasinRun& run) {
                               return PixelArray<std::int32_t>(run, [](const basin::Pixel& p) { return p.iterations; });
                             },
                             "(H, W) int32: the iterations each pixel's run counted.")
      .def("start_points", &StartPoints,
           "(H, W, 3) longdouble: each pixel's start point x1, x2, x3, as basin computes it.")
      .def_property_readonly("roots",
                             [](const BasinRun& run) {
                               py::list roots;
                               for (const basin::BasinRoot& root : run.map.roots) {
                                 // The coordinates stay texts because a Python float has fewer
                                 // digits than an extended value and would lose some.
                                 const py::list texts = py::str(root.texts).attr("split")("\t");
                                 roots.append(py::make_tuple(texts[0], texts[1], texts[2], root.pixels));
                               }
                               return roots;
                             },
                             "The roots in the order of their first pixel: (x1, x2, x3, pixels), the "
                             "texts as the legend writes them; none, colouring by value.")
      .def_property_readonly("counts",
                             [](const BasinRun& run) {
                               py::dict counts;
                               // Every outcome gets an entry, those with no pixels too, so a
                               // lookup by Outcome never raises KeyError.
                               for (int k = 0; k < basin::OutcomeCount; ++k)
                                 counts[py::cast(static_cast<PixelOutcome>(k))] = run.map.counts[static_cast<std::size_t>(k)];
                               return counts;
                             },
                             "The pixels of each Outcome.")
      .def_property_readonly("proofs", [](const BasinRun& run) { return run.proofs; },
                             "With verify=True, each root's proven radius or 'unproven'; else None.")
      .def("rgb", &Rgb, "(H, W, 3) uint8: the colours of the PNG that save writes.")
      .def("legend", &Legend, "The legend, as newton3-cli basin writes it.")
      .def("save", &Save, py::kw_only(), py::arg("png") = py::none(), py::arg("tsv") = py::none(),
           py::arg("legend") = py::none(),
           R"(Writes the files that newton3-cli basin writes, with its bytes: the
picture (png), the table of every pixel (tsv), the legend (legend).  Each
is written under a temporary name in its folder and renamed once all are
complete.  Raises OSError naming the file that could not be written, with
no file left; ValueError for two outputs that are the same file.)")
      .def("__repr__", [](const BasinRun& run) {
        return "<BasinMap " + std::to_string(run.map.width) + "x" + std::to_string(run.map.rows.count) + ", " +
               std::to_string(run.map.roots.size()) + " roots>";
      });

  // Gives both the arguments' defaults and the names quoted in the doc text, so the two cannot
  // drift apart. It may be a local, as pybind11 converts the defaults and copies the doc text
  // while def runs.
  const BasinTexts defaults;
  const std::string doc = R"(Solves from every pixel of a grid of start points, as newton3-cli basin.

x, y: the quantities varied across and up, any two of x1, x2, x3, a, b, c,
each (NAME, LO, HI), such as ("x1", 0, 6), or a text "x1=0:6".  fix: any
other quantity's value, {NAME: VALUE, ...} or a text "x2=0.15" (default:
the window's start point, and a, b, c).  size: (W, H) or "WxH".
colours: the colour rule of rgb() and of the saved picture and legend, as
basin --colours names it: one of )" + basin::ColourRuleList() + R"( (default: )" + defaults.colours + R"().
By "value:x1", "value:x2" or "value:x3", the colour of a converged pixel is
that root coordinate's value on basin's log scale, and the roots are not
numbered: roots is empty, root is -1, legend() gives the colour bar.
The numbers of the view, a, b, c and the ends, are read from their texts as
basin reads its options: a float as its shortest text (repr), so that
0.15 is the command line's 0.15.

The map is solved on `jobs` threads (default: every processor) with the GIL
released; Ctrl+C stops it within a second (KeyboardInterrupt), and
progress(done, total), if given, is called a few times a second.
verify=True proves each root, as basin --verify.

Returns a BasinMap.  Raises ValueError for a view that makes no map, with
basin's message, MemoryError when the map does not fit in memory.)";
  module.def(
      "basin",
      [](const py::object& x, const py::object& y, const py::object& fix, const py::object& size, const py::object& a, const py::object& b, const py::object& c,
         const py::object& limit, const py::object& places, const py::object& colours, const py::object& jobs,
         const py::object& separator, bool verify, const py::object& progress) {
        // Comes first because numbers are read and written under it, and lasts until the return: a
        // call from another thread waits for this whole solve, not only for the parsing.
        const SeparatorScope scope(SeparatorOf(separator));
        BasinTexts texts;
        texts.across = AxisText(x, "x");
        texts.down = AxisText(y, "y");
        texts.fixed = FixedTexts(fix);
        // texts.size still holds its default when it is passed, so size=None keeps that.
        texts.size = SizeText(size, texts.size);
        texts.a = NumberText(a, "a");
        texts.b = NumberText(b, "b");
        texts.c = NumberText(c, "c");
        // Only the type is checked here, so a float such as 100.0 is refused and not cut to an
        // int. Whether the number is allowed is left to the parser.
        if (!py::isinstance<py::int_>(limit) && !py::isinstance<py::str>(limit))
          throw py::type_error("limit must be an int or a text");
        texts.iterationLimit = py::str(limit).cast<std::string>();
        texts.places = PlacesOf(places);
        if (!py::isinstance<py::str>(colours)) throw py::type_error("colours must be a text, a colour rule's name");
        texts.colours = colours.cast<std::string>();
        const int workers = JobsOf(jobs);
        // Checked now, since otherwise a wrong argument would show only at the first poll, with
        // the workers already running.
        if (!progress.is_none() && !PyCallable_Check(progress.ptr()))
          throw py::type_error("progress must be callable as progress(done, total)");
        BasinRun run;
        run.separator = scope.Separator();
        {
          // The ends and parameters become extended values here and must be rounded as the command
          // line rounds them. The scope also ends if the parser raises, so Python gets its own
          // settings back on both ways out.
          const UnitScope unit;
          run.grid = basin::ReadBasinArguments(texts);
        }
        // Both refusals of verify come before the solve, which may take long. With a parameter
        // varied, the pixels solve different systems, so there is no single one to prove the roots
        // of.
        if (verify && run.grid.VariesParameters())
          throw py::value_error("verify: " + std::string(verify::VariedParametersUnproven));
        if (verify && !basin::NumbersRoots(run.grid.colours))
          throw py::value_error("verify: a map coloured by value (colours=\"" +
                                std::string(basin::NameOf(run.grid.colours)) + "\") lists no roots to prove");
        run.map = SolveMap(run.grid, workers, progress);
        if (verify) {
          // SolveMap's own scopes ended with it, so the proofs need the GIL released and the unit
          // set up once more.
          const py::gil_scoped_release released;
          const UnitScope unit;
          run.proofs = verify::ProveMapRoots(run.grid, basin::FirstPixelsOf(run.map));
        }
        return run;
      },
      py::arg("x"), py::arg("y"), py::arg("fix") = py::none(), py::arg("size") = defaults.size, py::kw_only(),
      py::arg("a") = defaults.a, py::arg("b") = defaults.b, py::arg("c") = defaults.c,
      py::arg("limit") = defaults.iterationLimit, py::arg("places") = defaults.places,
      py::arg("colours") = defaults.colours, py::arg("jobs") = py::none(), py::arg("separator") = py::none(),
      py::arg("verify") = false, py::arg("progress") = py::none(),
      doc.c_str());
}

}  // namespace newton3::python
