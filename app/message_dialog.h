// The modal message dialog of the error report: the style's critical icon,
// the text beside it, one "OK" button below.
//
// The text is plain (an "&" shows as itself); every line feed starts a new
// line, and lines wrap between words at half the primary screen's width, a
// longer word widening the block.  The dialog has a fixed size and is
// centred on the active window's screen (else the primary one) before it is
// shown.  Enter, Esc, Space, the close box and Alt+F4 all close it alike;
// Ctrl+C copies its caption and text.
#pragma once

#include <QDialog>
#include <QString>
#include <string_view>

namespace newton3::app {

class TMessageDialog : public QDialog {
  Q_OBJECT

 public:
  TMessageDialog(const QString& caption, const QString& text, QWidget* parent);

  const QString& Text() const { return text_; }
  // The width at which lines wrap: half the primary screen's width.
  static int WrapWidth();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QString text_;
};

// Shows `text` (UTF-8) in a modal dialog captioned "Error" and returns when
// it has been closed.  The main window is disabled meanwhile but repaints.
void ShowErrorDialog(std::string_view text);

// The same dialog with another caption (the last-resort report).
void ShowMessageDialog(const QString& caption, std::string_view text);

}  // namespace newton3::app
