#include "app/window_placement.h"

#include <algorithm>

namespace newton3::app {

QPoint CentredTopLeft(const QRect& screen, const QSize& outer) {
  return screen.topLeft() + QPoint(std::max(0, (screen.width() - outer.width()) / 2),
                                   std::max(0, (screen.height() - outer.height()) / 2));
}

}  // namespace newton3::app
