/*
 * Turns the bytes of a binary part back into pixel records, checking them as they come. ReadHeader
 * comes first, since it starts the running CRC of the whole file; ReadLevels, where it applies,
 * must come before the first Next. Next decodes from the inflated block and calls NextBlock when
 * that is used up, which either loads another block or checks the part's end. The file's bytes
 * pass through Take, so the CRC compared at the end covers header, lengths, blocks and their
 * stored CRCs alike.
 */
#include "basin_io/binary_part_reader.h"

#include <zlib.h>

#include "basin/value_scale.h"
#include "basin_io/part_format.h"
#include "basin_io/part_header.h"

namespace newton3::basin {
namespace {

std::uint32_t Crc(std::uint32_t crc, const void* bytes, std::size_t count) {
  return static_cast<std::uint32_t>(crc32(crc, static_cast<const Bytef*>(bytes), static_cast<uInt>(count)));
}

// Least significant byte first, whatever the machine's own order: the bytes 2C 01 00 00 give 300.
std::uint64_t Little(const unsigned char* bytes, int count) {
  std::uint64_t value = 0;
  for (int k = count - 1; k >= 0; --k) value = (value << 8) | bytes[k];
  return value;
}

// An unsigned LEB128 number of at most 32 bits from `bytes` at `at`, in
// its shortest form (no last byte 0 after others), as a part writes it.
bool ReadLeb128(const std::vector<unsigned char>& bytes, std::size_t& at, std::uint32_t& value) {
  // 64 bits wide, because a fifth byte reaches bit 34: the excess must survive to be compared with
  // UINT32_MAX. The bytes AC 02 give 44 + (2 << 7) = 300.
  std::uint64_t read = 0;
  for (int shift = 0; shift < 35; shift += 7) {
    if (at >= bytes.size()) return false;
    const unsigned char byte = bytes[at++];
    read |= std::uint64_t{byte & 0x7Fu} << shift;
    if (!(byte & 0x80)) {
      // 80 00 would be a second spelling of 0, so a last byte of 0 passes only when it stands
      // alone.
      if (read > UINT32_MAX || (byte == 0 && shift > 0)) return false;
      value = static_cast<std::uint32_t>(read);
      return true;
    }
  }
  return false;
}

}  // namespace

bool IsBinaryPart(std::string_view firstBytes) { return firstBytes.starts_with(PartMagic); }

void BinaryPartReader::Take(PartFile& file, void* to, std::size_t count, const char* where) {
  if (file.Read(to, count) != count)
    file.FailBytes("is cut: it ends at byte " + std::to_string(file.Offset()) + ", within " + where);
  // Stored CRCs are folded in here too, so a caller that compares one with wholeCrc_ must copy
  // wholeCrc_ before reading it.
  wholeCrc_ = Crc(wholeCrc_, to, count);
}

std::uint32_t BinaryPartReader::TakeNumber(PartFile& file, const char* where) {
  unsigned char bytes[4];
  Take(file, bytes, 4, where);
  return static_cast<std::uint32_t>(Little(bytes, 4));
}

std::string BinaryPartReader::ReadHeader(PartFile& file) {
  wholeCrc_ = Crc(0, nullptr, 0);
  char magic[PartMagic.size()];
  Take(file, magic, sizeof magic, "its magic");
  if (!IsBinaryPart({magic, sizeof magic})) file.FailBytes("does not start with a binary part's magic");
  const std::uint32_t version = TakeNumber(file, "its version");
  if (version != PartVersion)
    file.FailBytes("is a binary part of version " + std::to_string(version) + "; this program reads version " +
                   std::to_string(PartVersion));
  const std::uint32_t length = TakeNumber(file, "its header");
  // Checked before the string is allocated, so that a damaged length cannot ask for gigabytes.
  if (length > LongestPartHeader)
    file.FailBytes("its header's length " + std::to_string(length) + " is more than any part's header");
  std::string header(length, '\0');
  Take(file, header.data(), length, "its header");
  const std::uint32_t expected = wholeCrc_;
  if (TakeNumber(file, "its header") != expected) file.FailBytes("its header does not match its CRC-32");
  return header;
}

bool BinaryPartReader::NextBlock(PartFile& file) {
  blockAt_ = file.Offset();
  unsigned char lengths[8];
  Take(file, lengths, 4, "a block");
  const auto rawLength = static_cast<std::size_t>(Little(lengths, 4));
  // A raw length of 0 marks the end, followed by the pixel count (8 bytes) and the whole file's
  // CRC (4). With the length itself that makes 16 bytes, hence blockAt_ + 16 below.
  if (rawLength == 0) {
    unsigned char count[8];
    Take(file, count, 8, "its end");
    const std::uint32_t expected = wholeCrc_;
    if (TakeNumber(file, "its end") != expected)
      file.FailBytes("does not match the CRC-32 of the whole file at its end");
    if (Little(count, 8) != pixels_)
      file.FailBytes("its end counts " + std::to_string(Little(count, 8)) + " pixels, not the " +
                     std::to_string(pixels_) + " it holds");
    char after;
    // Read directly, not through Take, because here the end of the file is the good case.
    if (file.Read(&after, 1) != 0) file.FailBytes("has bytes after its end, at byte " + std::to_string(blockAt_ + 16));
    return false;
  }
  Take(file, lengths + 4, 4, "a block");
  const auto storedLength = static_cast<std::size_t>(Little(lengths + 4, 4));
  const std::string at = "the block at byte " + std::to_string(blockAt_);
  // Both lengths are bounded before the buffers grow to them; compressBound is the most that
  // zlib's compress makes of a full block.
  if (rawLength > MaxBlockBytes || storedLength > compressBound(MaxBlockBytes))
    file.FailBytes(at + " has a length that no part writes");
  stored_.resize(storedLength);
  Take(file, stored_.data(), storedLength, "a block");
  // The block's own CRC starts afresh and covers its two lengths as well as the stored bytes.
  const std::uint32_t crc = Crc(Crc(Crc(0, nullptr, 0), lengths, 8), stored_.data(), storedLength);
  if (TakeNumber(file, "a block") != crc) file.FailBytes(at + " does not match its CRC-32");
  raw_.resize(rawLength);
  uLongf inflated = static_cast<uLongf>(rawLength);
  uLong consumed = static_cast<uLong>(storedLength);
  // uncompress2 sets `inflated` to the bytes produced and `consumed` to those it used. A stream
  // that ends early still returns Z_OK, so both are compared with the lengths claimed.
  if (uncompress2(raw_.data(), &inflated, stored_.data(), &consumed) != Z_OK || inflated != rawLength)
    file.FailBytes(at + " does not inflate to its length");
  if (consumed != storedLength)
    file.FailBytes(at + " has " + std::to_string(storedLength - consumed) + " bytes after its zlib stream");
  rawAt_ = 0;
  return true;
}

void BinaryPartReader::FailRecord(const PartFile& file, const std::string& what) const {
  file.FailBytes("the block at byte " + std::to_string(blockAt_) + " holds a pixel that no part writes: " + what);
}

bool BinaryPartReader::Next(PartFile& file, std::int32_t limit, Record& record) {
  // raw_ starts empty, so the first call loads a block too. A record must lie within one block, as
  // decoding stops at the end of raw_.
  if (rawAt_ == raw_.size() && !NextBlock(file)) return false;
  std::uint32_t code = 0, iterations = 0;
  if (!ReadLeb128(raw_, rawAt_, code)) FailRecord(file, "its code is cut or too long");
  record.newRoot = false;
  record.rootTexts = {};
  // For these codes record.root is not written and may still hold an earlier pixel's number.
  if (code < FirstRootCode) {
    record.outcome = NonConvergedOutcomes[code];
  } else {
    record.outcome = PixelOutcome::Converged;
    record.root = code - FirstRootCode;
    if (levels_) {
      if (record.root >= ValueLevels) FailRecord(file, "level " + std::to_string(record.root) + ", past the scale's");
    } else if (record.root > roots_) {
      // Roots are numbered in the order they first appear. With roots_ at 2, numbers 0 and 1 are
      // known, 2 brings a new root with its texts, and 3 is refused as "root 4 before root 3".
      FailRecord(file, "root " + std::to_string(record.root + 1) + " before root " + std::to_string(roots_ + 1));
    } else if (record.root == roots_) {
      std::uint32_t length = 0;
      if (!ReadLeb128(raw_, rawAt_, length) || length > LongestRootTexts || length > raw_.size() - rawAt_)
        FailRecord(file, "a root's texts are cut or too long");
      record.newRoot = true;
      // The view points into raw_, which the next block overwrites.
      record.rootTexts = {reinterpret_cast<const char*>(raw_.data()) + rawAt_, length};
      rawAt_ += length;
      ++roots_;
    }
  }
  if (!ReadLeb128(raw_, rawAt_, iterations)) FailRecord(file, "its iterations are cut or too long");
  // Compared unsigned, before the cast below, so that a number past INT32_MAX cannot turn
  // negative.
  if (iterations > static_cast<std::uint32_t>(limit))
    FailRecord(file, std::to_string(iterations) + " iterations, past the limit " + std::to_string(limit));
  if (record.outcome == PixelOutcome::Limit && iterations != static_cast<std::uint32_t>(limit))
    FailRecord(file, "the outcome limit after " + std::to_string(iterations) + " iterations, not the limit " +
                         std::to_string(limit));
  record.iterations = static_cast<std::int32_t>(iterations);
  ++pixels_;
  return true;
}

}  // namespace newton3::basin
