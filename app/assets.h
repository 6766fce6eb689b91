// The program's two images, compiled in from their XPM sources.  Building
// them from the arrays takes no image plugin, so nothing is searched or
// loaded for them at start-up.
#pragma once

#include <QImage>

namespace newton3::app {

// The picture of the equation system: 136 x 163, white, black and red.
QImage EquationPicture();

// The application icon: 32 x 32, 16 colours, with a transparent mask.
QImage ApplicationIcon();

}  // namespace newton3::app
