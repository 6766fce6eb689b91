// The program's life as RunProgram leads it: the window closed ends it with
// 0; a window that cannot be created ends it with 1 after the report of last
// resort.  Each run creates and destroys its own application object, so this
// test has no application object of its own.
#include <QApplication>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <stdexcept>

#include "app/application.h"
#include "app/form1.h"
#include "app/message_dialog.h"
#include "app/startup.h"
#include "core/exceptions.h"
#include "tests/app/error_dialog_closer.h"
#include "tests/app/window_fixture.h"

using Thrower = std::function<void()>;
Q_DECLARE_METATYPE(Thrower)

namespace newton3::app {
namespace {

char ProgramName[] = "newton3";

}  // namespace

class StartupTest : public QObject {
  Q_OBJECT

 private slots:
  void closingTheWindowEndsWithZero() {
    bool running = false;
    const int code = RunProgram(ProgramName, [&running] {
      auto* form = new TForm1;
      QTimer::singleShot(0, form, [form, &running] {
        running = Application && Application->MainForm == form && Form1 == form && form->isVisible();
        form->close();
      });
      return form;
    });
    QCOMPARE(code, 0);
    QVERIFY(running);
    QVERIFY(!Form1);
    QVERIFY(!Application);
  }

  void failedCreationEndsWithOne_data() {
    QTest::addColumn<Thrower>("thrower");
    QTest::addColumn<QString>("described");
    QTest::newRow("an Exception") << Thrower([] { throw Exception("Brak uchwytu okna"); })
                                  << QStringLiteral("Brak uchwytu okna");
    QTest::newRow("memory exhausted") << Thrower([] { throw std::bad_alloc(); }) << QString();
    QTest::newRow("not an exception class") << Thrower([] { throw 42; }) << QString();
  }
  // One report of last resort, while Form1 is already empty again, and the
  // message loop never runs.
  void failedCreationEndsWithOne() {
    QFETCH(Thrower, thrower);
    QFETCH(QString, described);
    QStringList captions;
    QString text;
    bool formEmptyInReport = false;
    const int code = RunProgram(ProgramName, [&]() -> TForm1* {
      auto* closer = new testing::ErrorDialogCloser(testing::PressKey(Qt::Key_Return), qApp);
      closer->WhileOpen = [&](TMessageDialog& dialog) {
        captions << dialog.windowTitle();
        text = dialog.Text();
        formEmptyInReport = !Form1 && !Application->MainForm;
      };
      thrower();
      return nullptr;
    });
    QCOMPARE(code, 1);
    QCOMPARE(captions, QStringList{QStringLiteral("Application Error")});
    QVERIFY2(text.contains(described), qPrintable(text));
    QVERIFY(formEmptyInReport);
    QVERIFY(!Form1);
  }
};

}  // namespace newton3::app

int main(int argc, char** argv) {
  newton3::testing::PrepareWindowTestProcess();
  newton3::app::StartupTest test;
  return QTest::qExec(&test, argc, argv);
}
#include "startup_test.moc"
