// newton3: the window.
#include <QApplication>

#include "app/form1.h"
#include "command/decimal_separator.h"
#include "core/arithmetic_unit.h"

int main(int, char** argv) {
  using namespace newton3;
  ResetArithmeticUnit();
  LoadDecimalSeparator();

  // The window is laid out in device pixels: scale it only by a whole factor,
  // and by exactly 1 on ordinary screens.
  QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
      Qt::HighDpiScaleFactorRoundingPolicy::RoundPreferFloor);
  // The program reads no arguments, so the toolkit gets none to read either.
  int argc = 1;
  char* arguments[] = {argv[0], nullptr};
  QApplication application(argc, arguments);

  app::TForm1 form;
  app::Form1 = &form;
  form.show();
  form.activateWindow();
  const int exitCode = QApplication::exec();
  app::Form1 = nullptr;
  return exitCode;
}
