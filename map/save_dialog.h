// The questions of File > Save: where, whether the table of pixels goes with
// the picture, and whether files that are there already may be replaced.
#pragma once

#include <QFileDialog>
#include <QString>
#include <optional>

class QCheckBox;

namespace newton3::map {

struct SaveChoice {
  QString pngPath = QStringLiteral("basin.png");
  bool withTsv = false;
};

class SaveDialog : public QFileDialog {
  Q_OBJECT

 public:
  // A file dialog for the picture, `last` chosen, with a check box (named
  // "withTsv") for the table.
  SaveDialog(QWidget* parent, const SaveChoice& last);

  // Asks with a SaveDialog, then, if any file the save writes (MapFilePaths)
  // is there already, whether to replace them, all listed in one question;
  // a No goes back to the file dialog.  Nothing when the user gives up.
  static std::optional<SaveChoice> Ask(QWidget* parent, const SaveChoice& last);

 private:
  QCheckBox* withTsv_;
};

}  // namespace newton3::map
