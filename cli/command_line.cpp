/*
 * Turns the argument list into an Invocation: it declares the subcommands and their options with
 * CLI11, parses, and moves the texts of the chosen subcommand into the variant. The numbers of the
 * system stay texts here, while places, jobs and the separator are converted once parsing has
 * succeeded. Help, version and usage errors are written on the spot and end in an exit code in
 * place of an Invocation.
 */
#include "cli/command_line.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "basin_io/jobs_text.h"
#include "cli/argument_rules.h"
#include "cli/basin_options.h"
#include "cli/escaped_text.h"
#include "cli/option_checks.h"
#include "command/input_rules.h"

namespace newton3::cli {
namespace {

// One row of the table below. A row without a footer of its own shows only the exit codes in its
// help.
struct StreamingSubcommand {
  const char* name;
  const char* description;
  LineCommand command;
  bool onWorkers;  // takes --jobs
  const char* footer = "";
};

// Every subcommand's help states its exit codes, bad input always being 2.
constexpr const char* BadInputExit = "2: bad input (a text that does not read, an option out of range)";

// Scripts and files rely on these numbers: they never change.
constexpr const char* BatchFooter =
    "Each answer is one line: iterations, status, x1, x2, x3, separated by tabs,\n"
    "the numbers as the result box writes them.  The status:\n"
    "  0  converged: two successive iterates agree to the places asked for\n"
    "  1  bad arguments: an iteration limit below 1; x is the start point\n"
    "  2  singular matrix: x is the last iterate before it\n"
    "  3  iteration limit reached: x is the last iterate\n"
    "A line that cannot be solved is answered \"invalid\" (a wrong number of\n"
    "fields, or places out of range) or \"error\" (a text that does not read, or\n"
    "an arithmetic fault), then a tab and the message.\n";

// The line commands answer each line, a line that does not read included.
constexpr const char* StreamingExitCodes =
    "Exit code 0: every input line answered; 1: a write error, or memory ran\n"
    "out; ";

// ParseCommandLine registers each row in a loop and finds the parsed one in another, so a new line
// command needs only a row here. The flag before the footer decides whether it accepts --jobs.
constexpr StreamingSubcommand StreamingSubcommands[] = {
    {"batch",
     "Solve each input line: a, b, c, x1, x2, x3, iteration limit and places, separated by tabs",
     BatchLine, true, BatchFooter},
    {"read-real", "Read each input line as a real and write its bits in hexadecimal", ReadRealLine, false},
    {"read-integer", "Read each input line as an integer and write it in decimal", ReadIntegerLine, false},
    {"write-real", "Write each input line's 20 hexadecimal digits as a real, as the result box does",
     WriteRealLine, false},
};

// The pointer to member lets one table serve two objects: the texts of solve and, through the base
// class, those of verify.
struct TextOption {
  const char* name;
  std::string SolveTexts::*text;
  const char* description;
};

// The defaults are not repeated here: AddSolveOptions has CLI11 show whatever text the bound
// member holds when the option is added.
constexpr TextOption SolveTextOptions[] = {
    {"--a", &SolveTexts::a, "Parameter a"},
    {"--b", &SolveTexts::b, "Parameter b"},
    {"--c", &SolveTexts::c, "Parameter c"},
    {"--x1", &SolveTexts::x1, "Start value x1"},
    {"--x2", &SolveTexts::x2, "Start value x2"},
    {"--x3", &SolveTexts::x3, "Start value x3"},
    {IterationsOption, &SolveTexts::iterationLimit, "Iteration limit"},
};

// The iteration limit has the name of each command in the other as well.
constexpr OptionAlias OptionAliases[] = {
    {"solve", LimitOption, IterationsOption},
    {"basin", IterationsOption, LimitOption},
    {"verify", LimitOption, IterationsOption},
};

// Ends in a semicolon because BadInputExit and a full stop are appended where the footer is set;
// SolveFooter is completed in the same way.
constexpr const char* VerifyFooter =
    "After the lines of solve, one line per component of the root proven next to\n"
    "the last iterate (from the start point when the limit is below 1):\n"
    "  x1: ROOT (K of 15 printed digits correct; error at most N ulp;\n"
    "  the 30 digits within R of the root)\n"
    "then the line\n"
    "  the only root in the box around the last iterate of half-width U1 in x1,\n"
    "  U2 in x2, U3 in x3\n"
    "ROOT is the root to 30 significant digits, the same for every point of its\n"
    "proven enclosure; K counts the digits of the result box's text that are\n"
    "right; N bounds the distance of the last iterate from the root in units in\n"
    "its last place; R bounds that of ROOT (rounded up); the box holds the root\n"
    "and no other (half-widths rounded down).  When no box around the last\n"
    "iterate contracts, the proof starts from where a few of Newton's steps in\n"
    "ball arithmetic lead from it, if within a sixteenth of each component: a\n"
    "line before the box's says so, and the box is around the root.  --tsv\n"
    "writes only the component lines: x1, printed text, ROOT, R, U1, K, N,\n"
    "tab-separated.\n"
    "Exit code 0: proven; 3: no root could be proven near the last iterate\n"
    "(the reason on standard error); 1: an arithmetic fault or a write error;\n";

// The undecided lines described here are also what --boxes reads, so their form and this text have
// to change together. BadInputExit and then RootsBadInput complete the last sentence, the latter
// bringing its own semicolon and full stop.
constexpr const char* RootsFooter =
    "Every root of the system in the box, each proven by the Krawczyk test in\n"
    "ball arithmetic, and the rest of the box proven to hold none.  The box holds\n"
    "the real numbers that its texts name: each end is read outwards from its\n"
    "exact value, and a root is listed when its enclosure meets the box of those\n"
    "real numbers.  One line per root, sorted by x1, then x2, then x3:\n"
    "  proven TAB x1 TAB x2 TAB x3 TAB radius\n"
    "the root to 30 significant digits, the same for every point of its proven\n"
    "enclosure, and a radius within which the root lies of each of the three\n"
    "(rounded up); proven-boundary when the enclosure reaches a face of that\n"
    "box (an end typed lies within it), so that the root may lie on the face or\n"
    "just outside.  Then one line per box left undecided, its ends written so\n"
    "that --box reads them back as they are:\n"
    "  undecided TAB x1=LO:HI TAB x2=LO:HI TAB x3=LO:HI\n"
    "Boxes are left undecided when they grow too small to split further and no\n"
    "proof settles them (near x2 = 0 roots crowd without end), when --max-boxes\n"
    "have been examined, or when --time-limit runs out.  --boxes FILE searches\n"
    "the boxes of such lines (the parameters given again), so that\n"
    "  roots ... | grep undecided | roots --boxes -\n"
    "goes on with a search.  A root proven that lies in an undecided box is\n"
    "left to the search that goes on, so that each root is listed once.  The\n"
    "lines are the same for any --jobs.\n"
    "The system is defined where x2 > 0 and x1*x3 > 0; x1*x3 != 0 is enough\n"
    "when 1/b is a whole number the solver's power takes as one (b = 2^-k or\n"
    "-2^-k, k from 0 to 30; for b = 2^-31 the power takes a logarithm).  A box\n"
    "reaching outside is searched only inside, with a note on standard error.\n"
    "A summary line on standard error gives the roots, the undecided boxes, the\n"
    "boxes examined and the time of the whole run.\n"
    "Exit code 0: the whole box decided; 3: some undecided; 1: a write error;\n";
// roots' bad input beyond that of every subcommand.
constexpr const char* RootsBadInput =
    "; also a\n"
    "box wholly outside the domain, and b or c = 0, where the system is defined\n"
    "nowhere.";

// Unlike verify and roots, solve has no exit code 3: a result with a warning still counts as
// success.
constexpr const char* SolveFooter =
    "Exit code 0: the result lines written, a warning among them or not; 1: an\n"
    "arithmetic fault (the message on standard error) or a write error;\n";

// The options of solve, bound to `texts`.
void AddSolveOptions(CLI::App& subcommand, SolveTexts& texts, std::string& places, std::string& separator) {
  // These options are written straight into `texts`. Places and the separator go to strings of the
  // caller instead, which converts them after parsing, since SolveTexts holds places as an int and
  // no separator at all.
  for (const TextOption& option : SolveTextOptions)
    subcommand.add_option(option.name, texts.*option.text, option.description)->capture_default_str();
  AddPlacesOption(subcommand, places);
  subcommand.add_flag("--trace", texts.trace,
                      "Write each iteration to standard error: k, x1, x2, x3, largest relative change");
  AddSeparatorOption(subcommand, separator);
}

}  // namespace

// CLI11 keeps references to the variables bound to options, so the texts declared below must stay
// in place until app.parse has run. They are moved into the invocation only after that.
std::variant<Invocation, int> ParseCommandLine(int argc, const char* const* argv, std::FILE* out,
                                               std::FILE* err) {
  CLI::App app("Solves the three-equation system of newton3 by Newton's method.", ProgramName);
  // Exactly one subcommand must be given. That is why subcommands can share the strings for places
  // and separator below, and why no more than one parsed() test holds at the end.
  app.require_subcommand(1);
  app.set_version_flag("--version", std::string(ProgramName) + " " + NEWTON3_VERSION);

  SolveTexts solveTexts;
  basin::BasinTexts basinTexts;
  std::string separator;
  // Starts as the default written out, so that the conversion after parsing gives the default back
  // when --places is not used.
  std::string places = std::to_string(solveTexts.places);
  // Empty means that --jobs was not given.
  std::string jobs;

  CLI::App* solve = app.add_subcommand("solve", "Solve once and write the result lines");
  AddSolveOptions(*solve, solveTexts, places, separator);
  solve->footer(std::string(SolveFooter) + BadInputExit + ".");

  VerifyTexts verifyTexts;
  CLI::App* verify = app.add_subcommand(
      "verify", "Solve as solve does, then prove a root next to the last iterate in ball arithmetic");
  // verifyTexts is bound through its SolveTexts base, so verify takes every option of solve with
  // the same defaults; --tsv is added to the derived part.
  AddSolveOptions(*verify, verifyTexts, places, separator);
  verify->add_flag("--tsv", verifyTexts.tsv, "Write only the proof, one tab-separated line per component");
  verify->footer(std::string(VerifyFooter) + BadInputExit + ".");

  RootsTexts rootsTexts;
  CLI::App* roots = app.add_subcommand("roots", "Find and prove every root of the system in a box");
  // SolveTextOptions cannot be used here, because its pointers are to members of SolveTexts and
  // RootsTexts is a separate type.
  for (const auto& [name, text, description] : {std::tuple{"--a", &rootsTexts.a, "Parameter a"},
                                                 std::tuple{"--b", &rootsTexts.b, "Parameter b"},
                                                 std::tuple{"--c", &rootsTexts.c, "Parameter c"}})
    roots->add_option(name, *text, description)->capture_default_str();
  CLI::Option* box =
      roots->add_option("--box", rootsTexts.boxes, "The range of one coordinate; each of x1, x2, x3 once")
          ->type_name("NAME=LO:HI");
  // CLI11 makes the exclusion work both ways: --box and --boxes together are a parse error,
  // whichever comes first, and end in ExitUsage.
  roots
      ->add_option("--boxes", rootsTexts.boxFile,
                   "Search the boxes of the undecided lines of FILE (- for standard input) in place of --box")
      ->type_name("FILE")
      ->excludes(box);
  roots->add_option("--max-boxes", rootsTexts.maxBoxes, "Boxes examined at most")
      ->type_name("N")
      ->capture_default_str();
  roots
      ->add_option("--time-limit", rootsTexts.timeLimit,
                   "Seconds the whole run takes at most, its lines written; the rest is undecided")
      ->type_name("SECONDS");
  std::string rootsJobs;
  AddJobsOption(*roots, rootsJobs);
  AddSeparatorOption(*roots, separator);
  roots->footer(std::string(RootsFooter) + BadInputExit + RootsBadInput);

  // Pairs each registered subcommand with its function, to find the parsed one later. The pointers
  // stay valid because app owns its subcommands.
  std::vector<std::pair<CLI::App*, LineCommand>> streaming;
  for (const StreamingSubcommand& entry : StreamingSubcommands) {
    CLI::App* subcommand = app.add_subcommand(entry.name, entry.description);
    subcommand->footer(std::string(entry.footer) + StreamingExitCodes + BadInputExit + ".");
    AddSeparatorOption(*subcommand, separator);
    // For a row without the flag --jobs is not declared, so giving it there is a usage error and
    // not silently ignored.
    if (entry.onWorkers) AddJobsOption(*subcommand, jobs);
    streaming.emplace_back(subcommand, entry.command);
  }

  // Holds the basin options that need work before they fit BasinTexts: places and jobs as texts to
  // convert, and further parts to append to the merge list.
  BasinOptionTexts basinChecked{std::to_string(basinTexts.places), "", {}};
  CLI::App* basin = AddBasinSubcommand(app, basinTexts, basinChecked);
  AddSeparatorOption(*basin, separator);

  // CLI11 takes the arguments last first.
  std::vector<std::string> arguments = WithAliasesRenamed(WithEmptyValuesSplit(argc, argv), OptionAliases);
  // For example, the arguments solve --a 2 are handed over as 2, --a, solve.
  std::reverse(arguments.begin(), arguments.end());
  // In CLI11 the help and version exceptions derive from ParseError, so their handlers must come
  // before its own. Otherwise --help would be reported as a usage error with exit code 2.
  try {
    app.parse(arguments);
  } catch (const CLI::CallForHelp&) {
    std::fputs(app.help().c_str(), out);
    return ExitSuccess;
  } catch (const CLI::CallForVersion& version) {
    std::fprintf(out, "%s\n", version.what());
    return ExitSuccess;
  } catch (const CLI::ParseError& error) {
    // The error text can quote an argument as typed, so control bytes in it are escaped before
    // they reach the terminal.
    std::fprintf(err, "%s: %s\n", ProgramName, EscapedText(error.what()).c_str());
    std::fputs(app.help().c_str(), err);
    return ExitUsage;
  }

  Invocation invocation;
  // Without the option the separator stays unset, which leaves the choice to the locale.
  if (!separator.empty()) invocation.separator = SeparatorFromText(separator);
  // The text must be one that PlacesFromText accepts, since the result is dereferenced without a
  // test; the same goes for the places and jobs texts below.
  solveTexts.places = *PlacesFromText(places);
  // The texts of solve go in first as the fallback. If another subcommand was parsed, its block
  // below replaces them.
  invocation.subcommand = std::move(solveTexts);
  if (verify->parsed()) {
    verifyTexts.places = *PlacesFromText(places);
    invocation.subcommand = std::move(verifyTexts);
  }
  if (roots->parsed()) {
    // JobsFromText is not called on an empty text; rootsTexts then keeps the job count it was
    // built with.
    if (!rootsJobs.empty()) rootsTexts.jobs = *basin::JobsFromText(rootsJobs);
    invocation.subcommand = std::move(rootsTexts);
  }
  // An empty jobs text becomes 0, which LineStream defines as one per processor.
  for (const auto& [subcommand, command] : streaming)
    if (subcommand->parsed()) invocation.subcommand = LineStream{command, jobs.empty() ? 0 : *basin::JobsFromText(jobs)};
  if (basin->parsed()) {
    basinTexts.places = *PlacesFromText(basinChecked.places);
    if (!basinChecked.jobs.empty()) basinTexts.jobs = *basin::JobsFromText(basinChecked.jobs);
    // Appended behind the parts already in merge, so that the later ones follow in the order they
    // were collected.
    basinTexts.merge.insert(basinTexts.merge.end(), basinChecked.laterParts.begin(), basinChecked.laterParts.end());
    invocation.subcommand = std::move(basinTexts);
  }
  return invocation;
}

}  // namespace newton3::cli
