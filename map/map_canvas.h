// The map on screen: the frame's picture at one map pixel per device pixel,
// the Newton path over it, and the mouse turned into navigation requests in
// map pixels (device pixels from the top left corner).
#pragma once

#include <QPointF>
#include <QWidget>
#include <array>
#include <vector>

#include "map/map_frame.h"
#include "map/map_view.h"

namespace newton3::map {

class MapCanvas : public QWidget {
  Q_OBJECT

 public:
  // Shows `frame`, which the caller owns and keeps while the canvas lives.
  explicit MapCanvas(const MapFrame& frame, QWidget* parent = nullptr);

  // The map's size for the widget's current size: its size times the device
  // pixel ratio, rounded.
  QSize MapSize() const;
  // A position on the widget in map pixels.
  QPointF MapPosition(QPointF widgetPosition) const;

  // The path to draw over the map, its iterates in the start point's
  // coordinates, and the point of the six quantities it was solved from;
  // empty: none.  A start-point plane shows the path; a plane that varies a
  // parameter, where the iterates do not lie, marks the point it came from.
  void SetPath(std::vector<std::array<Extended, 3>> points, const QuantityPoint& origin = {});
  const std::vector<std::array<Extended, 3>>& Path() const { return path_; }

  QSize sizeHint() const override { return {800, 600}; }

 signals:
  void ZoomRequested(QPointF at, double factor);
  void PanRequested(QPointF by);
  void ZoomToRequested(QPointF from, QPointF to);
  void Clicked(QPointF at);
  void Hovered(QPointF at);
  void Resized();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  enum class Drag { None, Pending, Pan, Rectangle };

  const MapFrame& frame_;
  std::vector<std::array<Extended, 3>> path_;
  QuantityPoint origin_{};
  Drag drag_ = Drag::None;
  QPointF pressedAt_, dragAt_;  // widget positions
};

}  // namespace newton3::map
