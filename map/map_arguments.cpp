/*
 * Reads the window's command line in one pass, starting from the default view and overwriting what
 * the options name. Each argument is split at its first '=' into a name and perhaps a value.
 * Ranges, fixes, parameters and the limit are kept as unread text, while places and separator are
 * converted at once, so a bad one fails here. An error leaves as an exception, so no half-read
 * result is returned. After the pass, the default fix is dropped if it would clash with a chosen
 * axis.
 */
#include "map/map_arguments.h"

#include <string_view>

#include "command/input_rules.h"
#include "map/map_view.h"

namespace newton3::map {
namespace {

using basin::BasinInputError;
using basin::BasinTexts;

[[noreturn]] void Fail(std::string_view option, const std::string& what) {
  throw BasinInputError(std::string(option) + ": " + what);
}

// Ties an option's name to the member of BasinTexts that takes its value unchanged, so that one
// loop serves every plain text option.
struct TextOption {
  const char* name;
  std::string BasinTexts::*text;
};

// Both names of the iteration limit point at one member, so whichever comes later on the command
// line wins.
constexpr TextOption TextOptions[] = {
    {"--x", &BasinTexts::across}, {"--y", &BasinTexts::down},
    {"--a", &BasinTexts::a},      {"--b", &BasinTexts::b},    {"--c", &BasinTexts::c},
    {LimitOption, &BasinTexts::iterationLimit}, {IterationsOption, &BasinTexts::iterationLimit},
};

}  // namespace

MapArguments ReadMapArguments(const std::vector<std::string>& arguments) {
  MapArguments read;
  read.view = DefaultView();
  bool fixGiven = false;
  for (std::size_t k = 0; k < arguments.size(); ++k) {
    const std::string& argument = arguments[k];
    if (argument == "--help" || argument == "-h") {
      read.help = true;
      continue;
    }
    // Only the first '=' splits: "--x=x1=0:6" gives the name "--x" and the value "x1=0:6". Without
    // one, find returns npos and substr takes the whole argument.
    const std::size_t equals = argument.find('=');
    const std::string name = argument.substr(0, equals);
    std::string value;
    // Called only once the name is recognised, because it may advance k past the following
    // argument. The lambda captures k by reference, so the loop then skips the word used as the
    // value.
    const auto takeValue = [&] {
      if (equals != std::string::npos) {
        value = argument.substr(equals + 1);
      } else if (k + 1 < arguments.size()) {
        value = arguments[++k];
      } else {
        Fail(name, "needs a value");
      }
    };
    bool known = false;
    for (const TextOption& option : TextOptions) {
      if (name != option.name) continue;
      takeValue();
      read.view.*option.text = value;
      known = true;
    }
    if (known) continue;
    if (name == "--fix") {
      takeValue();
      // The first --fix replaces the default; a quantity named again takes
      // its last value.
      if (!fixGiven) read.view.fixed.clear();
      fixGiven = true;
      // The '=' stays in the prefix, so "x1=2" replaces an earlier "x1=..." and leaves other
      // quantities alone.
      const std::string fixedName = value.substr(0, value.find('=') + 1);
      std::erase_if(read.view.fixed, [&](const std::string& fix) { return fix.starts_with(fixedName); });
      read.view.fixed.push_back(value);
      continue;
    }
    if (name == "--places") {
      takeValue();
      const auto places = PlacesFromText(value);
      if (!places) Fail(name, "'" + value + "' must be " + PlacesRule());
      read.view.places = *places;
    } else if (name == "--separator") {
      takeValue();
      read.separator = SeparatorFromText(value);
      if (!read.separator)
        Fail(name, "'" + value + "' must be " + SeparatorRule);
    } else {
      Fail(name, "is not an option of newton3-map; see newton3-map --help");
    }
  }
  // As basin does, a coordinate is at the window's start value unless
  // --fix names it; the default view's x2 may be varied now.
  if (!fixGiven) {
    // With no --fix given, the list is still the default view's, and front() relies on that
    // holding an entry. For "--x x2=0:6" the prefix "x2=" matches the range across, so x2 is not
    // both fixed and varied.
    const std::string fixedName = read.view.fixed.front().substr(0, read.view.fixed.front().find('=') + 1);
    if (read.view.across.starts_with(fixedName) || read.view.down.starts_with(fixedName)) read.view.fixed.clear();
  }
  return read;
}

std::string Usage() {
  return R"(Usage: newton3-map [OPTION...]
Shows where Newton's method converges from each start point of a plane,
or for each a, b, c of a parameter plane, and the path it takes from a
point clicked on the map.

  --x NAME=LO:HI     the quantity across and its range (default x1=0:6):
                     x1, x2, x3 of the start point or a, b, c
  --y NAME=LO:HI     the quantity up and its range (default x3=0:6)
  --fix NAME=VALUE   a quantity's value, once for each (default x2=0.15);
                     a coordinate not named is at the window's start value
  --a, --b, --c TEXT the parameters (default 5, 2, 1)
  --limit N          the iteration limit (default 100; also --iterations)
  --places N         decimal places of the accuracy, 1 to 18 (default 18)
  --separator C      the decimal separator (default: the locale's)
  --help             this text

Numbers are read as newton3-cli reads them.  Bad options: a message on
standard error, exit code 2.
)";
}

}  // namespace newton3::map
