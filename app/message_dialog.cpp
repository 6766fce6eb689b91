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
#include <QScreen>
#include <QStyle>

#include "app/window_placement.h"

namespace newton3::app {
namespace {

constexpr int TextFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap | Qt::TextExpandTabs;
constexpr int IconSize = 32;

// The text laid out as the system lays out word-wrapped text, rather than as
// a rich-text label does.
class TextBlock : public QWidget {
 public:
  TextBlock(const QString& text, QWidget* parent) : QWidget(parent), text_(text) {
    const QRect bounds = fontMetrics().boundingRect(QRect(0, 0, TMessageDialog::WrapWidth(), 0),
                                                    TextFlags, text_);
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
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);

  auto* layout = new QGridLayout(this);
  layout->setContentsMargins(margin, margin, margin, margin);
  layout->setHorizontalSpacing(margin);
  layout->setVerticalSpacing(margin);
  layout->addWidget(icon, 0, 0, Qt::AlignLeft | Qt::AlignTop);
  layout->addWidget(new TextBlock(text_, this), 0, 1, Qt::AlignLeft | Qt::AlignTop);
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

void TMessageDialog::keyPressEvent(QKeyEvent* event) {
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
