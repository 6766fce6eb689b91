// The result box: a multi-line edit box that wraps words, shows no scroll
// bars, takes Enter as a line break and leaves by Tab, seen by the program as
// a list of lines.  Pasting (Ctrl+V, Shift+Insert, the middle button) inserts
// the text of the clipboard or selection, and nothing when it holds none.
#pragma once

#include <QPlainTextEdit>
#include <string_view>

namespace newton3::app {

class TMemo : public QPlainTextEdit {
  Q_OBJECT

 public:
  explicit TMemo(QWidget* parent = nullptr);

  // Empties the box.
  void ClearLines();
  // Appends `line` (UTF-8) and a line break, so the text always ends with
  // one; the caret follows, scrolled into view.
  void AddLine(std::string_view line);

 protected:
  // An X clipboard or selection that is empty hands over data without any
  // format, on which Qt's own paste crashes.
  void insertFromMimeData(const QMimeData* source) override;
};

}  // namespace newton3::app
