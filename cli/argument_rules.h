// The rules that arguments must meet, shared by the command line and the
// batch lines; those of the places and the separator are command/'s
// (input_rules.h), as the map window has them too, and that of the threads
// is basin_io/'s (jobs_text.h), as the Python module has it too.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "command/input_rules.h"

namespace newton3::cli {

// The arguments after the program name, with each "--name=" (an empty value
// given inline) split into "--name" and "", since the parser would otherwise
// take the next argument as the value.  Nothing after a lone "--" changes.
std::vector<std::string> WithEmptyValuesSplit(int argc, const char* const* argv);

// A second name of an option of one subcommand, left out of its help.
struct OptionAlias {
  const char* subcommand;
  const char* alias;
  const char* name;
};

// `arguments` (after the program name) with each alias of an option of the
// subcommand they name (the first that does not start with "-") replaced by
// the option's name, "--alias" and "--alias=VALUE" alike, so that the parser,
// its help and its messages know one name.  Nothing after a lone "--"
// changes.
std::vector<std::string> WithAliasesRenamed(std::vector<std::string> arguments,
                                            std::span<const OptionAlias> aliases);

}  // namespace newton3::cli
