// The window from the keyboard: the tab cycle and the selection that comes
// with it, Enter as the default button's key, the arrow keys, and pasting.
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>
#include <algorithm>

#include "app/form1.h"
#include "app/t_edit.h"
#include "app/t_memo.h"
#include "command/input_defaults.h"
#include "tests/app/window_fixture.h"

namespace newton3::app {

// What a key does to the command and the result box.
enum class KeyOutcome { Nothing, Runs, LineBreak };

}  // namespace newton3::app

Q_DECLARE_METATYPE(newton3::app::KeyOutcome)

namespace newton3::app {
namespace {

QString FocusName() {
  const QWidget* focus = QApplication::focusWidget();
  return focus ? focus->objectName() : QString();
}

}  // namespace

class WindowKeyboardTest : public testing::FreshFormTest {
  Q_OBJECT

 private slots:
  void tabCycle_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QStringList>("order");
    // The result box and the button lie between the parameters and the
    // start values; Tab never stops on an up-down or a group box.
    const QStringList forward{"Edit1", "Edit2", "Edit3", "Memo1", "Button1", "Edit4",
                              "Edit5", "Edit6", "Edit7", "Edit8", "Edit1"};
    QStringList backward = forward;
    std::reverse(backward.begin(), backward.end());
    QTest::newRow("Tab") << int(Qt::Key_Tab) << Qt::KeyboardModifiers() << forward;
    QTest::newRow("Shift+Tab") << int(Qt::Key_Backtab) << Qt::KeyboardModifiers(Qt::ShiftModifier) << backward;
  }
  void tabCycle() {
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QStringList, order);
    for (QLineEdit* edit : form_->findChildren<QLineEdit*>()) edit->deselect();

