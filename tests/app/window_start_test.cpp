// The window as it first appears: centred by its outer rectangle on the
// primary screen, of fixed size, with the default inputs, an empty result
// box and the focus in the first box with its text selected.
#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QtTest>

#include "app/control_table.h"
#include "app/form1.h"
#include "app/t_edit.h"
#include "app/t_memo.h"
#include "app/window_placement.h"
#include "command/input_defaults.h"
#include "tests/app/window_fixture.h"

namespace newton3::app {

using testing::QtText;

class WindowStartTest : public testing::FreshFormTest {
  Q_OBJECT

 private slots:
  void centredTopLeft_data() {
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QSize>("outer");
    QTest::addColumn<QPoint>("topLeft");
    QTest::newRow("fits") << QRect(0, 0, 800, 800) << QSize(636, 352) << QPoint(82, 224);
    QTest::newRow("odd room, truncated") << QRect(0, 0, 801, 603) << QSize(636, 352) << QPoint(82, 125);
    QTest::newRow("exactly the screen") << QRect(0, 0, 636, 352) << QSize(636, 352) << QPoint(0, 0);
    QTest::newRow("one pixel too narrow") << QRect(0, 0, 635, 800) << QSize(636, 352) << QPoint(0, 224);
    QTest::newRow("too low") << QRect(0, 0, 1000, 300) << QSize(636, 352) << QPoint(182, 0);
    QTest::newRow("too small both ways") << QRect(0, 0, 320, 200) << QSize(636, 352) << QPoint(0, 0);
  }
  void centredTopLeft() {
    QFETCH(QRect, screen);
    QFETCH(QSize, outer);
    QFETCH(QPoint, topLeft);
    QCOMPARE(CentredTopLeft(screen, outer), topLeft);
  }

  // Centred by the outer rectangle, frame and title bar included, on
  // whatever primary screen the platform gives (a small one in the second
  // run of this test).
  void centredOnPrimaryScreen() {
    const QRect frame = form_->frameGeometry();
    QVERIFY2(frame.size() != form_->size(), "the platform draws no frame: outer and client would agree");
    QCOMPARE(frame.topLeft(), CentredTopLeft(QGuiApplication::primaryScreen()->geometry(), frame.size()));
  }

  void keepsItsPlaceOnceMoved() {
    const QPoint elsewhere = form_->frameGeometry().topLeft() + QPoint(-7, 5);
    form_->move(elsewhere);
    QTRY_COMPARE(form_->frameGeometry().topLeft(), elsewhere);
    form_->hide();
    form_->show();
    form_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    QCOMPARE(form_->frameGeometry().topLeft(), elsewhere);
  }

  void fixedDialogFrame() {
    const QSize client(FormClientWidth, FormClientHeight);
    QCOMPARE(form_->size(), client);
    QCOMPARE(form_->minimumSize(), client);
    QCOMPARE(form_->maximumSize(), client);
    QCOMPARE(form_->windowTitle(), QtText(FormCaption));
    const Qt::WindowFlags flags = form_->windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowContextHelpButtonHint));
  }

  void defaultInputs() {
    QCOMPARE(form_->Edit1->text(), QtText(DefaultInputTexts.a));
    QCOMPARE(form_->Edit2->text(), QtText(DefaultInputTexts.b));
    QCOMPARE(form_->Edit3->text(), QtText(DefaultInputTexts.c));
    QCOMPARE(form_->Edit4->text(), QtText(DefaultInputTexts.x1));
    QCOMPARE(form_->Edit5->text(), QtText(DefaultInputTexts.x2));
    QCOMPARE(form_->Edit6->text(), QtText(DefaultInputTexts.x3));
    QCOMPARE(form_->Edit7->text(), QtText(DefaultInputTexts.iterationLimit));
    QCOMPARE(form_->Edit8->text(), QtText(DefaultPlacesText));
    QCOMPARE(testing::ResultText(*form_), QString());
  }

  // "Oblicz!" is drawn as the window's default button: otherwise than the
  // same button that is not.
  void button1LooksLikeTheDefault() {
    QVERIFY(form_->Button1->isDefault());
    QPushButton plain(form_->Button1->text(), form_->Button1->parentWidget());
    plain.setFont(form_->Button1->font());
    plain.setGeometry(form_->Button1->geometry());
    QVERIFY(plain.grab().toImage() != form_->Button1->grab().toImage());
  }

  void focusInFirstBoxWithItsTextSelected() {
    QCOMPARE(QApplication::focusWidget(), form_->Edit1);
    QCOMPARE(form_->Edit1->selectedText(), QtText(DefaultInputTexts.a));
  }
};

}  // namespace newton3::app

NEWTON3_WINDOW_TEST_MAIN(newton3::app::WindowStartTest)
#include "window_start_test.moc"
