// The main window's composition as data: every control with its parent,
// bounds, text, tab order and settings, in creation order.  The window builds
// itself from this table and the tests walk it against the live widgets.
#pragma once

#include <span>
#include <string_view>

#include "command/input_defaults.h"

class QObject;

namespace newton3::app {

class TForm1;

enum class ControlKind { GroupBox, Image, Label, Edit, Memo, Button, UpDown };

enum class FontRole {
  Window,      // the window's regular 11-pixel face
  WindowBold,  // the same face, bold
  Button,      // "Arial", 16 pixels, bold
};

struct ControlRow {
  std::string_view name;
  ControlKind kind;
  std::string_view parent;  // "Form1" or a group box
  int left, top, width, height;  // from the parent's top-left corner
  std::string_view text = {};  // UTF-8; "\n" between the two lines of a caption
  int tabOrder = -1;        // among the parent's focusable controls; -1: none
  bool centred = false;     // labels: each line centred within the width
  bool autoSize = false;    // labels and the picture: sized to their content
  bool transparent = false; // labels: draw only the text, erase nothing
  bool isDefault = false;   // buttons: drawn as the window's default button
  FontRole font = FontRole::Window;
  std::string_view associate = {};    // up-downs: the edit box they step
  const StepRange* range = nullptr;   // up-downs
  std::string_view accessibleName = {};
  // Stores the created control in its TForm1 member.
  void (*bind)(TForm1&, QObject*) = nullptr;
};

std::span<const ControlRow> ControlTable();

// The row named `name`, or null.
const ControlRow* FindControlRow(std::string_view name);

inline constexpr std::string_view FormName = "Form1";
inline constexpr std::string_view FormCaption =
    "Rozwiązywanie nieliniowych układów równań metodą iteracyjną Newtona";
inline constexpr int FormClientWidth = 632;
inline constexpr int FormClientHeight = 348;

// The window's regular face: character height 11 pixels.
inline constexpr int WindowFontPixelSize = 11;
inline constexpr int ButtonFontPixelSize = 16;
inline constexpr std::string_view ButtonFontFamily = "Arial";

}  // namespace newton3::app
