/*
 * Takes a store sign-in from its hello to a verified identity. begin_check() vets the grant, marks
 * its token used and queues the hello; poll(), called repeatedly, starts the checks, collects
 * their verdicts and sends each verified hello back through the session. Until configure() has
 * succeeded, begin_check() refuses every grant and poll() does nothing.
 */
#include "server/store_sign_in.h"

#include <vector>

#include "net/beta_channel.h"
#include "net/protocol.h"
#include "server/services/server_host.h"
#include "server/services/session_service.h"

namespace velkor {

bool StoreSignIn::configure(std::unique_ptr<StoreVerifier> verifier, std::set<std::string> uids, bool allow_all,
                            std::filesystem::path token_folder, int64_t now) {
  // An empty id list without `allow_all` would admit nobody, so it counts as a failed
  // configuration. Members are assigned only after the token folder is prepared, so a false return
  // leaves the earlier configuration in force.
  if (!verifier || (!allow_all && uids.empty())) return false;
  UsedTokenStore tokens(std::move(token_folder));
  if (!tokens.prepare(now)) return false;
  _verifier = std::move(verifier);
  _tokens.emplace(std::move(tokens));
  _uids = std::move(uids);
  _allow_all = allow_all;
  return true;
}

void StoreSignIn::refuse(ServerHost& host, SocketId socket) const {
  host.refuse(socket, _refusal.code, _refusal.text, _refusal.close);
}

StoreSignIn::Grant StoreSignIn::begin_check(ServerHost& host, SocketId socket, const Value& hello,
                                            const std::string& device) {
  const Value& grant = member(hello, "zorna");
  const Value& uid = member(grant, "uid");
  const Value& otp = member(grant, "otp");
  ConnectionRecord* record = host.client(socket);
  // The order matters: the short circuit keeps the string read of `uid` away from a pair that
  // valid() rejected.
  const bool admitted = BetaChannel::valid(uid, otp) && (_allow_all || _uids.contains(uid.get<std::string>()));
  if (record == nullptr || !_tokens || !admitted) {
    refuse(host, socket);
    return Grant::refused;
  }
  const std::string& uid_text = uid.get_ref<const std::string&>();
  const std::string& otp_text = otp.get_ref<const std::string&>();
  if (_tokens->used(uid_text, otp_text)) {
    host.log().info(std::string(_log_name) + ": a used store grant was offered again");
    refuse(host, socket);
    return Grant::refused;
  }
  // Used from now on, whatever the store says: a token is never checked twice.
  if (_tokens->mark(uid_text, otp_text, static_cast<int64_t>(host.unix_time())) != Error::ok) {
    host.log().error(std::string(_log_name) + ": cannot record a used store grant in " + _tokens->folder().string());
    host.refuse(socket, Protocol::CODE_STORAGE, Protocol::TEXT_STORAGE_RETRY, Protocol::CLOSE_STORAGE);
    return Grant::refused;
  }
  record->store_pending = true;
  // The check is still unset: poll() starts it when a slot is free. The waiting time runs from
  // here, so time spent without a slot counts too.
  _queue.push_back(Waiting{socket, hello, device, uid_text, otp_text, host.tick_us(), std::nullopt});
  return Grant::pending;
}

std::string StoreSignIn::identity(const std::string& device) const {
  const auto found = _identity.find(device);
  return found == _identity.end() ? std::string() : found->second;
}

std::size_t StoreSignIn::in_flight() const {
  std::size_t running = 0;
  for (const Waiting& entry : _queue) running += entry.check.has_value() ? 1 : 0;
  return running;
}

// The first reason that applies decides the refusal. An entry queued at tick 2,000,000 is given up
// from tick 7,000,000 on, whether or not its check has started.
bool StoreSignIn::_turned_away(ServerHost& host, const Waiting& entry) {
  const ConnectionRecord* record = host.client(entry.socket);
  if (record == nullptr || !record->store_pending) return true;
  const ServerFlags flags = host.flags();
  if (flags.draining) {
    host.refuse(entry.socket, Protocol::CODE_MAINTENANCE, Protocol::TEXT_MAINTENANCE, Protocol::CLOSE_MAINTENANCE);
  } else if (flags.disk_error) {
    host.refuse(entry.socket, Protocol::CODE_STORAGE, Protocol::TEXT_STORAGE_RETRY, Protocol::CLOSE_STORAGE);
  } else if (host.tick_us() - entry.since_us >= GIVE_UP_US) {
    host.log().info(std::string(_log_name) + ": a store check took too long");
    refuse(host, entry.socket);
  } else {
    return false;
  }
  return true;
}

void StoreSignIn::poll(ServerHost& host, SessionService& session) {
  // configure() sets the verifier and the token store together, so this test covers the use of
  // `_tokens` below as well.
  if (!_verifier) return;
  _verifier->poll();
  _tokens->prune(static_cast<int64_t>(host.unix_time()));

  // Verified entries are set aside until both passes over the queue are over, so that nothing
  // route() does to `_queue` can invalidate the iterators in use.
  std::vector<Waiting> verified;
  for (auto it = _queue.begin(); it != _queue.end();) {
    if (_turned_away(host, *it)) {
      // Turning away comes before the verdict is taken, so a verdict that arrives too late is
      // dropped with its check.
      if (it->check) _verifier->cancel(*it->check);
      it = _queue.erase(it);
      continue;
    }
    std::optional<StoreVerifier::Verdict> verdict = it->check ? _verifier->take(*it->check) : std::nullopt;
    if (!verdict) {
      ++it;
      continue;
    }
    if (verdict->verified) {
      verified.push_back(std::move(*it));
    } else {
      host.log().info(std::string(_log_name) + ": store check refused: " + verdict->reason);
      refuse(host, it->socket);
    }
    it = _queue.erase(it);
  }

  // Counted after the finished checks have left the queue, so their slots are refilled in the same
  // poll: with 16 running and 2 finished, 14 remain and the 2 oldest unstarted entries begin.
  std::size_t running = in_flight();
  for (Waiting& entry : _queue) {
    if (running >= MAX_IN_FLIGHT) break;
    if (entry.check) continue;
    entry.check = _verifier->start(entry.uid, entry.otp, static_cast<int64_t>(host.unix_time()));
    ++running;
  }
  for (const Waiting& entry : verified) _continue(host, session, entry);
}

void StoreSignIn::_continue(ServerHost& host, SessionService& session, const Waiting& entry) {
  // Looked up again, since handling an earlier verified entry may have dropped this connection.
  ConnectionRecord* record = host.client(entry.socket);
  if (record == nullptr) return;
  // Cleared before route(), because a socket's messages are ignored while it is set.
  record->store_pending = false;
  _identity[entry.device] = entry.uid;
  // The same hello again: the identity now answers for the grant.
  session.route(entry.socket, entry.hello);
}

}  // namespace velkor
