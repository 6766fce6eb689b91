// Components that hand the application object's events to their owner.
//
// All TAppEvents of the program form one list.  The first one created takes
// over the application object's exception event; the event then goes to the
// components newest first (each with a handler is called, and a component
// that is not Chained ends the round); the last one destroyed gives the
// event back as it found it.  Their ShowMainForm and UpdateFormatSettings are
// copied into the application object when the component is loaded.
#pragma once

#include <QObject>

#include "app/application.h"

namespace newton3::app {

class TAppEvents : public QObject {
  Q_OBJECT

 public:
  explicit TAppEvents(QObject* owner);
  ~TAppEvents() override;

  TExceptionEvent OnException;
  bool Chained = true;
  bool ShowMainForm = true;
  bool UpdateFormatSettings = true;

  // Copies the settings into the application object, once the owner has
  // set this component up.
  void Loaded();
};

}  // namespace newton3::app
