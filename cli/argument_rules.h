// The rules that arguments must meet, shared by the command line and the
// batch lines.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace newton3::cli {

// The number of places for ASCII digits only (leading zeros allowed) with a
// value in PlacesRange (1 to 18); nothing for any other text.
std::optional<int> PlacesFromText(std::string_view text);

// The rule of PlacesFromText as messages state it, built from PlacesRange
// once: "a whole number from 1 to 18".
const std::string& PlacesRule();

// The number of threads for ASCII digits only with a value from 1 to
// MaxJobs; nothing for any other text.
std::optional<int> JobsFromText(std::string_view text);

// "a whole number from 1 to 256".
const std::string& JobsRule();

// The separator for a text of exactly one printable ASCII byte that cannot be
// part of a number in its own right: not a digit, "+", "-", "e", "E" or space.
std::optional<char> SeparatorFromText(std::string_view text);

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
