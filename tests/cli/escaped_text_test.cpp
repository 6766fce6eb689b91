#include "cli/escaped_text.h"

#include <gtest/gtest.h>

#include <string>

namespace newton3::cli {
namespace {

TEST(EscapedTextTest, EscapesWhatATerminalObeysAndWhatIsNotUtf8) {
  const struct {
    std::string text, escaped;
  } cases[] = {
      {"'1,5' is not valid", "'1,5' is not valid"},
      {"", ""},
      {"\x1B[2J", "\\x1B[2J"},
      {"1\r", "1\\r"},
      {"a\tb\nc", "a\\tb\\nc"},
      {std::string("\0x", 2), "\\x00x"},
      {"\x7F~", "\\x7F~"},
      {"\xFF", "\\xFF"},
      {"C:\\dane\\x1B", "C:\\dane\\x1B"},  // typed backslashes stay as typed
      // Polish letters pass; their sequences cut short do not.
      {"zażółć gęślą jaźń", "zażółć gęślą jaźń"},
      {"\xC5", "\\xC5"},
      {"\xC5x", "\\xC5x"},
      {"\xE2\x82", "\\xE2\\x82"},
      {"\xE2\x82\xAC", "\xE2\x82\xAC"},           // the euro sign
      {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},   // U+1F600, four bytes
      {"\x80\xBF", "\\x80\\xBF"},                 // continuation bytes alone
      {"\xC0\xAF", "\\xC0\\xAF"},                 // an overlong "/"
      {"\xE0\x80\xAF", "\\xE0\\x80\\xAF"},        // overlong in three bytes
      {"\xED\xA0\x80", "\\xED\\xA0\\x80"},        // a surrogate
      {"\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},  // past U+10FFFF
      {"\xC2\x9B", "\\xC2\\x9B"},                 // the C1 control CSI
      {"\xC2\xA0", "\xC2\xA0"},                   // no-break space, just past C1
  };
  for (const auto& test : cases) EXPECT_EQ(EscapedText(test.text), test.escaped) << test.escaped;
}

}  // namespace
}  // namespace newton3::cli
