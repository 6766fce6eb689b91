/*
 * Answers one input line by solving the system it describes and appending the result to `out`,
 * without a line end. The field count is checked first, then places, then the other texts are
 * read, and only then does the solver run. Each failure returns at once with its own answer, so
 * that a line gets either a full result or one message.
 */
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "cli/argument_rules.h"
#include "cli/escaped_text.h"
#include "cli/line_commands.h"
#include "command/compute_command.h"
#include "command/number_text.h"
#include "core/equation_parameters.h"
#include "core/exceptions.h"
#include "core/solver.h"

namespace newton3::cli {
namespace {

constexpr std::size_t FieldCount = 8;
constexpr char FieldSeparator = '\t';

// Tabs plus one: seven tabs make eight fields, and an empty line counts as one field.
std::size_t CountFields(std::string_view line) {
  std::size_t fields = 1;
  for (const char ch : line) fields += ch == FieldSeparator;
  return fields;
}

// Splits a line known to hold FieldCount fields.
std::array<std::string_view, FieldCount> SplitFields(std::string_view line) {
  std::array<std::string_view, FieldCount> fields;
  for (std::size_t i = 0; i + 1 < FieldCount; ++i) {
    // The tab is there because the fields were counted before; without one, end would be npos and
    // end + 1 would wrap to 0.
    const std::size_t end = line.find(FieldSeparator);
    fields[i] = line.substr(0, end);
    line.remove_prefix(end + 1);
  }
  fields[FieldCount - 1] = line;
  return fields;
}

// The message may quote the input, whose control bytes could break up the answer line.
void AppendError(std::string& out, const std::string& message) {
  out += "error";
  out += FieldSeparator;
  out += EscapedText(message);
}

}  // namespace

void BatchLine(std::string_view line, std::string& out) {
  const std::size_t fieldCount = CountFields(line);
  if (fieldCount != FieldCount) {
    out += "invalid\texpected 8 fields, got ";
    out += std::to_string(fieldCount);
    return;
  }
  const auto fields = SplitFields(line);
  const auto places = PlacesFromText(fields[7]);
  if (!places) {
    out += "invalid\tplaces must be ";
    out += PlacesRule();
    return;
  }
  SolverArguments arguments;
  try {
    arguments = ConvertInputs(
        {fields[0], fields[1], fields[2], fields[3], fields[4], fields[5], fields[6], *places});
  } catch (const Exception& exception) {
    AppendError(out, exception.Message());
    return;
  }
  // The solver leaves the count unwritten when it rejects the limit.
  int iterations = 0;
  SolveStatus status = SolveStatus::Converged;
  const ScopedParameters parameters(arguments.parameters);
  const SolveFault fault = TrySolveEquationSystem(arguments.x, arguments.maxIterations,
                                                  arguments.eps, iterations, status);
  if (fault != SolveFault::None) {
    AppendError(out, FaultMessage(fault));
    return;
  }
  out += IntegerToText(iterations);
  out += FieldSeparator;
  out += IntegerToText(static_cast<std::int32_t>(status));
  // The solver works in place: x went in as the start point and comes back as the last iterate.
  for (const Extended component : arguments.x) {
    out += FieldSeparator;
    out += ExtendedToGeneralText(component);
  }
}

}  // namespace newton3::cli
