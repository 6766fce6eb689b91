// The options that several subcommands share, and the checks whose failure
// is a usage error, for the command-line parser.
#pragma once

#include <CLI/CLI.hpp>
#include <string>

namespace newton3::cli {

// A check whose failure message is `rule`; the help shows nothing for it.
CLI::Validator RuleValidator(bool (*accepts)(const std::string&), std::string rule);

// --separator C, into `separator` as typed.
void AddSeparatorOption(CLI::App& subcommand, std::string& separator);

// --places N, into `places` as typed; checked against PlacesRange.
void AddPlacesOption(CLI::App& subcommand, std::string& places);

// --jobs N, into `jobs` as typed; checked against 1..MaxJobs.
void AddJobsOption(CLI::App& subcommand, std::string& jobs);

}  // namespace newton3::cli
