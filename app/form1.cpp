#include "app/form1.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "app/app_events.h"
#include "app/control_factory.h"
#include "app/control_table.h"
#include "app/error_texts.h"
#include "app/handler_guard.h"
#include "app/message_dialog.h"
#include "app/t_edit.h"
#include "app/t_memo.h"
#include "app/t_up_down.h"
#include "app/window_fonts.h"
#include "command/compute_command.h"

namespace newton3::app {
namespace {

// Title and close button only: no minimise or maximise button, no resizing.
constexpr Qt::WindowFlags FrameFlags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                       Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;

bool TakesFocus(ControlKind kind) {
  return kind == ControlKind::Edit || kind == ControlKind::Memo || kind == ControlKind::Button;
}

// The rows of `parent`'s children in tab order.
std::vector<const ControlRow*> ChildrenInTabOrder(std::string_view parent) {
  std::vector<const ControlRow*> children;
  for (const ControlRow& row : ControlTable())
    if (row.parent == parent && row.tabOrder >= 0) children.push_back(&row);
  std::stable_sort(children.begin(), children.end(),
                   [](const ControlRow* x, const ControlRow* y) { return x->tabOrder < y->tabOrder; });
  return children;
}

// The focusable controls in focus order: depth first, each parent's children
// by tab order.
std::vector<const ControlRow*> FocusOrder(std::string_view parent) {
  std::vector<const ControlRow*> order;
  for (const ControlRow* row : ChildrenInTabOrder(parent)) {
    if (TakesFocus(row->kind)) order.push_back(row);
    const std::vector<const ControlRow*> inner = FocusOrder(row->name);
    order.insert(order.end(), inner.begin(), inner.end());
  }
  return order;
}

bool IsEnterKey(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

bool IsArrowKey(int key) {
  return key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
}

std::string Utf8Text(const TEdit* edit) { return edit->text().toStdString(); }

QWidget* Control(const QWidget& form, std::string_view name) {
  return form.findChild<QWidget*>(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
}

// The control that an arrow key moves to from `from`: the next (or previous)
// focusable control of the same group box, wrapping around.
QWidget* ArrowTarget(const QWidget& form, const QWidget* from, bool forward) {
  const ControlRow* fromRow = FindControlRow(from->objectName().toStdString());
  std::vector<QWidget*> siblings;
  for (const ControlRow* row : ChildrenInTabOrder(fromRow->parent))
    if (TakesFocus(row->kind)) siblings.push_back(Control(form, row->name));
  const auto count = static_cast<std::ptrdiff_t>(siblings.size());
  const auto at = std::find(siblings.begin(), siblings.end(), from) - siblings.begin();
  return siblings[static_cast<std::size_t>((at + (forward ? 1 : count - 1)) % count)];
}

}  // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent, FrameFlags) {
  setObjectName(QString::fromUtf8(FormName.data(), static_cast<qsizetype>(FormName.size())));
  setWindowTitle(QString::fromUtf8(FormCaption.data(), static_cast<qsizetype>(FormCaption.size())));
  setFixedSize(FormClientWidth, FormClientHeight);
  setFont(WindowFont());

  std::map<std::string_view, QWidget*> created{{FormName, this}};
  const auto find = [&created](std::string_view name) { return created.at(name); };
  for (const ControlRow& row : ControlTable()) {
    QWidget* control = CreateControl(row, find(row.parent), find);
    created.emplace(row.name, control);
    row.bind(*this, control);
  }

  const std::vector<const ControlRow*> order = FocusOrder(FormName);
  for (std::size_t k = 1; k < order.size(); ++k)
    setTabOrder(find(order[k - 1]->name), find(order[k]->name));
  for (const ControlRow* row : order)
    if (row->kind != ControlKind::Memo) find(row->name)->installEventFilter(this);

  connect(Button1, &QPushButton::clicked, this, Guarded(Button1, [this](bool) { Button1Click(Button1); }));

  // The focus comes to Edit1 on the first activation, which Qt does not
  // count as entering by keyboard: select its text beforehand.
  Edit1->selectAll();

  // Created last, so that the error report is attached once all else exists.
  AppEvents1 = new TAppEvents(this);
  AppEvents1->OnException = [this](QObject* sender, const Exception& exception) {
    AppEvents1Exception(sender, exception);
  };
  AppEvents1->Loaded();
}

void TForm1::AppEvents1Exception(QObject*, const Exception& exception) {
  std::string text(ErrorIntroText);
  text += exception.Message();
  text += ErrorAdviceText;
  ShowErrorDialog(text);
}

void TForm1::Button1Click(QObject*) {
  Memo1->ClearLines();
  // The views of the inputs point into these texts while the command runs.
  const std::string texts[] = {Utf8Text(Edit1), Utf8Text(Edit2), Utf8Text(Edit3), Utf8Text(Edit4),
                               Utf8Text(Edit5), Utf8Text(Edit6), Utf8Text(Edit7)};
  const ComputeInputs inputs{texts[0], texts[1], texts[2], texts[3], texts[4], texts[5], texts[6], 0};
  for (const std::string& line : ComputeCommand(inputs, [this] { return UpDown1->Position(); }))
    Memo1->AddLine(line);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
  const auto* key = static_cast<QKeyEvent*>(event);

  // Enter alone, from the main or the keypad block, clicks the button; with
  // Shift, Ctrl or Alt it does nothing (a focused button would click).
  if (IsEnterKey(key->key())) {
    if ((key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) Button1->click();
    return true;
  }

  // On the button, arrows move among the controls of its group box, tab
  // stops disregarded, with wrap-around.
  if (watched == Button1 && IsArrowKey(key->key())) {
    const bool forward = key->key() == Qt::Key_Right || key->key() == Qt::Key_Down;
    ArrowTarget(*this, Button1, forward)->setFocus(Qt::OtherFocusReason);
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

bool TForm1::event(QEvent* event) {
  const bool handled = QWidget::event(event);
  placement_.Follow(*this, event->type(), QGuiApplication::primaryScreen()->geometry());
  return handled;
}

}  // namespace newton3::app
