/*
 * Checks the rules that command line texts pass before a subcommand uses them. PlacesFromText and
 * SeparatorFromText turn a text into a value or an empty optional, while WithEmptyValuesSplit and
 * WithAliasesRenamed rewrite the argument list and must leave alone what merely resembles an
 * option they handle.
 */
#include "cli/argument_rules.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "command/input_defaults.h"

namespace newton3::cli {
namespace {

// Digits alone are taken: leading zeros are harmless, but a sign, a space, an exponent, a
// hexadecimal prefix or a trailing carriage return refuses the text. A number too long for an int
// must be refused as well, not wrapped into the range.
TEST(ArgumentRulesTest, PlacesAreAWholeNumberFrom1To18) {
  const struct {
    const char* text;
    std::optional<int> places;
  } cases[] = {
      {"1", 1},         {"18", 18},        {"6", 6},          {"06", 6},        {"0018", 18},
      {"0", {}},        {"19", {}},        {"", {}},          {" 5", {}},       {"5 ", {}},
      {"+5", {}},       {"-1", {}},        {"1.5", {}},       {"1e1", {}},      {"$A", {}},
      {"18\r", {}},     {"99999999999999999999999", {}},
  };
  for (const auto& test : cases) EXPECT_EQ(PlacesFromText(test.text), test.places) << test.text;
}

// Ties the accepted range to PlacesRange on both sides of each end. The rule's wording is fixed
// here as text, so a change of the range has to change this expectation too.
TEST(ArgumentRulesTest, PlacesFollowTheWindowsArrowRange) {
  EXPECT_EQ(PlacesFromText(std::to_string(PlacesRange.min)), PlacesRange.min);
  EXPECT_EQ(PlacesFromText(std::to_string(PlacesRange.max)), PlacesRange.max);
  EXPECT_EQ(PlacesFromText(std::to_string(PlacesRange.position)), PlacesRange.position);
  EXPECT_EQ(PlacesFromText(std::to_string(PlacesRange.min - 1)), std::nullopt);
  EXPECT_EQ(PlacesFromText(std::to_string(PlacesRange.max + 1)), std::nullopt);
  EXPECT_EQ(PlacesRule(), "a whole number from 1 to 18");
}

TEST(ArgumentRulesTest, SeparatorIsOnePrintableByteThatNoNumberUses) {
  for (const char* good : {".", ",", "!", "/", ":", "x", "~", "$", "'"})
    EXPECT_EQ(SeparatorFromText(good), good[0]) << good;
  // The last two texts are refused for being two bytes long, even where those bytes form one UTF-8
  // character. The message prints the first byte as a number, since several of these would not be
  // legible.
  for (const char* bad : {"", " ", "0", "9", "+", "-", "e", "E", "\t", "\x7f", "\xc3", ",,", "\xc2\xb7"})
    EXPECT_EQ(SeparatorFromText(bad), std::nullopt) << static_cast<int>(bad[0]);
}

// The program name is dropped, and "--a=" becomes "--a" and "". "--a==" stays whole because its
// value is "=", "--=" because it has no name, and "-a=" because it has one dash. After "--"
// nothing is split.
TEST(ArgumentRulesTest, AnEmptyInlineValueBecomesAnEmptyArgument) {
  const struct {
    std::vector<const char*> argv;
    std::vector<std::string> arguments;
  } cases[] = {
      {{"cli", "solve", "--a=", "--x2=-.5"}, {"solve", "--a", "", "--x2=-.5"}},
      {{"cli", "solve", "--a", "--places=6"}, {"solve", "--a", "--places=6"}},
      {{"cli", "solve", "--a==", "--="}, {"solve", "--a==", "--="}},
      {{"cli", "solve", "-a=", "--", "--b="}, {"solve", "-a=", "--", "--b="}},
  };
  for (const auto& test : cases)
    EXPECT_EQ(WithEmptyValuesSplit(static_cast<int>(test.argv.size()), test.argv.data()),
              test.arguments);
}

// The two aliases run in opposite directions, so a rename that ignored the subcommand would turn
// up as a wrong name. A match must end at the end of the argument or at "=", which keeps
// "--limits=5" as it is.
TEST(ArgumentRulesTest, AnAliasBecomesItsOptionsNameInItsSubcommandOnly) {
  constexpr OptionAlias Aliases[] = {{"solve", "--limit", "--iterations"},
                                     {"basin", "--iterations", "--limit"}};
  using Arguments = std::vector<std::string>;
  const struct {
    Arguments in, out;
  } cases[] = {
      {{"solve", "--limit", "5", "--a=1"}, {"solve", "--iterations", "5", "--a=1"}},
      {{"solve", "--limit=5"}, {"solve", "--iterations=5"}},
      {{"solve", "--limit", ""}, {"solve", "--iterations", ""}},
      {{"solve", "--iterations", "5"}, {"solve", "--iterations", "5"}},
      {{"basin", "--iterations=7", "--limit", "8"}, {"basin", "--limit=7", "--limit", "8"}},
      // Not an alias: another option, a value, before the subcommand, after "--".
      {{"solve", "--limits=5", "--limitless"}, {"solve", "--limits=5", "--limitless"}},
      {{"solve", "--a", "x--limit"}, {"solve", "--a", "x--limit"}},
      {{"--limit", "solve"}, {"--limit", "solve"}},
      {{"solve", "--", "--limit"}, {"solve", "--", "--limit"}},
      {{"batch", "--limit", "--iterations"}, {"batch", "--limit", "--iterations"}},
  };
  // The message reads in[1], so a case needs at least two arguments.
  for (const auto& test : cases) EXPECT_EQ(WithAliasesRenamed(test.in, Aliases), test.out) << test.in[1];
}

}  // namespace
}  // namespace newton3::cli
