#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "server/store_verifier.h"

namespace velkor {

// Where the store sign-in services take their configuration from: the
// process environment, the HTTPS check at the project's verification
// address and the per-user data folder, unless a test hands in its own.
// Secrets come only from the environment and have no built-in default.
struct StoreSetup {
  using Lookup = std::function<std::optional<std::string>(std::string_view name)>;
  using MakeVerifier = std::function<std::unique_ptr<StoreVerifier>(const std::string& secret)>;

  Lookup environment;               // null: the process environment
  MakeVerifier verifier;            // null: HttpsStoreVerifier at velkor/zorna_verify_url
  std::filesystem::path data_folder;  // empty: the per-user data folder

  // The variable's value; nothing when it is unset or empty.
  std::optional<std::string> variable(std::string_view name) const;
  // The store check signed with `secret`; nullptr when none can be made.
  std::unique_ptr<StoreVerifier> make_verifier(const std::string& secret) const;
  std::filesystem::path folder() const;

  // Comma-separated store user ids, blanks around each ignored, each passing
  // the game's own grant check. False, with `out` untouched, when one is
  // malformed or none is given.
  static bool read_uids(std::string_view text, std::set<std::string>& out);
  // The comma-separated items of `text`, blanks around each trimmed, empty ones kept.
  static std::vector<std::string> items(std::string_view text);
};

}  // namespace velkor
