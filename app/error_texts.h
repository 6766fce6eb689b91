// The program's own frame around every error message.
#pragma once

#include <string_view>

namespace newton3::app {

inline constexpr std::string_view ErrorIntroText =
    "Wystąpił błąd podczas przeliczania wartości funkcji i/lub jej pochodnych:\n\n";
inline constexpr std::string_view ErrorAdviceText =
    "\n\nUpewnij się, że żadna z wartości parametrów a, b, c oraz wartości początkowych x1, x2, x3 "
    "nie powoduje dzielenia przez zero lub otrzymywania bardzo dużych (lub bardzo małych) liczb.";

}  // namespace newton3::app
