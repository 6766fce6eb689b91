/*
 * Turns three NAME=LO:HI texts into a search box, whatever order they come in, and keeps the texts
 * of the ends beside it. Each end is rounded away from the middle, so the box never loses a number
 * that was typed.
 */
#include "verify_io/box_texts.h"

#include "basin_io/basin_arguments.h"
#include "verify/exact_decimal.h"

namespace newton3::verify {

TypedBox ReadBox(std::string_view option, const std::vector<std::string>& texts, RangeTold told) {
  const std::string name(option);
  TypedBox typed;  // each coordinate filled below, or the box refused
  bool given[3] = {};
  for (const std::string& text : texts) {
    const basin::GridAxis axis = basin::ReadCoordinateRange(option, text);
    const auto ends = basin::SplitRange(std::string_view(text).substr(text.find('=') + 1));
    const auto k = static_cast<std::size_t>(axis.coordinate);
    const std::string coordinate(basin::CoordinateNames[k]);
    if (given[k]) throw basin::BasinInputError(name + ": " + coordinate + " is given twice");
    given[k] = true;
    // Too wide is told from the ends read outwards.
    const ExactDecimal lo(ends->first), hi(ends->second);
    const Extended below = lo.Below(), above = hi.Above();
    // "0.1:0.1" is empty by its texts, but its outward ends differ because 0.1 has no exact binary
    // value, so ByEnds accepts it.
    const int order = told == RangeTold::ByTexts ? Compare(lo, hi) : below < above ? -1 : below == above ? 0 : 1;
    if (order >= 0)
      basin::FailRange(option, text, order == 0 ? basin::GridFault::EmptyRange : basin::GridFault::ReversedRange);
    const basin::GridAxis outwards{axis.coordinate, below, above};
    if (const auto fault = basin::CheckRange(outwards)) basin::FailRange(option, text, *fault);
    typed.box[k] = {outwards.lo, outwards.hi};
    typed.ends[k] = {ends->first, ends->second};
  }
  // Repeats were refused above, so a missing flag means a coordinate that no text named.
  for (std::size_t k = 0; k < 3; ++k)
    if (!given[k]) {
      const std::string coordinate(basin::CoordinateNames[k]);
      throw basin::BasinInputError(name + ": " + coordinate + " has no range: give --box " + coordinate + "=LO:HI");
    }
  return typed;
}

}  // namespace newton3::verify
