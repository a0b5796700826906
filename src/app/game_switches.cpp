#include "app/game_switches.h"

#include <algorithm>

#include "base/project_settings.h"

namespace velkor {

namespace {

constexpr GameSwitches::Switch SWITCHES[] = {
    {GameSwitches::SERVER, "run the headless dedicated server instead of the game; its switches follow "
                           "(velkor --server --help lists them)"},
    {GameSwitches::HELP, "print this list and exit"},
    {GameSwitches::VERSION, "print the version and exit"},
};

bool known(std::string_view arg) {
  return std::any_of(std::begin(SWITCHES), std::end(SWITCHES),
                     [arg](const GameSwitches::Switch& entry) { return entry.name == arg; });
}

}  // namespace

std::span<const GameSwitches::Switch> GameSwitches::table() { return SWITCHES; }

bool GameSwitches::has(const std::vector<std::string>& args, std::string_view name) {
  return std::find(args.begin(), args.end(), name) != args.end();
}

std::string GameSwitches::help_text() {
  constexpr std::size_t column = 12;
  std::string text = version_line() + "\nUsage: velkor [switch...]\n";
  for (const Switch& entry : SWITCHES) {
    text.append("  ").append(entry.name).append(column - entry.name.size(), ' ').append(entry.meaning).append("\n");
  }
  text += "Any other argument is named on the error output and ignored, so that launchers may pass their own.";
  return text;
}

std::string GameSwitches::version_line() {
  return std::string(ProjectSettings::TITLE) + " " + ProjectSettings::version();
}

std::vector<std::string> GameSwitches::notices(const std::vector<std::string>& args) {
  std::vector<std::string> lines;
  for (const std::string& arg : args) {
    if (known(arg)) continue;
    const bool is_switch = arg.starts_with("-");
    lines.push_back(std::string("velkor: ") + (is_switch ? "unknown switch " : "unexpected argument \"") + arg +
                    (is_switch ? "" : "\"") + " ignored (velkor --help lists the switches)");
  }
  return lines;
}

}  // namespace velkor
