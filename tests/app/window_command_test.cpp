// The compute command run from the window: the result box holds exactly the
// command's lines, the iteration limit is the text of its box whatever the
// arrows allow, a failing run leaves the box empty, and none of it disturbs
// the arithmetic unit's control word.
#include <QPushButton>
#include <QtTest>
#include <cstdint>

#include "app/form1.h"
#include "app/t_edit.h"
#include "app/t_memo.h"
#include "command/input_defaults.h"
#include "core/arithmetic_unit.h"
#include "tests/app/window_fixture.h"

namespace newton3::app {
namespace {

const QString CountLine = QStringLiteral("Ilość wykonanych iteracji: %1");
const QString LimitBelowOneWarning = QStringLiteral("UWAGA! Max. iteracji mniejsze od 1!");
const QString LimitReachedWarning =
    QStringLiteral("UWAGA! Nie osiągnięto wymaganej dokładności w dozwolonej ilości iteracji!");

// Parameters and a start point for which the iterates never settle to 18
// places: every run takes as many iterations as the limit allows.
constexpr const char* RestlessInputs[] = {"5.08", "2.48", "4.4", "4.16", "2.08", "0.365"};

// The control word without bit 6, which is reserved and reads as 1.
constexpr std::uint16_t ReservedControlBit = 0x0040;
std::uint16_t DefinedControlBits(std::uint16_t controlWord) {
  return static_cast<std::uint16_t>(controlWord & ~ReservedControlBit);
}

}  // namespace

class WindowCommandTest : public testing::FreshFormTest {
  Q_OBJECT

 private slots:
  void runAtDefaults() {
    const QStringList inputs = InputTexts();
    Run();
    const QString text = testing::ResultText(*form_);
    QCOMPARE(text, testing::CommandText(*form_, PlacesRange.position));
    QVERIFY(text.endsWith(QChar('\n')));
    QVERIFY(form_->Memo1->textCursor().atEnd());
    QCOMPARE(InputTexts(), inputs);
  }

  void runAt15Places() {
    testing::TypeInto(form_->Edit8, QStringLiteral("15"));
    Run();
    QCOMPARE(testing::ResultText(*form_), CountLine.arg(6) +
                                               QStringLiteral("\n\n"
                                                              "x1=1.70160111438899\n"
                                                              "x2=0.883142141082426\n"
                                                              "x3=0.72243163661691\n"));
  }

  // Each run empties the box first: what the user typed there and the
  // lines of the run before are gone.
  void eachRunReplacesTheBox() {
    QTest::keyClicks(form_->Memo1, QStringLiteral("notatka"));
    Run();
    Run();
    QCOMPARE(testing::ResultText(*form_), testing::CommandText(*form_, PlacesRange.position));
  }

  // The limit is the text of its box: typed beyond the arrows' range it
  // reaches the command unchanged, stepped to the arrows' maximum it reads
  // as that maximum.
  void iterationLimit_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("stepsUp");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("iterations");
    QTest::addColumn<QString>("warning");
    QTest::newRow("5000 typed") << "5000" << 0 << "5000" << 5000 << LimitReachedWarning;
    QTest::newRow("0 typed") << "0" << 0 << "0" << 0 << LimitBelowOneWarning;
    QTest::newRow("999 stepped up") << "999" << 1 << "1000" << 1000 << LimitReachedWarning;
    QTest::newRow("990 stepped up past the maximum") << "990" << 20 << "1000" << 1000 << LimitReachedWarning;
  }
  void iterationLimit() {
    QFETCH(QString, typed);
    QFETCH(int, stepsUp);
    QFETCH(QString, shown);
    QFETCH(int, iterations);
    QFETCH(QString, warning);
    TEdit* const parameterBoxes[] = {form_->Edit1, form_->Edit2, form_->Edit3,
                                     form_->Edit4, form_->Edit5, form_->Edit6};
    for (int k = 0; k < 6; ++k) testing::TypeInto(parameterBoxes[k], QString::fromLatin1(RestlessInputs[k]));
    testing::TypeInto(form_->Edit7, typed);
    for (int k = 0; k < stepsUp; ++k) QTest::keyClick(form_->Edit7, Qt::Key_Up);
    QCOMPARE(form_->Edit7->text(), shown);

    Run();

    const QString text = testing::ResultText(*form_);
    QVERIFY2(text.startsWith(CountLine.arg(iterations) + QChar('\n') + warning + QChar('\n')), qPrintable(text));
    QCOMPARE(text, testing::CommandText(*form_, PlacesRange.position));
  }

  // A text that is no number, or a fault of the arithmetic: one error
  // report, an empty result box, the boxes as typed; the next run starts
  // afresh.
  void failingRun_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::newRow("a is no number") << "Edit1" << "abc";
    QTest::newRow("b = 0 divides by zero") << "Edit2" << "0";
    QTest::newRow("x3 = -1 is an invalid operation") << "Edit6" << "-1";
    QTest::newRow("limit is no whole number") << "Edit7" << "1.5";
  }
  void failingRun() {
    QFETCH(QString, box);
    QFETCH(QString, typed);
    auto* edit = form_->findChild<TEdit*>(box);
    const QString before = edit->text();
    Run();
    QVERIFY(!testing::ResultText(*form_).isEmpty());

    testing::TypeInto(edit, typed);
    RunFailing();
    QCOMPARE(testing::ResultText(*form_), QString());
    QCOMPARE(edit->text(), typed);

    testing::TypeInto(edit, before);
    Run();
    QCOMPARE(testing::ResultText(*form_), testing::CommandText(*form_, PlacesRange.position));
  }

  // The toolkit's code, the runs and the error report all leave the unit
  // as start-up set it.
  void controlWordUntouched() {
    QCOMPARE(DefinedControlBits(ReadControlWord()), DefinedControlBits(MaskedForm(StartupControlWord)));
    Run();
    QCOMPARE(DefinedControlBits(ReadControlWord()), DefinedControlBits(MaskedForm(StartupControlWord)));
    testing::TypeInto(form_->Edit2, QStringLiteral("0"));
    RunFailing();
    QCOMPARE(DefinedControlBits(ReadControlWord()), DefinedControlBits(MaskedForm(StartupControlWord)));
  }

 private:
  void Run() { QTest::mouseClick(form_->Button1, Qt::LeftButton); }

  // A run that must fail: the error report comes up once and is closed.
  void RunFailing() {
    testing::ModalDialogCloser closer;
    Run();
    QCOMPARE(closer.Closed(), 1);
    QCOMPARE(closer.LastCaption(), QStringLiteral("Error"));
  }

  QStringList InputTexts() const {
    QStringList texts;
    for (const TEdit* edit : {form_->Edit1, form_->Edit2, form_->Edit3, form_->Edit4, form_->Edit5, form_->Edit6,
                              form_->Edit7, form_->Edit8})
      texts << edit->text();
    return texts;
  }

};

}  // namespace newton3::app

NEWTON3_WINDOW_TEST_MAIN(newton3::app::WindowCommandTest)
#include "window_command_test.moc"
