/*
 * Paints the frame's picture with the Newton path or a marker over it, and reports mouse gestures
 * as signals. A press starts a pending drag, enough movement turns it into a pan or a rectangle,
 * and the release emits the one signal that fits. Positions stay in widget units until a signal is
 * emitted, when MapPosition scales them to map pixels. The frame is only read here: during a pan
 * the picture is merely drawn shifted, and moving the map is left to the signal's receiver.
 */
#include "map/map_canvas.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWheelEvent>
#include <cmath>

#include "map/map_view.h"

namespace newton3::map {
namespace {

// Each notch of a wheel (120 eighths of a degree) zooms by this.
constexpr double WheelZoom = 1.25;

}  // namespace

MapCanvas::MapCanvas(const MapFrame& frame, QWidget* parent) : QWidget(parent), frame_(frame) {
  // Without tracking, Qt delivers moves only while a button is held, and Hovered would not follow
  // a free pointer.
  setMouseTracking(true);
  // Qt then no longer clears the background, so paintEvent must cover every pixel itself; its
  // fillRect does so where the picture does not reach.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // The keys move the map: Tab reaches it as a click does.
  setFocusPolicy(Qt::StrongFocus);
  // Enough map to point at, and to see where a zoom went.
  setMinimumSize(200, 150);
}

QSize MapCanvas::MapSize() const {
  const double ratio = devicePixelRatioF();
  return {static_cast<int>(std::lround(width() * ratio)), static_cast<int>(std::lround(height() * ratio))};
}

QPointF MapCanvas::MapPosition(QPointF widgetPosition) const { return widgetPosition * devicePixelRatioF(); }

void MapCanvas::SetPath(std::vector<std::array<Extended, 3>> points, const QuantityPoint& origin) {
  path_ = std::move(points);
  origin_ = origin;
  update();
}

void MapCanvas::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().window());
  // Picture and path share this shift, so they stay aligned while a pan follows the pointer.
  const QPointF shift = drag_ == Drag::Pan ? dragAt_ - pressedAt_ : QPointF();
  painter.drawImage(shift, frame_.Image());
  if (drag_ == Drag::Rectangle) {
    painter.setPen(QPen(Qt::white, 1, Qt::DashLine));
    painter.drawRect(QRectF(pressedAt_, dragAt_).normalized());
  }
  if (path_.empty() || frame_.Image().isNull()) return;
  const basin::BasinGrid& grid = frame_.Grid();
  const double ratio = devicePixelRatioF();
  // Iterates far off the map would overflow the painter's coordinates.
  const auto onWidget = [&](Extended across, Extended up) {
    // PositionOf answers in map pixels, so the result is divided by the ratio to reach widget
    // units before the shift, already in those units, is added.
    double x, y;
    PositionOf(grid, across, up, x, y);
    return QPointF(std::clamp(x, -1e6, 1e6), std::clamp(y, -1e6, 1e6)) / ratio + shift;
  };
  if (grid.VariesParameters()) {
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF at = onWidget(origin_[static_cast<std::size_t>(grid.across.coordinate)],
                                origin_[static_cast<std::size_t>(grid.down.coordinate)]);
    // A wide white stroke under a thin black one keeps the mark visible on light and dark basins
    // alike.
    for (const auto& [colour, width] : {std::pair{Qt::white, 3}, std::pair{Qt::black, 1}}) {
      painter.setPen(QPen(colour, width));
      painter.drawEllipse(at, 6, 6);
      painter.drawLine(at - QPointF(10, 0), at + QPointF(10, 0));
      painter.drawLine(at - QPointF(0, 10), at + QPointF(0, 10));
    }
    return;
  }
  // The start gets a small white ring and the last iterate a yellow dot, drawn after the line so
  // that it lies on top. A path of one point has no segment, only the two marks.
  QPainterPath line;
  QPointF last;
  for (std::size_t k = 0; k < path_.size(); ++k) {
    last = onWidget(path_[k][static_cast<std::size_t>(grid.across.coordinate)],
                    path_[k][static_cast<std::size_t>(grid.down.coordinate)]);
    if (k == 0) {
      line.moveTo(last);
      painter.setPen(QPen(Qt::white, 2));
      painter.drawEllipse(last, 3, 3);
    } else {
      line.lineTo(last);
    }
  }
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(Qt::white, 3));
  painter.drawPath(line);
  painter.setPen(QPen(Qt::black, 1));
  painter.drawPath(line);
  painter.setBrush(Qt::yellow);
  painter.drawEllipse(last, 5, 5);
}

void MapCanvas::resizeEvent(QResizeEvent*) { emit Resized(); }

void MapCanvas::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  drag_ = Drag::Pending;
  pressedAt_ = dragAt_ = event->position();
}

void MapCanvas::mouseMoveEvent(QMouseEvent* event) {
  emit Hovered(MapPosition(event->position()));
  if (drag_ == Drag::None) return;
  dragAt_ = event->position();
  // Shift is looked at only when the threshold is crossed; pressing or releasing it later does not
  // change the kind of drag. Below the threshold the press still counts as a click.
  if (drag_ == Drag::Pending &&
      (dragAt_ - pressedAt_).manhattanLength() >= QApplication::startDragDistance())
    drag_ = event->modifiers() & Qt::ShiftModifier ? Drag::Rectangle : Drag::Pan;
  if (drag_ != Drag::Pending) update();
}

void MapCanvas::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || drag_ == Drag::None) return;
  // The state is cleared before any signal goes out, so a slot called directly, or a repaint it
  // causes, no longer sees a drag in progress.
  const Drag drag = drag_;
  drag_ = Drag::None;
  dragAt_ = event->position();
  update();
  switch (drag) {
    // A click reports where the button went down, so a slight slip before the release does not
    // move the chosen point.
    case Drag::Pending: emit Clicked(MapPosition(pressedAt_)); break;
    // A difference of positions can be converted too, since MapPosition only scales and adds no
    // offset.
    case Drag::Pan: emit PanRequested(MapPosition(dragAt_ - pressedAt_)); break;
    case Drag::Rectangle: emit ZoomToRequested(MapPosition(pressedAt_), MapPosition(dragAt_)); break;
    case Drag::None: break;
  }
}

void MapCanvas::wheelEvent(QWheelEvent* event) {
  // Fractions of a notch count: a delta of 120 zooms by 1.25, 240 by 1.5625 and -120 by 0.8. A
  // purely horizontal scroll gives zero and no request.
  const double notches = event->angleDelta().y() / 120.0;
  if (notches != 0) emit ZoomRequested(MapPosition(event->position()), std::pow(WheelZoom, notches));
  event->accept();
}

}  // namespace newton3::map
