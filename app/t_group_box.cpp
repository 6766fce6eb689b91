/*
 * Paints a group box by hand, in an order that matters: the etched frame first, then a
 * face-coloured strip that cuts its top edge, then the caption in that gap.
 */
#include "app/t_group_box.h"

#include <QPainter>

namespace newton3::app {
namespace {

constexpr int CaptionLeft = 8;

}  // namespace

TGroupBox::TGroupBox(const QString& caption, QWidget* parent) : QGroupBox(caption, parent) {}

void TGroupBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QFontMetrics metrics(font());
  // An etched line: the shadow, and the highlight one pixel below and right.
  const QRect frame = rect().adjusted(0, metrics.height() / 2, -2, -2);
  painter.setPen(palette().color(QPalette::Dark));
  painter.drawRect(frame);
  painter.setPen(palette().color(QPalette::Light));
  // An outline reaches one pixel beyond its rectangle: in a box 100 wide the shadow covers columns
  // 0 to 98 and this one 1 to 99, the last.
  painter.drawRect(frame.translated(1, 1));

  const QRect caption(CaptionLeft, 0, metrics.horizontalAdvance(title()), metrics.height());
  painter.fillRect(caption, palette().color(QPalette::Window));
  painter.setPen(palette().color(QPalette::WindowText));
  painter.drawText(caption, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, title());
}

}  // namespace newton3::app
