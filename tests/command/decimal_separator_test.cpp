/*
 * Checks how the decimal separator is chosen from the locale variables and how the choice reaches
 * the number conversions. LoadDecimalSeparator leaves its answer in the global
 * DecimalSeparatorChar, which TextToExtended and FormatTemplate then follow. Since the environment
 * and that global belong to the whole process, a fixture saves the variables before a test and
 * restores them afterwards. Tests that need a locale the system does not have are skipped.
 */
#include "command/decimal_separator.h"

#include <gtest/gtest.h>
#include <locale.h>
#include <stdlib.h>

#include <optional>
#include <string>

#include "command/number_text.h"
#include "core/arithmetic_unit.h"

namespace newton3 {
namespace {

// Null, empty and longer texts all give the full stop; a single byte is taken as it stands.
TEST(SeparatorFromRadixText, TakesExactlyOneByte) {
  const std::pair<const char*, char> cases[] = {
      {".", '.'},
      {",", ','},
      {"\xD9\xAB", '.'},  // U+066B ARABIC DECIMAL SEPARATOR, two bytes
      {"..", '.'},
      {"", '.'},
      {nullptr, '.'},
  };
  for (const auto& [radix, expected] : cases) {
    // The null case needs a substitute text, as the trace message must have something to print.
    SCOPED_TRACE(radix == nullptr ? "(none)" : radix);
    EXPECT_EQ(SeparatorFromRadixText(radix), expected);
  }
}

// Sets the locale variables for one test and puts back what was there.
class LocaleEnvironmentTest : public ::testing::Test {
 protected:
  static constexpr const char* Variables[] = {"LC_ALL", "LC_NUMERIC", "LANG"};

  void SetUp() override {
    for (int i = 0; i < 3; ++i) {
      const char* value = getenv(Variables[i]);
      // An unset variable and an empty one are kept apart, so that TearDown can unset the first
      // and set the second to "" again.
      saved_[i] = value ? std::optional<std::string>(value) : std::nullopt;
    }
  }
  void TearDown() override {
    for (int i = 0; i < 3; ++i) Set(Variables[i], saved_[i] ? saved_[i]->c_str() : nullptr);
    // The tests leave their last separator in the global; without this, a comma could leak into
    // later tests in the same process.
    DecimalSeparatorChar = '.';
  }

  // A null value removes the variable, which is not the same as setting it to an empty text.
  static void Set(const char* variable, const char* value) {
    if (value == nullptr)
      unsetenv(variable);
    else
      setenv(variable, value, 1);
  }

  // The separator read with LC_ALL, LC_NUMERIC and LANG set to these.
  static char SeparatorWith(const char* all, const char* numeric, const char* lang) {
    Set("LC_ALL", all);
    Set("LC_NUMERIC", numeric);
    Set("LANG", lang);
    // A mark that no case expects: if the load left the global alone, the result would be '?' and
    // not a separator left from the case before.
    DecimalSeparatorChar = '?';
    LoadDecimalSeparator();
    return DecimalSeparatorChar;
  }

  // Builds a separate locale object for the numeric category only, so asking does not change the
  // process's current locale. The object must be freed once it is known to exist.
  static bool Installed(const char* name) {
    const locale_t locale = newlocale(LC_NUMERIC_MASK, name, locale_t{});
    if (locale == locale_t{}) return false;
    freelocale(locale);
    return true;
  }

 private:
  std::optional<std::string> saved_[3];
};

constexpr const char* Polish = "pl_PL.UTF-8";
constexpr const char* American = "en_US.UTF-8";
constexpr const char* Pashto = "ps_AF.UTF-8";  // U+066B, two bytes in UTF-8

TEST_F(LocaleEnvironmentTest, FollowsTheVariablesInTheirOrder) {
  if (!Installed(Polish) || !Installed(American))
    GTEST_SKIP() << "needs the locales " << Polish << " and " << American
                 << " (localedef -i pl_PL -f UTF-8 pl_PL.UTF-8)";
  struct Case {
    const char *all, *numeric, *lang;
    char expected;
  };
  const Case cases[] = {
      {Polish, American, American, ','},
      {American, Polish, Polish, '.'},
      {"", Polish, American, ','},      // empty variables are skipped
      {nullptr, "", Polish, ','},
      {nullptr, nullptr, Polish, ','},
      {nullptr, American, Polish, '.'},
      {nullptr, nullptr, nullptr, '.'},  // the C locale
      {"", "", "", '.'},
      {"xx_NOWHERE.UTF-8", Polish, Polish, '.'},  // not installed: no fallback to the next
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("LC_ALL=") + (c.all ? c.all : "(unset)") + " LC_NUMERIC=" +
                 (c.numeric ? c.numeric : "(unset)") + " LANG=" + (c.lang ? c.lang : "(unset)"));
    EXPECT_EQ(SeparatorWith(c.all, c.numeric, c.lang), c.expected);
  }
}

TEST_F(LocaleEnvironmentTest, LeavesTheProcessLocaleAlone) {
  if (!Installed(Polish)) GTEST_SKIP() << "needs the locale " << Polish;
  // Copied into a string, because a later setlocale call may overwrite the text it returned.
  const std::string before = setlocale(LC_NUMERIC, nullptr);
  EXPECT_EQ(SeparatorWith(Polish, nullptr, nullptr), ',');
  EXPECT_EQ(before, setlocale(LC_NUMERIC, nullptr));
  // The comma is known to the program's own global alone; the C library must go on using the full
  // stop.
  EXPECT_EQ(*localeconv()->decimal_point, '.');
}

TEST_F(LocaleEnvironmentTest, ReloadingTakesEffectForTheNextConversion) {
  if (!Installed(Polish) || !Installed(American))
    GTEST_SKIP() << "needs the locales " << Polish << " and " << American;
  ResetArithmeticUnit();
  const Extended x1 = MakeExtended(0x3FFF, 0xD9CE10B891A5A0D4);  // 1.70160111438899
  // Called for its effect on DecimalSeparatorChar; the returned character is not needed here.
  SeparatorWith(Polish, nullptr, nullptr);
  // While the comma is in force a full stop is not accepted as an alternative. The same text is
  // read as 2.5 after the second load.
  EXPECT_THROW(TextToExtended("2.5"), EConvertError);
  EXPECT_EQ(FormatTemplate("x%d=%g", {1, x1}), "x1=1,70160111438899");
  SeparatorWith(American, nullptr, nullptr);
  EXPECT_EQ(TextToExtended("2.5"), 2.5L);
  EXPECT_EQ(FormatTemplate("x%d=%g", {1, x1}), "x1=1.70160111438899");
}

TEST_F(LocaleEnvironmentTest, SeparatorLongerThanOneByteGivesFullStop) {
  if (!Installed(Pashto))
    GTEST_SKIP() << "needs the locale " << Pashto << " (localedef -i ps_AF -f UTF-8 ps_AF.UTF-8)";
  EXPECT_EQ(SeparatorWith(Pashto, nullptr, nullptr), '.');
}

}  // namespace
}  // namespace newton3
