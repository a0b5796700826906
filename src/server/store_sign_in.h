#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>

#include "core/value.h"
#include "net/transport/ws_server.h"
#include "server/store_verifier.h"
#include "server/used_token_store.h"

namespace velkor {

class ServerHost;
class SessionService;

// What the store editions' sign-in services share: the admitted store user
// ids, the check of a launcher grant against the used tokens and the store,
// the queue of sign-ins that wait for their check, and the store identity
// each verified game run keeps until the server stops (the per-run device
// key's digest mapped to the store user id; a restart drops it, and the
// player starts again from the store launcher).
//
// A waiting sign-in is turned away when its socket is gone (silently), when
// the server drains ("maintenance"), when storage fails ("storage", "Повторите
// вход позже.") or after GIVE_UP_US of waiting (the service's own refusal).
// The client's 8 s silence limit bounds the whole sign-in, so the check
// must be over well before it.
class StoreSignIn {
 public:
  using SocketId = WsServer::Id;

  static constexpr std::size_t MAX_IN_FLIGHT = 16;
  static constexpr int64_t GIVE_UP_US = 5'000'000;

  // How the service refuses a socket.
  struct Refusal {
    std::string_view code;
    std::string_view text;
    uint16_t close;
  };

  // What the grant check of a hello came to.
  enum class Grant {
    refused,  // the socket was refused
    pending,  // the check waits in the queue; the socket's messages are ignored meanwhile
  };

  StoreSignIn(Refusal refusal, std::string_view log_name) : _refusal(refusal), _log_name(log_name) {}

  // The service's configuration: every store user admitted, or only `uids`.
  bool configure(std::unique_ptr<StoreVerifier> verifier, std::set<std::string> uids, bool allow_all,
                 std::filesystem::path token_folder, int64_t now);

  // The launcher grant of `hello` (`zorna` {uid, otp}) checked and queued:
  // refused unless it is well formed, its user is admitted and its token was
  // never used; the token counts as used from here on.
  Grant begin_check(ServerHost& host, SocketId socket, const Value& hello, const std::string& device);
  void refuse(ServerHost& host, SocketId socket) const;

  // The store user id a device digest was verified as in this run, "" when none.
  std::string identity(const std::string& device) const;

  // Serves the queue (also during a storage pause): turns away what must go,
  // collects the verdicts and starts waiting checks while fewer than
  // MAX_IN_FLIGHT run. A verified sign-in gets its identity and its hello
  // goes through `session`'s sign-in again.
  void poll(ServerHost& host, SessionService& session);

  std::size_t waiting() const { return _queue.size(); }
  std::size_t in_flight() const;
  UsedTokenStore& tokens() { return *_tokens; }

 private:
  struct Waiting {
    SocketId socket;
    Value hello;
    std::string device;
    std::string uid;
    std::string otp;
    int64_t since_us;
    std::optional<StoreVerifier::Id> check;
  };

  // True when the entry must leave the queue now: its socket is gone, or it
  // was refused here (draining, storage failing, waited too long).
  bool _turned_away(ServerHost& host, const Waiting& entry);
  void _continue(ServerHost& host, SessionService& session, const Waiting& entry);

  Refusal _refusal;
  std::string_view _log_name;
  std::unique_ptr<StoreVerifier> _verifier;
  std::optional<UsedTokenStore> _tokens;
  std::set<std::string> _uids;
  bool _allow_all = false;
  std::deque<Waiting> _queue;
  std::unordered_map<std::string, std::string> _identity;  // device digest -> store user id
};

}  // namespace velkor
