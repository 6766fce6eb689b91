// newton3: the window.
#include <cstdio>

#include "app/display_check.h"
#include "app/form1.h"
#include "app/startup.h"
#include "command/decimal_separator.h"
#include "core/arithmetic_unit.h"

int main(int, char** argv) {
  // Checked before any application object exists, because Qt aborts the process when it cannot
  // open a display; this way the user gets a reason and exit code 1.
  if (const auto problem = newton3::app::UnreachableDisplay()) {
    std::fprintf(stderr, "newton3: %s\n", problem->c_str());
    return 1;
  }
  newton3::ResetArithmeticUnit();
  newton3::LoadDecimalSeparator();
  return newton3::app::RunProgram(argv[0], [] { return new newton3::app::TForm1; });
}
