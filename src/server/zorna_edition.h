#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/value.h"
#include "net/transport/ws_server.h"
#include "server/store_setup.h"
#include "server/store_sign_in.h"

namespace velkor {

class AccountBook;
class ServerHost;
class SessionService;

// A store edition's sign-in service, as the account service drives it: it
// reads its configuration once at start, signs in the hellos routed to it
// and serves the queue of launcher grants that wait for the store's check.
// Each edition keeps its own refusal (code, text and close number) in its
// `StoreSignIn`.
class ZornaEdition {
 public:
  using SocketId = WsServer::Id;

  virtual ~ZornaEdition() = default;
  ZornaEdition(const ZornaEdition&) = delete;
  ZornaEdition& operator=(const ZornaEdition&) = delete;

  // Reads the configuration and prepares the used-token folder; false
  // refuses the start.
  virtual bool configure(const StoreSetup& setup, int64_t now) = 0;
  // The sign-in of a hello: the account key (or a visitor key), or "" after
  // refusing the socket or queueing its grant's check.
  virtual std::string authorize(ServerHost& host, SocketId socket, const Value& hello, const std::string& device,
                                const std::string& key) = 0;

  // Verified sign-ins go through `session`'s sign-in again.
  void poll_queue(ServerHost& host, SessionService& session) { _gate.poll(host, session); }
  StoreSignIn& gate() { return _gate; }

 protected:
  ZornaEdition(StoreSignIn::Refusal refusal, std::string_view log_name) : _gate(refusal, log_name) {}

  // The key of the account whose `field` names the store user `uid`, "" when none.
  static std::string bound_account(const AccountBook& accounts, std::string_view field, const std::string& uid);
  // `key` of the message is the boolean true (not merely truthy).
  static bool exactly_true(const Value& message, std::string_view key);

  StoreSignIn _gate;
};

}  // namespace velkor
