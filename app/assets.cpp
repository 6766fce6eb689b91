/*
 * Builds both images afresh on each call from XPM arrays compiled in here.
 */
#include "app/assets.h"

#include "app/assets/equation.xpm"
#include "app/assets/icon.xpm"

namespace newton3::app {

QImage EquationPicture() { return QImage(equation_xpm); }

QImage ApplicationIcon() { return QImage(icon_xpm); }

}  // namespace newton3::app
