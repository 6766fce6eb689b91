/*
 * Declares the basin subcommand to the CLI11 parser and, once its arguments are parsed, checks
 * which options may stand together. One table ties option names to single strings of BasinTexts;
 * lists, the flag and the texts checked apart are added one by one. Parsing writes straight into
 * the caller's two structs, and the callback then tells a typed option from a default by its
 * count. Whether a text reads as a number, a range or a size is not judged here.
 */
#include "cli/basin_options.h"

#include "cli/option_checks.h"
#include "command/input_rules.h"

namespace newton3::cli {
namespace {

using basin::BasinTexts;

// Refuses an empty name that was typed, as in --png "", which would otherwise look the same as an
// option left out.
bool IsFileName(const std::string& text) { return !text.empty(); }

// A raw string, so its line breaks and indents are part of the text. The numbers in it, such as
// the 32 steps to a decade, are literal and have to be changed by hand along with the code they
// describe.
constexpr const char* Footer = R"(--x and --y each vary one of x1, x2, x3 (the start point) and a, b, c (the
parameters); every other one is at its --fix value, or at the window's.
Pixel (i, j), i = 0 .. W-1 from the left and j = 0 .. H-1 from the top,
is the centre of its cell, in extended arithmetic rounded after each
operation in this order (--x LO:HI across, --y LO:HI down):
  across = LO + (HI - LO) * ((2i + 1) / (2W))
  down   = HI - (HI - LO) * ((2j + 1) / (2H))
and each pixel is solved from its start point with its parameters.

Standard output, or --legend FILE, gets the legend, tab-separated: outcome,
colour, pixels, and for each root its x1, x2, x3 as the result box writes
them; with --verify, then a radius within which the root lies of each of its
three texts (the largest distance of a text from the root's proven
enclosure, rounded up), or "unproven", the proof starting from the last
iterate of the root's first pixel (as verify does); not for a map that
varies a parameter, whose rows may hold a root of many parameters.  Roots
are numbered in the order of their first pixel, row by row; two converged runs reach the
same root when the result box writes them alike.  A root's pixels are its
hue, darker the more iterations they took: by --colours first-met the hues
follow the roots' numbers, by root each root's hue comes from its x1, x2,
x3, the same in every map that holds it; by iterations a converged pixel is
coloured by its iterations alone, blue for one through green and yellow to
red at 25 and more.  The legend's colour is that of one iteration.
By value:x1, value:x2 or value:x3, the colour of a converged pixel is that
root coordinate's value (as the result box writes it) on a log scale from
0.001 (dark violet) through blue and green to 1000 (yellow), 32 steps to a
decade, values beyond either end at that end's colour (0 and below at
0.001's), darker the more iterations it took: the colours of a parameter
plane, where nearly every pixel meets a root of its own.  The roots are not
numbered, and the legend gives the colour bar, a line for each decade, in
place of the roots; the TSV's roots are solved again as they are written,
and --verify is refused.
Singular, limit, zero-divide, overflow and invalid have fixed colours.

--tsv writes one line per pixel, in the same order:
  i, j, x1, x2, x3 (the start point in 20 hexadecimal digits, as read-real
  writes them), where a parameter is varied the pixel's a, b, c alike,
  iterations, outcome (converged, singular, limit,
  zero-divide, overflow, invalid), and for converged the root's x1, x2, x3.
--png, --tsv and --legend need files of their own.  Each is written under a
temporary name in its folder and renamed when complete: it keeps the mode of
the file it replaces, a symbolic link's target is written, and the replaced
file's other hard links keep the old contents.

A map too large for one machine is made in parts, bands of rows: each of
--part 1/N ... N/N writes its band as a compact binary part, checked by
CRC-32s, to --out, else standard output (not a terminal); with --tsv FILE
and no --out, as a TSV part instead: a header line and the band's TSV
lines.  --merge PART ... reads all N, binary or TSV, in any order, a row at
a time, and writes the PNG, the TSV and the legend of one run; the parts
may also follow the other options.  Parts of another map, a band missing
or given twice, a part cut or whose CRC-32 does not match, what no part
writes, or an output named as a part, are bad input.

Exit code 2: bad input, nothing written; 1: a file could not be written, or
memory ran out.)";

// What --merge takes from its parts (their roots' texts keep the parts'
// separator), and --part, which it cannot have.
constexpr const char* GridOptions[] = {"--x", "--y", "--fix", "--size", "--a", "--b", "--c", LimitOption,
                                       "--places", "--colours", "--separator", "--part"};

// One row of the option table. `text` is a pointer to member, so the table can be constant and is
// joined to a particular BasinTexts only when the options are added.
struct TextOption {
  const char* name;
  std::string BasinTexts::*text;
  const char* description;
  const char* typeName;
};

// A new option that fills a single string needs just a row here. The names are also looked up as
// literals further down and in GridOptions, so a renamed row must be renamed there too: get_option
// throws for a name it does not find.
constexpr TextOption BasinTextOptions[] = {
    {"--x", &BasinTexts::across, "The coordinate varied across (LO at the left), and its range",
     "NAME=LO:HI"},
    {"--y", &BasinTexts::down, "The coordinate varied up (LO at the bottom), and its range",
     "NAME=LO:HI"},
    {"--size", &BasinTexts::size, "Pixels across and down", "WxH"},
    {"--a", &BasinTexts::a, "Parameter a", "TEXT"},
    {"--b", &BasinTexts::b, "Parameter b", "TEXT"},
    {"--c", &BasinTexts::c, "Parameter c", "TEXT"},
    {LimitOption, &BasinTexts::iterationLimit, "Iteration limit", "TEXT"},
    {"--colours", &BasinTexts::colours,
     "How converged pixels are coloured: first-met, root, iterations, value:x1, value:x2 or value:x3 (see below)",
     "RULE"},
    {"--png", &BasinTexts::png, "Write the map as a PNG image", "FILE"},
    {"--tsv", &BasinTexts::tsv, "Write one line per pixel", "FILE"},
    {"--legend", &BasinTexts::legend, "Write the legend to a file, not to standard output", "FILE"},
    {"--part", &BasinTexts::part, "Compute only band K of N bands of rows, and write it as a part", "K/N"},
    {"--out", &BasinTexts::out, "With --part, write the part to FILE", "FILE"},
};

}  // namespace

