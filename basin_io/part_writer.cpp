/*
 * Streams pixels into the binary layout: Add encodes each one into raw_, and once 65536 bytes have
 * gathered, WriteBlock deflates and writes them. All output goes through Put, which also runs it
 * into wholeCrc_, the checksum that ends the file. Check Started after construction, add the
 * pixels in row order, then call Finish once, as it alone writes the records still held and the
 * end.
 */
#include "basin_io/part_writer.h"

#include <zlib.h>

#include <cerrno>
#include <stdexcept>

#include "basin/value_scale.h"
#include "basin_io/part_format.h"
#include "basin_io/part_header.h"
#include "basin_io/write_error.h"

namespace newton3::basin {
namespace {

// Seven bits a byte, lowest first, the top bit set on all but the last: 300 becomes AC 02. Zero
// still takes one byte.
void AppendLeb128(std::string& bytes, std::uint64_t value) {
  for (; value >= 0x80; value >>= 7) bytes += static_cast<char>((value & 0x7F) | 0x80);
  bytes += static_cast<char>(value);
}

std::uint32_t Crc(std::uint32_t crc, const void* bytes, std::size_t count) {
  return static_cast<std::uint32_t>(crc32(crc, static_cast<const Bytef*>(bytes), static_cast<uInt>(count)));
}

// Shifts rather than copies memory, so the bytes come out the same on a machine of either byte
// order.
void PutLittle(unsigned char* to, std::uint64_t value, int bytes) {
  for (int k = 0; k < bytes; ++k) to[k] = static_cast<unsigned char>(value >> (8 * k));
}

}  // namespace

PartWriter::PartWriter(std::FILE* file, const BasinGrid& grid, MapPart part)
    : file_(file),
      wholeCrc_(Crc(0, nullptr, 0)),
      levels_(!NumbersRoots(grid.colours)),
      stored_(compressBound(MaxBlockBytes)) {
  raw_.reserve(MaxBlockBytes);
  const std::string header = PartHeader(grid, part);
  if ((started_ = Put(PartMagic.data(), PartMagic.size()))) return;
  if ((started_ = PutNumber(PartVersion))) return;
  if ((started_ = PutNumber(static_cast<std::uint32_t>(header.size())))) return;
  if ((started_ = Put(header.data(), header.size()))) return;
  // Passed by value before Put updates it, so the header's CRC covers the bytes before it; its own
  // four bytes then count in the file's CRC.
  started_ = PutNumber(wholeCrc_);
}

std::error_code PartWriter::Put(const void* bytes, std::size_t count) {
  wholeCrc_ = Crc(wholeCrc_, bytes, count);
  errno = 0;
  if (std::fwrite(bytes, 1, count, file_) != count) return LastWriteError();
  return {};
}

std::error_code PartWriter::PutNumber(std::uint32_t value) {
  unsigned char bytes[4];
  PutLittle(bytes, value, 4);
  return Put(bytes, 4);
}

std::error_code PartWriter::Add(const Pixel& pixel, std::string_view rootTexts) {
  if (pixel.outcome == PixelOutcome::Converged && levels_) {
    if (pixel.root >= ValueLevels) throw std::logic_error("a level is past the value scale's");
    AppendLeb128(raw_, FirstRootCode + std::uint64_t{pixel.root});
  } else if (pixel.outcome == PixelOutcome::Converged) {
    // Since a new root gets no number beyond the next one, a reader can tell it by counting alone.
    if (pixel.root > roots_) throw std::logic_error("a part's roots are numbered in the order first met");
    AppendLeb128(raw_, FirstRootCode + std::uint64_t{pixel.root});
    if (pixel.root == roots_) {
      if (rootTexts.size() > LongestRootTexts) throw std::logic_error("a root's texts are longer than any");
      AppendLeb128(raw_, rootTexts.size());
      raw_ += rootTexts;
      ++roots_;
    }
  } else {
    std::uint32_t code = 0;
    while (NonConvergedOutcomes[code] != pixel.outcome) ++code;
    AppendLeb128(raw_, code);
  }
  AppendLeb128(raw_, static_cast<std::uint32_t>(pixel.iterations));
  ++pixels_;
  // Tested only after a whole record, so no record is split between blocks. A block holds at most
  // 65535 bytes and one more record, well below MaxBlockBytes, for which stored_ has room.
  return raw_.size() >= BlockTarget ? WriteBlock() : std::error_code();
}

std::error_code PartWriter::AddRow(const Pixel* row, std::int32_t width, const std::vector<BasinRoot>& roots) {
  for (std::int32_t i = 0; i < width; ++i) {
    const Pixel& pixel = row[i];
    // Add raises roots_, so a second pixel of the same new root, even in this row, comes without
    // texts.
    const bool first = pixel.outcome == PixelOutcome::Converged && !levels_ && pixel.root == roots_;
    if (const std::error_code error = Add(pixel, first ? std::string_view(roots[pixel.root].texts) : std::string_view()))
      return error;
  }
  return {};
}

std::error_code PartWriter::WriteBlock() {
  // Goes in as the room in stored_ and comes back as the bytes used.
  uLongf storedLength = static_cast<uLongf>(stored_.size());
  if (compress2(stored_.data(), &storedLength, reinterpret_cast<const Bytef*>(raw_.data()),
                static_cast<uLong>(raw_.size()), Z_DEFAULT_COMPRESSION) != Z_OK)
    throw std::logic_error("a block does not deflate into its bound");
  unsigned char lengths[8];
  PutLittle(lengths, raw_.size(), 4);
  PutLittle(lengths + 4, storedLength, 4);
  const std::uint32_t crc = Crc(Crc(Crc(0, nullptr, 0), lengths, 8), stored_.data(), storedLength);
  raw_.clear();
  if (const std::error_code error = Put(lengths, 8)) return error;
  if (const std::error_code error = Put(stored_.data(), storedLength)) return error;
  return PutNumber(crc);
}

std::error_code PartWriter::Finish() {
  // An empty block has to be skipped, because a raw length of 0 marks the end.
  if (!raw_.empty())
    if (const std::error_code error = WriteBlock()) return error;
  unsigned char end[12];
  PutLittle(end, 0, 4);
  PutLittle(end + 4, pixels_, 8);
  if (const std::error_code error = Put(end, 12)) return error;
  if (const std::error_code error = PutNumber(wholeCrc_)) return error;
  errno = 0;
  // Bytes may still wait in the stream's buffer, so a full disk may show only here.
  if (std::fflush(file_) != 0 || std::ferror(file_)) return LastWriteError();
  return {};
}

}  // namespace newton3::basin
