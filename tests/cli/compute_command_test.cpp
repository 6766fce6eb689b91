/*
 * Calls the compute command inside the test process and compares its lines, its stored parameters
 * and its exceptions with tables of cases. ComputeCommand is tested as a whole, and its steps
 * ConvertInputs, Compute and ResultLines also apart. The steps share state outside their
 * arguments: the decimal separator, the arithmetic unit and the parameters a, b and c. The fixture
 * therefore resets the first two before each test, and tests that look at the parameters first set
 * them to -1.
 */
#include "command/compute_command.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "command/decimal_separator.h"
#include "command/number_text.h"
#include "core/arithmetic_unit.h"
#include "core/equation_system.h"
#include "core/exceptions.h"

namespace newton3 {
namespace {

using Lines = std::vector<std::string>;

// The window's defaults.
ComputeInputs Defaults(int places) { return {"5", "2", "1", "1", "1", "1", "100", places}; }

// Expected for 15 places and for 6 alike: the places decide when the iteration stops, after 6
// steps or 5, and not how many digits are written.
const Lines RootLines = {"x1=1.70160111438899", "x2=0.883142141082426", "x3=0.72243163661691"};

Lines Concat(Lines head, const Lines& tail) {
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}

class ComputeCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetArithmeticUnit();
    DecimalSeparatorChar = '.';
  }
  // One test switches to a comma, which must not reach tests outside this fixture.
  void TearDown() override { DecimalSeparatorChar = '.'; }
};

struct RunCase {
  const char* name;
  ComputeInputs inputs;
  Lines expected;
};

TEST_F(ComputeCommandTest, WritesTheLinesOfEachOutcome) {
  // With a limit below 1 the start point comes back unchanged. The singular case also ends at its
  // start point, but counts the iteration in which it failed. In it the second row is -1/4 of the
  // first plus 1/4 of the third. "$64" is 6 * 16 + 4 = 100, so it has to give the lines of the
  // default limit.
  const RunCase cases[] = {
      {"defaults, 15 places", Defaults(15), Concat({"Ilość wykonanych iteracji: 6", ""}, RootLines)},
      {"defaults, 6 places", Defaults(6), Concat({"Ilość wykonanych iteracji: 5", ""}, RootLines)},
      {"limit 0",
       {"5", "2", "1", "0.5", "2", "-3", "0", 15},
       {"Ilość wykonanych iteracji: 0", "UWAGA! Max. iteracji mniejsze od 1!", "", "x1=0.5", "x2=2",
        "x3=-3"}},
      {"negative limit",
       {"5", "2", "1", "1", "1", "1", "-1", 15},
       {"Ilość wykonanych iteracji: 0", "UWAGA! Max. iteracji mniejsze od 1!", "", "x1=1", "x2=1",
        "x3=1"}},
      // The first Newton step from (1, 1, 1), worked out apart from the program.
      {"limit 1",
       {"5", "2", "1", "1", "1", "1", "1", 15},
       {"Ilość wykonanych iteracji: 1",
        "UWAGA! Nie osiągnięto wymaganej dokładności w dozwolonej ilości iteracji!", "",
        "x1=1.58724334398659", "x2=0.853189164003351", "x3=0.734054179983243"}},
      // x3 = a + x3^2 and c*x2 so small that cos and sin give 0: the rows
      // (1, -4, 0), (-1/4, 1, 1/4), (0, 0, 1) are dependent.
      {"singular matrix",
       {"-2", "1", "1e-20", "2", "1", "2", "100", 15},
       {"Ilość wykonanych iteracji: 1",
        "UWAGA! W jednej z iteracji pojawiła się macierz osobliwa!", "", "x1=2", "x2=1", "x3=2"}},
      {"hexadecimal limit", {"5", "2", "1", "1", "1", "1", "$64", 15},
       Concat({"Ilość wykonanych iteracji: 6", ""}, RootLines)},
  };
  for (const RunCase& run : cases) EXPECT_EQ(ComputeCommand(run.inputs), run.expected) << run.name;
}

TEST_F(ComputeCommandTest, WritesTheLocaleSeparator) {
  // The comma applies both ways: "1,0" is read with it and the results are written with it.
  DecimalSeparatorChar = ',';
  EXPECT_EQ(ComputeCommand({"5", "2", "1", "1,0", "1", "1", "100", 15}),
            (Lines{"Ilość wykonanych iteracji: 6", "", "x1=1,70160111438899", "x2=0,883142141082426",
                   "x3=0,72243163661691"}));
}

// Near the root, at 18 places, this start ends in a two-cycle of the last
// bits whose relative step stays above 1e-18, so only the limit stops it.
TEST_F(ComputeCommandTest, UsesALimitAboveTheArrowsRangeAsItIs) {
  for (const char* limit : {"1001", "2500"}) {
    const ComputeResult result = Compute({"5", "2", "1", "3", "10", "3", limit, 18});
    EXPECT_EQ(result.status, SolveStatus::IterationLimit) << limit;
    // The count must equal the limit itself, so a limit cut down to some smaller maximum would
    // fail here.
    EXPECT_EQ(IntegerToText(result.iterations), limit);
  }
}

