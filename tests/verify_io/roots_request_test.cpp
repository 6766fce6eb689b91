// roots' request as both front ends read it: faults as typed errors with
// the bare message (the front end adds its prefix and escapes), the box read
// outwards from the exact values of its texts, and the domain's verdict as
// values.
#include "verify_io/roots_request.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "basin_io/basin_arguments.h"

namespace newton3::verify {
namespace {

RootsTexts WithBox(std::vector<std::string> boxes) {
  RootsTexts texts;
  texts.boxes = std::move(boxes);
  return texts;
}

struct FaultCase {
  const char* name;
  RootsTexts texts;
  BoxSource source;
  const char* message;
};

TEST(RootsRequestTest, RaisesTheBareMessageOfEachFault) {
  RootsTexts zeroB = WithBox({"x1=1:2", "x2=1:2", "x3=1:2"});
  zeroB.b = "0";
  RootsTexts badLimit = WithBox({"x1=1:2", "x2=1:2", "x3=1:2"});
  badLimit.timeLimit = "2e9";
  RootsTexts fromFile;
  fromFile.maxBoxes = "0";
  const FaultCase cases[] = {
      {"no box", RootsTexts{}, BoxSource::Texts, "--box is required, once for each of x1, x2, x3 (or --boxes FILE)"},
      // The text as typed: escaping it is the front end's.
      {"a control byte", WithBox({"x1=1:2\x1b", "x2=1:2", "x3=1:2"}), BoxSource::Texts,
       "--box: '1:2\x1b' is not a range LO:HI of two numbers"},
      {"x3 missing", WithBox({"x1=1:2", "x2=1:2"}), BoxSource::Texts,
       "--box: x3 has no range: give --box x3=LO:HI"},
      // Equal only in their exact values: rounded to nearest they differ.
      {"reversed past 19 digits", WithBox({"x1=1.00000000000000000000001:1.00000000000000000000000", "x2=1:2", "x3=1:2"}),
       BoxSource::Texts, "--box: the range 'x1=1.00000000000000000000001:1.00000000000000000000000' is reversed: LO must be below HI"},
      {"b = 0", zeroB, BoxSource::Texts, "--b: the system is not defined for b = 0"},
      {"a time limit past the clock", badLimit, BoxSource::Texts,
       "--time-limit: '2e9' must be a number of seconds above 0 and at most 1000000000"},
      // Boxes from a file: the other options are still read, and refused.
      {"a budget of 0, boxes from a file", fromFile, BoxSource::File, "--max-boxes: at least 1 box must be examined"},
  };
  for (const FaultCase& test : cases) {
    try {
      ReadRootsRequest(test.texts, test.source);
      ADD_FAILURE() << test.name << ": read";
    } catch (const basin::BasinInputError& error) {
      EXPECT_STREQ(error.what(), test.message) << test.name;
    }
  }
}

// strtold in the rounding mode given: glibc's reader is correctly rounded in
// each mode, whatever the number of digits.
long double Rounded(const std::string& text, int mode) {
  const int saved = std::fegetround();
  std::fesetround(mode);
  const long double value = std::strtold(text.c_str(), nullptr);
  std::fesetround(saved);
  return value;
}

struct OutwardsCase {
  const char* lo;
  const char* hi;
};

TEST(RootsRequestTest, ReadsEachEndOutwardsFromItsExactValue) {
  const OutwardsCase cases[] = {
      {"0.1", "0.3"},
      {"0.5", "2"},  // exact: not widened
      {"-2.5", "-0.1"},
      {"1e-30", "1e30"},
      // Past 19 digits, where the window's reader does not round correctly.
      {"1.00000000000000000000000000001", "1.0000000000000000001084202172485504434"},
      {"0.30000000000000000001355252715606880542509316001", "0.30000000000000000004"},
  };
  for (const OutwardsCase& test : cases) {
    const std::string x1 = std::string("x1=") + test.lo + ":" + test.hi;
    const RootsRequest request = ReadRootsRequest(WithBox({x1, "x2=1:2", "x3=1:2"}));
    ASSERT_EQ(request.boxes.size(), 1u) << x1;
    EXPECT_EQ(request.boxes[0].where, "--box");
    const SearchBox& box = request.boxes[0].box;
    EXPECT_EQ(box[0].lo, Rounded(test.lo, FE_DOWNWARD)) << x1;
    EXPECT_EQ(box[0].hi, Rounded(test.hi, FE_UPWARD)) << x1;
    EXPECT_EQ(box[1].lo, 1.0L) << x1;
    EXPECT_EQ(box[2].hi, 2.0L) << x1;
  }
}

TEST(RootsRequestTest, ReadsTheRestAndNoBoxFromAFile) {
  RootsTexts texts;
  texts.maxBoxes = "250";
  texts.timeLimit = "1.5";
  texts.jobs = 3;
  const RootsRequest request = ReadRootsRequest(texts, BoxSource::File);
  EXPECT_TRUE(request.boxes.empty());
  EXPECT_EQ(request.maxBoxes, 250u);
  EXPECT_EQ(request.timeLimit, 1.5);
  EXPECT_EQ(request.jobs, 3);
}

struct DomainCase {
  const char* name;
  std::vector<GivenBox> boxes;
  std::string note;     // empty for none
  std::string refusal;  // empty for none
};

GivenBox Box(Range x1, Range x2, Range x3, const std::string& where = "--box") {
  return {{x1, x2, x3}, where, std::nullopt};
}

TEST(RootsRequestTest, TellsHowTheBoxesLieAgainstTheDomain) {
  const Range in{1, 2}, across{-1, 1}, below{-2, -1};
  const std::string domain = "(x2 > 0, x1*x3 > 0)";
  const std::string note = "the box reaches outside the domain of the system " + domain + ": only the part inside is searched";
  const std::string outside = ": the box lies wholly outside the domain of the system " + domain;
  const std::string line1 = "--boxes: 'f' line 1", line2 = "--boxes: 'f' line 2";
  const DomainCase cases[] = {
      {"inside", {Box(in, in, in)}, "", ""},
      {"cut", {Box(in, across, in)}, note, ""},
      {"outside", {Box(in, below, in)}, "", "--box" + outside},
      // The note of the first cut box is kept beside the refusal of a later one.
      {"cut, then outside", {Box(in, across, in, line1), Box(below, in, in, line2)}, line1 + ": " + note,
       line2 + outside},
      {"outside, then cut", {Box(below, in, in, line1), Box(in, across, in, line2)}, "", line1 + outside},
  };
  const SystemParameters parameters(5, 2, 1);
  for (const DomainCase& test : cases) {
    const DomainCheck check = CheckDomains(parameters, test.boxes);
    EXPECT_EQ(check.note.value_or(""), test.note) << test.name;
    EXPECT_EQ(check.refusal.value_or(""), test.refusal) << test.name;
  }
}

}  // namespace
}  // namespace newton3::verify
