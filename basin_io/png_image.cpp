#include "basin_io/png_image.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <vector>

#include "basin_io/write_error.h"

namespace newton3::basin {
namespace {

// An error goes back to WritePng by a longjmp, with errno as the failed
// write set it; neither an error nor a warning (none comes for a well-formed
// image) is written anywhere.
[[noreturn]] void ReturnError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void IgnoreWarning(png_structp, png_const_charp) {}

struct WriteState {
  png_structp png = nullptr;
  png_infop info = nullptr;
  ~WriteState() { png_destroy_write_struct(&png, &info); }
};

}  // namespace

std::error_code WritePng(std::FILE* file, std::uint32_t width, std::uint32_t height, const RgbRowSource& row,
                         const RowsWritten& written) {
  // Everything with a destructor is made before the setjmp, and nothing
  // that the longjmp would leave in a changed state is used after it.
  std::vector<png_byte> rgb(3 * static_cast<std::size_t>(width));
  WriteState state;
  state.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, ReturnError, IgnoreWarning);
  if (!state.png) return std::make_error_code(std::errc::not_enough_memory);
  state.info = png_create_info_struct(state.png);
  if (!state.info) return std::make_error_code(std::errc::not_enough_memory);

  errno = 0;
  if (setjmp(png_jmpbuf(state.png))) return LastWriteError();
  png_init_io(state.png, file);
  // The library's own limits (a million pixels a side) are for reading.
  png_set_user_limits(state.png, PNG_UINT_31_MAX, PNG_UINT_31_MAX);
  png_set_IHDR(state.png, state.info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(state.png, state.info);
  for (std::uint32_t j = 0; j < height; ++j) {
    row(j, rgb.data());
    png_write_row(state.png, rgb.data());
    if (written && !written(j + 1)) return std::make_error_code(std::errc::operation_canceled);
  }
  png_write_end(state.png, nullptr);
  if (std::fflush(file) != 0) return LastWriteError();
  return {};
}

}  // namespace newton3::basin
