// The colours of a basin map's pixels: a hue for each root, darker the more
// iterations it took, and a grey of its own for each other outcome.  Integer
// arithmetic only, so the picture is the same from every build.
#pragma once

#include <cstdint>
#include <string>

#include "basin/basin_pixel.h"

namespace newton3::basin {

struct Rgb {
  std::uint8_t red, green, blue;
  bool operator==(const Rgb&) const = default;
};

// Root `root` (from 0): hues a golden angle apart, so that the first roots
// differ most; the first is red.  One iteration (or fewer) gives the full
// brightness, each further one less, down to a floor reached at 17.
Rgb RootColour(std::uint32_t root, std::int32_t iterations);

// The fixed colour of an outcome other than Converged.
Rgb OutcomeColour(PixelOutcome outcome);

// Its root's colour for a converged pixel, else its outcome's.
Rgb PixelColour(const Pixel& pixel);

// "#RRGGBB".
std::string ColourText(Rgb colour);

}  // namespace newton3::basin
