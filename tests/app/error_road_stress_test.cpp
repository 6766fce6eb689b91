// A long session through the window: a thousand runs, every second one
// failing in one of the ways a run fails, each report closed.  Nothing may
// be left behind: the window computes what it computes at a fresh start, and
// the arithmetic unit is as start-up left it.
#include <QApplication>
#include <QtTest>
#include <string>
#include <vector>

#include "app/t_edit.h"
#include "command/number_text.h"
#include "core/arithmetic_unit.h"
#include "core/exceptions.h"
#include "tests/app/error_dialog_closer.h"
#include "tests/app/report_text.h"
#include "tests/app/window_fixture.h"
#include "tests/app/window_input.h"

namespace newton3::app {
namespace {

constexpr int Runs = 1000;

struct Failure {
  const char* box;
  const char* text;
  std::string message;
};

std::vector<Failure> Failures() {
  return {
      {"Edit1", "abc", InvalidRealText("abc").Message()},
      {"Edit2", "0", EZeroDivide().Message()},
      {"Edit7", "", InvalidIntegerText("").Message()},
      {"Edit1", "1e4000", EOverflow().Message()},
      {"Edit4", "-1", EInvalidOp().Message()},
      {"Edit7", "1.5", InvalidIntegerText("1.5").Message()},
  };
}

}  // namespace

class ErrorRoadStressTest : public QObject {
  Q_OBJECT

 private slots:
  void thousandRunsLeaveNothingBehind() {
    // The word as start-up loads it (a reserved bit reads back set).
    ResetArithmeticUnit();
    const std::uint16_t startupControlWord = ReadControlWord();
    const auto form = testing::ShowFreshForm();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    testing::ClickButton1(*form);
    const QString fresh = testing::ResultText(*form);
    QVERIFY(!fresh.isEmpty());

    const std::vector<Failure> failures = Failures();
    testing::ErrorDialogCloser closer;
    std::size_t reports = 0;
    QString valid;
    for (int run = 0; run < Runs; ++run) {
      const Failure& failure = failures[static_cast<std::size_t>(run / 2) % failures.size()];
      auto* edit = form->findChild<TEdit*>(QString::fromLatin1(failure.box));
      const bool failing = run % 2 == 0;
      if (failing) {
        valid = edit->text();
        testing::TypeInto(edit, QString::fromLatin1(failure.text));
      } else {
        testing::TypeInto(edit, valid);
      }
      if ((run / 2) % 2 == 0) testing::PressEnterIn(*form, edit);
      else testing::ClickButton1(*form);

      if (failing) {
        ++reports;
        QCOMPARE(closer.Shown().size(), reports);
        QCOMPARE(closer.Shown().back().text, testing::ReportText(failure.message));
        QVERIFY(closer.Shown().back().closed);
        QVERIFY(testing::ResultText(*form).isEmpty());
      } else {
        QCOMPARE(testing::ResultText(*form), fresh);
      }
    }

    QCOMPARE(closer.MostOpenAtOnce(), 1);
    QCOMPARE(testing::ResultText(*form), fresh);
    QCOMPARE(ReadControlWord(), startupControlWord);
    QCOMPARE(ReadTagWord(), std::uint16_t{0xFFFF});
  }
};

}  // namespace newton3::app

NEWTON3_WINDOW_TEST_MAIN(newton3::app::ErrorRoadStressTest)
#include "error_road_stress_test.moc"
