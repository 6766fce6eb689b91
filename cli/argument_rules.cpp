/*
 * Rewrites the raw argument list before it is parsed, in two independent passes: one separates
 * empty inline values from their options, the other puts option names in place of aliases.
 */
#include "cli/argument_rules.h"

#include "command/input_rules.h"

namespace newton3::cli {

std::vector<std::string> WithEmptyValuesSplit(int argc, const char* const* argv) {
  std::vector<std::string> arguments;
  bool optionsEnded = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--") optionsEnded = true;
    // The first '=' must also be the last character: "--fix=" is split, "--fix=x1=" is not. The
    // length test keeps "--=", which has no name, whole.
    const bool emptyInlineValue = !optionsEnded && argument.size() > 3 &&
                                  argument.starts_with("--") &&
                                  argument.find('=') == argument.size() - 1;
    if (emptyInlineValue) {
      arguments.emplace_back(argument.substr(0, argument.size() - 1));
      arguments.emplace_back();
    } else {
      arguments.emplace_back(argument);
    }
  }
  return arguments;
}

std::vector<std::string> WithAliasesRenamed(std::vector<std::string> arguments,
                                            std::span<const OptionAlias> aliases) {
  std::string_view subcommand;
  for (std::string& argument : arguments) {
    if (argument == "--") break;
    if (subcommand.empty()) {
      if (!argument.starts_with('-')) subcommand = argument;
      continue;
    }
    for (const OptionAlias& alias : aliases) {
      const std::string_view name = alias.alias;
      // The alias must end the argument or be followed by '=', so a longer option that merely
      // begins with the same letters is left alone.
      if (subcommand == alias.subcommand && argument.starts_with(name) &&
          (argument.size() == name.size() || argument[name.size()] == '=')) {
        argument.replace(0, name.size(), alias.name);
        break;
      }
    }
  }
  return arguments;
}

}  // namespace newton3::cli
