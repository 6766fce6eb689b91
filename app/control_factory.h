// Makes one control of the window from its row of the control table.
#pragma once

#include <functional>
#include <string_view>

#include "app/control_table.h"

class QWidget;

namespace newton3::app {

// The control of `row`, a child of `parent`, with its name, bounds, text,
// font and settings; `find` gives an already created control by name (the
// edit box an up-down is bound to).  Auto-sized controls take the size of
// their content and keep their Left and Top.
QWidget* CreateControl(const ControlRow& row, QWidget* parent,
                       const std::function<QWidget*(std::string_view)>& find);

}  // namespace newton3::app
