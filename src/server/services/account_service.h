#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "server/mail_link.h"
#include "server/name_review.h"
#include "server/services/server_service.h"
#include "server/store_setup.h"
#include "server/zorna_main.h"
#include "server/zorna_playtest.h"

namespace velkor {

class LobbyService;
class QueueService;
class SessionService;
class TableService;

// Accounts beyond their records: which account a device signs in to, the
// e-mail link with its recovery, registration and signing out of other
// devices, the name rules and reports, and the store editions' sign-in.
// Its checkpoint keys are the accounts, the closed test's project and the
// waiting name reports.
class AccountService : public ServerService {
 public:
  explicit AccountService(MailCodes::Compare compare = {}) : _mail(std::move(compare)) {}

  // The services the account pages and store sign-ins reach: the sign-in a
  // verified store hello goes through again, the account page's lobby, and
  // the seats and tickets a recovered profile may return to. Given once at
  // assembly, before the server starts.
  struct Links {
    LobbyService& lobby;
    QueueService& queue;
    SessionService& session;
    TableService& tables;
  };
  void link(const Links& links) { _links.emplace(links); }

  std::string_view name() const override { return "accounts"; }
  std::vector<std::string_view> checkpoint_keys() const override { return {"accounts", "test_project", "reviews"}; }
  std::vector<PollStep> steps() const override {
    return {PollStep::prune_reviews, PollStep::serve_store_queues, PollStep::tick_mail};
  }

  // The mailbox, the indexes and the saved reports, from the restored state.
  bool restored() override;
  bool prune_reviews(double unix_time) override;
  void run(PollStep step, double dt) override;

  // ---- store sign-in
  // Where the edition sign-in services read their configuration and make
  // their store check (the process environment and HTTPS unless set).
  void set_store_setup(StoreSetup setup) { _store_setup = std::move(setup); }
  // The edition sign-in services, configured from the environment at start;
  // false refuses the start.
  virtual bool configure_main_store();
  virtual bool configure_playtest(std::string& application_id);
  // A main-store or closed-test sign-in service runs on this server.
  virtual bool main_store() const;
  virtual bool playtest() const;
  // The store sign-in of a hello on such a server: the account key, or ""
  // when the store sign-in took the socket over (refused it, checks it or
  // opened the account page).
  virtual std::string authorize_store(SocketId socket, const Value& hello, const std::string& digest,
                                      const std::string& key);
  // The socket's store identity is the one the key's account is bound to
  // (on a main-store server; it then counts as a linked account).
  virtual bool store_owns(const ConnectionRecord& record, const std::string& key) const;
  // A "mail_link" request that the store sign-in answers itself: store
  // profile creation on a main-store server, and the closed test's refusal
  // of what its invitation does not cover. True when it was answered.
  virtual bool store_mail(SocketId socket, const Value& request);

  // ---- mail link and names
  // The account a device digest (SHA-256 hex of its secret) signs in to;
  // "" when the device was signed out of it.
  virtual std::string profile_key(const std::string& digest) const;
  // A "mail_link" request of a player, preview socket or account-page visitor key.
  virtual void mail_request(SocketId socket, const std::string& key, const Value& request);
  // "report_name": "" when the report was accepted, else the refusal text.
  virtual std::string report_name(const std::string& key, const Value& request);
  // The name passes the name reports' rules.
  virtual bool name_allowed(std::string_view nick) const;
  // The key's `MailStatus` {enabled, linked, mask}; `linked` false without an account.
  virtual Value mail_status(const std::string& key) const;
  // The account has a linked e-mail address.
  virtual bool mail_linked(const std::string& key) const;

  const MailLink& mail() const { return _mail; }
  const NameReview& reviews() const { return _reviews; }

 private:
  std::optional<Links> _links;
  MailLink _mail;
  NameReview _reviews;
  // Both store queues, main store first (also during a storage pause).
  void serve_store_queues();
  // A closed-test store user's page that now acts for a linked account binds it.
  void bind_store_identity(SocketId socket);

  StoreSetup _store_setup;
  std::unique_ptr<ZornaMain> _zorna_main;
  std::unique_ptr<ZornaPlaytest> _playtest;
};

}  // namespace velkor
