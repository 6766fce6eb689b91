/*
 * Paints the message itself so that it can be elided, and copies each new message into the
 * tooltip. paintEvent leaves a bar without a message to QStatusBar; otherwise it draws the panel,
 * the widgets' frames and the text, in that order. The text goes in the rectangle MessageRect
 * finds from the visible children, and Elided measures against the same one, so the two agree.
 */
#include "map/map_status_bar.h"

#include <QPainter>
#include <QStyleOption>

namespace newton3::map {
namespace {

// The margins QStatusBar leaves around its message.
constexpr int LeftMargin = 6;
constexpr int RightMargin = 12;
constexpr int WidgetGap = 2;

}  // namespace

MapStatusBar::MapStatusBar(QWidget* parent) : QStatusBar(parent) {
  connect(this, &QStatusBar::messageChanged, this, [this](const QString& message) { setToolTip(message); });
}

QRect MapStatusBar::MessageRect() const {
  // In a bar 400 wide with a visible child at x = 300, right goes from 388 to 298, and the message
  // gets 292 pixels.
  int right = width() - RightMargin;
  // While a message shows, only the permanent widgets and the size grip do.
  for (const QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (child->isVisible()) right = std::min(right, child->x() - WidgetGap);
  // Widgets that reach the left margin leave a width of 0, not a negative one.
  return QRect(LeftMargin, 0, std::max(right - LeftMargin, 0), height());
}

bool MapStatusBar::Elided() const {
  return fontMetrics().horizontalAdvance(currentMessage()) > MessageRect().width();
}

void MapStatusBar::paintEvent(QPaintEvent* event) {
  if (currentMessage().isEmpty()) {
    QStatusBar::paintEvent(event);
    return;
  }
  QPainter painter(this);
  QStyleOption option;
  option.initFrom(this);
  style()->drawPrimitive(QStyle::PE_PanelStatusBar, &option, &painter, this);
  for (const QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (!child->isVisible() || child->inherits("QSizeGrip")) continue;
    QStyleOption frame(0);
    frame.rect = child->geometry().adjusted(-2, -1, 2, 1);
    frame.palette = palette();
    frame.state = QStyle::State_None;
    style()->drawPrimitive(QStyle::PE_FrameStatusBarItem, &frame, &painter, child);
  }
  const QRect rect = MessageRect();
  painter.setPen(palette().windowText().color());
  painter.drawText(rect, Qt::AlignLeading | Qt::AlignVCenter | Qt::TextSingleLine,
                   fontMetrics().elidedText(currentMessage(), Qt::ElideRight, rect.width()));
}

}  // namespace newton3::map
