// File > Save of the map window, from the questions to the files: asks
// (SaveDialog), writes on a thread of its own (MapSave) under a progress
// dialog with Cancel, says in the status bar what was saved, and shows a
// failure in a message box.  Destroyed with its window, it stops a save under
// way, which then leaves no file.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <memory>

#include "basin/basin_map.h"
#include "map/map_save.h"
#include "map/save_dialog.h"

class QMainWindow;
class QProgressDialog;

namespace newton3::map {

class MapSaver : public QObject {
  Q_OBJECT

 public:
  // Asks and reports over `window`.
  explicit MapSaver(QMainWindow* window);

  // Asks where and starts saving `map` of `grid`, both kept as they are now
  // whatever the window shows meanwhile; a map still drawn (null) is refused
  // in a message box.  Does nothing while a save is under way.
  void Save(basin::BasinGrid grid, std::shared_ptr<const basin::BasinMap> map);
  bool Saving() const { return save_ != nullptr; }

 signals:
  // A save ended, after its message box if it failed: the failure, or
  // empty; `cancelled` when the user stopped it.
  void Finished(const QString& failure, bool cancelled);

 private:
  void End(const QStringList& paths, const QString& failure, bool cancelled);

  QMainWindow* window_;
  SaveChoice last_;
  QPointer<MapSave> save_;
  QPointer<QProgressDialog> progress_;
};

}  // namespace newton3::map
