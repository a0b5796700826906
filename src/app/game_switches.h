#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velkor {

// The game's own command-line switches, those of the client link, the
// launcher and the store among them. The game never refuses an argument:
// launchers and stores may pass switches of their own, so one it does not
// know is named on the error output (its name only: a value may be a
// secret) and otherwise ignored.
class GameSwitches {
 public:
  struct Switch {
    std::string_view name;
    std::string_view meaning;
  };

  static constexpr std::string_view SERVER = "--server";
  static constexpr std::string_view HELP = "--help";
  static constexpr std::string_view VERSION = "--version";

  // Every switch, in the order --help lists them.
  static std::span<const Switch> table();
  static bool has(const std::vector<std::string>& args, std::string_view name);

  // What --help prints: usage and one line per switch.
  static std::string help_text();
  // What --version prints: the title and the build label.
  static std::string version_line();
  // One notice line per argument that is none of the game's switches; no
  // line holds anything of an argument after its "=", nor a bare argument.
  static std::vector<std::string> notices(const std::vector<std::string>& args);
};

}  // namespace velkor
