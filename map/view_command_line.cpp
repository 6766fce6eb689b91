#include "map/view_command_line.h"

#include <string_view>
#include <utility>

#include "command/input_rules.h"
#include "command/number_text.h"

namespace newton3::map {
namespace {

bool PlainForShell(std::string_view text) {
  if (text.empty()) return false;
  for (const char c : text) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       std::string_view("=:.,+-_/").find(c) != std::string_view::npos;
    if (!plain) return false;
  }
  return true;
}

// Single quotes keep every byte but the single quote, which ends them, is
// escaped and starts them again.
std::string Quoted(std::string_view text) {
  if (PlainForShell(text)) return std::string(text);
  std::string quoted = "'";
  for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// The files of a map saved as map.png: the legend beside it as Save names
// it, not on standard output.
constexpr std::string_view PngName = "map.png";
constexpr std::string_view LegendName = "map.legend.tsv";

}  // namespace

std::string ViewCommandLine(const basin::BasinTexts& view, std::int32_t width, std::int32_t height, char separator) {
  std::string line = "newton3-cli basin";
  const auto add = [&line](std::string_view option, std::string_view value) {
    line += ' ';
    line += option;
    line += ' ';
    line += Quoted(value);
  };
  add("--x", view.across);
  add("--y", view.down);
  for (const std::string& fix : view.fixed) add("--fix", fix);
  add("--size", IntegerToText(width) + "x" + IntegerToText(height));
  // basin refuses a parameter's option beside its range or its --fix.
  const std::pair<std::string_view, const std::string*> parameters[] = {{"a", &view.a}, {"b", &view.b}, {"c", &view.c}};
  for (const auto& [name, text] : parameters) {
    const std::string named = std::string(name) + "=";
    bool elsewhere = view.across.starts_with(named) || view.down.starts_with(named);
    for (const std::string& fix : view.fixed) elsewhere = elsewhere || fix.starts_with(named);
    if (!elsewhere) add("--" + std::string(name), *text);
  }
  add(LimitOption, view.iterationLimit);
  add("--places", IntegerToText(view.places));
  add("--colours", view.colours);
  add("--separator", std::string(1, separator));
  add("--png", PngName);
  add("--legend", LegendName);
  return line;
}

}  // namespace newton3::map
