// Closes every error dialog that opens while it lives, the way a user would
// (a key press by default), and records what each one showed, so that a test
// of the exception road never waits on a modal loop.
#pragma once

#include <QDeadlineTimer>
#include <QKeyCombination>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>
#include <cstddef>
#include <functional>
#include <vector>

namespace newton3::app {
class TMessageDialog;
}

namespace newton3::testing {

// What one dialog showed, and how it went.
struct ShownDialog {
  QString caption;
  QString text;
  QRect frame;
  // The focus when the dialog opened: it goes back there afterwards.
  QWidget* focusBefore = nullptr;
  // Whether the dialog had become the active window before it was closed.
  bool active = false;
  // Whether the closing action closed it (else the closer rejected it).
  bool closed = false;
};

// How a dialog is closed.
using CloseAction = std::function<void(app::TMessageDialog&)>;

// A key pressed, and released, in the dialog's window.
CloseAction PressKey(QKeyCombination key);
// The close box of the title bar, as the window system reports it.
CloseAction PressCloseBox();

class ErrorDialogCloser : public QObject {
 public:
  explicit ErrorDialogCloser(CloseAction close = PressKey(Qt::Key_Return), QObject* parent = nullptr);
  ~ErrorDialogCloser() override;

  // Runs once the dialog is active, before it is closed.
  std::function<void(app::TMessageDialog&)> WhileOpen;

  const std::vector<ShownDialog>& Shown() const { return shown_; }
  // The most dialogs ever open at the same time.
  int MostOpenAtOnce() const { return mostOpen_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Attend(QPointer<app::TMessageDialog> dialog, std::size_t index, QDeadlineTimer deadline);

  CloseAction close_;
  std::vector<ShownDialog> shown_;
  int open_ = 0;
  int mostOpen_ = 0;
};

}  // namespace newton3::testing
