// The application object: what it does with each kind of exception that
// escapes a handler, the default report when no component has taken the
// event over, the components' list, and a change of the locale settings.
#include <QApplication>
#include <QPushButton>
#include <QtTest>
#include <cstdlib>
#include <functional>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>

#include "app/app_events.h"
#include "app/application.h"
#include "app/handler_guard.h"
#include "command/decimal_separator.h"
#include "core/exceptions.h"
#include "tests/app/error_dialog_closer.h"
#include "tests/app/report_text.h"
#include "tests/app/window_fixture.h"

using Thrower = std::function<void()>;
Q_DECLARE_METATYPE(Thrower)

namespace newton3::app {
namespace {

using testing::ErrorDialogCloser;
using testing::QtText;

class ECancelled : public EAbort {};

// Runs `thrower` as a clicked handler under the guard, as the window runs
// its own.
void ClickThrowingButton(const Thrower& thrower) {
  QPushButton button;
  QObject::connect(&button, &QPushButton::clicked, &button, Guarded(&button, [thrower](bool) { thrower(); }));
  button.click();
}

// A component of the test's own, newer than the window's, counting what
// reaches the exception event.
class CountingAppEvents {
 public:
  CountingAppEvents() {
    component_.OnException = [this](QObject*, const Exception&) { ++calls_; };
  }
  int Calls() const { return calls_; }

 private:
  TAppEvents component_{nullptr};
  int calls_ = 0;
};

// An environment variable set for the life of the object, then as before.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value, 1);
  }
  ~ScopedEnvironment() {
    if (old_) setenv(name_, old_->c_str(), 1);
    else unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

}  // namespace

class ApplicationTest : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() {
    form_.reset();
    QVERIFY(!Application->OnException);
    Application->UpdateFormatSettings = true;
    DecimalSeparatorChar = '.';
  }

  void reportedExceptions_data() {
    QTest::addColumn<Thrower>("thrower");
    QTest::addColumn<QString>("text");
    QTest::newRow("empty message") << Thrower([] { throw Exception(""); })
                                   << QtText(ErrorIntroText) + QtText(ErrorAdviceText);
    QTest::newRow("memory exhausted") << Thrower([] { throw std::bad_alloc(); })
                                      << testing::ReportText(EOutOfMemory().Message());
  }
  // Once to the exception event, once in the error dialog.
  void reportedExceptions() {
    QFETCH(Thrower, thrower);
    QFETCH(QString, text);
    ShowForm();
    CountingAppEvents counter;
    ErrorDialogCloser closer;
    ClickThrowingButton(thrower);
    QCOMPARE(counter.Calls(), 1);
    QCOMPARE(closer.Shown().size(), std::size_t{1});
    QCOMPARE(closer.Shown().front().caption, QStringLiteral("Error"));
    QCOMPARE(closer.Shown().front().text, text);
  }

  void abortIsSilent_data() {
    QTest::addColumn<Thrower>("thrower");
    QTest::newRow("EAbort") << Thrower([] { throw EAbort(); });
    QTest::newRow("derived from EAbort") << Thrower([] { throw ECancelled(); });
  }
  void abortIsSilent() {
    QFETCH(Thrower, thrower);
    ShowForm();
    CountingAppEvents counter;
    ErrorDialogCloser closer;
    ClickThrowingButton(thrower);
    QCoreApplication::processEvents();
    QCOMPARE(counter.Calls(), 0);
    QVERIFY(closer.Shown().empty());
    QVERIFY(!QApplication::activeModalWidget());
  }

  void othersGoToTheLastResortReport_data() {
    QTest::addColumn<Thrower>("thrower");
    QTest::addColumn<QString>("described");
    QTest::newRow("int") << Thrower([] { throw 42; }) << QString();
    QTest::newRow("std::runtime_error") << Thrower([] { throw std::runtime_error("no window handle"); })
                                        << QStringLiteral("no window handle");
  }
  // Past the exception event, straight to the report of last resort; the
  // program then goes on reporting as before.
  void othersGoToTheLastResortReport() {
    QFETCH(Thrower, thrower);
    QFETCH(QString, described);
    ShowForm();
    CountingAppEvents counter;
    ErrorDialogCloser closer;
    ClickThrowingButton(thrower);
    QCOMPARE(counter.Calls(), 0);
    QCOMPARE(closer.Shown().size(), std::size_t{1});
    QCOMPARE(closer.Shown().front().caption, QStringLiteral("Application Error"));
    QVERIFY2(closer.Shown().front().text.contains(described), qPrintable(closer.Shown().front().text));

    ClickThrowingButton([] { throw EZeroDivide(); });
    QCOMPARE(counter.Calls(), 1);
    QCOMPARE(closer.Shown().size(), std::size_t{2});
    QCOMPARE(closer.Shown().back().text, testing::ReportText(EZeroDivide().Message()));
  }

