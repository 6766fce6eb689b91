/*
 * Binds two arrow buttons to an edit box. Arrow presses and the Up and Down keys caught by the
 * event filter all go through Step, which reads what the box holds, moves, writes the box back and
 * emits the signal. The position kept in range_ is the fallback when the text cannot be used.
 */
#include "app/t_up_down.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

#include "app/up_down_rule.h"

namespace newton3::app {
namespace {

QToolButton* MakeArrow(QWidget* parent, Qt::ArrowType arrow) {
  auto* button = new QToolButton(parent);
  button->setArrowType(arrow);
  button->setFocusPolicy(Qt::NoFocus);
  // Every repeat is one more step of 1 at the same pace: no acceleration.
  button->setAutoRepeat(true);
  return button;
}

}  // namespace

TUpDown::TUpDown(QWidget* parent, QLineEdit* associate, const StepRange& range)
    : QWidget(parent),
      associate_(associate),
      range_(range),
      up_(MakeArrow(this, Qt::UpArrow)),
      down_(MakeArrow(this, Qt::DownArrow)) {
  setFocusPolicy(Qt::NoFocus);
  // A held arrow emits `pressed` again at each repeat.
  connect(up_, &QToolButton::pressed, this, [this] { Step(+1); });
  connect(down_, &QToolButton::pressed, this, [this] { Step(-1); });
  // The box must already exist here: its events are filtered from now on, and its text is
  // overwritten next.
  associate_->installEventFilter(this);
  ShowPosition();
}

int TUpDown::Position() {
  const QByteArray text = associate_->text().toUtf8();
  range_.position = ReadUpDownPosition(std::string_view(text.constData(), static_cast<std::size_t>(text.size())),
                                       range_, range_.position);
  return range_.position;
}

void TUpDown::Step(int delta) {
  // Typed text counts before the step: with 3 held and "7" in the box, +1 gives 8, range
  // permitting, not 4.
  range_.position = SteppedPosition(range_, Position(), delta);
  ShowPosition();
  // Emitted even when the position stayed at its bound.
  emit stepped(range_.position);
}

void TUpDown::ShowPosition() { associate_->setText(QString::number(range_.position)); }

bool TUpDown::eventFilter(QObject* watched, QEvent* event) {
  if (watched == associate_ && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
      Step(key == Qt::Key_Up ? +1 : -1);
      // Consumed, so the box itself does not handle the key.
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void TUpDown::resizeEvent(QResizeEvent*) {
  const int upHeight = height() / 2;
  up_->setGeometry(0, 0, width(), upHeight);
  // The lower arrow takes the odd pixel: a height of 21 splits into 10 and 11.
  down_->setGeometry(0, upHeight, width(), height() - upHeight);
}

}  // namespace newton3::app
