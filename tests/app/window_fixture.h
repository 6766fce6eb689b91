// What the window's tests share: the process set up as the program sets it
// up, a fresh window per test, typing into a box, the result box's text, the
// text the compute command gives for the window's inputs, and a closer for
// the dialog that a failing run brings up.
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <QtTest>
#include <memory>
#include <string_view>

#include "app/application.h"
#include "app/form1.h"

class QLineEdit;

namespace newton3::testing {

// The arithmetic unit, the decimal separator and the scaling policy as the
// program's main sets them, before the application object exists.
void PrepareWindowTestProcess();

// A UTF-8 text of the program's data as Qt's text.
QString QtText(std::string_view text);

// A new window, shown and activated as at start-up.  The caller waits for
// QTest::qWaitForWindowActive.
std::unique_ptr<app::TForm1> ShowFreshForm();

// A test class each of whose test functions starts on a fresh window, shown
// and active, which is destroyed after it.
class FreshFormTest : public QObject {
  Q_OBJECT

 protected:
  std::unique_ptr<app::TForm1> form_;

 private slots:
  void init() {
    form_ = ShowFreshForm();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
  }
  void cleanup() { form_.reset(); }
};

// Replaces the text of `edit` from the keyboard: select all, erase, type.
void TypeInto(QLineEdit* edit, const QString& text);

// The result box's whole text.
QString ResultText(const app::TForm1& form);

// What the compute command writes for the form's current texts of Edit1 ...
// Edit7 and `places`: each line followed by a line break.
QString CommandText(const app::TForm1& form, int places);

// Closes every modal dialog that opens while it lives (the error report
// during a failing run), counting them, so that a test never waits on one.
class ModalDialogCloser : public QObject {
 public:
  ModalDialogCloser();

  int Closed() const { return closed_; }
  QString LastCaption() const { return lastCaption_; }

 private:
  void CloseActiveModal();

  QTimer timer_;
  int closed_ = 0;
  QString lastCaption_;
};

}  // namespace newton3::testing

// The test program's main: the process and the program's own application
// object set up as the program's main sets them up (over the program name
// alone: the exception road runs through that object), then the test object
// run over the offscreen platform that the test's environment selects.
#define NEWTON3_WINDOW_TEST_MAIN(TestObject)                             \
  int main(int argc, char** argv) {                                      \
    newton3::testing::PrepareWindowTestProcess();                        \
    int applicationArgc = 1;                                             \
    newton3::app::TApplication application(applicationArgc, argv);      \
    TestObject test;                                                     \
    return QTest::qExec(&test, argc, argv);                              \
  }
