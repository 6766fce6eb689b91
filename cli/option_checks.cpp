/*
 * Builds the command-line options that subcommands share. Each one stores its text as typed and
 * attaches a validator that tries the matching parser and discards the value, so a bad text is a
 * usage error with the rule as its message.
 */
#include "cli/option_checks.h"

#include <utility>

#include "basin_io/jobs_text.h"
#include "command/input_defaults.h"
#include "command/input_rules.h"

namespace newton3::cli {
namespace {

// These wrappers reduce parsers with different result types to the one function pointer type that
// RuleValidator takes.
bool IsPlacesText(const std::string& text) { return PlacesFromText(text).has_value(); }
bool IsSeparatorText(const std::string& text) { return SeparatorFromText(text).has_value(); }
bool IsJobsText(const std::string& text) { return basin::JobsFromText(text).has_value(); }

}  // namespace

CLI::Validator RuleValidator(bool (*accepts)(const std::string&), std::string rule) {
  return CLI::Validator(
      [accepts, rule = std::move(rule)](std::string& text) {
        // To the parser library an empty string means the text passed, and a nonempty one is the
        // failure message, so a rule must not be empty.
        return accepts(text) ? std::string() : rule;
      },
      "");
}

void AddSeparatorOption(CLI::App& subcommand, std::string& separator) {
  subcommand
      .add_option("--separator", separator,
                  "Decimal separator (default: the locale's)")
      ->type_name("C")
      ->check(RuleValidator(IsSeparatorText, std::string("must be ") + SeparatorRule));
}

// The help shows as default what `places` holds at this call, so set it beforehand. The option
// keeps a reference to the string, which must outlive the parsing.
void AddPlacesOption(CLI::App& subcommand, std::string& places) {
  subcommand
      .add_option("--places", places,
                  "Decimal places of the required accuracy, " + std::to_string(PlacesRange.min) +
                      " to " + std::to_string(PlacesRange.max))
      ->type_name("N")
      ->capture_default_str()
      ->check(RuleValidator(IsPlacesText, "must be " + PlacesRule()));
}

void AddJobsOption(CLI::App& subcommand, std::string& jobs) {
  subcommand.add_option("--jobs", jobs, "Threads to solve on (default: one per processor)")
      ->type_name("N")
      ->check(RuleValidator(IsJobsText, "must be " + basin::JobsRule()));
}

}  // namespace newton3::cli
