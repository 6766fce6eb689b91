/*
 * Writes a grid and its K/N as one line of tab-separated fields, and reads such a line back into
 * the same values. ReadPartHeader splits the line, parses the fields in order, has CheckGrid judge
 * the grid, and last writes the header again with HeaderText to compare it with the line. The
 * parsing steps may therefore let an odd spelling by, as that comparison refuses it. The first
 * fault found ends the reading.
 */
#include "basin_io/part_header.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "command/decimal_separator.h"
#include "command/extended_hex.h"
#include "command/input_rules.h"
#include "command/whole_number.h"

namespace newton3::basin {
namespace {

// The fields after "part" and K/N, in their order.
constexpr std::string_view FieldNames[] = {"a=", "b=", "c=", "x=", "y=", "fix=", "size=", "limit=", "places=",
                                           "separator="};
// 2 + 10 = 12 fields, or 13 with the colour rule.
constexpr std::size_t FieldCount = 2 + std::size(FieldNames);
// The last field, there only for a colour rule other than the default.
constexpr std::string_view ColoursField = "colours=";

std::string AxisText(const GridAxis& axis) {
  return std::string(QuantityNames[static_cast<std::size_t>(axis.coordinate)]) + ":" + ExtendedToHex(axis.lo) + ":" + ExtendedToHex(axis.hi);
}

// The separator is a parameter because a header read back is written again with its own separator,
// which need not be the one in force.
std::string HeaderText(const BasinGrid& grid, MapPart part, char separator) {
  std::string header = "part\t" + std::to_string(part.part) + "/" + std::to_string(part.parts);
  header += "\ta=" + ExtendedToHex(grid.a);
  header += "\tb=" + ExtendedToHex(grid.b);
  header += "\tc=" + ExtendedToHex(grid.c);
  header += "\tx=" + AxisText(grid.across);
  header += "\ty=" + AxisText(grid.down);
  header += "\tfix=";
  // `written` counts the coordinates put down, not k, so that no comma comes first when x1 is
  // varied.
  for (int k = 0, written = 0; k < 3; ++k) {
    if (!grid.IsFixed(k)) continue;
    if (written++ > 0) header += ',';
    header += std::string(CoordinateNames[static_cast<std::size_t>(k)]) + ":" + ExtendedToHex(grid.x[k]);
  }
  header += "\tsize=" + std::to_string(grid.width) + "x" + std::to_string(grid.height);
  header += "\tlimit=" + std::to_string(grid.maxIterations);
  header += "\tplaces=" + std::to_string(grid.places);
  header += "\tseparator=";
  header += separator;
  // The first entry of ColourRuleNames stands for the default, so changing which rule comes first
  // changes which headers carry the field.
  if (grid.colours != ColourRuleNames[0].rule) {
    header += '\t';
    header += ColoursField;
    header += NameOf(grid.colours);
  }
  return header;
}

// Gives at least one field: an empty text is one empty field, and "a::b" split at ':' has an empty
// one in the middle. The fields are views into `line` and live no longer than its bytes.
std::vector<std::string_view> Fields(std::string_view line, char delimiter) {
  std::vector<std::string_view> fields;
  for (std::size_t at = 0;;) {
    const std::size_t end = line.find(delimiter, at);
    fields.push_back(line.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at));
    if (end == std::string_view::npos) return fields;
    at = end + 1;
  }
}

// "LEFT<delimiter>RIGHT" of two counts.
std::optional<std::pair<std::int32_t, std::int32_t>> CountPair(std::string_view text, char delimiter) {
  const std::vector<std::string_view> sides = Fields(text, delimiter);
  if (sides.size() != 2) return std::nullopt;
  const auto left = CountFromText(sides[0]), right = CountFromText(sides[1]);
  if (!left || !right) return std::nullopt;
  return std::pair{*left, *right};
}

// Hexadecimal digits can also spell an infinity or a NaN, and a grid can compute with neither.
std::optional<Extended> FiniteOf(std::string_view text) {
  const std::optional<Extended> value = ExtendedFromHex(text);
  if (!value || !std::isfinite(*value)) return std::nullopt;
  return value;
}

std::optional<int> QuantityOf(std::string_view name) {
  for (int k = 0; k < QuantityCount; ++k)
    if (name == QuantityNames[static_cast<std::size_t>(k)]) return k;
  return std::nullopt;
}

// "NAME:LO:HI".
std::optional<GridAxis> AxisOf(std::string_view text) {
  const std::vector<std::string_view> parts = Fields(text, ':');
  if (parts.size() != 3) return std::nullopt;
  const auto coordinate = QuantityOf(parts[0]);
  const auto lo = FiniteOf(parts[1]), hi = FiniteOf(parts[2]);
  if (!coordinate || !lo || !hi) return std::nullopt;
  return GridAxis{*coordinate, *lo, *hi};
}

// "NAME:VALUE[,NAME:VALUE...]" into the start point's coordinates; whether
// they are the ones the axes leave is told by writing the header again.
bool ReadFixed(std::string_view text, Extended (&x)[3]) {
  // An empty fix= is refused, since it yields one empty field without a ':'. A coordinate given
  // twice, or out of order, passes here and falls to the final comparison.
  for (const std::string_view fix : Fields(text, ',')) {
    const std::vector<std::string_view> parts = Fields(fix, ':');
    if (parts.size() != 2) return false;
    const auto quantity = QuantityOf(parts[0]);
    const auto value = FiniteOf(parts[1]);
    // A parameter has to be refused before the index is used, as x holds the three coordinates
    // only.
    if (!quantity || IsParameter(*quantity) || !value) return false;
    x[*quantity] = *value;
  }
  return true;
}

// Indexed by the part of the grid that CheckGrid blames, so the order has to follow that enum's
// values.
constexpr std::string_view GridPartNames[] = {"limit=", "places=", "x=", "y=", "size="};

// What CheckGrid's faults are in a header, by GridFault.
constexpr std::string_view GridFaultTexts[] = {
    "is below 1",         "is out of range",
    "names no quantity", "is an empty range",
    "is reversed",        "is too wide to compute in",
    "names a coordinate already varied", "has no pixels",
    "has too many pixels", "needs too much memory",
};

}  // namespace

