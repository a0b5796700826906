#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velkor {

// Project settings generated from CMake cache values
// ("application/config/version", "velkor/server_url", …).
class ProjectSettings {
 public:
  // The game's name as players and operators read it: the window title, the
  // version lines and the server's banner begin with it. (The data folder's
  // name is a storage contract of its own, see DataFolder.)
  static constexpr std::string_view TITLE = "Velkor Quorv Tormane";

  struct Entry {
    std::string_view name;
    std::string_view value;
  };

  // The setting as text; "" when it is unset or unknown.
  static std::string get(std::string_view name);
  static bool has(std::string_view name);
  static const std::vector<Entry>& entries();

  // The three-part build label that servers compare.
  static std::string version() { return get("application/config/version"); }
};

}  // namespace velkor
