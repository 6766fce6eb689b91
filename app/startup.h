// The program's life: start, run, end.
#pragma once

#include <functional>

namespace newton3::app {

class TForm1;

// The name under which desktops find the program's entry and icon.
inline constexpr const char* DesktopFileName = "newton3";

// Creates the application object over the program name alone, creates Form1
// with `createForm`, shows it and runs the message loop until it is closed;
// then destroys the window and the application object.  Returns the exit
// code: 0 once the window has been closed; 1 when creating or showing the
// window failed, after the last-resort report "Application Error".  Expects
// the arithmetic unit and the decimal separator set up already.
int RunProgram(char* programName, const std::function<TForm1*()>& createForm);

}  // namespace newton3::app
