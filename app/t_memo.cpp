/*
 * Sets up a multi-line text box as a list of output lines, appended at the end of the document
 * wherever the user has left the caret.
 */
#include "app/t_memo.h"

#include <QMimeData>
#include <QTextCursor>

namespace newton3::app {

TMemo::TMemo(QWidget* parent) : QPlainTextEdit(parent) {
  setLineWrapMode(QPlainTextEdit::WidgetWidth);
  // A word wider than the box breaks inside, since its end could not be scrolled to with a bar.
  setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setTabChangesFocus(true);
}

void TMemo::ClearLines() { clear(); }

void TMemo::AddLine(std::string_view line) {
  // A separate cursor keeps the user's selection out of the insertion, so selected text is not
  // replaced.
  QTextCursor cursor(document());
  cursor.movePosition(QTextCursor::End);
  cursor.insertText(QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size())) +
                    QChar('\n'));
  setTextCursor(cursor);
  ensureCursorVisible();
}

void TMemo::insertFromMimeData(const QMimeData* source) {
  if (source && source->hasText()) QPlainTextEdit::insertFromMimeData(source);
}

}  // namespace newton3::app
