// Build tool: writes the program's icon, a small basin map of its opening
// view drawn by the engine itself, as PNG.
#include <cstdio>

#include "basin/basin_map.h"
#include "basin_io/basin_outputs.h"
#include "command/decimal_separator.h"
#include "core/arithmetic_unit.h"
#include "map/map_view.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT.png\n", argv[0]);
    return 2;
  }
  newton3::ResetArithmeticUnit();
  newton3::DecimalSeparatorChar = '.';
  constexpr int Size = 48;
  const newton3::basin::BasinMap map =
      newton3::basin::ComputeBasinMap(newton3::map::ReadView(newton3::map::DefaultView(), Size, Size), 1);
  std::FILE* file = std::fopen(argv[1], "wb");
  if (!file || newton3::basin::WriteBasinPng(file, map, newton3::basin::ColourRule::FirstMet) || std::fclose(file) != 0) {
    std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
    return 1;
  }
  return 0;
}
