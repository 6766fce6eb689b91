// The window's status bar: a message longer than the bar is shown cut with
// an ellipsis, whole in its tooltip, rather than cut at the window's edge.
#pragma once

#include <QStatusBar>

namespace newton3::map {

class MapStatusBar : public QStatusBar {
  Q_OBJECT

 public:
  explicit MapStatusBar(QWidget* parent = nullptr);

  // Whether the message shown is cut to fit; for tests.
  bool Elided() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  // Where the message goes: left of the widgets that stay beside it.
  QRect MessageRect() const;
};

}  // namespace newton3::map
