// Centring a window's outer rectangle on a screen.
#pragma once

#include <QEvent>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace newton3::app {

// The top-left corner that centres `outer` on `screen`: (screen size − outer
// size) / 2 truncated toward zero, a negative offset raised to 0.
QPoint CentredTopLeft(const QRect& screen, const QSize& outer);

// Keeps a top-level window's outer rectangle centred on a screen until it
// is placed for good.  A window manager's frame is known only after the
// window has been mapped (until then the outer rectangle is the client
// area), so the window is centred when it is shown and again when the frame
// turns up; the placement is final once the frame is known or the window
// has been activated, and afterwards the window stays where it is put.
class CentredPlacement {
 public:
  // From the window's event(), after the window has handled an event of
  // `type`.
  void Follow(QWidget& window, QEvent::Type type, const QRect& screen);

 private:
  bool placed_ = false;
};

}  // namespace newton3::app
