// Centring a window's outer rectangle on a screen.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace newton3::app {

// The top-left corner that centres `outer` on `screen`: (screen size − outer
// size) / 2 truncated toward zero, a negative offset raised to 0.
QPoint CentredTopLeft(const QRect& screen, const QSize& outer);

}  // namespace newton3::app
