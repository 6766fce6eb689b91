/*
 * Drives the window as a user would and supplies the text that its result box is checked against.
 * That text comes from running ComputeCommand on the form's current box texts, so a test compares
 * the window with the command itself. A timer closes modal dialogs from inside their own event
 * loops, while the click that opened them has yet to return.
 */
#include "tests/app/window_fixture.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <string>

#include "app/t_edit.h"
#include "app/t_memo.h"
#include "command/compute_command.h"
#include "command/decimal_separator.h"
#include "core/arithmetic_unit.h"

namespace newton3::testing {
namespace {

std::string Utf8(const QLineEdit* edit) { return edit->text().toStdString(); }

// Often enough that a dialog is gone well before any QTRY timeout.
constexpr int DialogPollMilliseconds = 10;

}  // namespace

QString QtText(std::string_view text) {
  // The size is passed because a string_view need not end in a null character.
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

void PrepareWindowTestProcess() {
  ResetArithmeticUnit();
  // The tests write and compare numbers with a point, whatever the locale.
  DecimalSeparatorChar = '.';
  QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
      Qt::HighDpiScaleFactorRoundingPolicy::RoundPreferFloor);
}

std::unique_ptr<app::TForm1> ShowFreshForm() {
  auto form = std::make_unique<app::TForm1>();
  form->show();
  form->activateWindow();
  return form;
}

void TypeInto(QLineEdit* edit, const QString& text) {
  QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(edit, Qt::Key_Backspace);
  QTest::keyClicks(edit, text);
}

QString ResultText(const app::TForm1& form) { return form.Memo1->toPlainText(); }

QString CommandText(const app::TForm1& form, int places) {
  const std::string texts[] = {Utf8(form.Edit1), Utf8(form.Edit2), Utf8(form.Edit3), Utf8(form.Edit4),
                               Utf8(form.Edit5), Utf8(form.Edit6), Utf8(form.Edit7)};
  const ComputeInputs inputs{texts[0], texts[1], texts[2], texts[3], texts[4], texts[5], texts[6], places};
  QString text;
  // The last line gets its break too: lines "a" and "b" give four characters.
  for (const std::string& line : ComputeCommand(inputs)) text += QString::fromStdString(line) + QChar('\n');
  return text;
}

ModalDialogCloser::ModalDialogCloser() {
  connect(&timer_, &QTimer::timeout, this, &ModalDialogCloser::CloseActiveModal);
  timer_.start(DialogPollMilliseconds);
}

// Each tick closes at most one dialog; one that refused to close would be counted again on the
// next tick.
void ModalDialogCloser::CloseActiveModal() {
  QWidget* modal = QApplication::activeModalWidget();
  if (!modal) return;
  ++closed_;
  lastCaption_ = modal->windowTitle();
  if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
  else modal->close();
}

}  // namespace newton3::testing
