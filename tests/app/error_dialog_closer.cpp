/*
 * An event filter on the whole application sees a message dialog's Show event, records its caption
 * and text, and queues a timer for the event loop to run. That timer polls until the dialog is
 * active, then runs the test's hook and the closing action, and completes the same record. The
 * closer must therefore exist before the dialog opens.
 */
#include "tests/app/error_dialog_closer.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QTimer>
#include <QWindow>
#include <QtTest>

#include "app/message_dialog.h"

namespace newton3::testing {
namespace {

// A dialog becomes active within moments; this only bounds a broken run.
constexpr int ActivationTimeoutMilliseconds = 20000;
constexpr int ActivationPollMilliseconds = 1;

}  // namespace

CloseAction PressKey(QKeyCombination key) {
  return [key](app::TMessageDialog& dialog) {
    QTest::keyClick(dialog.windowHandle(), key.key(), key.keyboardModifiers());
  };
}

CloseAction PressCloseBox() {
  return [](app::TMessageDialog& dialog) { dialog.windowHandle()->close(); };
}

ErrorDialogCloser::ErrorDialogCloser(CloseAction close, QObject* parent)
    : QObject(parent), close_(std::move(close)) {
  qApp->installEventFilter(this);
}

// Owned by the application object, the closer outlives it by a moment.
ErrorDialogCloser::~ErrorDialogCloser() {
  if (qApp) qApp->removeEventFilter(this);
}

bool ErrorDialogCloser::eventFilter(QObject* watched, QEvent* event) {
  auto* dialog = qobject_cast<app::TMessageDialog*>(watched);
  if (!dialog || !dialog->isWindow()) return false;
  if (event->type() == QEvent::Show) {
    // Two dialogs in turn leave the maximum at 1; one shown over another raises it to 2.
    mostOpen_ = std::max(mostOpen_, ++open_);
    shown_.push_back({dialog->windowTitle(), dialog->Text(), {}, QApplication::focusWidget()});
    const QDeadlineTimer deadline(ActivationTimeoutMilliseconds);
    QTimer::singleShot(0, this, [this, pointer = QPointer(dialog), index = shown_.size() - 1, deadline] {
      Attend(pointer, index, deadline);
    });
  } else if (event->type() == QEvent::Hide) {
    --open_;
  }
  return false;
}

void ErrorDialogCloser::Attend(QPointer<app::TMessageDialog> dialog, std::size_t index,
                               QDeadlineTimer deadline) {
  if (!dialog || !dialog->isVisible()) return;
  const bool active = QApplication::activeWindow() == dialog;
  if (!active && !deadline.hasExpired()) {
    QTimer::singleShot(ActivationPollMilliseconds, this,
                       [this, dialog, index, deadline] { Attend(dialog, index, deadline); });
    return;
  }
  // Reached by index, since another dialog shown meanwhile may grow the vector and move its
  // records.
  shown_[index].active = active;
  shown_[index].frame = dialog->frameGeometry();
  if (WhileOpen) WhileOpen(*dialog);
  // The hook may have destroyed the dialog, which nulls the guarded pointer.
  if (dialog) close_(*dialog);
  const bool stillOpen = dialog && dialog->isVisible();
  shown_[index].closed = !stillOpen;
  // Keeps a modal loop from waiting forever when the action, such as Shift+Enter, closes nothing.
  if (stillOpen) dialog->reject();
}

}  // namespace newton3::testing