// The options and the callback keep references to `texts` and `checked`, so both must outlive the
// parse. The returned subcommand belongs to `app`.
CLI::App* AddBasinSubcommand(CLI::App& app, BasinTexts& texts, BasinOptionTexts& checked) {
  CLI::App* basin = app.add_subcommand(
      "basin", "Map which root, or which failure, each start point of a grid leads to");
  for (const TextOption& option : BasinTextOptions) {
    CLI::Option* added = basin->add_option(option.name, texts.*option.text, option.description)
                             ->type_name(option.typeName);
    // The help shows the value the string holds at this moment, such as 800x600 for --size, so
    // defaults must be set before this call. An empty string stands for an option not given and is
    // not shown as a default.
    if (!(texts.*option.text).empty()) added->capture_default_str();
  }
  for (const char* name : {"--png", "--tsv", "--legend", "--out"})
    basin->get_option(name)->check(RuleValidator(IsFileName, "must name a file"));
  // Repeated options gather in one list: --fix a=1 --fix b=2 leaves two entries in texts.fixed.
  basin->add_option("--fix", texts.fixed, "A quantity's value, for each one that --x and --y leave (default: the window's)")
      ->type_name("NAME=VALUE")
      ->take_all();
  // Must add an option named --places, since the check for --merge looks it up by that name.
  AddPlacesOption(*basin, checked.places);
  AddJobsOption(*basin, checked.jobs);
  // The parts may follow other options: `--merge --png map.png PART.tsv ...`
  // makes --png an option, not a part.
  CLI::Option* merge = basin->add_option("--merge", texts.merge, "Merge the parts' files, binary or TSV, into one map")
                           ->type_name("PART.tsv ...")
                           ->expected(0, CLI::detail::expected_max_vector_size)
                           ->check(RuleValidator(IsFileName, "must name a file"));
  // A name without dashes makes this positional: it collects the words that no option claims. In
  // `--merge --png map.png PART.tsv`, --png takes map.png and PART.tsv lands here.
  CLI::Option* laterParts = basin->add_option("PART.tsv", checked.laterParts, "With --merge, more parts to merge")
                                ->type_name("")
                                ->check(RuleValidator(IsFileName, "must name a file"));
  CLI::Option* verify = basin->add_flag(
      "--verify", texts.verify,
      "Add to the legend each root's proven radius, or unproven, the proof starting from the "
      "root's first pixel");
  // A merge takes the grid from its parts; anything else needs both ranges.
  // The proofs solve the roots' first pixels again: the whole grid is needed.
  basin->parse_complete_callback([basin, merge, laterParts, verify, &texts, &checked] {
    // The parser accepts stray words because of the positional above, so without --merge they are
    // reported here, as unexpected arguments.
    if (merge->count() == 0 && laterParts->count() > 0) throw CLI::ExtrasError(checked.laterParts);
    // A parameter given by --a and by a range or --fix would take one of them silently.
    for (const std::string name : {"a", "b", "c"}) {
      // Asks whether --a, --b or --c was typed; the text cannot tell, as it may hold the default.
      if (basin->get_option("--" + name)->count() == 0) continue;
      const std::string named = name + "=";
      // The "=" belongs to the match, so that only the whole name counts: with --a typed, --x
      // a=0:1 is refused while --x x1=0:1 passes.
      if (texts.across.starts_with(named) || texts.down.starts_with(named))
        throw CLI::ValidationError("--" + name, name + " is varied by --x or --y");
      for (const std::string& fix : texts.fixed)
        if (fix.starts_with(named)) throw CLI::ValidationError("--" + name, name + " is given by --fix too");
    }
    // Comes before the merge branch, which returns early, so that --verify with --merge is refused
    // as well.
    if (verify->count() > 0)
      for (const char* name : {"--merge", "--part"})
        if (basin->get_option(name)->count() > 0) throw CLI::ExcludesError("--verify", name);
    if (merge->count() > 0) {
      // What the parser gives --merge with no part right after it.
      if (texts.merge.size() == 1 && texts.merge[0].empty()) texts.merge.clear();
      // Parts from either list will do: `--merge --png map.png PART.tsv` has none in texts.merge
      // but one in laterParts. The two lists are not joined here, so the caller still has to read
      // both.
      if (texts.merge.empty() && checked.laterParts.empty())
        throw CLI::ArgumentMismatch::TypedAtLeast("--merge", 1, merge->get_type_name());
      // Only typed options count, so the default of --size does not clash with a merge. Each name
      // in GridOptions must exist on the subcommand by the time of the parse, --separator
      // included, or the lookup itself throws.
      for (const char* name : GridOptions)
        if (basin->get_option(name)->count() > 0) throw CLI::ExcludesError("--merge", name);
      // Leaves before --x and --y are required, as a merge has just refused them.
      return;
    }
    // Checked here rather than by marking the options as required, because the need for them
    // depends on --merge.
    for (const char* name : {"--x", "--y"})
      if (basin->get_option(name)->count() == 0) throw CLI::RequiredError(name);
  });
  basin->footer(Footer);
  return basin;
}

}  // namespace newton3::cli
