// newton3: the window.
#include "app/form1.h"
#include "app/startup.h"
#include "command/decimal_separator.h"
#include "core/arithmetic_unit.h"

int main(int, char** argv) {
  newton3::ResetArithmeticUnit();
  newton3::LoadDecimalSeparator();
  return newton3::app::RunProgram(argv[0], [] { return new newton3::app::TForm1; });
}