  void defaultReport_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("a full stop added") << "Disk full" << "Disk full.";
    QTest::newRow("ends in a full stop") << "Done." << "Done.";
    QTest::newRow("ends below the full stop") << "(none)" << "(none)";
    QTest::newRow("ends just above it") << "a/" << "a/.";
    QTest::newRow("ends in a question mark") << "Why?" << "Why?.";
    QTest::newRow("empty") << "" << "";
  }
  // Without a window no component holds the event: the application object
  // reports with its own title.
  void defaultReport() {
    QFETCH(QString, message);
    QFETCH(QString, shown);
    ErrorDialogCloser closer;
    Application->HandleException(nullptr, std::make_exception_ptr(Exception(message.toStdString())));
    QCOMPARE(closer.Shown().size(), std::size_t{1});
    QCOMPARE(closer.Shown().front().caption, QCoreApplication::applicationName());
    QCOMPARE(closer.Shown().front().text, shown);
  }

  void componentsNewestFirst_data() {
    QTest::addColumn<bool>("newestHasHandler");
    QTest::addColumn<bool>("newestChained");
    QTest::addColumn<QStringList>("called");
    QTest::addColumn<QStringList>("captions");
    const QStringList report{QStringLiteral("Error")};
    QTest::newRow("chained") << true << true << QStringList{"newest", "older"} << report;
    QTest::newRow("not chained: the round ends") << true << false << QStringList{"newest"} << QStringList{};
    QTest::newRow("no handler: passed on") << false << true << QStringList{"older"} << report;
    QTest::newRow("nobody handled it: the default report")
        << false << false << QStringList{} << QStringList{QCoreApplication::applicationName()};
  }
  // The window's AppEvents1, then two of the test's own: the newest is
  // asked first, the window's report comes last; when the round ends with
  // no handler called, the application object reports by itself.
  void componentsNewestFirst() {
    QFETCH(bool, newestHasHandler);
    QFETCH(bool, newestChained);
    QFETCH(QStringList, called);
    QFETCH(QStringList, captions);
    ShowForm();
    QStringList calls;
    TAppEvents older(nullptr);
    older.OnException = [&calls](QObject*, const Exception&) { calls << "older"; };
    TAppEvents newest(nullptr);
    if (newestHasHandler) newest.OnException = [&calls](QObject*, const Exception&) { calls << "newest"; };
    newest.Chained = newestChained;
    ErrorDialogCloser closer;
    ClickThrowingButton([] { throw EOverflow(); });
    QCOMPARE(calls, called);
    QStringList shown;
    for (const testing::ShownDialog& dialog : closer.Shown()) shown << dialog.caption;
    QCOMPARE(shown, captions);
  }

  // The first component takes the event over and the last one gives it
  // back as it was.
  void lastComponentGivesTheEventBack() {
    int ownCalls = 0;
    Application->OnException = [&ownCalls](QObject*, const Exception&) { ++ownCalls; };
    {
      CountingAppEvents first;
      CountingAppEvents second;
      ClickThrowingButton([] { throw EInvalidOp(); });
      QCOMPARE(first.Calls(), 1);
      QCOMPARE(second.Calls(), 1);
      QCOMPARE(ownCalls, 0);
    }
    ClickThrowingButton([] { throw EInvalidOp(); });
    QCOMPARE(ownCalls, 1);
    Application->OnException = nullptr;
  }

  void localeChange_data() {
    QTest::addColumn<bool>("update");
    QTest::addColumn<QByteArray>("locale");
    QTest::addColumn<char>("before");
    QTest::addColumn<char>("after");
    QTest::newRow("to Polish") << true << QByteArray("pl_PL.UTF-8") << '.' << ',';
    QTest::newRow("to English") << true << QByteArray("en_US.UTF-8") << ',' << '.';
    QTest::newRow("not followed") << false << QByteArray("pl_PL.UTF-8") << '.' << '.';
  }
  void localeChange() {
    QFETCH(bool, update);
    QFETCH(QByteArray, locale);
    QFETCH(char, before);
    QFETCH(char, after);
    Application->UpdateFormatSettings = update;
    DecimalSeparatorChar = before;
    const ScopedEnvironment environment("LC_ALL", locale.constData());
    QCoreApplication::postEvent(Application, new QEvent(QEvent::LocaleChange));
    QCoreApplication::sendPostedEvents(Application, QEvent::LocaleChange);
    QCOMPARE(DecimalSeparatorChar, after);
  }

 private:
  void ShowForm() {
    form_ = testing::ShowFreshForm();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
  }

  std::unique_ptr<TForm1> form_;
};

}  // namespace newton3::app

NEWTON3_WINDOW_TEST_MAIN(newton3::app::ApplicationTest)
#include "application_test.moc"
