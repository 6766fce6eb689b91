// The distinct roots that a worker of a sweep has met.  Two converged
// results are the same root when the result box writes them alike (each
// component by ExtendedToGeneralText).
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "basin/first_met_numbers.h"
#include "core/extended.h"

namespace newton3::basin {

class RootTable {
 public:
  // The root's number in this table (from 0, in the order first met).
  std::uint32_t IdOf(const Extended (&x)[3]);

  // The three texts of root `id`, separated by tabs; valid until the next
  // IdOf.
  std::string_view Texts(std::uint32_t id) const { return numbers_.Texts(id); }
  std::size_t Size() const { return numbers_.Size(); }

 private:
  // Runs converge to the very same bits again and again: those skip the
  // text conversion.  A slot per hash, the last bits met there.
  struct Bits {
    std::uint64_t significand[3];
    std::uint16_t signExponent[3];
    bool operator==(const Bits&) const = default;
  };
  struct CachedBits {
    Bits bits;
    std::uint32_t id;  // NoId: empty
  };

  std::vector<CachedBits> cache_;
  FirstMetNumbers numbers_;
};

}  // namespace newton3::basin
