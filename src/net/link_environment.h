#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velkor {

// What the online link reads about the build it runs in: feature tags,
// project settings and the folder of the program's executable. Production
// code reads the build's own tables; a test replaces them with `Fake` to play
// another edition, platform or configuration without rebuilding.
class LinkEnvironment {
 public:
  struct Fake {
    std::vector<std::string> features;
    std::map<std::string, std::string> settings;
    std::filesystem::path executable_folder;
  };

  static bool has_feature(std::string_view tag);
  // The project setting as text, "" when unset.
  static std::string setting(std::string_view name);
  // Empty when the system cannot tell.
  static std::filesystem::path executable_folder();

  // Test hook; production code never calls it.
  static void fake(Fake fake) { _fake = std::move(fake); }
  static void clear_fake() { _fake.reset(); }

 private:
  static inline std::optional<Fake> _fake;
};

}  // namespace velkor
