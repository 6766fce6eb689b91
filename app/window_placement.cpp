/*
 * Works out where a window's outer rectangle is centred, and moves the window there on show, move
 * and activation events until its placement is final.
 */
#include "app/window_placement.h"

#include <QWidget>
#include <algorithm>

namespace newton3::app {

QPoint CentredTopLeft(const QRect& screen, const QSize& outer) {
  return screen.topLeft() + QPoint(std::max(0, (screen.width() - outer.width()) / 2),
                                   std::max(0, (screen.height() - outer.height()) / 2));
}

void CentredPlacement::Follow(QWidget& window, QEvent::Type type, const QRect& screen) {
  if (placed_ || !window.isVisible()) return;
  if (type != QEvent::Show && type != QEvent::Move && type != QEvent::WindowActivate) return;
  const QPoint target = CentredTopLeft(screen, window.frameGeometry().size());
  if (window.pos() != target) window.move(target);
  // Equal outer and client sizes mean no frame is known yet, so a later event centres again.
  placed_ = type == QEvent::WindowActivate || window.frameGeometry().size() != window.size();
}

}  // namespace newton3::app
