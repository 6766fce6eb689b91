#include "basin_io/png_image.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <vector>

#include "basin_io/write_error.h"

namespace newton3::basin {
namespace {

// An error goes back to the call that met it by a longjmp, with errno as
// the failed write set it; neither an error nor a warning (none comes for a
// well-formed image) is written anywhere.
[[noreturn]] void ReturnError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void IgnoreWarning(png_structp, png_const_charp) {}

}  // namespace

struct PngWriter::State {
  png_structp png = nullptr;
  png_infop info = nullptr;
  std::FILE* file = nullptr;
  ~State() { png_destroy_write_struct(&png, &info); }
};

PngWriter::PngWriter() : state_(std::make_unique<State>()) {}
PngWriter::~PngWriter() = default;

// Each call sets its own return point, and holds nothing with a destructor
// past it: the longjmp leaves no frame in between.
std::error_code PngWriter::Start(std::FILE* file, std::uint32_t width, std::uint32_t height) {
  State& state = *state_;
  state.file = file;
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
  return {};
}

std::error_code PngWriter::Row(const std::uint8_t* rgb) {
  errno = 0;
  if (setjmp(png_jmpbuf(state_->png))) return LastWriteError();
  png_write_row(state_->png, rgb);
  return {};
}

std::error_code PngWriter::Finish() {
  errno = 0;
  if (setjmp(png_jmpbuf(state_->png))) return LastWriteError();
  png_write_end(state_->png, nullptr);
  if (std::fflush(state_->file) != 0) return LastWriteError();
  return {};
}

std::error_code WritePng(std::FILE* file, std::uint32_t width, std::uint32_t height, const RgbRowSource& row,
                         const RowsWritten& written) {
  std::vector<std::uint8_t> rgb(3 * static_cast<std::size_t>(width));
  PngWriter writer;
  if (const std::error_code error = writer.Start(file, width, height)) return error;
  for (std::uint32_t j = 0; j < height; ++j) {
    row(j, rgb.data());
    if (const std::error_code error = writer.Row(rgb.data())) return error;
    if (written && !written(j + 1)) return std::make_error_code(std::errc::operation_canceled);
  }
  return writer.Finish();
}

}  // namespace newton3::basin
