#pragma once

#include <string>
#include <string_view>

#include "server/services/server_service.h"

namespace velkor {

// Accounts beyond their records: which account a device signs in to, the
// name rules, and the store editions' sign-in. The mail link, name reports
// and store sign-ins implement it; PlainAccountService is the server without
// any of them.
class AccountService : public ServerService {
 public:
  std::string_view name() const override { return "accounts"; }

  // The edition sign-in services, configured from the environment at start;
  // false refuses the start.
  virtual bool configure_main_store() = 0;
  virtual bool configure_playtest(std::string& application_id) = 0;
  // The account a device digest (SHA-256 hex of its secret) signs in to;
  // "" when the device was signed out of it.
  virtual std::string profile_key(const std::string& digest) const = 0;
  // The name passes the name reports' rules.
  virtual bool name_allowed(std::string_view nick) const = 0;
  // The account has a linked e-mail address.
  virtual bool mail_linked(const std::string& key) const = 0;
};

}  // namespace velkor
