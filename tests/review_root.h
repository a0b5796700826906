#pragma once

#include <cstdlib>
#include <filesystem>

namespace velkor::test {

// Where tests write pictures for people to look at: beside the data folder the
// tests run with (VELKOR_DATA_DIR), else under the temporary folder.
inline std::filesystem::path review_root() {
  const char* data = std::getenv("VELKOR_DATA_DIR");
  return data && *data ? std::filesystem::path(data).parent_path() : std::filesystem::temp_directory_path();
}

}  // namespace velkor::test
