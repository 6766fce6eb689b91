#include "cli/command_line.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/argument_rules.h"

namespace newton3::cli {
namespace {

constexpr const char* ProgramName = "newton3-cli";

struct StreamingSubcommand {
  const char* name;
  const char* description;
  LineCommand command;
};

constexpr StreamingSubcommand StreamingSubcommands[] = {
    {"batch",
     "Solve each input line: a, b, c, x1, x2, x3, iteration limit and places, separated by tabs",
     BatchLine},
    {"read-real", "Read each input line as a real and write its bits in hexadecimal", ReadRealLine},
    {"read-integer", "Read each input line as an integer and write it in decimal", ReadIntegerLine},
    {"write-real", "Write each input line's 20 hexadecimal digits as a real, as the result box does",
     WriteRealLine},
};

struct TextOption {
  const char* name;
  std::string SolveTexts::*text;
  const char* description;
};

constexpr TextOption SolveTextOptions[] = {
    {"--a", &SolveTexts::a, "Parameter a"},
    {"--b", &SolveTexts::b, "Parameter b"},
    {"--c", &SolveTexts::c, "Parameter c"},
    {"--x1", &SolveTexts::x1, "Start value x1"},
    {"--x2", &SolveTexts::x2, "Start value x2"},
    {"--x3", &SolveTexts::x3, "Start value x3"},
    {"--iterations", &SolveTexts::iterations, "Iteration limit"},
};

// A check whose failure message is `rule`; the help shows nothing for it.
CLI::Validator RuleValidator(bool (*accepts)(const std::string&), std::string rule) {
  return CLI::Validator(
      [accepts, rule = std::move(rule)](std::string& text) {
        return accepts(text) ? std::string() : rule;
      },
      "");
}

bool IsPlacesText(const std::string& text) { return PlacesFromText(text).has_value(); }
bool IsSeparatorText(const std::string& text) { return SeparatorFromText(text).has_value(); }

void AddSeparatorOption(CLI::App& subcommand, std::string& separator) {
  subcommand
      .add_option("--separator", separator,
                  "Decimal separator (default: the locale's)")
      ->type_name("C")
      ->check(RuleValidator(IsSeparatorText,
                            "must be one printable ASCII character other than a digit, "
                            "+, -, e, E or space"));
}

}  // namespace

std::variant<Invocation, int> ParseCommandLine(int argc, const char* const* argv, std::FILE* out,
                                               std::FILE* err) {
  CLI::App app("Solves the three-equation system of newton3 by Newton's method.", ProgramName);
  app.require_subcommand(1);

  Invocation invocation{};
  std::string separator;
  std::string places = std::to_string(invocation.solve.places);

  CLI::App* solve = app.add_subcommand("solve", "Solve once and write the result lines");
  for (const TextOption& option : SolveTextOptions)
    solve->add_option(option.name, invocation.solve.*option.text, option.description)
        ->capture_default_str();
  solve
      ->add_option("--places", places,
                   "Decimal places of the required accuracy, " + std::to_string(PlacesRange.min) +
                       " to " + std::to_string(PlacesRange.max))
      ->type_name("N")
      ->capture_default_str()
      ->check(RuleValidator(IsPlacesText, "must be " + PlacesRule()));
  solve->add_flag("--trace", invocation.solve.trace,
                  "Write each iteration to standard error: k, x1, x2, x3, largest relative change");
  AddSeparatorOption(*solve, separator);

  std::vector<std::pair<CLI::App*, LineCommand>> streaming;
  for (const StreamingSubcommand& entry : StreamingSubcommands) {
    CLI::App* subcommand = app.add_subcommand(entry.name, entry.description);
    AddSeparatorOption(*subcommand, separator);
    streaming.emplace_back(subcommand, entry.command);
  }

  // CLI11 takes the arguments last first.
  std::vector<std::string> arguments = WithEmptyValuesSplit(argc, argv);
  std::reverse(arguments.begin(), arguments.end());
  try {
    app.parse(arguments);
  } catch (const CLI::CallForHelp&) {
    std::fputs(app.help().c_str(), out);
    return ExitSuccess;
  } catch (const CLI::ParseError& error) {
    std::fprintf(err, "%s: %s\n", ProgramName, error.what());
    std::fputs(app.help().c_str(), err);
    return ExitUsage;
  }

  if (!separator.empty()) invocation.separator = SeparatorFromText(separator);
  invocation.solve.places = *PlacesFromText(places);
  for (const auto& [subcommand, command] : streaming)
    if (subcommand->parsed()) invocation.lineCommand = command;
  return invocation;
}

}  // namespace newton3::cli
