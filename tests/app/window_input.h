// Input that reaches the window as the window system delivers it, so that a
// window blocked by a modal dialog does not get it.
#pragma once

#include <QLineEdit>
#include <QPushButton>
#include <QWindow>
#include <QtTest>

#include "app/form1.h"

namespace newton3::testing {

// A left click in the middle of "Oblicz!".
inline void ClickButton1(app::TForm1& form) {
  const QPoint centre = form.Button1->mapTo(&form, form.Button1->rect().center());
  QTest::mouseClick(form.windowHandle(), Qt::LeftButton, Qt::NoModifier, centre);
}

// Enter pressed with the focus in `edit`.
inline void PressEnterIn(app::TForm1& form, QLineEdit* edit) {
  edit->setFocus(Qt::OtherFocusReason);
  QTest::keyClick(form.windowHandle(), Qt::Key_Return);
}

}  // namespace newton3::testing
