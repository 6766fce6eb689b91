// An 8-bit RGB image written as PNG with libpng.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <system_error>

namespace newton3::basin {

// Fills row j (from the top) of 3 * width bytes: red, green, blue per pixel.
using RgbRowSource = std::function<void(std::uint32_t j, std::uint8_t* rgb)>;

// Told after each row how many rows are written; returns false to stop the
// write, which then returns ECANCELED.
using RowsWritten = std::function<bool(std::uint32_t rows)>;

// Writes the whole image to `file`, one row at a time, without a time stamp
// or anything else that would make two writes of one image differ.  Returns
// the write error, if any (EIO if the library's error tells nothing more);
// `file` is left open either way.
std::error_code WritePng(std::FILE* file, std::uint32_t width, std::uint32_t height, const RgbRowSource& row,
                         const RowsWritten& written = {});

}  // namespace newton3::basin
