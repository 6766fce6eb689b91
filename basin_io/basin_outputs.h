// What a basin map is written as: the picture, the table of pixels and the
// legend.
#pragma once

#include <cstdio>
#include <cstdint>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "basin/basin_colours.h"
#include "basin/basin_map.h"
#include "basin_io/png_image.h"

namespace newton3::basin {

// The RGB bytes of a row of `width` pixels in `colours`, as the PNG image
// has them; each converged pixel's root must have been added to `colours`.
void RgbRow(const Pixel* row, std::int32_t width, const MapColours& colours, std::uint8_t* rgb);

// The TSV line of pixel (i, j) of `grid` (see WriteBasinTsv), with its LF,
// appended to `line`; `rootTexts` are a converged pixel's root's.
void AppendPixelLine(std::string& line, const BasinGrid& grid, std::int32_t i, std::int32_t j, const Pixel& pixel,
                     std::string_view rootTexts);

// The texts of pixel (i, j)'s root if it converged, else none: the map's
// `roots`, or by a value rule, which keeps none, solved again into `solved`
// (SolvedRootTexts; the unit must be in its start-up state).
std::string_view PixelRootTexts(const BasinGrid& grid, std::int32_t i, std::int32_t j, const Pixel& pixel,
                                const std::vector<BasinRoot>& roots, std::string& solved);

// The map's rows as a PNG image, pixel (i, j) at column i and row j in the
// colours of `rule`.  Returns the write error, if any, or ECANCELED once
// `written` stops it; std::bad_alloc.
std::error_code WriteBasinPng(std::FILE* file, const BasinMap& map, ColourRule rule,
                              const RowsWritten& written = {});

// One line per pixel of the map's rows of `grid`, row after row from the
// top, each from the left:
//   i TAB j TAB x1 TAB x2 TAB x3 [TAB a TAB b TAB c] TAB iterations TAB outcome
// with the start point and, where the grid varies a parameter, the pixel's
// parameters (LineReals) in 20 hexadecimal digits (as read-real writes them)
// and the outcome's name (OutcomeNames); a converged pixel's line goes on
// with TAB and the root's x1 TAB x2 TAB x3 as the result box writes them
// (PixelRootTexts: a value rule's solved again).
// Returns the write error, if any, or ECANCELED once `written` (told after
// each of the map's rows) stops it.
std::error_code WriteBasinTsv(std::FILE* file, const BasinGrid& grid, const BasinMap& map,
                              const RowsWritten& written = {});

// A header line, then one line per root, in order, and one per other
// outcome, all tab-separated:
//   outcome  colour  pixels  x1  x2  x3
//   root 1   #FF4C4C 1234    1.70160111438899 ...
//   singular #FFFFFF 0
// A root's colour is that of one iteration to it by `rule`; the pixels add
// up to the map's.  With `proofs` (one text per root), the header and each
// root's line go on with a column "proven radius" and the root's text.
// By a value rule, a colour bar in place of the roots: the header names the
// coordinate, a line "converged" gives the converged pixels, then a line for
// each of ValueTicks, its colour (one iteration) and the value, the outcome
// and the pixels empty:
//   outcome    colour   pixels  x2
//   converged           5231
//              #440154          0.0001
//   ...
std::string BasinLegend(const BasinMap& map, ColourRule rule, const std::vector<std::string>* proofs = nullptr);

}  // namespace newton3::basin
