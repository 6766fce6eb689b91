// The modal message dialog of the error report: the style's critical icon,
// the text beside it, one "OK" button below.
//
// The text is plain (an "&" shows as itself); every line feed starts a new
// line, and lines wrap between words at half the primary screen's width, a
// longer word widening the block.  The dialog always fits the available
// area of its screen: a word too wide for it breaks anywhere, and a text
// too tall scrolls, the button staying in view.  The dialog has a fixed
// size; its outer rectangle is centred on the active window's screen (else
// the primary one).  Enter and keypad Enter alone, Esc alone, Space, the
// close box and Alt+F4 all close it alike; Enter with Shift, Ctrl or Alt
// does nothing.  Ctrl+C copies its caption and text.  Once it has closed, the window that
// was active before is active again.
#pragma once

#include <QDialog>
#include <QRect>
#include <QString>
#include <string_view>

#include "app/window_placement.h"

namespace newton3::app {

class TMessageDialog : public QDialog {
  Q_OBJECT

 public:
  TMessageDialog(const QString& caption, const QString& text, QWidget* parent);

  const QString& Text() const { return text_; }
  // The width at which lines wrap: half the primary screen's width.
  static int WrapWidth();

  // Centres the outer rectangle on `screen`: now, and again once a window
  // system has put its frame around the dialog.
  void CentreOn(const QRect& screen);

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QString text_;
  QRect screen_;
  CentredPlacement placement_;
};

// Shows `text` (UTF-8) in a modal dialog captioned "Error" and returns when
// it has been closed.  The main window is disabled meanwhile but repaints.
void ShowErrorDialog(std::string_view text);

// The same dialog with another caption (the last-resort report).
void ShowMessageDialog(const QString& caption, std::string_view text);

}  // namespace newton3::app
