#include "basin_io/pixel_line.h"

#include <array>
#include <optional>

#include "command/extended_hex.h"
#include "command/number_text.h"
#include "command/whole_number.h"

namespace newton3::basin {
namespace {

constexpr std::size_t PlainFields = 7;  // i, j, x1, x2, x3, iterations, outcome
constexpr std::size_t RootFields = 3;
constexpr std::size_t MostFields = PlainFields + RootFields;
constexpr std::string_view StartNames[] = {"x1", "x2", "x3"};

std::string PixelName(std::int64_t i, std::int64_t j) {
  return "pixel (" + std::to_string(i) + ", " + std::to_string(j) + ")";
}

std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

// Why the line of (i, j) starts with (at, atRow) instead.
std::string MisplacedFault(std::int32_t at, std::int32_t atRow, std::int32_t i, std::int32_t j) {
  const std::string expected = PixelName(i, j);
  if (atRow < j || (atRow == j && at < i)) return "repeats " + PixelName(at, atRow) + ", where " + expected + " comes";
  return "is " + PixelName(at, atRow) + ", where " + expected + " comes: lines out of order, or one missing";
}

}  // namespace

PixelLine ReadPixelLine(std::string_view line, const BasinGrid& grid, std::int32_t i, std::int32_t j) {
  PixelLine read;
  const auto fault = [&](const std::string& what) {
    read.fault = what;
    return read;
  };
  std::array<std::string_view, MostFields> fields;
  std::size_t count = 0;
  for (std::size_t at = 0;; ++count) {
    const std::size_t end = line.find('\t', at);
    if (count < MostFields) fields[count] = line.substr(at, end == std::string_view::npos ? end : end - at);
    if (end == std::string_view::npos) break;
    at = end + 1;
  }
  ++count;
  if (count != PlainFields && count != MostFields)
    return fault("has " + std::to_string(count) + " fields; a pixel's line has " + std::to_string(PlainFields) +
                 ", or " + std::to_string(MostFields) + " when it converged");

  if (fields[0] != IntegerToText(i) || fields[1] != IntegerToText(j)) {
    const auto at = CountFromText(fields[0]), atRow = CountFromText(fields[1]);
    if (!at || !atRow || (*at == i && *atRow == j))
      return fault("does not start with i and j as a part writes them: " + PixelName(i, j) + " comes");
    return fault(MisplacedFault(*at, *atRow, i, j));
  }

  Extended start[3];
  StartPoint(grid, i, j, start);
  for (std::size_t k = 0; k < 3; ++k)
    if (fields[2 + k] != ExtendedToHex(start[k]))
      return fault(std::string(StartNames[k]) + " " + Quoted(fields[2 + k]) + " is not the start point of " +
                   PixelName(i, j) + ", " + Quoted(ExtendedToHex(start[k])));

  int outcome = 0;
  while (outcome < OutcomeCount && OutcomeNames[outcome] != fields[6]) ++outcome;
  if (outcome == OutcomeCount) return fault(Quoted(fields[6]) + " is not an outcome");
  read.outcome = static_cast<PixelOutcome>(outcome);
  const bool converged = read.outcome == PixelOutcome::Converged;
  if (converged != (count == MostFields))
    return fault(converged ? "has no root, which a converged pixel's line ends with"
                           : "has a root, which only a converged pixel's line has");

  const auto iterations = WholeNumberInRange(fields[5], 0, grid.maxIterations);
  if (!iterations)
    return fault("iterations " + Quoted(fields[5]) + " are not a whole number from 0 to the limit " +
                 std::to_string(grid.maxIterations));
  if (fields[5] != IntegerToText(*iterations))
    return fault("iterations " + Quoted(fields[5]) + " are not written as a part writes them");
  if (read.outcome == PixelOutcome::Limit && *iterations != grid.maxIterations)
    return fault("the outcome limit after " + std::to_string(*iterations) + " iterations, not the limit " +
                 std::to_string(grid.maxIterations));
  read.iterations = *iterations;
  if (converged) read.rootTexts = line.substr(static_cast<std::size_t>(fields[PlainFields].data() - line.data()));
  return read;
}

std::string RootTextsFault(std::string_view texts) {
  for (std::size_t k = 0, at = 0; k < 3; ++k) {
    const std::size_t end = k < 2 ? texts.find('\t', at) : texts.size();
    const std::string_view text = texts.substr(at, end - at);
    bool written = false;
    try {
      written = ExtendedToGeneralText(TextToExtended(text)) == text;
    } catch (const EConvertError&) {
    }
    if (!written) return "the root's " + std::string(StartNames[k]) + " " + Quoted(text) + " is not as the result box writes it";
    at = end + 1;
  }
  return {};
}

}  // namespace newton3::basin
