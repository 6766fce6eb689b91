// A one-line edit box that selects its whole text whenever the focus moves
// into it from the keyboard or from the program, but not on a mouse click
// and not when its window is merely activated again.
#pragma once

#include <QLineEdit>

namespace newton3::app {

class TEdit : public QLineEdit {
  Q_OBJECT

 public:
  explicit TEdit(QWidget* parent = nullptr);

 protected:
  void focusInEvent(QFocusEvent* event) override;
};

}  // namespace newton3::app
