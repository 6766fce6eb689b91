#include "map/map_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>

namespace newton3::map {
namespace {

// Where the window's compiled texts are, and their name before the language.
const char* const OwnFolder = ":/i18n";
const char* const OwnName = "newton3_map";

}  // namespace

MapTranslations::MapTranslations(const QLocale& locale) {
  // Installed last, searched first: the locale's texts, then the English
  // plurals beneath them.
  if (english_.load(QLatin1String(OwnName) + QStringLiteral("_en"), QLatin1String(OwnFolder)))
    QCoreApplication::installTranslator(&english_);
  if (qt_.load(locale, QStringLiteral("qtbase"), QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QCoreApplication::installTranslator(&qt_);
  if (own_.load(locale, QLatin1String(OwnName), QStringLiteral("_"), QLatin1String(OwnFolder)))
    QCoreApplication::installTranslator(&own_);
}

MapTranslations::~MapTranslations() {
  for (QTranslator* translator : {&own_, &qt_, &english_}) QCoreApplication::removeTranslator(translator);
}

}  // namespace newton3::map
