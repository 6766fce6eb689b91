#include "map/save_dialog.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QMessageBox>

#include "map/map_files.h"

namespace newton3::map {
namespace {

// The files among `paths` that are there already, a link to nothing
// included: saving replaces it.
QStringList ThereAlready(const QStringList& paths) {
  QStringList there;
  for (const QString& path : paths)
    if (QFileInfo(path).exists() || QFileInfo(path).isSymLink()) there.append(path);
  return there;
}

}  // namespace

SaveDialog::SaveDialog(QWidget* parent, const SaveChoice& last)
    : QFileDialog(parent, tr("Save the map"), QString(), tr("PNG images (*.png)")),
      withTsv_(new QCheckBox(tr("Also save the table of every pixel, NAME.tsv (a large file)"), this)) {
  setAcceptMode(QFileDialog::AcceptSave);
  // The check box needs Qt's own dialog; the question that follows covers
  // every file, not only the picture.
  setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite);
  const QFileInfo file(last.pngPath);
  setDirectory(file.absolutePath());
  selectFile(file.fileName());
  withTsv_->setObjectName(QStringLiteral("withTsv"));
  withTsv_->setChecked(last.withTsv);
  // Qt's dialog lays itself out on a grid: the box goes on a row below it.
  if (auto* grid = qobject_cast<QGridLayout*>(layout()))
    grid->addWidget(withTsv_, grid->rowCount(), 0, 1, grid->columnCount());
}

std::optional<SaveChoice> SaveDialog::Ask(QWidget* parent, const SaveChoice& last) {
  SaveChoice choice = last;
  for (;;) {
    SaveDialog dialog(parent, choice);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    choice = {dialog.selectedFiles().front(), dialog.withTsv_->isChecked()};
    const QStringList there = ThereAlready(MapFilePaths(choice.pngPath, choice.withTsv));
    if (there.isEmpty()) return choice;
    QMessageBox question(QMessageBox::Question, tr("Save the map"),
                         tr("Replace %n file(s) that are already there?", nullptr, static_cast<int>(there.size())),
                         QMessageBox::Yes | QMessageBox::No, parent);
    question.setInformativeText(there.join(QLatin1Char('\n')));
    question.setDefaultButton(QMessageBox::No);
    if (question.exec() == QMessageBox::Yes) return choice;
  }
}

}  // namespace newton3::map
