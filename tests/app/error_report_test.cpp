// The error report as the user meets it: a failing computation started from
// the window, the dialog it brings, the ways of closing it, and the window
// working on afterwards.
#include <QApplication>
#include <QClipboard>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

#include "app/message_dialog.h"
#include "app/t_edit.h"
#include "app/t_up_down.h"
#include "command/input_defaults.h"
#include "command/number_text.h"
#include "core/exceptions.h"
#include "tests/app/error_dialog_closer.h"
#include "tests/app/report_text.h"
#include "tests/app/window_fixture.h"
#include "tests/app/window_input.h"

Q_DECLARE_METATYPE(newton3::testing::CloseAction)

namespace newton3::app {

using testing::ClickButton1;
using testing::ErrorDialogCloser;
using testing::QtText;
using testing::ReportText;

class ErrorReportTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    form_ = testing::ShowFreshForm();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    // What a successful run writes, to see the box emptied by a failing one.
    validText_ = testing::CommandText(*form_, PlacesRange.position);
    ClickButton1(*form_);
    QCOMPARE(testing::ResultText(*form_), validText_);
  }
  void cleanup() { form_.reset(); }

  void failingInputIsReported_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("byEnter");
    const auto add = [](const char* name, const char* box, const char* text, const std::string& message,
                        bool byEnter) {
      QTest::newRow(name) << box << text << QtText(message) << byEnter;
    };
    add("a not a number, Enter", "Edit1", "abc", InvalidRealText("abc").Message(), true);
    add("a not a number, click", "Edit1", "abc", InvalidRealText("abc").Message(), false);
    add("limit empty", "Edit7", "", InvalidIntegerText("").Message(), true);
    add("limit not an integer", "Edit7", "1.5", InvalidIntegerText("1.5").Message(), false);
    add("b = 0: division by zero", "Edit2", "0", EZeroDivide().Message(), true);
    add("a = 1e4000: overflow", "Edit1", "1e4000", EOverflow().Message(), false);
    add("x1 = -1: invalid operation", "Edit4", "-1", EInvalidOp().Message(), true);
  }
  // One dialog with the message in the frame, the result box left empty,
  // the input kept, the focus back where it was; then a valid run works.
  void failingInputIsReported() {
    QFETCH(QString, box);
    QFETCH(QString, text);
    QFETCH(QString, message);
    QFETCH(bool, byEnter);
    auto* edit = form_->findChild<TEdit*>(box);
    QVERIFY(edit);
    const QString valid = edit->text();
    testing::TypeInto(edit, text);

    ErrorDialogCloser closer;
    if (byEnter) testing::PressEnterIn(*form_, edit);
    else ClickButton1(*form_);

    QCOMPARE(closer.Shown().size(), std::size_t{1});
    const testing::ShownDialog shown = closer.Shown().front();
    QCOMPARE(shown.caption, QStringLiteral("Error"));
    QCOMPARE(shown.text, ReportText(message.toStdString()));
    QVERIFY(shown.closed);
    QVERIFY(testing::ResultText(*form_).isEmpty());
    QCOMPARE(edit->text(), text);
    QTRY_COMPARE(QApplication::focusWidget(), shown.focusBefore);

    testing::TypeInto(edit, valid);
    ClickButton1(*form_);
    QCOMPARE(testing::ResultText(*form_), validText_);
    QCOMPARE(closer.Shown().size(), std::size_t{1});
  }

  // While a dialog is open the window takes no click and no key: a second
  // failing run waits until the first dialog is closed and the user clicks
  // again.
  void twoFailingClicksShowTwoDialogsInTurn() {
    testing::TypeInto(form_->Edit1, QStringLiteral("abc"));
    ErrorDialogCloser closer;
    bool blockedWhileOpen = false;
    closer.WhileOpen = [&](TMessageDialog& dialog) {
      if (closer.Shown().size() != 1) return;
      ClickButton1(*form_);
      QTest::keyClick(form_->windowHandle(), Qt::Key_Return);
      blockedWhileOpen = closer.Shown().size() == 1 && QApplication::activeModalWidget() == &dialog;
    };

    ClickButton1(*form_);
    QVERIFY(blockedWhileOpen);
    QCoreApplication::processEvents();
    QCOMPARE(closer.Shown().size(), std::size_t{1});

    ClickButton1(*form_);
    QCOMPARE(closer.Shown().size(), std::size_t{2});
    QCOMPARE(closer.MostOpenAtOnce(), 1);
    for (const testing::ShownDialog& shown : closer.Shown()) {
      QCOMPARE(shown.text, ReportText(InvalidRealText("abc").Message()));
      QVERIFY(shown.closed);
    }
    QVERIFY(!QApplication::activeModalWidget());
  }

  // Every way of closing ends the report alike; Enter with Shift, Ctrl or
  // Alt leaves the dialog open.
  void everyWayOfClosingEndsTheReport_data() {
    QTest::addColumn<testing::CloseAction>("close");
    QTest::addColumn<bool>("closes");
    using testing::PressKey;
    QTest::newRow("Enter") << PressKey(Qt::Key_Return) << true;
    QTest::newRow("keypad Enter") << PressKey(Qt::Key_Enter | Qt::KeypadModifier) << true;
    QTest::newRow("Esc") << PressKey(Qt::Key_Escape) << true;
    QTest::newRow("Space") << PressKey(Qt::Key_Space) << true;
    QTest::newRow("close box") << testing::PressCloseBox() << true;
    QTest::newRow("Shift+Enter") << PressKey(Qt::ShiftModifier | Qt::Key_Return) << false;
    QTest::newRow("Ctrl+Enter") << PressKey(Qt::ControlModifier | Qt::Key_Return) << false;
    QTest::newRow("Alt+Enter") << PressKey(Qt::AltModifier | Qt::Key_Return) << false;
    QTest::newRow("Shift+keypad Enter") << PressKey(Qt::ShiftModifier | Qt::KeypadModifier | Qt::Key_Enter)
                                        << false;
    QTest::newRow("Ctrl+keypad Enter") << PressKey(Qt::ControlModifier | Qt::KeypadModifier | Qt::Key_Enter)
                                       << false;
  }
  void everyWayOfClosingEndsTheReport() {
    QFETCH(testing::CloseAction, close);
    QFETCH(bool, closes);
    testing::TypeInto(form_->Edit1, QStringLiteral("abc"));
    ErrorDialogCloser closer(close);
    testing::PressEnterIn(*form_, form_->Edit1);

    QCOMPARE(closer.Shown().size(), std::size_t{1});
    QVERIFY(closer.Shown().front().active);
    QCOMPARE(closer.Shown().front().closed, closes);
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(testing::ResultText(*form_).isEmpty());
    QTRY_COMPARE(QApplication::focusWidget(), form_->Edit1);
  }

  // An arrow held down when a run fails steps no more: its release goes to
  // the dialog, yet neither while the dialog is open nor after it has
  // closed does the arrow repeat, and the box keeps the one step taken.
  void heldArrowStopsAtTheReport_data() {
    QTest::addColumn<QString>("upDown");
    QTest::addColumn<bool>("up");
    QTest::newRow("places, down") << "UpDown1" << false;
    QTest::newRow("limit, up") << "UpDown2" << true;
  }
  void heldArrowStopsAtTheReport() {
    QFETCH(QString, upDown);
    QFETCH(bool, up);
    auto* arrows = form_->findChild<TUpDown*>(upDown);
    QToolButton* arrow = up ? arrows->UpArrow() : arrows->DownArrow();
    testing::TypeInto(form_->Edit1, QStringLiteral("abc"));
    const int start = arrows->Position();
    QSignalSpy steps(arrows, &TUpDown::stepped);

    ErrorDialogCloser closer;
    QTest::mousePress(arrow, Qt::LeftButton);
    QCOMPARE(steps.count(), 1);
    testing::PressEnterIn(*form_, form_->Edit1);
    QCOMPARE(closer.Shown().size(), std::size_t{1});
    QVERIFY(closer.Shown().front().closed);

    // Long enough for the first repeat and a few more.
    QTest::qWait(arrow->autoRepeatDelay() + 3 * arrow->autoRepeatInterval());
    QCOMPARE(steps.count(), 1);
    QVERIFY(!arrow->isDown());
    QTest::mouseRelease(arrow, Qt::LeftButton);
    QCOMPARE(steps.count(), 1);
    QCOMPARE(arrows->Position(), start + (up ? 1 : -1));
  }

  void ctrlCCopiesCaptionAndText() {
    QGuiApplication::clipboard()->clear();
    testing::TypeInto(form_->Edit1, QStringLiteral("abc"));
    ErrorDialogCloser closer;
    closer.WhileOpen = [](TMessageDialog& dialog) {
      QTest::keyClick(dialog.windowHandle(), Qt::Key_C, Qt::ControlModifier);
    };
    ClickButton1(*form_);

    QCOMPARE(closer.Shown().size(), std::size_t{1});
    QVERIFY(closer.Shown().front().closed);
    const QString copied = QGuiApplication::clipboard()->text();
    const qsizetype caption = copied.indexOf(QStringLiteral("Error"));
    QVERIFY2(caption >= 0, qPrintable(copied));
    QVERIFY2(copied.indexOf(closer.Shown().front().text) > caption, qPrintable(copied));
  }

 private:
  std::unique_ptr<TForm1> form_;
  QString validText_;
};

}  // namespace newton3::app

NEWTON3_WINDOW_TEST_MAIN(newton3::app::ErrorReportTest)
#include "error_report_test.moc"
