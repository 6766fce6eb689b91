// The program's one window: the inputs of the compute command, its button and
// the result box, built from the control table.
#pragma once

#include <QWidget>

#include "app/window_placement.h"

class QGroupBox;
class QLabel;
class QPushButton;

namespace newton3 {
class Exception;
}

namespace newton3::app {

class TAppEvents;
class TEdit;
class TMemo;
class TUpDown;

class TForm1 : public QWidget {
  Q_OBJECT

 public:
  // Builds every control of the table, hidden, and AppEvents1 last, which
  // takes over the application object's exception event.  Raises nothing
  // of its own; a failure of the toolkit (std::bad_alloc) travels on.
  explicit TForm1(QWidget* parent = nullptr);

  // The components, named and ordered as the window's description has them.
  QGroupBox* GroupBox1 = nullptr;
  QLabel* Image1 = nullptr;
  QLabel* Label9 = nullptr;
  QLabel* Label1 = nullptr;
  TEdit* Edit1 = nullptr;
  QLabel* Label2 = nullptr;
  TEdit* Edit2 = nullptr;
  QLabel* Label3 = nullptr;
  TEdit* Edit3 = nullptr;
  QGroupBox* GroupBox2 = nullptr;
  TMemo* Memo1 = nullptr;
  QGroupBox* GroupBox3 = nullptr;
  QLabel* Label4 = nullptr;
  TEdit* Edit4 = nullptr;
  QLabel* Label10 = nullptr;
  QLabel* Label5 = nullptr;
  TEdit* Edit5 = nullptr;
  QLabel* Label6 = nullptr;
  TEdit* Edit6 = nullptr;
  QLabel* Label11 = nullptr;
  QLabel* Label12 = nullptr;
  QGroupBox* GroupBox4 = nullptr;
  QLabel* Label13 = nullptr;
  QLabel* Label14 = nullptr;
  TEdit* Edit7 = nullptr;
  TUpDown* UpDown2 = nullptr;
  QLabel* Label7 = nullptr;
  QLabel* Label15 = nullptr;
  TEdit* Edit8 = nullptr;
  TUpDown* UpDown1 = nullptr;
  QPushButton* Button1 = nullptr;
  QGroupBox* GroupBox5 = nullptr;
  QLabel* Label8 = nullptr;
  TAppEvents* AppEvents1 = nullptr;

  // The compute command: empties the result box, runs on the texts of
  // Edit1 ... Edit7 and UpDown1's position, and adds the result lines.
  // Raises what the compute command raises, leaving the box empty.
  void Button1Click(QObject* sender);

  // The error report: the message between the program's intro and advice,
  // in the modal error dialog; returns once the dialog has been closed.
  void AppEvents1Exception(QObject* sender, const Exception& exception);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool event(QEvent* event) override;

 private:
  CentredPlacement placement_;
};

// The one window of the program, while it exists.
inline TForm1* Form1 = nullptr;

}  // namespace newton3::app
