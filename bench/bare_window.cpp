// The start-up benchmark's baseline: an empty window set up the way newton3
// sets up its own, so that the difference between the two is newton3's content.
// Built with NEWTON3_ONE_LABEL it shows one line of text as well: the least
// that any window with text costs, its fonts found and loaded.
#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QString>
#include <QWidget>

#include "app/control_table.h"

int main(int, char** argv) {
  using namespace newton3::app;
  QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
      Qt::HighDpiScaleFactorRoundingPolicy::RoundPreferFloor);
  // Only the program name: no Qt command-line options change what is measured.
  int argc = 1;
  QApplication application(argc, argv);

  QWidget window(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  window.setFixedSize(FormClientWidth, FormClientHeight);
  window.setWindowTitle(
      QString::fromUtf8(FormCaption.data(), static_cast<qsizetype>(FormCaption.size())));
#ifdef NEWTON3_ONE_LABEL
  QLabel label(window.windowTitle(), &window);
#endif
  window.show();
  return application.exec();
}
