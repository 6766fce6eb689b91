// roots on several threads, cut off by a budget or a time limit, and going
// on from the undecided lines of a run that was cut off.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/cli/cli_process.h"

namespace newton3::cli {
namespace {

using testing::RunCli;

// Roots crowd toward x2 = 0: this box holds 158, every one of them proven.
const std::vector<std::string> Crowded = {"roots", "--box", "x1=0.1:6", "--box", "x2=0.002:0.2", "--box", "x3=0.1:6"};

std::vector<std::string> With(std::vector<std::string> arguments, const std::vector<std::string>& more) {
  arguments.insert(arguments.end(), more.begin(), more.end());
  return arguments;
}

std::vector<std::vector<std::string>> Lines(const std::string& text) {
  std::vector<std::vector<std::string>> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    std::vector<std::string> fields;
    std::istringstream fieldsIn(line);
    for (std::string field; std::getline(fieldsIn, field, '\t');) fields.push_back(field);
    lines.push_back(fields);
  }
  return lines;
}

// The roots' texts x1, x2, x3 of the proven lines.
std::set<std::string> Roots(const std::string& out) {
  std::set<std::string> roots;
  for (const auto& fields : Lines(out))
    if (fields[0] == "proven" || fields[0] == "proven-boundary") roots.insert(fields[1] + " " + fields[2] + " " + fields[3]);
  return roots;
}

std::string UndecidedLines(const std::string& out) {
  std::string lines;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);)
    if (line.rfind("undecided\t", 0) == 0) lines += line + "\n";
  return lines;
}

// Whether the root of the texts lies in the box of an undecided line.
bool InUndecidedBox(const std::string& root, const std::vector<std::string>& fields) {
  std::istringstream in(root);
  for (std::size_t k = 0; k < 3; ++k) {
    std::string text;
    in >> text;
    const long double x = std::strtold(text.c_str(), nullptr);
    const std::string& range = fields[k + 1];
    const std::size_t equals = range.find('='), colon = range.find(':');
    const long double lo = std::strtold(range.substr(equals + 1, colon - equals - 1).c_str(), nullptr);
    const long double hi = std::strtold(range.substr(colon + 1).c_str(), nullptr);
    if (x < lo || x > hi) return false;
  }
  return true;
}

TEST(RootsResumeTest, TheSameLinesOnAnyNumberOfThreads) {
  for (const std::vector<std::string>& more : {std::vector<std::string>{}, {"--max-boxes", "1000"}}) {
    const auto one = RunCli(With(With(Crowded, more), {"--jobs", "1"}));
    const auto two = RunCli(With(With(Crowded, more), {"--jobs", "2"}));
    EXPECT_EQ(one.exitCode, more.empty() ? 0 : 3) << one.err;
    EXPECT_EQ(two.exitCode, one.exitCode) << two.err;
    EXPECT_EQ(two.out, one.out) << (more.empty() ? "whole" : "cut off");
  }
}

// A box reaching x2 = 0 cannot be decided: when the time runs out, every root
// proven by a run that decided a part of it is listed or in a box listed as
// undecided.
TEST(RootsResumeTest, WhatTheTimeLimitLeavesIsListedAsUndecided) {
  const auto known = RunCli(Crowded);
  ASSERT_EQ(known.exitCode, 0) << known.err;
  const std::set<std::string> roots = Roots(known.out);
  ASSERT_EQ(roots.size(), 158u);

  const auto cut = RunCli({"roots", "--box", "x1=0.1:6", "--box", "x2=0:0.2", "--box", "x3=0.1:6", "--time-limit", "0.3"});
  EXPECT_EQ(cut.exitCode, 3) << cut.err;
  EXPECT_NE(cut.err.find("--time-limit: the time ran out"), std::string::npos) << cut.err;
  // The whole run, the lines written, within a tenth of the limit and a second.
  const std::size_t end = cut.err.rfind(" s\n"), begin = cut.err.rfind("; ", end);
  ASSERT_NE(begin, std::string::npos) << cut.err;
  EXPECT_LE(std::stod(cut.err.substr(begin + 2, end - begin - 2)), 0.3 * 1.1 + 1) << cut.err;
  const std::set<std::string> listed = Roots(cut.out);
  const auto lines = Lines(cut.out);
  for (const std::string& root : roots) {
    if (listed.count(root)) continue;
    bool held = false;
    for (const auto& fields : lines) held = held || (fields[0] == "undecided" && InUndecidedBox(root, fields));
    EXPECT_TRUE(held) << "dropped " << root;
  }
}

// The undecided lines of a run cut off by its budget, searched again, give
// the roots the cut-off left: together, those of the whole run, each once.
TEST(RootsResumeTest, TheUndecidedLinesGoOnWithTheSearch) {
  struct Case {
    std::vector<std::string> box;
    std::string budget;
  };
  // Deeper toward x2 = 0, 636 roots, cut off when it has proven some of them.
  const std::vector<std::string> deeper = {"roots", "--box", "x1=0.1:6", "--box", "x2=0.0005:0.2", "--box", "x3=0.1:6"};
  const Case cases[] = {{Crowded, "1500"}, {deeper, "9000"}};
  for (const Case& test : cases) {
    const auto whole = RunCli(test.box);
    ASSERT_EQ(whole.exitCode, 0) << whole.err;
    const auto cut = RunCli(With(test.box, {"--max-boxes", test.budget}));
    ASSERT_EQ(cut.exitCode, 3) << cut.err;
    const std::string undecided = UndecidedLines(cut.out);
    ASSERT_FALSE(undecided.empty());
    const auto resumed = RunCli({"roots", "--boxes", "-"}, undecided);
    EXPECT_EQ(resumed.exitCode, 0) << resumed.err;
    EXPECT_EQ(UndecidedLines(resumed.out), "");
    std::set<std::string> together = Roots(cut.out);
    const std::set<std::string> more = Roots(resumed.out);
    together.insert(more.begin(), more.end());
    EXPECT_EQ(together, Roots(whole.out)) << test.budget;
    EXPECT_EQ(Roots(cut.out).size() + more.size(), together.size()) << test.budget << ": a root listed twice";
    EXPECT_LT(Roots(cut.out).size(), Roots(whole.out).size()) << test.budget;
  }
}

}  // namespace
}  // namespace newton3::cli