    QCOMPARE(FocusName(), order.front());
    for (qsizetype k = 1; k < order.size(); ++k) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
      QCOMPARE(FocusName(), order[k]);
      // Entered from the keyboard, an edit box selects its whole text.
      if (const auto* edit = qobject_cast<const QLineEdit*>(QApplication::focusWidget()))
        QCOMPARE(edit->selectedText(), edit->text());
    }
  }

  void clickIntoBoxSelectsNothing() {
    form_->Edit2->setText(QStringLiteral("12345"));
    QTest::mouseClick(form_->Edit2, Qt::LeftButton, {}, form_->Edit2->rect().center());
    QCOMPARE(QApplication::focusWidget(), form_->Edit2);
    QCOMPARE(form_->Edit2->selectedText(), QString());
  }

  // Activated again, the window gives the focus back to the box that had it
  // and leaves its selection alone.
  void reactivationKeepsSelection_data() {
    QTest::addColumn<bool>("enteredByTab");
    QTest::newRow("caret placed by a click") << false;
    QTest::newRow("whole text selected by Tab") << true;
  }
  void reactivationKeepsSelection() {
    QFETCH(bool, enteredByTab);
    TEdit* edit = form_->Edit2;
    if (enteredByTab) QTest::keyClick(form_->Edit1, Qt::Key_Tab);
    else QTest::mouseClick(edit, Qt::LeftButton, {}, edit->rect().center());
    QCOMPARE(QApplication::focusWidget(), edit);
    const QString selected = edit->selectedText();
    QCOMPARE(selected, enteredByTab ? edit->text() : QString());

    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    form_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    QCOMPARE(QApplication::focusWidget(), edit);
    QCOMPARE(edit->selectedText(), selected);
  }

  void enterAndEscape_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<KeyOutcome>("outcome");
    using M = Qt::KeyboardModifiers;
    // An edit box, the two boxes with arrows, and the button.
    for (const char* control : {"Edit1", "Edit7", "Edit8", "Button1"}) {
      const auto row = [control](const char* keys) -> QTestData& { return QTest::addRow("%s, %s", control, keys); };
      row("Enter") << control << int(Qt::Key_Return) << M() << KeyOutcome::Runs;
      row("keypad Enter") << control << int(Qt::Key_Enter) << M(Qt::KeypadModifier) << KeyOutcome::Runs;
      row("Shift+Enter") << control << int(Qt::Key_Return) << M(Qt::ShiftModifier) << KeyOutcome::Nothing;
      row("Ctrl+Enter") << control << int(Qt::Key_Return) << M(Qt::ControlModifier) << KeyOutcome::Nothing;
      row("Alt+Enter") << control << int(Qt::Key_Return) << M(Qt::AltModifier) << KeyOutcome::Nothing;
      row("Escape") << control << int(Qt::Key_Escape) << M() << KeyOutcome::Nothing;
    }
    QTest::newRow("Button1, Space") << "Button1" << int(Qt::Key_Space) << M() << KeyOutcome::Runs;
    QTest::newRow("Memo1, Enter") << "Memo1" << int(Qt::Key_Return) << M() << KeyOutcome::LineBreak;
    QTest::newRow("Memo1, keypad Enter") << "Memo1" << int(Qt::Key_Enter) << M(Qt::KeypadModifier)
                                         << KeyOutcome::LineBreak;
    QTest::newRow("Memo1, Escape") << "Memo1" << int(Qt::Key_Escape) << M() << KeyOutcome::Nothing;
  }
  void enterAndEscape() {
    QFETCH(QString, control);
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(KeyOutcome, outcome);
    QWidget* target = form_->findChild<QWidget*>(control);
    target->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), target);
    QSignalSpy clicks(form_->Button1, &QPushButton::clicked);

    QTest::keyClick(target, Qt::Key(key), modifiers);

    QCOMPARE(clicks.count(), outcome == KeyOutcome::Runs ? 1 : 0);
    switch (outcome) {
      case KeyOutcome::Runs:
        QCOMPARE(testing::ResultText(*form_), testing::CommandText(*form_, PlacesRange.position));
        break;
      case KeyOutcome::Nothing:
        QCOMPARE(testing::ResultText(*form_), QString());
        break;
      case KeyOutcome::LineBreak:
        QCOMPARE(testing::ResultText(*form_), QStringLiteral("\n"));
        break;
    }
    QVERIFY(form_->isVisible());
    QCOMPARE(QApplication::focusWidget(), target);
  }

  // From the button every arrow goes to the result box, the other focusable
  // control of its group; elsewhere the arrows stay in the control.
  void arrowKeys_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("focusAfter");
    const std::pair<const char*, Qt::Key> arrows[] = {
        {"Left", Qt::Key_Left}, {"Right", Qt::Key_Right}, {"Up", Qt::Key_Up}, {"Down", Qt::Key_Down}};
    for (const auto& [name, key] : arrows) {
      QTest::addRow("Button1, %s", name) << "Button1" << int(key) << "Memo1";
      QTest::addRow("Edit1, %s", name) << "Edit1" << int(key) << "Edit1";
      QTest::addRow("Edit8, %s", name) << "Edit8" << int(key) << "Edit8";
      QTest::addRow("Memo1, %s", name) << "Memo1" << int(key) << "Memo1";
    }
  }
  void arrowKeys() {
    QFETCH(QString, control);
    QFETCH(int, key);
    QFETCH(QString, focusAfter);
    QWidget* target = form_->findChild<QWidget*>(control);
    target->setFocus(Qt::TabFocusReason);
    QTest::keyClick(target, Qt::Key(key));
    QCOMPARE(FocusName(), focusAfter);
  }

  // Pasting into a box by either key: the clipboard's text, and nothing
  // (and no crash) when it holds data without text, as an empty X
  // clipboard hands over.
  void pasting_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QKeyCombination>("keys");
    QTest::addColumn<bool>("holdsText");
    const std::pair<const char*, QKeyCombination> ways[] = {
        {"Ctrl+V", Qt::ControlModifier | Qt::Key_V}, {"Shift+Insert", Qt::ShiftModifier | Qt::Key_Insert}};
    for (const char* control : {"Memo1", "Edit1"})
      for (const auto& [way, keys] : ways)
        for (const bool holdsText : {false, true})
          QTest::addRow("%s, %s, %s", control, way, holdsText ? "text" : "no format") << control << keys << holdsText;
  }
  void pasting() {
    QFETCH(QString, control);
    QFETCH(QKeyCombination, keys);
    QFETCH(bool, holdsText);
    const QString text = QStringLiteral("1,5e-3");
    auto* data = new QMimeData;
    if (holdsText) data->setText(text);
    QGuiApplication::clipboard()->setMimeData(data);
    QWidget* target = form_->findChild<QWidget*>(control);
    if (auto* edit = qobject_cast<QLineEdit*>(target)) edit->clear();
    target->setFocus(Qt::TabFocusReason);

    QTest::keyClick(target, keys.key(), keys.keyboardModifiers());

    const QString shown = control == QLatin1String("Memo1") ? testing::ResultText(*form_)
                                                            : static_cast<QLineEdit*>(target)->text();
    QCOMPARE(shown, holdsText ? text : QString());
    QCOMPARE(QApplication::focusWidget(), target);
  }
};

}  // namespace newton3::app

NEWTON3_WINDOW_TEST_MAIN(newton3::app::WindowKeyboardTest)
#include "window_keyboard_test.moc"
