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
  std::vector<std::string_view> checkpoint_keys() const override { return {"accounts", "test_project", "reviews"}; }

  // The edition sign-in services, configured from the environment at start;
  // false refuses the start.
  virtual bool configure_main_store() = 0;
  virtual bool configure_playtest(std::string& application_id) = 0;
  // A main-store or closed-test sign-in service runs on this server.
  virtual bool main_store() const = 0;
  virtual bool playtest() const = 0;
  // The store sign-in of a hello on such a server: the account key, or ""
  // when the store sign-in took the socket over (refused it, checks it or
  // opened the account page).
  virtual std::string authorize_store(SocketId socket, const Value& hello, const std::string& digest,
                                      const std::string& key) = 0;
  // The account a device digest (SHA-256 hex of its secret) signs in to;
  // "" when the device was signed out of it.
  virtual std::string profile_key(const std::string& digest) const = 0;
  // A "mail_link" request of a player, preview socket or account-page visitor key.
  virtual void mail_request(SocketId socket, const std::string& key, const Value& request) = 0;
  // "report_name": "" when the report was accepted, else the refusal text.
  virtual std::string report_name(const std::string& key, const Value& request) = 0;
  // The name passes the name reports' rules.
  virtual bool name_allowed(std::string_view nick) const = 0;
  // The key's `MailStatus` {enabled, linked, mask}; `linked` false without an account.
  virtual Value mail_status(const std::string& key) const = 0;
  // The account has a linked e-mail address.
  virtual bool mail_linked(const std::string& key) const = 0;
};

}  // namespace velkor
