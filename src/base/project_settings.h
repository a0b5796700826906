#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velkor {

// Project settings generated from CMake cache values
// ("application/config/version", "velkor/server_url", …).
class ProjectSettings {
 public:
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
