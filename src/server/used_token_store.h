#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "core/error.h"

namespace velkor {

// The store grants already used: a one-time token is taken once, also across
// restarts. One file per token, named by the SHA-256 hex of uid + ":" + otp
// (a token may hold "/", "\" or "..", so it never becomes a file name
// itself), holding the Unix second it was used. Files a week old are removed:
// the store's own tokens have long expired by then.
class UsedTokenStore {
 public:
  static constexpr int64_t KEEP_SECONDS = 7 * 86400;
  static constexpr int64_t PRUNE_EVERY = 3600;

  explicit UsedTokenStore(std::filesystem::path folder) : _folder(std::move(folder)) {}

  // Creates the folder and removes the old files; false when the folder cannot be made.
  bool prepare(int64_t now);
  // The token was used before.
  bool used(std::string_view uid, std::string_view otp) const;
  // Records the token as used at `now`, durably; io_failed when it cannot.
  Error mark(std::string_view uid, std::string_view otp, int64_t now);
  // Removes the files of tokens used KEEP_SECONDS or more before `now`, at
  // most once an hour unless `force`; the number removed.
  std::size_t prune(int64_t now, bool force = false);

  static std::string file_name(std::string_view uid, std::string_view otp);
  const std::filesystem::path& folder() const { return _folder; }

 private:
  // The Unix second a token file says it was used; its change time when it is unreadable.
  int64_t _used_at(const std::filesystem::path& file) const;

  std::filesystem::path _folder;
  int64_t _next_prune = 0;
};

}  // namespace velkor
