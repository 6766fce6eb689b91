// Up and down arrows bound to an edit box: each press, each auto-repeat and
// each Up or Down key in the box steps the position by exactly 1 within its
// range, and the box then shows the position in plain digits.  The arrows
// never take the focus.
#pragma once

#include <QWidget>

#include "command/input_defaults.h"

class QLineEdit;
class QToolButton;

namespace newton3::app {

class TUpDown : public QWidget {
  Q_OBJECT

 public:
  TUpDown(QWidget* parent, QLineEdit* associate, const StepRange& range);

  // Takes the box's text as the position when it is a whole number in range
  // (else keeps the position silently, the box keeping its text) and
  // returns the position.
  int Position();

  // Position(), then one step towards max (+1) or min (-1); shows the result.
  void Step(int delta);

  QToolButton* UpArrow() const { return up_; }
  QToolButton* DownArrow() const { return down_; }

 signals:
  void stepped(int position);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void ShowPosition();

  QLineEdit* associate_;
  StepRange range_;
  QToolButton* up_;
  QToolButton* down_;
};

}  // namespace newton3::app
