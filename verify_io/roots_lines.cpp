/*
 * Writes the result lines and the summary, and reads an undecided line back into a box through
 * ReadBox, so that a later search can go on from it.
 */
#include "verify_io/roots_lines.h"

#include <cstdio>
#include <vector>

#include "basin/basin_grid.h"
#include "basin_io/basin_arguments.h"
#include "command/decimal_separator.h"
#include "verify/exact_decimal.h"
#include "verify/proof_report.h"
#include "verify_io/box_texts.h"

namespace newton3::verify {
namespace {

std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::size_t at = 0;
  for (;;) {
    const std::size_t tab = line.find('\t', at);
    // On the last field `tab` is npos and the count is cut to what is left of the line. Empty
    // fields are kept, so two tabs in a row add a field and ReadUndecidedLine's count refuses the
    // line.
    fields.push_back(line.substr(at, tab - at));
    if (tab == std::string::npos) return fields;
    at = tab + 1;
  }
}

std::string SecondsText(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", seconds);
  for (char& c : text)
    if (c == '.') c = DecimalSeparatorChar;
  return text;
}

}  // namespace

std::string RootLine(const FoundRoot& root) {
  const WrittenRoot written = WriteRoot(root.enclosure);
  std::string line = root.onBoundary ? "proven-boundary" : "proven";
  for (const std::string& component : written.components) line += '\t' + component;
  return line + '\t' + written.radius;
}

// Lower ends are written rounding down and upper ends rounding up, so the text never names a
// smaller box than the one left undecided.
std::string UndecidedLine(const SearchBox& box) {
  std::string line(UndecidedWord);
  for (std::size_t k = 0; k < 3; ++k)
    line += '\t' + std::string(basin::CoordinateNames[k]) + '=' + EndText(box[k].lo, Rounding::Down) + ':' +
            EndText(box[k].hi, Rounding::Up);
  return line;
}

SearchBox ReadUndecidedLine(const std::string& where, const std::string& line) {
  std::vector<std::string> fields = Fields(line);
  if (fields.size() != 4 || fields[0] != UndecidedWord)
    throw basin::BasinInputError(where + ": not a line 'undecided TAB x1=LO:HI TAB x2=LO:HI TAB x3=LO:HI'");
  // Without its first word the line has the shape of the --box texts, which is what ReadBox takes.
  fields.erase(fields.begin());
  return ReadBox(where, fields, RangeTold::ByEnds).box;
}

std::string SummaryNote(const SearchResult& result, double seconds) {
  return "proven roots: " + std::to_string(result.roots.size()) +
         "; undecided boxes: " + std::to_string(result.undecided.size()) +
         "; boxes examined: " + std::to_string(result.examined) + "; " + SecondsText(seconds) + " s";
}

}  // namespace newton3::verify
