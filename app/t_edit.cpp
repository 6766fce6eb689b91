#include "app/t_edit.h"

#include <QFocusEvent>
#include <limits>

namespace newton3::app {

TEdit::TEdit(QWidget* parent) : QLineEdit(parent) {
  // No length limit of its own: a pasted text stays whole.
  setMaxLength(std::numeric_limits<int>::max());
}

void TEdit::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  switch (event->reason()) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason:
    case Qt::OtherFocusReason:
      selectAll();
      break;
    default:  // a click places the caret; reactivation keeps the selection
      break;
  }
}

}  // namespace newton3::app
