// The layout of a binary part, as basin --part writes it and the merge reads
// it back.  Numbers of fixed size are little-endian:
//   magic (8 bytes), version (u32)
//   header: length (u32), the part's header line (PartHeader) without LF,
//           CRC-32 of every byte before it
//   blocks: raw length (u32, 1 .. MaxBlockBytes), stored length (u32),
//           the raw bytes deflated by zlib (one stream, nothing after
//           it), CRC-32 of the block's bytes before it
//   end:    0 (u32), the pixels of the part (u64), CRC-32 of every byte of
//           the file before it
// A block's raw bytes are whole records, one per pixel in row order, each
// a code and the iterations, both unsigned LEB128 in their shortest form:
//   code < FirstRootCode: the outcome NonConvergedOutcomes[code];
//   FirstRootCode + r: converged to root r of the part, the roots numbered
//   in the order first met; r one past the roots so far is a new root, and
//   its texts follow the code (their length, then the bytes), never those
//   of an earlier root of the part.
// A part of a value rule (its header's colours=) numbers no roots: there
// FirstRootCode + L is a converged pixel at level L (below ValueLevels),
// with no texts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "basin/basin_pixel.h"

namespace newton3::basin {

inline constexpr std::string_view PartMagic{"\x89N3PART\n", 8};
inline constexpr std::uint32_t PartVersion = 1;

// A block is written once its records reach BlockTarget bytes.
inline constexpr std::size_t BlockTarget = 1 << 16;
// More than any block: the target, and a record of the longest root texts.
inline constexpr std::size_t MaxBlockBytes = 1 << 17;
// More than the three texts of any root, as the result box writes them.
inline constexpr std::size_t LongestRootTexts = 3 * 23 + 2;

inline constexpr PixelOutcome NonConvergedOutcomes[] = {PixelOutcome::Singular, PixelOutcome::Limit,
                                                        PixelOutcome::ZeroDivide, PixelOutcome::Overflow,
                                                        PixelOutcome::Invalid};
inline constexpr std::uint32_t FirstRootCode = std::size(NonConvergedOutcomes);

}  // namespace newton3::basin
