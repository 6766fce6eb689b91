// The text that the error report shows for an exception's message.
#pragma once

#include <QString>
#include <string_view>

#include "app/error_texts.h"
#include "tests/app/window_fixture.h"

namespace newton3::testing {

inline QString ReportText(std::string_view message) {
  return QtText(app::ErrorIntroText) + QtText(message) + QtText(app::ErrorAdviceText);
}

}  // namespace newton3::testing
