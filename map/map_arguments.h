// The command line of the map window: the options of `newton3-cli basin`
// that describe a view, after the toolkit has taken its own.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "basin_io/basin_arguments.h"

namespace newton3::map {

struct MapArguments {
  basin::BasinTexts view;          // DefaultView() where not given
  std::optional<char> separator;   // --separator; nothing: the locale's
  bool help = false;               // --help: print Usage() and end
};

// The options as "--name VALUE" or "--name=VALUE": --x, --y, --fix, --a,
// --b, --c, --limit (or --iterations), --places, --separator, --help.
// Raises basin::BasinInputError naming the option for an unknown option, a
// missing value, and a places or separator text that `newton3-cli` refuses.
// The view itself is checked by ReadView, once the separator is set.
MapArguments ReadMapArguments(const std::vector<std::string>& arguments);

// The --help text.
std::string Usage();

}  // namespace newton3::map
