/*
 * Draws a plain-text label and imitates bold by painting the text twice when its face has no bold
 * style. A font change settles this in changeEvent; sizeHint and paintEvent then read the same
 * flag, so the column added to the size is there for the second strike.
 */
#include "app/t_label.h"

#include <QEvent>
#include <QFontDatabase>
#include <QFontInfo>
#include <QPainter>

namespace newton3::app {
namespace {

// Whether the face of `font` draws bold by a heavier style of its own.
bool HasBoldStyle(const QFont& font) {
  // QFontInfo names the family actually matched, which may differ from the one requested.
  const QString family = QFontInfo(font).family();
  for (const QString& style : QFontDatabase::styles(family))
    if (QFontDatabase::weight(family, style) >= QFont::DemiBold) return true;
  return false;
}

}  // namespace

TLabel::TLabel(const QString& text, QWidget* parent) : QLabel(parent) {
  setTextFormat(Qt::PlainText);
  setText(text);
}

void TLabel::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange)
    overstruck_ = font().bold() && !HasBoldStyle(font());
  QLabel::changeEvent(event);
}

QSize TLabel::sizeHint() const { return QLabel::sizeHint() + QSize(overstruck_ ? 1 : 0, 0); }

void TLabel::paintEvent(QPaintEvent* event) {
  if (!overstruck_) {
    QLabel::paintEvent(event);
    return;
  }
  QPainter painter(this);
  painter.setPen(palette().color(foregroundRole()));
  // Holds back one column for the second strike: 50 pixels of contents give both strikes a
  // 49-pixel area.
  const QRect area = contentsRect().adjusted(0, 0, -1, 0);
  painter.drawText(area, static_cast<int>(alignment()), text());
  painter.drawText(area.translated(1, 0), static_cast<int>(alignment()), text());
}

}  // namespace newton3::app
