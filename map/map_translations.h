// The window's texts in the user's language while it lives: Qt's own (its
// dialogs), and the window's, whose English keeps its plural forms ("1
// iteration", "8 iterations") in every locale that has no texts of its own.
#pragma once

#include <QLocale>
#include <QTranslator>

namespace newton3::map {

class MapTranslations {
 public:
  explicit MapTranslations(const QLocale& locale = QLocale());
  ~MapTranslations();
  MapTranslations(const MapTranslations&) = delete;
  MapTranslations& operator=(const MapTranslations&) = delete;

 private:
  QTranslator qt_, english_, own_;
};

}  // namespace newton3::map
