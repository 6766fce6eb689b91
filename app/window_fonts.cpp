/*
 * Chooses a font for each role. The window font uses a family loaded from a font file, or a
 * generic sans-serif when loading yields none; the bold role derives from it, while the button
 * role names a family of its own.
 */
#include "app/window_fonts.h"

#include <QFontDatabase>
#include <QString>
#include <QStringList>

namespace newton3::app {
namespace {

// The family loaded from the Wine folder, or empty.
const QString& WineSansSerifFamily() {
  // Runs at the first call only, and a failed load is remembered as an empty name, not retried.
  // Qt's font database needs the application object to exist by then.
  static const QString family = [] {
    const int id = QFontDatabase::addApplicationFont(QString::fromUtf8(WineSansSerifPath));
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    return families.isEmpty() ? QString() : families.front();
  }();
  return family;
}

}  // namespace

bool HasWineSansSerif() { return !WineSansSerifFamily().isEmpty(); }

QFont WindowFont() {
  QFont font;
  if (HasWineSansSerif()) {
    font.setFamily(WineSansSerifFamily());
  } else {
    font.setFamilies({QStringLiteral("sans-serif")});
    font.setStyleHint(QFont::SansSerif);
  }
  // Unlike a size in points, one in pixels does not vary with the screen's DPI.
  font.setPixelSize(WindowFontPixelSize);
  font.setWeight(QFont::Normal);
  font.setItalic(false);
  return font;
}

QFont FontFor(FontRole role) {
  switch (role) {
    case FontRole::Window:
      return WindowFont();
    case FontRole::WindowBold: {
      QFont font = WindowFont();
      font.setBold(true);
      return font;
    }
    case FontRole::Button: {
      QFont font(QString::fromUtf8(ButtonFontFamily.data(), static_cast<qsizetype>(ButtonFontFamily.size())));
      font.setPixelSize(ButtonFontPixelSize);
      font.setBold(true);
      return font;
    }
  }
  return WindowFont();
}

}  // namespace newton3::app
