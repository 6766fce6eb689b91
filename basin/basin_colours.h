// The colours of a basin map's pixels: a hue for each root, darker the more
// iterations it took, a ramp by the iterations alone, or a colour map of a
// root's coordinate, as the map's rule says; and a grey of its own for each
// other outcome.  Integer arithmetic
// only, so the picture is the same from every build.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "basin/basin_map.h"
#include "basin/basin_pixel.h"
#include "basin/colour_rule.h"

namespace newton3::basin {

struct Rgb {
  std::uint8_t red, green, blue;
  bool operator==(const Rgb&) const = default;
};

// Root `root` (from 0) by the first-met rule: hues a golden angle apart, so
// that the first roots differ most; the first is red.  One iteration (or
// fewer) gives the full brightness, each further one less, down to a floor
// reached at 17.
Rgb RootColour(std::uint32_t root, std::int32_t iterations);

// The hue, in thousandths of a degree, that the root rule gives the root
// written "x1 TAB x2 TAB x3": a hash of the texts with either decimal
// separator read as one, so that a root has it in every map and locale.
std::uint32_t RootHue(std::string_view texts);

// A converged pixel by the iterations rule: blue for one iteration (or
// fewer) through green and yellow to red at 25 and beyond.
Rgb IterationColour(std::int32_t iterations);

// A converged pixel by a value rule: level `level` (below ValueLevels) of
// a perceptual colour map from dark violet through blue and green to yellow,
// darker the more iterations it took, as a root's hue is.
Rgb ValueColour(std::uint32_t level, std::int32_t iterations);

// The fixed colour of an outcome other than Converged.
Rgb OutcomeColour(PixelOutcome outcome);

// Its root's colour by the first-met rule for a converged pixel, else its
// outcome's.
Rgb PixelColour(const Pixel& pixel);

// The colours of one map's pixels by a rule.  Its roots are added in the
// order of their numbers, as the map (or a render of it) meets them; a map
// of a value rule has none, its pixels' levels in their root fields.
class MapColours {
 public:
  explicit MapColours(ColourRule rule) : rule_(rule) {}
  // With every root of `map` added.  Raises std::bad_alloc.
  MapColours(ColourRule rule, const BasinMap& map);

  // Adds the next root, numbered by the roots added before it.  Raises
  // std::bad_alloc.
  void AddRoot(std::string_view texts);

  ColourRule Rule() const { return rule_; }
  // A pixel's colour; a converged one's root must have been added.
  Rgb Of(const Pixel& pixel) const;
  // The colour of one iteration to root `root` (added), or by a value rule
  // to level `root`: the legend's.
  Rgb OfRoot(std::uint32_t root) const;

 private:
  ColourRule rule_;
  std::vector<std::uint32_t> hues_;  // by root, for the root rule only
};

// "#RRGGBB".
std::string ColourText(Rgb colour);

}  // namespace newton3::basin