std::string PartHeader(const BasinGrid& grid, MapPart part) { return HeaderText(grid, part, DecimalSeparatorChar); }

PartHeaderRead ReadPartHeader(std::string_view line) {
  PartHeaderRead read;
  // Returns a copy of `read` with whatever was parsed so far, so a caller has to look at `fault`
  // before it uses the grid.
  const auto fault = [&](const std::string& what) {
    read.fault = what;
    return read;
  };
  // The tab belongs to the test: "parts" followed by a tab does not pass.
  if (!line.starts_with("part\t")) return fault("does not start with a part's header");
  const std::vector<std::string_view> fields = Fields(line, '\t');
  if (fields.size() != FieldCount && fields.size() != FieldCount + 1)
    return fault("the header has " + std::to_string(fields.size()) + " fields, not " + std::to_string(FieldCount) +
                 " or " + std::to_string(FieldCount + 1));
  std::string_view values[std::size(FieldNames)];
  // Field names start at fields[2], after "part" and K/N. Messages count fields from 1, hence k +
  // 3: a wrong "a=" is field 3.
  for (std::size_t k = 0; k < std::size(FieldNames); ++k) {
    if (!fields[k + 2].starts_with(FieldNames[k]))
      return fault("the header's field " + std::to_string(k + 3) + " is not " + std::string(FieldNames[k]));
    values[k] = fields[k + 2].substr(FieldNames[k].size());
  }
  const auto bad = [&](std::size_t k, const char* what) {
    return fault("the header's " + std::string(FieldNames[k]) + " is not " + what);
  };

  const auto part = CountPair(fields[1], '/');
  // "3/8" passes; "0/8" and "9/8" do not.
  if (!part || part->first < 1 || part->first > part->second) return fault("the header's part is not K/N, 1 <= K <= N");
  read.part = {part->first, part->second};
  Extended* const reals[] = {&read.grid.a, &read.grid.b, &read.grid.c};
  for (std::size_t k = 0; k < 3; ++k) {
    const auto value = FiniteOf(values[k]);
    if (!value) return bad(k, "a finite number in 20 hexadecimal digits");
    *reals[k] = *value;
  }
  const auto across = AxisOf(values[3]), down = AxisOf(values[4]);
  if (!across) return bad(3, "a quantity's finite range");
  if (!down) return bad(4, "a quantity's finite range");
  if (!ReadFixed(values[5], read.grid.x)) return bad(5, "the coordinates' finite values");
  const auto size = CountPair(values[6], 'x');
  if (!size) return bad(6, "a size WxH");
  const auto limit = CountFromText(values[7]);
  if (!limit) return bad(7, "a whole number");
  const auto places = PlacesFromText(values[8]);
  if (!places) return bad(8, PlacesRule().c_str());
  const auto separator = SeparatorFromText(values[9]);
  if (!separator) return bad(9, "a decimal separator");
  if (fields.size() > FieldCount) {
    const std::string_view colours = fields[FieldCount];
    // A default rule that is spelled out is accepted at this point, but HeaderText leaves it out,
    // so the final comparison refuses the line.
    const auto rule = colours.starts_with(ColoursField) ? ColourRuleOf(colours.substr(ColoursField.size()))
                                                        : std::nullopt;
    if (!rule) return fault("the header's last field is not " + std::string(ColoursField) + " of a colour rule");
    read.grid.colours = *rule;
  }
  read.grid.across = *across;
  read.grid.down = *down;
  read.grid.width = size->first;
  read.grid.height = size->second;
  read.grid.maxIterations = *limit;
  read.grid.places = *places;
  read.separator = *separator;

  // The memory limit passed is the largest there is, so that a header is not refused for the
  // memory its grid would need.
  if (const auto problem = CheckGrid(read.grid, std::numeric_limits<std::uint64_t>::max()))
    return fault("the header's " + std::string(GridPartNames[static_cast<int>(problem->part)]) + " " +
                 std::string(GridFaultTexts[static_cast<int>(problem->fault)]));
  // Every band needs a row of its own: 5 parts of a map of 4 rows cannot be.
  if (read.part.parts > read.grid.height)
    return fault("the header's " + std::to_string(read.part.parts) + " bands are more than its " +
                 std::to_string(read.grid.height) + " rows");
  // Has to come after all fields are stored, since it writes the header from them. It makes sure
  // that one grid has one spelling, without which comparing the texts after K/N would not tell
  // whether two parts are of one map.
  if (line != HeaderText(read.grid, read.part, read.separator))
    return fault("the header is not written as a part writes it");
  // For "part", tab, "3/8", tab this is 4 + 1 + 3 + 1 = 9, where "a=" begins. The text is copied,
  // so it outlives the line.
  read.map = line.substr(fields[0].size() + 1 + fields[1].size() + 1);
  return read;
}

}  // namespace newton3::basin
