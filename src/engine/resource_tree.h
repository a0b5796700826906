#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "core/error.h"
#include "engine/image.h"

namespace velkor::engine {

// Read-only access to the game's files by relative path ("assets/…") under
// a root given at start-up. Paths that are absolute or climb out of the root
// ("..") are refused as if the file were missing.
class ResourceTree {
 public:
  static constexpr size_t MAX_FILE_BYTES = 64 * 1024 * 1024;

  explicit ResourceTree(std::filesystem::path root) : _root(std::move(root)) {}

  const std::filesystem::path& root() const { return _root; }
  bool exists(std::string_view relative) const;
  // unavailable when missing or refused; too_large over MAX_FILE_BYTES.
  Error read_bytes(std::string_view relative, std::string& out) const;
  // Empty when missing or not a picture, with one log line and `error` set.
  Image load_image(std::string_view relative, Error* error = nullptr) const;
  // The full path, or empty for a refused one.
  std::filesystem::path resolve(std::string_view relative) const;

 private:
  std::filesystem::path _root;
};

}  // namespace velkor::engine
