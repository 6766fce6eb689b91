// Saving a map as `newton3-cli basin` writes it: the picture, the legend and,
// when asked, the table of pixels, with the same bytes, each put in place
// only once all are complete.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

#include "basin/basin_map.h"

namespace newton3::map {

// NAME.tsv and NAME.legend.tsv beside NAME.png (or beside NAME, for a
// name without ".png").
QString TsvPathFor(const QString& pngPath);
QString LegendPathFor(const QString& pngPath);

// The files a save writes: the picture, the legend, and the table
// `withTsv`.
QStringList MapFilePaths(const QString& pngPath, bool withTsv);

// Told after each row written with the rows written so far and the rows of
// all files; returns false to stop the save.
using SaveProgress = std::function<bool(std::int64_t done, std::int64_t total)>;

// Writes the files of the map of `grid` (MapFilePaths), each under a
// temporary name beside it (basin::OutputFile), renamed once every file is
// complete.  Returns the first failure as "FILE: reason", or an empty text
// when all are saved.  A failure, or a stop by `progress` ("FILE: Operation
// canceled"), leaves no new file and no temporary, and the old files as
// they were; only a rename that fails after others leaves those in place.
// Two of the names leading to one file are a failure before anything is
// written.
QString SaveMapFiles(const QString& pngPath, bool withTsv, const basin::BasinGrid& grid, const basin::BasinMap& map,
                     const SaveProgress& progress = {});

}  // namespace newton3::map
