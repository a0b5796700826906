#pragma once

#include "server/services/account_service.h"

namespace velkor {

// The accounts of a server without the mail link and without store sign-in:
// a device signs in to the account named by its own digest, unless that
// account's own device was signed out; every name is allowed; no edition
// can be configured.
class PlainAccountService final : public AccountService {
 public:
  bool configure_main_store() override { return false; }
  bool configure_playtest(std::string&) override { return false; }
  std::string profile_key(const std::string& digest) const override;
  bool name_allowed(std::string_view) const override { return true; }
  bool mail_linked(const std::string& key) const override;
};

}  // namespace velkor
