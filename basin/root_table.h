// The distinct roots that a worker of a sweep has met.  Two converged
// results are the same root when the result box writes them alike (each
// component by ExtendedToGeneralText).
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "basin/first_met_numbers.h"
#include "core/extended.h"

namespace newton3::basin {

class RootTable {
 public:
  // The root's number in this table (from 0, in the order first met).
  std::uint32_t IdOf(const Extended (&x)[3]);

  // The three texts of root `id`, separated by tabs.
  const std::string& Texts(std::uint32_t id) const { return texts_[id]; }
  std::size_t Size() const { return texts_.size(); }

 private:
  // Runs converge to the very same bits again and again: those skip the
  // text conversion.
  struct Bits {
    std::uint64_t significand[3];
    std::uint16_t signExponent[3];
    bool operator==(const Bits&) const = default;
  };
  struct BitsHash {
    std::size_t operator()(const Bits& bits) const noexcept;
  };

  std::unordered_map<Bits, std::uint32_t, BitsHash> byBits_;
  FirstMetNumbers numbers_;
  std::vector<std::string> texts_;
};

}  // namespace newton3::basin
