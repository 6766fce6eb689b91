/*
 * Checks one line of a text part against the pixel that has to come next, and takes from it what
 * the grid cannot tell: outcome, iterations and root texts. ReadPixelLine computes the pixel's
 * reals again through LineReals and compares them as text. It does not look into the root's texts;
 * RootTextsFault does that as a separate step. Both report a bad line as a text, not as an
 * exception.
 */
#include "basin_io/pixel_line.h"

#include <algorithm>
#include <array>
#include <optional>

#include "command/extended_hex.h"
#include "command/number_text.h"
#include "command/whole_number.h"

namespace newton3::basin {
namespace {

constexpr std::size_t PlainFields = 4;  // i, j, iterations, outcome, beside the reals
constexpr std::size_t RootFields = 3;
constexpr std::size_t MostFields = PlainFields + QuantityCount + RootFields;

std::string PixelName(std::int64_t i, std::int64_t j) {
  return "pixel (" + std::to_string(i) + ", " + std::to_string(j) + ")";
}

std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

// Why the line of (i, j) starts with (at, atRow) instead.
std::string MisplacedFault(std::int32_t at, std::int32_t atRow, std::int32_t i, std::int32_t j) {
  const std::string expected = PixelName(i, j);
  // With (5, 2) expected, (7, 1) and (4, 2) lie before it in row order and count as repeats, while
  // (6, 2) lies after it.
  if (atRow < j || (atRow == j && at < i)) return "repeats " + PixelName(at, atRow) + ", where " + expected + " comes";
  return "is " + PixelName(at, atRow) + ", where " + expected + " comes: lines out of order, or one missing";
}

}  // namespace

// Returns how many entries were set. When the grid varies no parameter, those from reals[3] on
// stay unset and must not be read.
std::size_t LineReals(const BasinGrid& grid, std::int32_t i, std::int32_t j, Extended (&reals)[QuantityCount]) {
  Extended x[3];
  EquationParameters parameters;
  PixelPoint(grid, i, j, x, parameters);
  reals[0] = x[0], reals[1] = x[1], reals[2] = x[2];
  if (!grid.VariesParameters()) return 3;
  reals[3] = parameters.a, reals[4] = parameters.b, reals[5] = parameters.c;
  return QuantityCount;
}

PixelLine ReadPixelLine(std::string_view line, const BasinGrid& grid, std::int32_t i, std::int32_t j) {
  PixelLine read;
  const auto fault = [&](const std::string& what) {
    read.fault = what;
    return read;
  };
  std::array<std::string_view, MostFields> fields;
  std::size_t count = 0;
  // Counts on past MostFields without storing, so that the message can give the true number of
  // fields. At the break `count` is the number of tabs, one less than the fields.
  for (std::size_t at = 0;; ++count) {
    const std::size_t end = line.find('\t', at);
    if (count < MostFields) fields[count] = line.substr(at, end == std::string_view::npos ? end : end - at);
    if (end == std::string_view::npos) break;
    at = end + 1;
  }
  ++count;
  Extended reals[QuantityCount];
  const std::size_t realCount = LineReals(grid, i, j, reals);
  // A grid that varies only coordinates has 4 + 3 = 7 fields, or 10 with a root.
  const std::size_t plain = PlainFields + realCount, most = plain + RootFields;
  if (count != plain && count != most)
    return fault("has " + std::to_string(count) + " fields; a pixel's line has " + std::to_string(plain) +
                 ", or " + std::to_string(most) + " when it converged");

  // The texts are compared first; the numbers are parsed only to tell what is wrong.
  if (fields[0] != IntegerToText(i) || fields[1] != IntegerToText(j)) {
    const auto at = CountFromText(fields[0]), atRow = CountFromText(fields[1]);
    // Numbers that equal i and j but are spelled otherwise are a fault of form, not of place.
    if (!at || !atRow || (*at == i && *atRow == j))
      return fault("does not start with i and j as a part writes them: " + PixelName(i, j) + " comes");
    return fault(MisplacedFault(*at, *atRow, i, j));
  }

  // Hexadecimal digits give the exact value, so a real that differs in its last bit is refused
  // too.
  for (std::size_t k = 0; k < realCount; ++k)
    if (fields[2 + k] != ExtendedToHex(reals[k]))
      return fault(std::string(QuantityNames[k]) + " " + Quoted(fields[2 + k]) + (k < 3 ? " is not the start point of " : " is not the parameter of ") +
                   PixelName(i, j) + ", " + Quoted(ExtendedToHex(reals[k])));

  const std::string_view iterationsField = fields[2 + realCount], outcomeField = fields[3 + realCount];
  // The index found becomes the enum's value, so OutcomeNames has to keep the order of
  // PixelOutcome.
  int outcome = 0;
  while (outcome < OutcomeCount && OutcomeNames[outcome] != outcomeField) ++outcome;
  if (outcome == OutcomeCount) return fault(Quoted(outcomeField) + " is not an outcome");
  read.outcome = static_cast<PixelOutcome>(outcome);
  const bool converged = read.outcome == PixelOutcome::Converged;
  // The number of fields and the outcome have to agree. This also makes sure that fields[plain] is
  // set when it is used for the root below.
  if (converged != (count == most))
    return fault(converged ? "has no root, which a converged pixel's line ends with"
                           : "has a root, which only a converged pixel's line has");

  const auto iterations = WholeNumberInRange(iterationsField, 0, grid.maxIterations);
  if (!iterations)
    return fault("iterations " + Quoted(iterationsField) + " are not a whole number from 0 to the limit " +
                 std::to_string(grid.maxIterations));
  if (iterationsField != IntegerToText(*iterations))
    return fault("iterations " + Quoted(iterationsField) + " are not written as a part writes them");
  // With a limit of 100, the outcome limit after 99 iterations contradicts itself. Other outcomes
  // may still come at exactly 100.
  if (read.outcome == PixelOutcome::Limit && *iterations != grid.maxIterations)
    return fault("the outcome limit after " + std::to_string(*iterations) + " iterations, not the limit " +
                 std::to_string(grid.maxIterations));
  read.iterations = *iterations;
  // The root's fields end the line, so one substr from the first of them takes all three with
  // their tabs.
  if (converged) read.rootTexts = line.substr(static_cast<std::size_t>(fields[plain].data() - line.data()));
  return read;
}

std::string RootTextsFault(std::string_view texts) {
  const auto fields = static_cast<std::size_t>(std::count(texts.begin(), texts.end(), '\t')) + 1;
  if (fields != RootFields)
    return "the root's texts are " + std::to_string(fields) + (fields == 1 ? " field" : " fields") + ", not x1, x2, x3";
  for (std::size_t k = 0, at = 0; k < RootFields; ++k) {
    // The count above ensures that a tab is found for x1 and x2; x3 runs to the end.
    const std::size_t end = k + 1 < RootFields ? texts.find('\t', at) : texts.size();
    const std::string_view text = texts.substr(at, end - at);
    bool written = false;
    try {
      // Reads the number and writes it again: only the exact spelling survives. A text that is no
      // number throws, leaves `written` false and gets the same message.
      written = ExtendedToGeneralText(TextToExtended(text)) == text;
    } catch (const EConvertError&) {
    }
    if (!written) return "the root's " + std::string(QuantityNames[k]) + " " + Quoted(text) + " is not as the result box writes it";
    at = end + 1;
  }
  return {};
}

}  // namespace newton3::basin
