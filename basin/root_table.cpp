#include "basin/root_table.h"

#include <utility>

#include "command/number_text.h"

namespace newton3::basin {
namespace {

// Beyond this many distinct bit patterns the cache is started afresh, so
// that it cannot grow with the map.
constexpr std::size_t MaxCachedBits = 1 << 16;

}  // namespace

std::size_t RootTable::BitsHash::operator()(const Bits& bits) const noexcept {
  std::uint64_t hash = 0;
  for (int k = 0; k < 3; ++k) {
    hash = (hash ^ bits.significand[k]) * 0x9E3779B97F4A7C15u;
    hash = (hash ^ bits.signExponent[k]) * 0x9E3779B97F4A7C15u;
  }
  return static_cast<std::size_t>(hash ^ (hash >> 32));
}

std::uint32_t RootTable::IdOf(const Extended (&x)[3]) {
  Bits bits{};
  for (int k = 0; k < 3; ++k) {
    const ExtendedBits parts = BitsOf(x[k]);
    bits.significand[k] = parts.significand;
    bits.signExponent[k] = parts.signExponent;
  }
  if (const auto cached = byBits_.find(bits); cached != byBits_.end()) return cached->second;

  std::string key;
  for (int k = 0; k < 3; ++k) {
    if (k) key += '\t';
    key += ExtendedToGeneralText(x[k]);
  }
  const auto [id, added] = numbers_.Of(key);
  if (added) texts_.push_back(std::move(key));
  if (byBits_.size() >= MaxCachedBits) byBits_.clear();
  byBits_.emplace(bits, id);
  return id;
}

}  // namespace newton3::basin