// Passes made-up results straight to ResultLines, so the text for each status is checked without
// finding inputs that lead to it.
TEST_F(ComputeCommandTest, WarnsForEveryStatusButConvergence) {
  const struct {
    SolveStatus status;
    const char* warning;  // null: none
  } cases[] = {
      {SolveStatus::Converged, nullptr},
      {SolveStatus::BadArguments, "UWAGA! Max. iteracji mniejsze od 1!"},
      {SolveStatus::SingularMatrix, "UWAGA! W jednej z iteracji pojawiła się macierz osobliwa!"},
      {SolveStatus::IterationLimit,
       "UWAGA! Nie osiągnięto wymaganej dokładności w dozwolonej ilości iteracji!"},
  };
  for (const auto& test : cases) {
    // The order is count, warning if there is one, blank line, then the three values. On
    // convergence the blank line follows the count directly.
    Lines expected = {"Ilość wykonanych iteracji: 7"};
    if (test.warning) expected.push_back(test.warning);
    expected.insert(expected.end(), {"", "x1=-0.5", "x2=1E20", "x3=0"});
    // The values cover a negative fraction, a number written with an exponent and zero.
    EXPECT_EQ(ResultLines({7, test.status, {-0.5L, 1e20L, 0.0L}}), expected)
        << static_cast<int>(test.status);
  }
}

struct BadTextCase {
  ComputeInputs inputs;
  const char* message;
  int storedParameters;  // how many of a, b, c were stored before the failure
};

// Texts are read in the order a, b, c, start values, limit, and the first bad one is reported.
// With "4,5" for c and "x" for the limit, the message names "4,5", and only a and b have been
// stored.
TEST_F(ComputeCommandTest, StopsAtTheFirstBadTextKeepingTheParametersReadBeforeIt) {
  const BadTextCase cases[] = {
      {{"", "3", "4", "1", "1", "1", "100", 15}, "'' is not a valid floating point value", 0},
      {{"7", "3", "4,5", "1", "1", "1", "x", 15}, "'4,5' is not a valid floating point value", 2},
      {{"7", "3", "4", "1", "1", "abc", "x", 15}, "'abc' is not a valid floating point value", 3},
      {{"7", "3", "4", "1", "1", "1", "1e3", 15}, "'1e3' is not a valid integer value", 3},
      {{"7", "3", "4", "1", "1", "1", "100 ", 15}, "'100 ' is not a valid integer value", 3},
  };
  const Extended stored[] = {7, 3, 4};
  for (const BadTextCase& test : cases) {
    // None of the cases supplies -1, so a parameter that still holds it was not stored.
    a = b = c = -1;
    try {
      ComputeCommand(test.inputs);
      ADD_FAILURE() << test.message << ": no exception";
    } catch (const EConvertError& error) {
      EXPECT_EQ(error.Message(), test.message);
    }
    const Extended parameters[] = {a, b, c};
    for (int k = 0; k < 3; ++k)
      EXPECT_EQ(parameters[k], k < test.storedParameters ? stored[k] : -1)
          << test.message << ", parameter " << k;
  }
}

// Faults in the arithmetic leave ComputeCommand as EMathError and are not turned into a warning
// line.
TEST_F(ComputeCommandTest, LetsTheArithmeticFaultsThrough) {
  const struct {
    ComputeInputs inputs;
    const char* message;
  } cases[] = {
      {{"5", "0", "1", "1", "1", "1", "100", 15}, "Floating point division by zero"},
      {{"5", "2", "0", "1", "1", "1", "100", 15}, "Floating point division by zero"},
      {{"5", "2", "1", "1", "-1", "1", "100", 15}, "Invalid floating point operation"},
      {{"5", "2", "1", "1e4000", "1", "1e4000", "100", 15}, "Floating point overflow"},
  };
  for (const auto& test : cases) {
    try {
      ComputeCommand(test.inputs);
      ADD_FAILURE() << test.message << ": no exception";
    } catch (const EMathError& error) {
      EXPECT_EQ(error.Message(), test.message);
    }
  }
  // A fault leaves nothing behind: the next run is the first run again.
  EXPECT_EQ(ComputeCommand(Defaults(15)), Concat({"Ilość wykonanych iteracji: 6", ""}, RootLines));
}

// Read arguments carry their parameters: a solve from them takes those,
// whatever this thread's are, and leaves this thread's as it found them;
// reading them stores nothing.
TEST_F(ComputeCommandTest, ASolveFromReadArgumentsTakesTheirParametersForItsSpanOnly) {
  // This has to run before the parameters are set to -1, because ComputeCommand stores the ones it
  // reads.
  const Lines expected = ComputeCommand(Defaults(15));
  a = b = c = -1;
  const SolverArguments arguments = ConvertInputs({"5", "2", "1", "1", "1", "1", "100", 15});
  EXPECT_EQ(a, -1);
  // The solve would give other lines if it used this thread's -1, -1, -1 in place of the 5, 2, 1
  // that the arguments carry.
  EXPECT_EQ(ResultLines(Compute(arguments)), expected);
  const Extended parameters[] = {a, b, c};
  for (const Extended parameter : parameters) EXPECT_EQ(parameter, -1);
}

}  // namespace
}  // namespace newton3
