// Texts numbered in the order first met, against a plain map: texts that
// are prefixes of one another, empty, alike in all but a last digit, and
// enough of them that the table grows many times over.
#include "basin/first_met_numbers.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace newton3::basin {
namespace {

TEST(FirstMetNumbersTest, NumbersAsAPlainMapDoes) {
  std::vector<std::string> texts = {"", "1", "1.5", "1.50", "-1.5\t2\t3", "-1.5\t2\t3.", "\t\t"};
  for (int k = 0; k < 50000; ++k) texts.push_back("0.31415926535897932" + std::to_string(k % 20011) + "\t2\t3");
  FirstMetNumbers numbers;
  std::map<std::string, std::uint32_t> expected;
  for (const std::string& text : texts) {
    const auto [number, added] = numbers.Of(text);
    const auto [at, isNew] = expected.emplace(text, static_cast<std::uint32_t>(expected.size()));
    ASSERT_EQ(number, at->second) << text;
    ASSERT_EQ(added, isNew) << text;
    ASSERT_EQ(numbers.Size(), expected.size());
  }
  for (const auto& [text, number] : expected) EXPECT_EQ(numbers.Texts(number), text);
}

}  // namespace
}  // namespace newton3::basin
