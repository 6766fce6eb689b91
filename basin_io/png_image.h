// An 8-bit RGB image written as PNG with libpng, row by row.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <system_error>

namespace newton3::basin {

// Writes an image to `file` a row at a time, from the top, without a time
// stamp or anything else that would make two writes of one image differ,
// holding no more than a row.  Each call returns the write error, if any
// (EIO if the library's error tells nothing more), after which the image is
// not to be written on; `file` is left open either way.
class PngWriter {
 public:
  PngWriter();
  ~PngWriter();
  PngWriter(const PngWriter&) = delete;
  PngWriter& operator=(const PngWriter&) = delete;

  // Writes what comes before the rows.
  std::error_code Start(std::FILE* file, std::uint32_t width, std::uint32_t height);
  // The next row: 3 * width bytes, red, green, blue per pixel.
  std::error_code Row(const std::uint8_t* rgb);
  // Writes what comes after the rows and flushes `file`.
  std::error_code Finish();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// Fills row j (from the top) of 3 * width bytes: red, green, blue per pixel.
using RgbRowSource = std::function<void(std::uint32_t j, std::uint8_t* rgb)>;

// Told after each row how many rows are written; returns false to stop the
// write, which then returns ECANCELED.
using RowsWritten = std::function<bool(std::uint32_t rows)>;

// The whole image, its rows from `row`, with PngWriter.
std::error_code WritePng(std::FILE* file, std::uint32_t width, std::uint32_t height, const RgbRowSource& row,
                         const RowsWritten& written = {});

}  // namespace newton3::basin
