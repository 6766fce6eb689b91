/*
 * Checks that a map solves a pixel exactly as the compute command solves the same start point. One
 * test pins how a fault and a solver status combine into an outcome. The other reads argument
 * texts into a map, takes each pixel's start point, runs both ways on it and compares two texts,
 * whose components are in hexadecimal so that a difference in the last bit shows. The map's
 * parameters are set after the compute command has run and before the pixel is solved.
 */
#include "cli/basin_map.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "cli/basin_arguments.h"
#include "cli/extended_hex.h"
#include "command/compute_command.h"
#include "command/decimal_separator.h"
#include "core/arithmetic_unit.h"
#include "core/exceptions.h"

namespace newton3::cli {
namespace {

// The last three cases pair a fault with a status that alone would give another outcome:
// ZeroDivide with Converged must be ZeroDivide.
TEST(BasinMapTest, AFaultDecidesOverTheStatus) {
  const struct {
    SolveFault fault;
    SolveStatus status;
    PixelOutcome outcome;
  } cases[] = {
      {SolveFault::None, SolveStatus::Converged, PixelOutcome::Converged},
      {SolveFault::None, SolveStatus::SingularMatrix, PixelOutcome::Singular},
      {SolveFault::None, SolveStatus::IterationLimit, PixelOutcome::Limit},
      {SolveFault::ZeroDivide, SolveStatus::Converged, PixelOutcome::ZeroDivide},
      {SolveFault::Overflow, SolveStatus::SingularMatrix, PixelOutcome::Overflow},
      {SolveFault::InvalidOperation, SolveStatus::IterationLimit, PixelOutcome::Invalid},
  };
  for (const auto& test : cases)
    EXPECT_EQ(OutcomeOf(test.fault, test.status), test.outcome)
        << static_cast<int>(test.fault) << " " << static_cast<int>(test.status);
}

// What the compute command makes of the same texts and start point.
std::string ComputeOutcome(const BasinTexts& texts, const Extended (&start)[3]) {
  char x[3][40];
  // 17 significant digits bring a double back exactly, and the cast to double loses nothing for
  // the start points chosen here.
  for (int k = 0; k < 3; ++k) std::snprintf(x[k], sizeof x[k], "%.17g", static_cast<double>(start[k]));
  try {
    const ComputeResult result =
        Compute({texts.a, texts.b, texts.c, x[0], x[1], x[2], texts.limit, texts.places});
    std::string text = std::to_string(result.iterations) + " " +
                       std::string(OutcomeNames[static_cast<int>(OutcomeOf(SolveFault::None, result.status))]);
    for (const Extended component : result.x) text += " " + ExtendedToHex(component);
    return text;
  } catch (const EZeroDivide&) {
    return "zero-divide";
  } catch (const EOverflow&) {
    return "overflow";
  } catch (const EInvalidOp&) {
    return "invalid";
  }
}

std::string PixelOutcomeText(const PixelSolve& solve) {
  // Relies on the order of PixelOutcome: from ZeroDivide on come the faults, which have no
  // iterations or components in ComputeOutcome's text either.
  if (solve.outcome >= PixelOutcome::ZeroDivide) return std::string(OutcomeNames[static_cast<int>(solve.outcome)]);
  std::string text = std::to_string(solve.iterations) + " " +
                     std::string(OutcomeNames[static_cast<int>(solve.outcome)]);
  for (const Extended component : solve.x) text += " " + ExtendedToHex(component);
  return text;
}

// Start points that a decimal text writes exactly, so that the compute
// command can be given the same: the map must pass on every parameter, the
// limit and the tolerance, and take each outcome as the command meets it.
TEST(BasinMapTest, EachPixelSolvesAsTheComputeCommandDoes) {
  ResetArithmeticUnit();
  DecimalSeparatorChar = '.';
  BasinTexts defaults;
  // Pixels are solved at their centres: 0:4 in 4 columns gives 0.5, 1.5, 2.5 and 3.5, each exact
  // in binary and in decimal.
  defaults.across = "x1=0:4";
  defaults.down = "x2=0:2";
  defaults.fixed = "x3=1";
  defaults.size = "4x2";
  BasinTexts other = defaults;
  other.a = "-2";
  other.b = "1";
  other.c = "1e-20";
  other.limit = "6";
  other.places = 12;
  other.across = "x1=-3:3";
  other.down = "x2=-1:3";
  other.fixed = "x3=2";
  other.size = "4x4";
  BasinTexts sideways = defaults;
  sideways.across = "x3=0.5:2.5";
  sideways.down = "x1=1:2";
  sideways.fixed = "";
  sideways.limit = "3";
  sideways.places = 6;
  for (const BasinTexts& texts : {defaults, other, sideways}) {
    const BasinMap map = ReadBasinArguments(texts);
    for (std::int32_t j = 0; j < map.height; ++j)
      for (std::int32_t i = 0; i < map.width; ++i) {
        Extended start[3];
        StartPoint(map, i, j, start);
        const std::string expected = ComputeOutcome(texts, start);
        // Set again for each pixel, because the compute command has just run with parameters of
        // its own.
        UseMapParameters(map);
        EXPECT_EQ(PixelOutcomeText(SolvePixel(map, i, j)), expected)
            << texts.across << " " << texts.down << " (" << i << ", " << j << ")";
      }
  }
}

}  // namespace
}  // namespace newton3::cli
