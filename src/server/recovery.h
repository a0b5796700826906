#pragma once

#include <string>
#include <vector>

#include "core/value.h"
#include "net/transport/ws_server.h"
#include "server/account_record.h"

namespace velkor {

class ReturnView;

class ServerHost;

// A profile's further devices: recovery on a new device adds one, signing
// out the other devices removes them all. A device is known by the SHA-256
// hex of its secret; the secret itself is handed to the device once and
// kept nowhere.
class Recovery {
 public:
  static constexpr std::size_t MAX_DEVICES = 16;
  static constexpr std::size_t SECRET_BYTES = 32;

  // A fresh device secret (64 hex characters); "" when the secure random
  // source failed.
  static std::string fresh_secret();
  // The account's `login_devices`, as a list of digests.
  static std::vector<std::string> devices(const AccountRecord& account);
  // Adds a device digest; the oldest go beyond MAX_DEVICES.
  static void add_device(AccountRecord& account, const std::string& digest);
  // Signs every other device out: `login_devices` emptied, and the primary
  // device (whose digest is the account key) disabled unless it is the one
  // asking, `device`.
  static void sign_out_others(AccountRecord& account, const std::string& owner, const std::string& device);
  // Refuses every open socket of the owner but `keep`: "revoked", 4006.
  static void refuse_others(ServerHost& host, const std::string& owner, WsServer::Id keep);
  // On the account page an ok `recovery_result` also carries the owner's
  // return state.
  static void reply(const ReturnView& returns, const std::string& owner, Value& result);
};

}  // namespace velkor
