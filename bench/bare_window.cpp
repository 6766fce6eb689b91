// The start-up benchmark's baseline: an empty window set up the way newton3
// sets up its own, so that the difference between the two is newton3's content.
#include <QApplication>
#include <QGuiApplication>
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
  window.show();
  return application.exec();
}
