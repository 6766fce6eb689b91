// A group box drawn with the classic etched frame: its top edge runs through
// the middle of the caption line, and the caption, 8 pixels from the left
// edge, stands on the face colour.  Nothing inside is filled, so the
// controls in it sit on the window's face colour.
#pragma once

#include <QGroupBox>

namespace newton3::app {

class TGroupBox : public QGroupBox {
  Q_OBJECT

 public:
  TGroupBox(const QString& caption, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace newton3::app
