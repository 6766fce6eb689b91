// A label of plain text.  A bitmap face has no bold strike of its own, so a
// bold label in such a face is drawn as the system draws it: overstruck one
// pixel to the right, one pixel wider.
#pragma once

#include <QLabel>

namespace newton3::app {

class TLabel : public QLabel {
  Q_OBJECT

 public:
  TLabel(const QString& text, QWidget* parent);

  QSize sizeHint() const override;

 protected:
  void changeEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  bool overstruck_ = false;
};

}  // namespace newton3::app
