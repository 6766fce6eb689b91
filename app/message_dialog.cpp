#include "app/message_dialog.h"

#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTextBoundaryFinder>
#include <algorithm>

#include "app/window_placement.h"

namespace newton3::app {
namespace {

constexpr int TextFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap | Qt::TextExpandTabs;
constexpr int IconSize = 32;

// Where a word may break when it is too wide for the screen: between any
// two characters, which an invisible zero-width space allows.
QString BreakableAnywhere(const QString& word) {
  QString broken;
  QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, word);
  qsizetype from = 0;
  for (qsizetype to = graphemes.toNextBoundary(); to > 0; to = graphemes.toNextBoundary()) {
    if (from > 0) broken += QChar(0x200B);
    broken += word.mid(from, to - from);
    from = to;
  }
  return broken;
}

// `text` with every word wider than `width` made breakable anywhere.
QString WithLongWordsBreakable(const QString& text, const QFontMetrics& metrics, int width) {
  static const QRegularExpression word(QStringLiteral("[^\\s]+"));
  QString result;
  qsizetype from = 0;
  for (const QRegularExpressionMatch& match : word.globalMatch(text)) {
    result += text.mid(from, match.capturedStart() - from);
    const QString found = match.captured();
    result += metrics.horizontalAdvance(found) > width ? BreakableAnywhere(found) : found;
    from = match.capturedEnd();
  }
  return result + text.mid(from);
}

// The text laid out as the system lays out word-wrapped text, rather than as
// a rich-text label does; within `room` however long its words are.
class TextBlock : public QWidget {
 public:
  TextBlock(const QString& text, const QSize& room, QWidget* parent) : QWidget(parent), text_(text) {
    const QFontMetrics metrics = fontMetrics();
    const int wrapWidth = TMessageDialog::WrapWidth();
    QRect bounds = metrics.boundingRect(QRect(0, 0, wrapWidth, 0), TextFlags, text_);
    if (bounds.width() > room.width()) {
      text_ = WithLongWordsBreakable(text_, metrics, room.width());
      bounds = metrics.boundingRect(QRect(0, 0, std::min(wrapWidth, room.width()), 0), TextFlags, text_);
    }
    setFixedSize(bounds.size());
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.drawText(rect(), TextFlags, text_);
  }

 private:
  QString text_;
};

// The text block, scrolled when it is taller than `room`.
QWidget* TextArea(const QString& text, const QSize& room, QWidget* parent) {
  auto* block = new TextBlock(text, room, parent);
  if (block->height() <= room.height()) return block;
  delete block;
  auto* area = new QScrollArea(parent);
  area->setFrameShape(QFrame::NoFrame);
  area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  area->setFocusPolicy(Qt::NoFocus);
  const int bar = area->verticalScrollBar()->sizeHint().width();
  area->setWidget(new TextBlock(text, room - QSize(bar, 0), area));
  area->setFixedSize(area->widget()->width() + bar, room.height());
  return area;
}

QWidget* DialogOwner() {
  if (QWidget* active = QApplication::activeWindow()) return active;
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window->isVisible()) return window;
  return nullptr;
}

QScreen* ScreenFor(const QWidget* owner) {
  QScreen* screen = owner ? owner->screen() : nullptr;
  return screen ? screen : QGuiApplication::primaryScreen();
}

// The frame that the window system will put around the dialog: the one
// around the owner when it has been framed, else a title bar and border as
// the style draws them for subwindows.
QMargins ExpectedFrame(const QWidget* owner, const QStyle& style) {
  if (owner && owner->frameGeometry() != owner->geometry()) {
    const QRect outer = owner->frameGeometry();
    const QRect inner = owner->geometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
  }
  const int border = style.pixelMetric(QStyle::PM_MdiSubWindowFrameWidth);
  return {border, border + style.pixelMetric(QStyle::PM_TitleBarHeight), border, border};
}

bool IsEnterKey(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

// Enter with Shift, Ctrl or Alt, which a focused button would take as a
// click.
bool IsModifiedEnter(const QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  const auto* key = static_cast<const QKeyEvent*>(event);
  return IsEnterKey(key->key()) && (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier;
}

}  // namespace

int TMessageDialog::WrapWidth() { return QGuiApplication::primaryScreen()->geometry().width() / 2; }

TMessageDialog::TMessageDialog(const QString& caption, const QString& text, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      text_(text) {
  setWindowTitle(caption);
  // The application's default font, not the owner window's.
  setFont(QApplication::font());

  const QFontMetrics metrics(font());
  const int margin = metrics.height();
  auto* icon = new QLabel(this);
  icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical, nullptr, this).pixmap(IconSize, IconSize));
  icon->setFixedSize(IconSize, IconSize);
  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setDefault(true);
  ok->setMinimumWidth(metrics.horizontalAdvance(QLatin1Char('x')) * 12);
  ok->installEventFilter(this);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);

  // What the screen leaves for the text once the frame, the margins, the
  // icon and the button have their room.
  const QMargins frame = ExpectedFrame(parent, *style());
  const QSize screen = ScreenFor(parent)->availableGeometry().size();
  const QSize room(screen.width() - frame.left() - frame.right() - 3 * margin - IconSize,
                   screen.height() - frame.top() - frame.bottom() - 3 * margin - ok->sizeHint().height());

  auto* layout = new QGridLayout(this);
  layout->setContentsMargins(margin, margin, margin, margin);
  layout->setHorizontalSpacing(margin);
  layout->setVerticalSpacing(margin);
  layout->addWidget(icon, 0, 0, Qt::AlignLeft | Qt::AlignTop);
  layout->addWidget(TextArea(text_, room, this), 0, 1, Qt::AlignLeft | Qt::AlignTop);
  layout->addWidget(ok, 1, 0, 1, 2, Qt::AlignHCenter);
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TMessageDialog::CentreOn(const QRect& screen) {
  screen_ = screen;
  placement_ = CentredPlacement();
  move(CentredTopLeft(screen_, frameGeometry().size()));
}

bool TMessageDialog::event(QEvent* event) {
  const bool handled = QDialog::event(event);
  if (screen_.isValid()) placement_.Follow(*this, event->type(), screen_);
  return handled;
}

bool TMessageDialog::eventFilter(QObject* watched, QEvent* event) {
  if (IsModifiedEnter(event)) return true;
  return QDialog::eventFilter(watched, event);
}

void TMessageDialog::keyPressEvent(QKeyEvent* event) {
  if (IsModifiedEnter(event)) return;
  if (event->matches(QKeySequence::Copy)) {
    QGuiApplication::clipboard()->setText(windowTitle() + QStringLiteral("\n\n") + text_ + QLatin1Char('\n'));
    return;
  }
  QDialog::keyPressEvent(event);
}

void ShowMessageDialog(const QString& caption, std::string_view text) {
  const QPointer<QWidget> active = QApplication::activeWindow();
  QWidget* owner = DialogOwner();
  TMessageDialog dialog(caption, QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())), owner);
  dialog.adjustSize();
  dialog.CentreOn(ScreenFor(owner)->geometry());
  dialog.exec();
  // Not every window system hands the activation back when the dialog goes.
  if (active && active->isVisible()) active->activateWindow();
}

void ShowErrorDialog(std::string_view text) { ShowMessageDialog(QStringLiteral("Error"), text); }

}  // namespace newton3::app
