// One save of a map's files, written on a thread of its own so that the
// window goes on (and can stop it) while a large table is written.
#pragma once

#include <QObject>
#include <QString>
#include <memory>
#include <thread>

#include "basin/basin_map.h"

namespace newton3::map {

class MapSave : public QObject {
  Q_OBJECT

 public:
  // Starts writing the files of `map` (SaveMapFiles) at once; keeps the map
  // until they are written.
  MapSave(const QString& pngPath, bool withTsv, const basin::BasinGrid& grid,
          std::shared_ptr<const basin::BasinMap> map, QObject* parent = nullptr);
  // Stops a save under way and waits for it: it leaves no file.
  ~MapSave() override;

  // Stops the save after the row being written; Finished still comes.
  void Cancel();

 signals:
  // On the object's thread: the part written, 0 to 1000, as it grows.
  void Progressed(int permille);
  // Once, on the object's thread: the failure ("FILE: reason", or "Out of
  // memory"), or empty when every file is in place; `cancelled` when a
  // Cancel stopped it, with no file written.
  void Finished(const QString& failure, bool cancelled);

 private:
  std::jthread thread_;
};

}  // namespace newton3::map
