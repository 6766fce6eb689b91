#include "app/startup.h"

#include <memory>

#include "app/application.h"
#include "app/form1.h"

namespace newton3::app {

int RunProgram(char* programName, const std::function<TForm1*()>& createForm) {
  // The window is laid out in device pixels: scale it only by a whole
  // factor, and by exactly 1 on ordinary screens.
  QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
      Qt::HighDpiScaleFactorRoundingPolicy::RoundPreferFloor);
  // The program reads no arguments, so the toolkit gets none to read either.
  int argc = 1;
  char* arguments[] = {programName, nullptr};
  TApplication application(argc, arguments);
  QGuiApplication::setDesktopFileName(QString::fromUtf8(DesktopFileName));

  std::unique_ptr<TForm1> form;
  try {
    application.CreateForm(Form1, createForm);
    form.reset(Form1);
    application.Run();
  } catch (...) {
    ShowLastResortReport(std::current_exception());
    Form1 = nullptr;
    return 1;
  }
  form.reset();
  Form1 = nullptr;
  return 0;
}

}  // namespace newton3::app
