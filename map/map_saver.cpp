/*
 * Runs one save at a time, from the question to the report. Save asks for a choice, starts a
 * MapSave on its own thread and ties its progress and its end to a progress dialog; End takes both
 * down and reports. A non-null save_ is what marks a save as under way, so Save sets it and End
 * clears it.
 */
#include "map/map_saver.h"

#include <QFileInfo>
#include <QMainWindow>
#include <QMessageBox>
#include <QProgressDialog>
#include <QStatusBar>

#include "map/map_files.h"

namespace newton3::map {
namespace {

// A save quicker than this shows no progress dialog.
constexpr int ProgressDelayMs = 400;

}  // namespace

MapSaver::MapSaver(QMainWindow* window) : QObject(window), window_(window) {}

void MapSaver::Save(basin::BasinGrid grid, std::shared_ptr<const basin::BasinMap> map) {
  if (Saving()) return;
  if (!map) {
    QMessageBox::information(window_, tr("Save the map"),
                             tr("The map is still being drawn; save it once it is complete."));
    return;
  }
  const auto choice = SaveDialog::Ask(window_, last_);
  if (!choice) return;
  last_ = *choice;
  const QStringList paths = MapFilePaths(choice->pngPath, choice->withTsv);

  save_ = new MapSave(choice->pngPath, choice->withTsv, grid, std::move(map), this);
  QStringList names;
  for (const QString& path : paths) names.append(QFileInfo(path).fileName());
  progress_ = new QProgressDialog(tr("Saving %1…").arg(names.join(QStringLiteral(", "))), tr("Cancel"), 0, 1000,
                                  window_);
  progress_->setWindowTitle(tr("Save the map"));
  progress_->setWindowModality(Qt::WindowModal);
  // At 1000 the dialog would otherwise reset and hide itself, though only Finished tells how the
  // save ended; End removes it instead.
  progress_->setAutoReset(false);
  progress_->setAutoClose(false);
  progress_->setMinimumDuration(ProgressDelayMs);
  connect(save_, &MapSave::Progressed, progress_, &QProgressDialog::setValue);
  connect(progress_, &QProgressDialog::canceled, save_, &MapSave::Cancel);
  connect(save_, &MapSave::Finished, this,
          [this, paths](const QString& failure, bool cancelled) { End(paths, failure, cancelled); });
}

void MapSaver::End(const QStringList& paths, const QString& failure, bool cancelled) {
  // It is the sender: it goes once its signal returns.
  save_->deleteLater();
  // deleteLater leaves the object alive for now, so the QPointer would not yet turn null by
  // itself. Cleared here, it lets a listener of Finished start the next save.
  save_ = nullptr;
  delete progress_;
  if (cancelled) {
    window_->statusBar()->showMessage(tr("Saving cancelled: no file written."));
  } else if (failure.isEmpty()) {
    window_->statusBar()->showMessage(paths.size() == 2 ? tr("Saved %1 and %2").arg(paths[0], paths[1])
                                                        : tr("Saved %1, %2 and %3").arg(paths[0], paths[1], paths[2]));
  } else {
    window_->statusBar()->clearMessage();
    QMessageBox::critical(window_, tr("Save the map"), tr("The map could not be saved.\n\n%1").arg(failure));
  }
  emit Finished(failure, cancelled);
}

}  // namespace newton3::map
