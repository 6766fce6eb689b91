// The application object: the one QApplication of the program, with the
// main window, the exception event and the settings that the window's
// components hand to it, and the one place where an exception that escaped
// an event handler is dealt with.
#pragma once

#include <QApplication>
#include <exception>
#include <functional>

#include "core/exceptions.h"

namespace newton3::app {

// A handler of the exception event: the object that handed the exception
// on, and the exception.
using TExceptionEvent = std::function<void(QObject* sender, const Exception& exception)>;

class TApplication : public QApplication {
  Q_OBJECT

 public:
  // `argc` and `argv` hold the program name only: the toolkit reads no option.
  TApplication(int& argc, char** argv);
  ~TApplication() override;

  // The first form created; null until then.
  QWidget* MainForm = nullptr;
  TExceptionEvent OnException;
  bool ShowMainForm = true;
  // Whether a change of the locale settings reloads the decimal separator.
  bool UpdateFormatSettings = true;

  // Creates a form with `create`; the reference names it from the start and
  // is set back to null if creation fails, the failure travelling on.  The
  // first form becomes the main window.
  template <typename Form, typename Create>
  void CreateForm(Form*& reference, const Create& create) {
    reference = nullptr;
    try {
      reference = create();
    } catch (...) {
      reference = nullptr;
      throw;
    }
    if (!MainForm) MainForm = reference;
  }

  // Shows the main window (when ShowMainForm) and runs the message loop
  // until the main window has been closed.
  void Run();

  // An exception that escaped an event handler: cancels any mouse capture
  // and lets go of every pressed button (ending its auto-repeat), drops
  // EAbort and its kind, hands any other Exception (std::bad_alloc as
  // EOutOfMemory) once to OnException, or to ShowException when that is
  // empty, and anything else to the last-resort report.  Never raises.
  void HandleException(QObject* sender, std::exception_ptr exception) noexcept;

  // The default report: the message, with a full stop appended unless it
  // ends in one or a character that sorts below it.
  void ShowException(const Exception& exception);

 protected:
  bool event(QEvent* event) override;
  // A last safety net only: handlers catch their own exceptions.
  bool notify(QObject* receiver, QEvent* event) override;
};

// The program's application object, while it exists.
inline TApplication* Application = nullptr;

// The report of last resort, for what is not an Exception or fails before
// the message loop runs: a message box captioned "Application Error".
void ShowLastResortReport(std::exception_ptr exception) noexcept;

}  // namespace newton3::app
