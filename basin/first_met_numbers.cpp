/*
 * Finds a text by linear probing over slots that hold only numbers and hash halves. The texts sit
 * in the list, so a match is confirmed there and the slots can be rebuilt from the list alone.
 */
#include "basin/first_met_numbers.h"

#include <algorithm>
#include <functional>

namespace newton3::basin {
namespace {

constexpr std::size_t FirstSlots = 64;

}  // namespace

std::pair<std::uint32_t, bool> FirstMetNumbers::Of(std::string_view texts) {
  const std::size_t hash = std::hash<std::string_view>{}(texts);
  const auto high = static_cast<std::uint32_t>(hash >> 32);
  // Growing before the probe keeps empty slots in the table, and an empty slot is what ends the
  // loop below. Once 32 texts are held, the next call doubles 64 slots to 128.
  if (2 * (Size() + 1) > slots_.size()) Grow();
  const std::size_t mask = slots_.size() - 1;
  std::size_t at = hash & mask;
  for (; slots_[at].numberPlusOne != 0; at = (at + 1) & mask) {
    const std::uint32_t number = slots_[at].numberPlusOne - 1;
    if (slots_[at].hash == high && Texts(number) == texts) return {number, false};
  }
  const auto number = static_cast<std::uint32_t>(Size());
  // The slot is written only after Add, which may raise: no slot then names a text that the list
  // lacks.
  texts_.Add(texts);
  slots_[at] = {number + 1, high};
  return {number, true};
}

void FirstMetNumbers::Grow() {
  std::vector<Slot> grown(std::max(FirstSlots, 2 * slots_.size()), Slot{0, 0});
  const std::size_t mask = grown.size() - 1;
  for (std::uint32_t number = 0; number < Size(); ++number) {
    const std::size_t hash = std::hash<std::string_view>{}(Texts(number));
    std::size_t at = hash & mask;
    while (grown[at].numberPlusOne != 0) at = (at + 1) & mask;
    grown[at] = {number + 1, static_cast<std::uint32_t>(hash >> 32)};
  }
  slots_ = std::move(grown);
}

}  // namespace newton3::basin
