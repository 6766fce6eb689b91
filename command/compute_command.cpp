/*
 * Turns the input texts into solver arguments, runs the solver and formats the result lines. All
 * conversions go through ConvertTexts, which differs by caller in two ways: whether a, b and c are
 * stored for the thread as they are read, and where the number of places comes from. The solver
 * itself takes its parameters from a ScopedParameters that lives for the length of the call. Lines
 * are formed only from a finished result, so an exception yields none.
 */
#include "command/compute_command.h"

#include <string_view>

#include "command/number_text.h"
#include "core/elementary.h"
#include "core/equation_system.h"

namespace newton3 {
namespace {

constexpr std::string_view CountTemplate = "Ilość wykonanych iteracji: %d";
constexpr std::string_view ComponentTemplate = "x%d=%g";

// Indexed by SolveStatus; converging adds no line.
constexpr std::string_view StatusWarnings[] = {
    "",
    "UWAGA! Max. iteracji mniejsze od 1!",
    "UWAGA! W jednej z iteracji pojawiła się macierz osobliwa!",
    "UWAGA! Nie osiągnięto wymaganej dokładności w dozwolonej ilości iteracji!",
};

// None leaves the thread's parameters alone; AsRead overwrites each one once its text has
// converted.
enum class Storing { None, AsRead };

template <typename ReadPlaces>
SolverArguments ConvertTexts(const ComputeInputs& inputs, const ReadPlaces& readPlaces, Storing storing) {
  SolverArguments arguments;
  // The window's command stores each parameter as soon as it is read, so a
  // later bad text leaves the earlier ones in place.
  const auto read = [storing](std::string_view text, Extended& into, Extended& stored) {
    // A bad text raises here, before the store, so its own parameter keeps the old value.
    into = TextToExtended(text);
    if (storing == Storing::AsRead) stored = into;
  };
  read(inputs.a, arguments.parameters.a, a);
  read(inputs.b, arguments.parameters.b, b);
  read(inputs.c, arguments.parameters.c, c);
  arguments.x[0] = TextToExtended(inputs.x1);
  arguments.x[1] = TextToExtended(inputs.x2);
  arguments.x[2] = TextToExtended(inputs.x3);
  arguments.maxIterations = TextToInteger(inputs.iterationLimit);
  // readPlaces is called last, so it is not asked when an earlier text fails to convert.
  arguments.eps = ToleranceOfPlaces(readPlaces());
  return arguments;
}

}  // namespace

// The cast comes before the minus sign, so the power is formed from an extended value: 3 places
// give 10 to the -3, or 0.001.
Extended ToleranceOfPlaces(int places) { return ExtPow(10, -static_cast<Extended>(places)); }

SolverArguments ConvertInputs(const ComputeInputs& inputs) {
  return ConvertTexts(inputs, [&inputs] { return inputs.places; }, Storing::None);
}

ComputeResult Compute(const SolverArguments& arguments) {
  const ScopedParameters parameters(arguments.parameters);
  // The solver leaves the count unwritten when it rejects the limit.
  ComputeResult result{0, SolveStatus::Converged, {arguments.x[0], arguments.x[1], arguments.x[2]}};
  SolveEquationSystem(result.x, arguments.maxIterations, arguments.eps, result.iterations, result.status);
  return result;
}

ComputeResult Compute(const ComputeInputs& inputs) {
  return Compute(ConvertTexts(inputs, [&inputs] { return inputs.places; }, Storing::AsRead));
}

std::vector<std::string> ResultLines(const ComputeResult& result) {
  std::vector<std::string> lines;
  // Six is the most there can be: the count, one warning, the empty line and three components.
  lines.reserve(6);
  lines.push_back(FormatTemplate(CountTemplate, {result.iterations}));
  // The status value is the index, so StatusWarnings must keep the order of SolveStatus and gain
  // an entry with each new status.
  if (result.status != SolveStatus::Converged)
    lines.emplace_back(StatusWarnings[static_cast<int>(result.status)]);
  lines.emplace_back();
  for (int k = 0; k < 3; ++k)
    lines.push_back(FormatTemplate(ComponentTemplate, {k + 1, result.x[k]}));
  return lines;
}

std::vector<std::string> ComputeCommand(const ComputeInputs& inputs) {
  return ResultLines(Compute(inputs));
}

std::vector<std::string> ComputeCommand(const ComputeInputs& inputs,
                                        const std::function<int()>& readPlaces) {
  return ResultLines(Compute(ConvertTexts(inputs, readPlaces, Storing::AsRead)));
}

}  // namespace newton3
