#include "basin/basin_colours.h"

#include <algorithm>
#include <iterator>

#include "basin/value_scale.h"

namespace newton3::basin {
namespace {

// Hues in thousandths of a degree.
constexpr std::uint32_t FullTurn = 360000;
constexpr std::uint32_t GoldenAngle = 137508;
// Saturation and value in 1/255.
constexpr int Saturation = 180;
constexpr int FullValue = 255;
constexpr int ValueStep = 10;
constexpr int DarkestAfter = 16;  // further iterations, beyond the first
// The iterations ramp: from blue to red, one step per further iteration.
constexpr std::uint32_t RampFirstHue = 240000;
constexpr std::int32_t RampLength = 25;
constexpr std::uint32_t RampStep = RampFirstHue / (RampLength - 1);
// The value rules' colour map, a viridis-like one: its colours at nine even
// steps, levels between them interpolated.
constexpr Rgb ValueMap[] = {{68, 1, 84},    {71, 44, 122},   {59, 81, 139},  {44, 113, 142}, {33, 144, 141},
                            {39, 173, 129}, {92, 200, 99},   {170, 220, 50}, {253, 231, 37}};
constexpr int ValueSteps = std::size(ValueMap) - 1;

// Indexed by PixelOutcome; Converged has no fixed colour.
constexpr Rgb FixedColours[OutcomeCount] = {
    {0, 0, 0},        // converged: not used
    {255, 255, 255},  // singular
    {0, 0, 0},        // limit
    {80, 80, 80},     // zero-divide
    {140, 140, 140},  // overflow
    {200, 200, 200},  // invalid
};

std::uint8_t Channel(int value) { return static_cast<std::uint8_t>(std::clamp(value, 0, 255)); }

// HSV to RGB with hue in thousandths of a degree, rounded down.
Rgb FromHsv(std::uint32_t hue, int saturation, int value) {
  const std::uint32_t sixth = FullTurn / 6;
  const int sector = static_cast<int>(hue / sixth);
  const int rise = static_cast<int>(hue % sixth);  // 0 .. sixth-1
  const int low = value * (255 - saturation) / 255;
  const int span = value - low;
  const int up = low + static_cast<int>(static_cast<long>(span) * rise / sixth);
  const int down = value - (up - low);
  switch (sector) {
    case 0: return {Channel(value), Channel(up), Channel(low)};
    case 1: return {Channel(down), Channel(value), Channel(low)};
    case 2: return {Channel(low), Channel(value), Channel(up)};
    case 3: return {Channel(low), Channel(down), Channel(value)};
    case 4: return {Channel(up), Channel(low), Channel(value)};
    default: return {Channel(value), Channel(low), Channel(down)};
  }
}

// The brightness, in 1/255, of a root's colour after `iterations`.
int ValueAfter(std::int32_t iterations) {
  // Clamped before the subtraction, which the least int32 would overflow.
  return FullValue - ValueStep * (std::clamp(iterations, 1, DarkestAfter + 1) - 1);
}

// A root's shade of `hue` after `iterations`.
Rgb Shade(std::uint32_t hue, std::int32_t iterations) { return FromHsv(hue, Saturation, ValueAfter(iterations)); }

int Between(int from, int to, int at, int span) { return from + (to - from) * at / span; }

}  // namespace

Rgb RootColour(std::uint32_t root, std::int32_t iterations) {
  return Shade(static_cast<std::uint32_t>(static_cast<std::uint64_t>(root) * GoldenAngle % FullTurn), iterations);
}

std::uint32_t RootHue(std::string_view texts) {
  // FNV-1a, then a finaliser that spreads texts alike but in a last digit.
  std::uint64_t hash = 0xCBF29CE484222325u;
  for (const char c : texts) {
    hash ^= static_cast<unsigned char>(c == ',' ? '.' : c);
    hash *= 0x100000001B3u;
  }
  hash = (hash ^ (hash >> 30)) * 0xBF58476D1CE4E5B9u;
  hash = (hash ^ (hash >> 27)) * 0x94D049BB133111EBu;
  hash ^= hash >> 31;
  return static_cast<std::uint32_t>(hash % FullTurn);
}

Rgb IterationColour(std::int32_t iterations) {
  const auto step = static_cast<std::uint32_t>(std::clamp(iterations, 1, RampLength) - 1);
  return FromHsv(RampFirstHue - RampStep * step, Saturation, FullValue);
}

Rgb ValueColour(std::uint32_t level, std::int32_t iterations) {
  const int top = static_cast<int>(ValueLevels) - 1;
  const int at = static_cast<int>(std::min(level, ValueLevels - 1)) * ValueSteps;
  const int step = std::min(at / top, ValueSteps - 1), within = at - step * top;
  const Rgb& from = ValueMap[step];
  const Rgb& to = ValueMap[step + 1];
  const int value = ValueAfter(iterations);
  const auto channel = [&](std::uint8_t Rgb::*part) {
    return Channel(Between(from.*part, to.*part, within, top) * value / FullValue);
  };
  return {channel(&Rgb::red), channel(&Rgb::green), channel(&Rgb::blue)};
}

Rgb OutcomeColour(PixelOutcome outcome) { return FixedColours[static_cast<int>(outcome)]; }

Rgb PixelColour(const Pixel& pixel) {
  return pixel.outcome == PixelOutcome::Converged ? RootColour(pixel.root, pixel.iterations)
                                                  : OutcomeColour(pixel.outcome);
}

MapColours::MapColours(ColourRule rule, const BasinMap& map) : rule_(rule) {
  if (rule_ != ColourRule::Root) return;
  hues_.reserve(map.roots.size());
  for (const BasinRoot& root : map.roots) AddRoot(root.texts);
}

void MapColours::AddRoot(std::string_view texts) {
  if (rule_ == ColourRule::Root) hues_.push_back(RootHue(texts));
}

Rgb MapColours::Of(const Pixel& pixel) const {
  if (pixel.outcome != PixelOutcome::Converged) return OutcomeColour(pixel.outcome);
  switch (rule_) {
    case ColourRule::FirstMet: break;
    case ColourRule::Root: return Shade(hues_[pixel.root], pixel.iterations);
    case ColourRule::Iterations: return IterationColour(pixel.iterations);
    case ColourRule::ValueX1:
    case ColourRule::ValueX2:
    case ColourRule::ValueX3: return ValueColour(pixel.root, pixel.iterations);
  }
  return RootColour(pixel.root, pixel.iterations);
}

Rgb MapColours::OfRoot(std::uint32_t root) const {
  return Of(Pixel{1, root, PixelOutcome::Converged, 0, true});
}

std::string ColourText(Rgb colour) {
  constexpr char Digits[] = "0123456789ABCDEF";
  std::string text = "#";
  for (const std::uint8_t channel : {colour.red, colour.green, colour.blue}) {
    text += Digits[channel >> 4];
    text += Digits[channel & 0xF];
  }
  return text;
}

}  // namespace newton3::basin
