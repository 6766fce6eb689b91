#include "map/map_files.h"

#include <QFile>
#include <cerrno>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <system_error>

#include "basin_io/basin_outputs.h"
#include "basin_io/write_error.h"

namespace newton3::map {
namespace {

QString StemOf(const QString& pngPath) {
  return pngPath.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive) ? pngPath.chopped(4) : pngPath;
}

// Opens `path` for writing and hands it to `write`; the write's error, or the
// closing's.
std::error_code WriteFile(const QString& path, const std::function<std::error_code(std::FILE*)>& write) {
  errno = 0;
  std::FILE* file = std::fopen(QFile::encodeName(path).constData(), "wb");
  if (!file) return basin::LastWriteError();
  std::error_code error = write(file);
  errno = 0;
  if (std::fclose(file) != 0 && !error) error = basin::LastWriteError();
  return error;
}

}  // namespace

QString TsvPathFor(const QString& pngPath) { return StemOf(pngPath) + QStringLiteral(".tsv"); }

QString LegendPathFor(const QString& pngPath) { return StemOf(pngPath) + QStringLiteral(".legend.tsv"); }

QString SaveMapFiles(const QString& pngPath, const basin::BasinGrid& grid, const basin::BasinMap& map) {
  const std::string legend = basin::BasinLegend(map);
  const struct {
    QString path;
    std::function<std::error_code(std::FILE*)> write;
  } files[] = {
      {pngPath, [&](std::FILE* file) { return basin::WriteBasinPng(file, map); }},
      {TsvPathFor(pngPath), [&](std::FILE* file) { return basin::WriteBasinTsv(file, grid, map); }},
      {LegendPathFor(pngPath),
       [&](std::FILE* file) {
         errno = 0;
         if (std::fwrite(legend.data(), 1, legend.size(), file) != legend.size()) return basin::LastWriteError();
         return std::error_code();
       }},
  };
  for (const auto& file : files)
    if (const std::error_code error = WriteFile(file.path, file.write))
      return file.path + QStringLiteral(": ") + QString::fromLocal8Bit(error.message().c_str());
  return {};
}

}  // namespace newton3::map
