#include "cli/png_image.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <vector>

namespace newton3::cli {
namespace {

// An error goes back to WritePng by a longjmp, leaving errno as the failed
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

bool WritePng(std::FILE* file, std::uint32_t width, std::uint32_t height, const RgbRowSource& row) {
  // Everything with a destructor is made before the setjmp, and nothing
  // that the longjmp would leave in a changed state is used after it.
  std::vector<png_byte> rgb(3 * static_cast<std::size_t>(width));
  WriteState state;
  state.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, ReturnError, IgnoreWarning);
  if (!state.png) return errno = ENOMEM, false;
  state.info = png_create_info_struct(state.png);
  if (!state.info) return errno = ENOMEM, false;

  errno = 0;
  if (setjmp(png_jmpbuf(state.png))) {
    if (errno == 0) errno = EIO;
    return false;
  }
  png_init_io(state.png, file);
  // The library's own limits (a million pixels a side) are for reading.
  png_set_user_limits(state.png, PNG_UINT_31_MAX, PNG_UINT_31_MAX);
  png_set_IHDR(state.png, state.info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(state.png, state.info);
  for (std::uint32_t j = 0; j < height; ++j) {
    row(j, rgb.data());
    png_write_row(state.png, rgb.data());
  }
  png_write_end(state.png, nullptr);
  if (std::fflush(file) != 0) return false;
  return true;
}

}  // namespace newton3::cli
