#include "app/application.h"

#include <QAbstractButton>
#include <QEvent>
#include <QWidget>
#include <new>
#include <string>

#include "app/message_dialog.h"
#include "command/decimal_separator.h"

namespace newton3::app {
namespace {

// Ends every capture and every press.  A button held when the report takes
// over never sees its release, which goes to the dialog: an auto-repeating
// one (an up-down's arrow) would step on for ever.  Qt keeps the implicit
// grab of a press to itself, so each pressed button is let go here.
void CancelMouseCapture() {
  if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
  for (QWidget* widget : QApplication::allWidgets())
    if (auto* button = qobject_cast<QAbstractButton*>(widget); button && button->isDown()) button->setDown(false);
}

std::string DescribeException(std::exception_ptr exception) {
  try {
    std::rethrow_exception(exception);
  } catch (const std::exception& error) {
    return error.what();
  } catch (...) {
    return "Unknown exception";
  }
}

}  // namespace

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) { Application = this; }

TApplication::~TApplication() {
  if (Application == this) Application = nullptr;
}

void TApplication::Run() {
  if (ShowMainForm && MainForm) {
    MainForm->show();
    MainForm->activateWindow();
  }
  exec();
}

void TApplication::HandleException(QObject* sender, std::exception_ptr exception) noexcept {
  CancelMouseCapture();
  try {
    try {
      std::rethrow_exception(exception);
    } catch (const EAbort&) {
      return;
    } catch (const Exception& error) {
      if (OnException) OnException(sender, error);
      else ShowException(error);
    } catch (const std::bad_alloc&) {
      const EOutOfMemory error;
      if (OnException) OnException(sender, error);
      else ShowException(error);
    }
  } catch (...) {
    // Not an Exception, or the report itself failed.
    ShowLastResortReport(std::current_exception());
  }
}

void TApplication::ShowException(const Exception& exception) {
  std::string message = exception.Message();
  if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') message += '.';
  ShowMessageDialog(applicationName(), message);
}

bool TApplication::event(QEvent* event) {
  if (event->type() == QEvent::LocaleChange && UpdateFormatSettings) LoadDecimalSeparator();
  return QApplication::event(event);
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    HandleException(receiver, std::current_exception());
    return false;
  }
}

void ShowLastResortReport(std::exception_ptr exception) noexcept {
  try {
    ShowMessageDialog(QStringLiteral("Application Error"), DescribeException(exception));
  } catch (...) {
    // Nothing is left to report with.
  }
}

}  // namespace newton3::app
