// The error dialog's layout on the screen it opens on: lines wrapped at half
// the primary screen's width, a longer word widening the text, the frame
// centred and of fixed size.  Run once per screen size, each run told the
// wrap width that its screen must give.
#include <QApplication>
#include <QGridLayout>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QtTest>

#include "app/error_texts.h"
#include "app/message_dialog.h"
#include "app/window_placement.h"
#include "command/number_text.h"
#include "core/exceptions.h"
#include "tests/app/error_dialog_closer.h"
#include "tests/app/report_text.h"
#include "tests/app/window_fixture.h"

namespace newton3::app {
namespace {

using testing::QtText;

// The dialog's parts as its grid holds them: the icon, then the text.
QWidget* GridWidget(TMessageDialog& dialog, int column) {
  auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
  QLayoutItem* item = grid ? grid->itemAtPosition(0, column) : nullptr;
  return item ? item->widget() : nullptr;
}

// What the dialog adds beside the text in a row: its margins and the icon
// with the gap after it.
int RowChrome(TMessageDialog& dialog) {
  const QMargins margins = dialog.layout()->contentsMargins();
  const auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
  return margins.left() + GridWidget(dialog, 0)->width() + grid->horizontalSpacing() + margins.right();
}

struct Measured {
  QSize text;
  QSize dialog;
  int chrome = 0;
};

Measured MeasureErrorDialog(const QString& text) {
  Measured measured;
  testing::ErrorDialogCloser closer;
  closer.WhileOpen = [&measured](TMessageDialog& dialog) {
    if (QWidget* block = GridWidget(dialog, 1)) measured.text = block->size();
    measured.dialog = dialog.size();
    measured.chrome = RowChrome(dialog);
  };
  ShowErrorDialog(text.toStdString());
  return measured;
}

}  // namespace

class MessageDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void wrapWidthIsHalfThePrimaryScreen() {
    bool given = false;
    const int expected = qEnvironmentVariableIntValue("NEWTON3_EXPECTED_WRAP_WIDTH", &given);
    QVERIFY2(given, "run by ctest, which names the screen and its wrap width");
    QCOMPARE(TMessageDialog::WrapWidth(), expected);
  }

  // A paragraph longer than the wrap width is broken between its words.
  void paragraphWrapsAtTheWrapWidth() {
    const QString advice = QtText(ErrorAdviceText).trimmed();
    const QString paragraph = advice + QLatin1Char(' ') + advice;
    const QFontMetrics metrics(QApplication::font());
    QVERIFY(metrics.horizontalAdvance(paragraph) > TMessageDialog::WrapWidth());

    const Measured measured = MeasureErrorDialog(paragraph);
    QVERIFY(measured.text.isValid());
    QVERIFY(measured.text.width() <= TMessageDialog::WrapWidth());
    QVERIFY(measured.text.height() >= 2 * metrics.height());
  }

  // A word wider than the wrap width is not broken: it widens the text, and
  // the dialog with it.
  void longWordWidensTheText() {
    const QFontMetrics metrics(QApplication::font());
    QString word = QStringLiteral("W");
    while (metrics.horizontalAdvance(word) <= TMessageDialog::WrapWidth() + metrics.height()) word += word;

    const Measured measured = MeasureErrorDialog(QtText(ErrorIntroText) + word + QtText(ErrorAdviceText));
    QVERIFY(measured.text.width() >= metrics.horizontalAdvance(word));
    QVERIFY(measured.dialog.width() > TMessageDialog::WrapWidth() + measured.chrome);
  }

  // However long its words or its text, the dialog's outer frame stays
  // within the screen's available area with OK in it, and the text block
  // holds the whole text: a word too wide for the screen is broken, a text
  // too tall for it scrolls.
  void fitsTheScreen_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("scrolls");
    QTest::newRow("a word of 200") << QString(200, QLatin1Char('W')) << false;
    QTest::newRow("a word of 32767") << QString(32767, QLatin1Char('W')) << true;
    QTest::newRow("a report quoting 300 digits")
        << testing::ReportText(InvalidRealText(std::string(300, '9')).Message()) << false;
    QTest::newRow("1000 lines") << QStringLiteral("line\n").repeated(1000) << true;
  }
  void fitsTheScreen() {
    QFETCH(QString, text);
    QFETCH(bool, scrolls);
    QRect frame, ok;
    QSize block;
    bool scrolled = false;
    testing::ErrorDialogCloser closer;
    closer.WhileOpen = [&](TMessageDialog& dialog) {
      frame = dialog.frameGeometry();
      const QPushButton* button = dialog.findChild<QPushButton*>();
      ok = QRect(button->mapToGlobal(QPoint(0, 0)), button->size());
      QWidget* textArea = GridWidget(dialog, 1);
      const auto* area = qobject_cast<QScrollArea*>(textArea);
      scrolled = area != nullptr;
      block = area ? area->widget()->size() : textArea->size();
    };
    ShowErrorDialog(text.toStdString());

    QCOMPARE(closer.Shown().size(), std::size_t{1});
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY2(available.contains(frame), qPrintable(QStringLiteral("%1x%2").arg(frame.width()).arg(frame.height())));
    QVERIFY(frame.contains(ok));
    QCOMPARE(scrolled, scrolls);
    const QFontMetrics metrics(QApplication::font());
    qint64 textArea = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
      textArea += qint64(metrics.horizontalAdvance(line)) * metrics.height();
    QVERIFY(qint64(block.width()) * block.height() >= textArea);
  }

  // Centred by the outer rectangle on the primary screen, its size fixed,
  // with no minimise or maximise box.
  void centredFixedFrame() {
    QRect frame;
    QSize minimum, maximum;
    Qt::WindowFlags flags;
    testing::ErrorDialogCloser closer;
    closer.WhileOpen = [&](TMessageDialog& dialog) {
      frame = dialog.frameGeometry();
      minimum = dialog.minimumSize();
      maximum = dialog.maximumSize();
      flags = dialog.windowFlags();
    };
    ShowErrorDialog(testing::ReportText(EOverflow().Message()).toStdString());

    QCOMPARE(closer.Shown().size(), std::size_t{1});
    QCOMPARE(frame.topLeft(), CentredTopLeft(QGuiApplication::primaryScreen()->geometry(), frame.size()));
    QCOMPARE(minimum, maximum);
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
  }
};

}  // namespace newton3::app

NEWTON3_WINDOW_TEST_MAIN(newton3::app::MessageDialogTest)
#include "message_dialog_test.moc"
