#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "core/value.h"

namespace velkor {

// The device identity file "online.cfg": per server address, the device
// secret in use (64 hexadecimal characters, sent in every hello; a profile has
// no password) and at most one other profile kept on this device.
//
//   [client]         address = the address a secret was last issued or activated for
//   [accounts]       <address id> = the active secret
//   [local_profiles] <address id> = LocalProfileEntry {device, nick, unlinked?}
//
// The address id is the SHA-256 hex of the address text. Every change is an
// atomic rewrite that fails rather than overwrite a file another process
// changed since it was read; a file that cannot be parsed is never
// overwritten. The file is readable by its owner only, and no secret is ever
// logged. Every function takes the file's path last, defaulting to PROFILE().
// Failures answer false or "", never a partial change.
class RecoveryDevices {
 public:
  static constexpr std::string_view FILE_NAME = "online.cfg";

  // "online.cfg" in the per-user data folder.
  static std::filesystem::path PROFILE();
  // The public server's secure address, "wss://" and the configured public
  // host; "" while no public host is configured.
  static std::string PUBLIC_URL();

  // The account server: the edition's address on an edition, else PUBLIC_URL().
  static std::string endpoint();
  // 64 hexadecimal characters of either case.
  static bool valid_secret(const Value& secret);
  // The SHA-256 hex of the address, the key of its entries.
  static std::string address_id(std::string_view address);

  // The device secret for `address`, made and stored when missing; "" on failure.
  static std::string device_token(std::string_view address, const std::filesystem::path& path = PROFILE());
  static bool has_remote(std::string_view address, const std::filesystem::path& path = PROFILE());
  static std::string previous(std::string_view address, const std::filesystem::path& path = PROFILE());
  static bool activate(std::string_view address, std::string_view current_nick, std::string_view device = "",
                       const std::filesystem::path& path = PROFILE());
  static bool accept_verified(std::string_view expected, std::string_view secret, std::string_view guest,
                              const std::filesystem::path& path = PROFILE());
  static bool sign_out(std::string_view expected, const std::filesystem::path& path = PROFILE());
  static std::string guest_candidate(std::string_view expected, const std::filesystem::path& path = PROFILE());
  static std::string resolve_guest(std::string_view expected, std::string_view candidate, const Value& preview,
                                   const std::filesystem::path& path = PROFILE());

  // "" when the file does not exist, the SHA-256 hex of its bytes, or
  // "unreadable".
  static std::string revision(const std::filesystem::path& path);

  // Test hook: runs after a rewrite's temporary file was checked and before
  // the file's revision is compared, where a second game window could write.
  // Production code never sets it.
  static void set_before_commit_hook(std::function<void()> hook) { _before_commit = std::move(hook); }

 private:
  friend struct RecoveryDevicesRewrite;
  static inline std::function<void()> _before_commit;
};

}  // namespace velkor
