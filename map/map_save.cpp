#include "map/map_save.h"

#include <QMetaObject>
#include <new>
#include <utility>

#include "core/arithmetic_unit.h"
#include "map/map_files.h"

namespace newton3::map {

MapSave::MapSave(const QString& pngPath, bool withTsv, const basin::BasinGrid& grid,
                 std::shared_ptr<const basin::BasinMap> map, QObject* parent)
    : QObject(parent) {
  thread_ = std::jthread([this, pngPath, withTsv, grid, map = std::move(map)](std::stop_token stop) {
    // A value rule's TSV solves its roots again.
    ResetArithmeticUnit();
    int shown = 0;
    QString failure;
    try {
      failure = SaveMapFiles(pngPath, withTsv, grid, *map, [&](std::int64_t done, std::int64_t total) {
        if (const int permille = static_cast<int>(done * 1000 / total); permille != shown) {
          shown = permille;
          QMetaObject::invokeMethod(this, [this, permille] { emit Progressed(permille); }, Qt::QueuedConnection);
        }
        return !stop.stop_requested();
      });
    } catch (const std::bad_alloc&) {
      failure = tr("Out of memory");
    }
    // A save that completed despite a late Cancel is saved all the same.
    const bool cancelled = !failure.isEmpty() && stop.stop_requested();
    QMetaObject::invokeMethod(
        this, [this, failure, cancelled] { emit Finished(failure, cancelled); }, Qt::QueuedConnection);
  });
}

// Posted calls not yet delivered go with the object.
MapSave::~MapSave() {
  thread_.request_stop();
  thread_.join();
}

void MapSave::Cancel() { thread_.request_stop(); }

}  // namespace newton3::map
