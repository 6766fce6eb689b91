// The two up-downs on the live window: steps by arrow and by key within
// their ranges, auto-repeat by exactly one step, and the reading rule by
// which the accuracy reaches the compute command.
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

#include "app/form1.h"
#include "app/t_edit.h"
#include "app/t_up_down.h"
#include "command/input_defaults.h"
#include "tests/app/window_fixture.h"

namespace newton3::app {
namespace {

// Enough repeats to tell a repeat of 1 from a larger one.
constexpr int StepsToWatch = 4;

}  // namespace

class WindowUpDownTest : public testing::FreshFormTest {
  Q_OBJECT

 private slots:
  void step_data() {
    QTest::addColumn<QString>("upDown");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("delta");
    QTest::addColumn<bool>("byKey");
    QTest::addColumn<QString>("shown");
    for (const bool byKey : {false, true}) {
      const auto row = [byKey](const char* name) -> QTestData& {
        return QTest::addRow("%s, %s", name, byKey ? "key" : "arrow");
      };
      row("places down from 18") << "UpDown1" << "18" << -1 << byKey << "17";
      row("places up at 18") << "UpDown1" << "18" << +1 << byKey << "18";
      row("places down at 1") << "UpDown1" << "1" << -1 << byKey << "1";
      row("places up from typed 5") << "UpDown1" << "5" << +1 << byKey << "6";
      row("places down from typed abc, held 18") << "UpDown1" << "abc" << -1 << byKey << "17";
      row("places up from typed 25, held 18") << "UpDown1" << "25" << +1 << byKey << "18";
      row("limit up from 100") << "UpDown2" << "100" << +1 << byKey << "101";
      row("limit down at 1") << "UpDown2" << "1" << -1 << byKey << "1";
      row("limit up from typed 999") << "UpDown2" << "999" << +1 << byKey << "1000";
      row("limit up at 1000") << "UpDown2" << "1000" << +1 << byKey << "1000";
      row("limit up from typed 5000, held 100") << "UpDown2" << "5000" << +1 << byKey << "101";
    }
  }
  void step() {
    QFETCH(QString, upDown);
    QFETCH(QString, typed);
    QFETCH(int, delta);
    QFETCH(bool, byKey);
    QFETCH(QString, shown);
    auto* arrows = form_->findChild<TUpDown*>(upDown);
    TEdit* box = BoxOf(upDown);
    testing::TypeInto(box, typed);

    if (byKey) {
      box->setFocus(Qt::TabFocusReason);
      QTest::keyClick(box, delta > 0 ? Qt::Key_Up : Qt::Key_Down);
    } else {
      QTest::mouseClick(delta > 0 ? arrows->UpArrow() : arrows->DownArrow(), Qt::LeftButton);
    }
    QCOMPARE(box->text(), shown);
    QCOMPARE(arrows->Position(), shown.toInt());
  }

  // Held down, an arrow repeats steps of exactly 1: one step per press and
  // per repeat of the arrow, each one further than the last.
  void autoRepeat_data() {
    QTest::addColumn<QString>("upDown");
    QTest::addColumn<int>("delta");
    QTest::newRow("places down") << "UpDown1" << -1;
    QTest::newRow("limit up") << "UpDown2" << +1;
    QTest::newRow("limit down") << "UpDown2" << -1;
  }
  void autoRepeat() {
    QFETCH(QString, upDown);
    QFETCH(int, delta);
    auto* arrows = form_->findChild<TUpDown*>(upDown);
    QToolButton* arrow = delta > 0 ? arrows->UpArrow() : arrows->DownArrow();
    const int start = arrows->Position();
    QSignalSpy presses(arrow, &QToolButton::pressed);
    QSignalSpy steps(arrows, &TUpDown::stepped);

    QTest::mousePress(arrow, Qt::LeftButton);
    QTRY_VERIFY(presses.count() >= StepsToWatch);
    QTest::mouseRelease(arrow, Qt::LeftButton);

    const int count = static_cast<int>(presses.count());
    QCOMPARE(steps.count(), count);
    for (int k = 0; k < count; ++k) QCOMPARE(steps.at(k).at(0).toInt(), start + delta * (k + 1));
    QCOMPARE(arrows->Position(), start + delta * count);
    QCOMPARE(BoxOf(upDown)->text(), QString::number(start + delta * count));
  }

  // The accuracy that reaches the command: a whole number in 1..18 typed
  // into the box, else the position held before, the box keeping the text.
  void placesReading_data() {
    QTest::addColumn<QString>("readBefore");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("places");
    QTest::newRow("5") << "" << "5" << 5;
    QTest::newRow("25, held 18") << "" << "25" << 18;
    QTest::newRow("0, held 18") << "" << "0" << 18;
    QTest::newRow("abc, held 18") << "" << "abc" << 18;
    QTest::newRow("7.5, held 18") << "" << "7.5" << 18;
    QTest::newRow("empty, held 18") << "" << "" << 18;
    QTest::newRow("abc after 5 was read") << "5" << "abc" << 5;
    QTest::newRow("25 after 5 was read") << "5" << "25" << 5;
    QTest::newRow("empty after 5 was read") << "5" << "" << 5;
  }
  void placesReading() {
    QFETCH(QString, readBefore);
    QFETCH(QString, typed);
    QFETCH(int, places);
    QVERIFY2(testing::CommandText(*form_, 5) != testing::CommandText(*form_, PlacesRange.position),
             "the inputs must tell 5 places from 18");
    if (!readBefore.isEmpty()) {
      testing::TypeInto(form_->Edit8, readBefore);
      QTest::mouseClick(form_->Button1, Qt::LeftButton);
    }

    testing::TypeInto(form_->Edit8, typed);
    QTest::mouseClick(form_->Button1, Qt::LeftButton);

    QCOMPARE(testing::ResultText(*form_), testing::CommandText(*form_, places));
    QCOMPARE(form_->Edit8->text(), typed);
  }

 private:
  // The edit box that the up-down steps.
  TEdit* BoxOf(const QString& upDown) const { return upDown == "UpDown1" ? form_->Edit8 : form_->Edit7; }

};

}  // namespace newton3::app

NEWTON3_WINDOW_TEST_MAIN(newton3::app::WindowUpDownTest)
#include "window_up_down_test.moc"
