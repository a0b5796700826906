#pragma once

#include "server/services/account_service.h"

namespace velkor {

// The accounts of a server without the mail link and without store sign-in:
// a device signs in to the account named by its own digest, unless that
// account's own device was signed out; every name is allowed; no edition
// can be configured.
class PlainAccountService final : public AccountService {
 public:
  // The name reports' own "cannot take more now".
  static constexpr std::string_view NO_REPORTS = "Список обращений заполнен. Повторите позже.";

  bool configure_main_store() override { return false; }
  bool configure_playtest(std::string&) override { return false; }
  bool main_store() const override { return false; }
  bool playtest() const override { return false; }
  std::string authorize_store(SocketId, const Value&, const std::string&, const std::string&) override { return ""; }
  std::string profile_key(const std::string& digest) const override;
  // Without the mail link there is nothing to link, recover or register.
  void mail_request(SocketId, const std::string&, const Value&) override {}
  std::string report_name(const std::string&, const Value&) override;
  bool name_allowed(std::string_view) const override { return true; }
  Value mail_status(const std::string& key) const override;
  bool mail_linked(const std::string& key) const override;
};

}  // namespace velkor
