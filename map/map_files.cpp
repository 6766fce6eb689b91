/*
 * Saves a map in stages: check that the names lead to different files, open them all, write them
 * all, then commit them all. The order matters, since a failure in an earlier stage returns before
 * any file has been put in place. The paths, encoded names and open files share one index: 0 is
 * the picture, 1 the legend and 2 the table, which exists only when asked for.
 */
#include "map/map_files.h"

#include <QCoreApplication>
#include <QFile>
#include <cerrno>
#include <cstdio>
#include <string>
#include <system_error>
#include <vector>

#include "basin_io/basin_outputs.h"
#include "basin_io/output_file.h"
#include "basin_io/output_path.h"
#include "basin_io/write_error.h"

namespace newton3::map {
namespace {

// The suffix is matched in any case, so "a.PNG" gives "a"; a name with another ending is kept
// whole, "a.b" giving "a.b.tsv".
QString StemOf(const QString& pngPath) {
  return pngPath.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive) ? pngPath.chopped(4) : pngPath;
}

QString Failure(const QString& path, std::error_code error) {
  return path + QStringLiteral(": ") + QString::fromLocal8Bit(error.message().c_str());
}

// The flush is part of the test because fwrite may only fill the buffer, and a full disk would
// show up later. errno is cleared first so that a value left by an earlier call is not taken for
// this failure.
std::error_code WriteText(std::FILE* file, const std::string& text) {
  errno = 0;
  if (std::fwrite(text.data(), 1, text.size(), file) != text.size() || std::fflush(file) != 0)
    return basin::LastWriteError();
  return {};
}

}  // namespace

QString TsvPathFor(const QString& pngPath) { return StemOf(pngPath) + QStringLiteral(".tsv"); }

QString LegendPathFor(const QString& pngPath) { return StemOf(pngPath) + QStringLiteral(".legend.tsv"); }

QStringList MapFilePaths(const QString& pngPath, bool withTsv) {
  QStringList paths{pngPath, LegendPathFor(pngPath)};
  if (withTsv) paths.append(TsvPathFor(pngPath));
  return paths;
}

QString SaveMapFiles(const QString& pngPath, bool withTsv, const basin::BasinGrid& grid, const basin::BasinMap& map,
                     const SaveProgress& progress) {
  const QStringList paths = MapFilePaths(pngPath, withTsv);
  std::vector<std::string> names;
  for (const QString& path : paths) names.push_back(QFile::encodeName(path).toStdString());
  // One file under two names would be written twice, the second copy kept.
  for (std::size_t one = 0; one < names.size(); ++one)
    for (std::size_t other = one + 1; other < names.size(); ++other) {
      // Compares the files the names lead to, not their spelling. A name without an identity
      // cannot match and is passed over.
      const auto identity = basin::IdentityOf(names[one]);
      if (identity && identity == basin::IdentityOf(names[other]))
        return QCoreApplication::translate("newton3::map::SaveMapFiles", "%1 and %2 are the same file")
            .arg(paths[static_cast<qsizetype>(one)], paths[static_cast<qsizetype>(other)]);
    }

  const std::int64_t rows = map.rows.count;
  // The legend has no share in the progress. With 1000 rows and a table the total is 2000: the
  // picture reports 1 to 1000, the table 1001 to 2000.
  const std::int64_t total = withTsv ? 2 * rows : rows;
  std::int64_t before = 0;
  // Holds `before` by reference, so raising it after the picture shifts the table's reports.
  // Without a progress function it answers true, which lets the writing go on.
  const basin::RowsWritten written = [&](std::uint32_t done) {
    return !progress || progress(before + static_cast<std::int64_t>(done), total);
  };

  // Every file is opened first, so that a folder that cannot take one fails
  // before anything is written.
  basin::OutputFile files[3];
  for (std::size_t k = 0; k < names.size(); ++k)
    if (!files[k].Create(names[k], nullptr)) {
      // Taken before the message is built, since the string work in Failure could change errno.
      const std::error_code error = basin::LastWriteError();
      return Failure(paths[static_cast<qsizetype>(k)], error);
    }
  if (const std::error_code error = basin::WriteBasinPng(files[0].Stream(), map, grid.colours, written))
    return Failure(paths[0], error);
  before = rows;
  if (const std::error_code error = WriteText(files[1].Stream(), basin::BasinLegend(map, grid.colours)))
    return Failure(paths[1], error);
  if (withTsv)
    if (const std::error_code error = basin::WriteBasinTsv(files[2].Stream(), grid, map, written))
      return Failure(paths[2], error);
  // Reached only when every file is fully written. The first failed commit ends the loop, so the
  // files after it are not put in place.
  for (std::size_t k = 0; k < names.size(); ++k)
    if (!files[k].Commit()) {
      const std::error_code error = basin::LastWriteError();
      return Failure(paths[static_cast<qsizetype>(k)], error);
    }
  return {};
}

}  // namespace newton3::map
