#include "basin/basin_pixel.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "command/compute_command.h"
#include "command/decimal_separator.h"
#include "command/extended_hex.h"
#include "command/number_text.h"
#include "core/arithmetic_unit.h"
#include "core/exceptions.h"

namespace newton3::basin {
namespace {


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

// A grid as the texts of its parameters and limit, which the compute
// command is given as well.
struct GridTexts {
  const char *a = "5", *b = "2", *c = "1", *iterationLimit = "100";
  BasinGrid grid;
};

BasinGrid GridOf(const GridTexts& texts) {
  BasinGrid grid = texts.grid;
  grid.a = TextToExtended(texts.a);
  grid.b = TextToExtended(texts.b);
  grid.c = TextToExtended(texts.c);
  grid.maxIterations = TextToInteger(texts.iterationLimit);
  return grid;
}

// What the compute command makes of the same texts and start point.
std::string ComputeOutcome(const GridTexts& texts, const Extended (&start)[3]) {
  char x[3][40];
  for (int k = 0; k < 3; ++k) std::snprintf(x[k], sizeof x[k], "%.17g", static_cast<double>(start[k]));
  try {
    const ComputeResult result =
        Compute({texts.a, texts.b, texts.c, x[0], x[1], x[2], texts.iterationLimit, texts.grid.places});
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
  GridTexts defaults;
  defaults.grid = {0, 0, 0, {0, 0, 4}, {1, 0, 2}, {0, 0, 1}, 4, 2, 0, 18};
  GridTexts other = {"-2", "1", "1e-20", "6", {0, 0, 0, {0, -3, 3}, {1, -1, 3}, {0, 0, 2}, 4, 4, 0, 12}};
  GridTexts sideways = defaults;
  sideways.iterationLimit = "3";
  sideways.grid = {0, 0, 0, {2, 0.5L, 2.5L}, {0, 1, 2}, {0, 1, 0}, 4, 2, 0, 6};
  for (const GridTexts& texts : {defaults, other, sideways}) {
    const BasinGrid grid = GridOf(texts);
    for (std::int32_t j = 0; j < grid.height; ++j)
      for (std::int32_t i = 0; i < grid.width; ++i) {
        Extended start[3];
        StartPoint(grid, i, j, start);
        const std::string expected = ComputeOutcome(texts, start);
        ScopedParameters scope(grid.Parameters());
        EXPECT_EQ(PixelOutcomeText(SolvePixel(grid, GridTolerance(grid), scope, i, j)), expected)
            << grid.across.coordinate << " " << grid.down.coordinate << " (" << i << ", " << j << ")";
      }
  }
}

// A plane that varies parameters: each pixel solves from the fixed start
// point as the compute command does with that pixel's parameters, set for
// it alone; c = 0 (the lower row of the first plane) is a fault, not a
// crash.  The ranges make every parameter a short binary fraction, which
// "%.21Lg" writes exactly.
TEST(BasinMapTest, EachPixelOfAParameterPlaneSolvesWithItsOwnParameters) {
  ResetArithmeticUnit();
  DecimalSeparatorChar = '.';
  const BasinGrid planes[] = {
      {5, 2, 1, {3, 0, 8}, {5, -1, 3}, {1, 1, 1}, 4, 2, 30, 18},      // a across, c up
      {5, 2, 1, {0, 0, 4}, {4, 0, 4}, {0, 0.5L, 1}, 4, 2, 30, 12},    // x1 across, b up
  };
  const auto text = [](Extended value) {
    char written[64];
    std::snprintf(written, sizeof written, "%.21Lg", value);
    return std::string(written);
  };
  for (const BasinGrid& grid : planes) {
    for (std::int32_t j = 0; j < grid.height; ++j)
      for (std::int32_t i = 0; i < grid.width; ++i) {
        Extended start[3];
        EquationParameters parameters;
        PixelPoint(grid, i, j, start, parameters);
        const std::string a = text(parameters.a), b = text(parameters.b), c = text(parameters.c);
        const GridTexts texts{a.c_str(), b.c_str(), c.c_str(), "30", grid};
        const std::string expected = ComputeOutcome(texts, start);
        ScopedParameters scope(grid.Parameters());
        EXPECT_EQ(PixelOutcomeText(SolvePixel(grid, GridTolerance(grid), scope, i, j)), expected)
            << a << " " << b << " " << c << " (" << i << ", " << j << ")";
      }
  }
}

}  // namespace
}  // namespace newton3::basin
