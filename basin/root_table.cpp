#include "basin/root_table.h"

#include <limits>

#include "basin/basin_pixel.h"

namespace newton3::basin {
namespace {

// Enough slots for the bit patterns of a map's few roots; few enough to stay
// in a core's cache.
constexpr std::size_t CacheSlots = 1 << 12;
constexpr std::uint32_t NoId = std::numeric_limits<std::uint32_t>::max();

}  // namespace

std::uint32_t RootTable::IdOf(const Extended (&x)[3]) {
  Bits bits{};
  std::uint64_t hash = 0;
  for (int k = 0; k < 3; ++k) {
    const ExtendedBits parts = BitsOf(x[k]);
    bits.significand[k] = parts.significand;
    bits.signExponent[k] = parts.signExponent;
    hash = (hash ^ parts.significand) * 0x9E3779B97F4A7C15u;
    hash = (hash ^ parts.signExponent) * 0x9E3779B97F4A7C15u;
  }
  if (cache_.empty()) cache_.assign(CacheSlots, CachedBits{{}, NoId});
  CachedBits& slot = cache_[(hash ^ (hash >> 32)) & (CacheSlots - 1)];
  if (slot.id != NoId && slot.bits == bits) return slot.id;

  const std::uint32_t id = numbers_.Of(RootTexts(x)).first;
  slot = {bits, id};
  return id;
}

}  // namespace newton3::basin
