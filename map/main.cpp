// newton3-map: where Newton's method converges, as a map to explore.
#include <QApplication>
#include <QIcon>
#include <cstdio>
#include <string>
#include <vector>

#include "app/display_check.h"
#include "command/decimal_separator.h"
#include "core/arithmetic_unit.h"
#include "map/map_arguments.h"
#include "map/map_translations.h"
#include "map/map_window.h"

int main(int argc, char** argv) {
  // --help and bad options need no display: without one, the toolkit starts
  // offscreen, only to take its own options out of argv, and the display's
  // absence is told once the options have read.
  const auto unreachable = newton3::app::UnreachableDisplay();
  if (unreachable) qputenv("QT_QPA_PLATFORM", "offscreen");
  newton3::ResetArithmeticUnit();
  newton3::LoadDecimalSeparator();
  QApplication application(argc, argv);

  newton3::map::MapArguments arguments;
  newton3::basin::BasinGrid grid{};
  try {
    arguments = newton3::map::ReadMapArguments(std::vector<std::string>(argv + 1, argv + argc));
    if (arguments.help) {
      std::fputs(newton3::map::Usage().c_str(), stdout);
      return 0;
    }
    if (arguments.separator) newton3::DecimalSeparatorChar = *arguments.separator;
    grid = newton3::map::ReadView(arguments.view, 1, 1);
  } catch (const newton3::basin::BasinInputError& error) {
    std::fprintf(stderr, "newton3-map: %s\n", error.what());
    return 2;
  }
  if (unreachable) {
    std::fprintf(stderr, "newton3-map: %s\n", unreachable->c_str());
    return 1;
  }

  const newton3::map::MapTranslations translations;
  QGuiApplication::setDesktopFileName(QStringLiteral("newton3-map"));
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/newton3-map.png")));

  newton3::map::MapWindow window(arguments.view);
  window.reloadSeparator = !arguments.separator;
  window.show();
  return QApplication::exec();
}
