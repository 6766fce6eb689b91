// The window's three faces, set by pixel size so that nothing follows the
// screen's logical DPI.
#pragma once

#include <QFont>

#include "app/control_table.h"

namespace newton3::app {

// The free "MS Sans Serif" that Debian's fonts-wine ships; fontconfig does not
// search its folder, so the program loads it itself.
inline constexpr const char* WineSansSerifPath = "/usr/share/wine/fonts/ms_sans_serif.ttf";

// The regular 11-pixel face: "MS Sans Serif" when its file is there (loaded
// once), otherwise the system's regular sans-serif face.
QFont WindowFont();

// Whether WindowFont is the "MS Sans Serif" face.
bool HasWineSansSerif();

QFont FontFor(FontRole role);

}  // namespace newton3::app
