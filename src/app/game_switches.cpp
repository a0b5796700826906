/*
 * Tests arguments against one fixed table, which also supplies the help text, and words a notice
 * for each argument that the table does not cover. Notices accept a value after an entry's "=",
 * while has() looks for a whole equal argument. Nothing is printed or acted on here: the functions
 * return text and answers to their caller.
 */
#include "app/game_switches.h"

#include <algorithm>
#include <optional>

#include "base/project_settings.h"

namespace velkor {

namespace {

constexpr GameSwitches::Switch SWITCHES[] = {
    {GameSwitches::SERVER, "run the headless dedicated server instead of the game; its switches follow "
                           "(velkor --server --help lists them)"},
    {GameSwitches::HELP, "print this list and exit"},
    {GameSwitches::VERSION, "print the version and exit"},
    {"--url=<address>", "the game server to play on (\"wss://\"; \"ws://\" to this computer or a local network)"},
    {"--velkor-launched", "started by the desktop launcher"},
    {"--touch-match", "touch controls in matches"},
    {"--touch-preview", "the phone title and its touch lab (development builds)"},
    {"--legacy-shop", "the shop's full layout instead of the compact one"},
    {"--sz_pers_id=<id>", "the store user that the store's launcher signed in"},
    {"--sz_token=<token>", "the store launcher's one-time token"},
};

// An entry written "--name=<value>" takes "--name=" and any value after it.
bool matches(std::string_view entry, std::string_view arg) {
  const std::size_t equals = entry.find('=');
  // The cut keeps the "=". For "--url=<address>" it stands at index 5, so an argument must begin
  // with the six characters "--url=": "--url=x" and an empty "--url=" match, a bare "--url" does
  // not. An entry without "=" needs the exact word, so "--help=x" is not known.
  return equals == std::string_view::npos ? arg == entry : arg.starts_with(entry.substr(0, equals + 1));
}

bool known(std::string_view arg) {
  return std::any_of(std::begin(SWITCHES), std::end(SWITCHES),
                     [arg](const GameSwitches::Switch& entry) { return matches(entry.name, arg); });
}

// The switch's name without its value, when it reads as a name at all.
std::optional<std::string_view> switch_name(std::string_view arg) {
  // Without an "=" the find gives npos and the whole argument is taken as the name.
  const std::string_view name = arg.substr(0, arg.find('='));
  constexpr std::size_t longest = 64;
  // A notice repeats the name, so only a short run of ASCII letters, digits, "-" and "_" passes; a
  // space or control character makes the caller fall back to the argument's place.
  const bool plain = name.size() >= 2 && name.size() <= longest && name.front() == '-' &&
                     std::all_of(name.begin(), name.end(), [](char c) {
                       return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                              c == '-' || c == '_';
                     });
  if (!plain) return std::nullopt;
  return name;
}

}  // namespace

std::span<const GameSwitches::Switch> GameSwitches::table() { return SWITCHES; }

bool GameSwitches::has(const std::vector<std::string>& args, std::string_view name) {
  return std::find(args.begin(), args.end(), name) != args.end();
}

std::string GameSwitches::help_text() {
  std::size_t column = 0;
  // The longest name, "--sz_token=<token>", has 18 characters, so meanings start 20 after the
  // indent and "--help" is followed by 14 spaces.
  for (const Switch& entry : SWITCHES) column = std::max(column, entry.name.size() + 2);
  std::string text = version_line() + "\nUsage: velkor [switch...]\n";
  for (const Switch& entry : SWITCHES) {
    text.append("  ").append(entry.name).append(column - entry.name.size(), ' ').append(entry.meaning).append("\n");
  }
  text += "Any other switch is named (never its value) on the error output and ignored, so that launchers may "
          "pass their own.";
  return text;
}

std::string GameSwitches::version_line() {
  return std::string(ProjectSettings::TITLE) + " " + ProjectSettings::version();
}

// An argument may carry a secret (a launcher's token, say): a notice names
// the switch at most, never what follows its "=", and a bare argument only
// by its place.
std::vector<std::string> GameSwitches::notices(const std::vector<std::string>& args) {
  constexpr std::string_view tail = " ignored (velkor --help lists the switches)";
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (known(arg)) continue;
    const std::string place = "argument " + std::to_string(i + 1);
    std::string line = "velkor: ";
    // "--foo=abc" is reported as "unknown switch --foo", "--a b" as an unknown switch by its
    // place, and "abc" as an unexpected argument by its place; places count from 1.
    if (const std::optional<std::string_view> name = switch_name(arg)) {
      line.append("unknown switch ").append(*name);
    } else if (arg.starts_with("-")) {
      line.append("unknown switch at ").append(place);
    } else {
      line.append("unexpected ").append(place);
    }
    lines.push_back(line.append(tail));
  }
  return lines;
}

}  // namespace velkor
