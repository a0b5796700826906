// The store editions' sign-in inside the account service: the main-store
// sign-in and the closed test, each present only on a server started for it.
#include "server/services/account_service.h"

#include "core/utf8.h"
#include "net/protocol.h"
#include "server/services/server_host.h"

namespace velkor {

namespace {

constexpr std::size_t SESSION_LENGTH = 32;

// Tells an account-page visitor by the prefix of its connection key.
bool visitor(const ConnectionRecord& record) { return record.key.starts_with("lab:access:"); }

}  // namespace

// The service is stored only once configure succeeds, so after a failure main_store still answers
// as before and no half-configured service gets sign-ins or queue polls.
bool AccountService::configure_main_store() {
  auto service = std::make_unique<ZornaMain>();
  if (!service->configure(_store_setup, static_cast<int64_t>(host().unix_time()))) return false;
  _zorna_main = std::move(service);
  return true;
}

bool AccountService::configure_playtest(std::string& application_id) {
  auto service = std::make_unique<ZornaPlaytest>();
  if (!service->configure(_store_setup, static_cast<int64_t>(host().unix_time()))) return false;
  // Written only on success; a failed start leaves the caller's id unchanged.
  application_id = service->app();
  _playtest = std::move(service);
  return true;
}

bool AccountService::main_store() const { return _zorna_main != nullptr; }
bool AccountService::playtest() const { return _playtest != nullptr; }

std::string AccountService::authorize_store(SocketId socket, const Value& hello, const std::string& digest,
                                            const std::string& key) {
  // A main-store hello reaches the main-store service; anything else on a closed test reaches the test's.
  if (has_member(hello, "zorna_main") && _zorna_main) return _zorna_main->authorize(host(), socket, hello, digest, key);
  if (_playtest) return _playtest->authorize(host(), socket, hello, digest, key);
  return std::string();
}

bool AccountService::store_owns(const ConnectionRecord& record, const std::string& key) const {
  // Without the main-store service nothing is owned, and the account is not even looked up.
  return _zorna_main != nullptr && ZornaMain::owns(record, host().state().accounts.find(key));
}

bool AccountService::store_mail(SocketId socket, const Value& request) {
  ServerHost& server = host();
  const ConnectionRecord* record = server.client(socket);
  // A socket with no connection record has no key to answer, so the request counts as not handled.
  if (record == nullptr) return false;
  // Only a connection that carries a main-store id is handled there; others fall through to the
  // closed-test rule.
  if (_zorna_main && !record->main_id.empty()) {
    return _zorna_main->handle_mail(server, _links->lobby, socket, request);
  }
  // On a closed test only a visitor whose request mail_ok accepts passes on to the mail link. A
  // connection whose key lacks the visitor prefix is refused without mail_ok being asked.
  if (!_playtest || (visitor(*record) && _playtest->mail_ok(*record, request))) return false;
  const Value& session = member(request, "session");
  const std::string text = session.is_string() ? session.get<std::string>() : std::string();
  Value result = make_dict();
  result["type"] = "recovery_result";
  // The session comes from the client, so it is echoed only if it is valid UTF-8, and cut to the
  // limit; a missing or non-string one becomes "".
  result["session"] = Utf8::is_valid(text) ? Utf8::truncate(text, SESSION_LENGTH) : std::string();
  result["state"] = "error";
  result["message"] = std::string(ZornaPlaytest::NOT_INVITED);
  server.send(record->key, result);
  return true;
}

void AccountService::bind_store_identity(SocketId socket) {
  const ConnectionRecord* record = host().client(socket);
  // The record is looked up afresh after the mail request and may be null, in which case nothing
  // is bound.
  if (_playtest && record != nullptr) _playtest->bind(host(), *record);
}

void AccountService::serve_store_queues() {
  if (_zorna_main) _zorna_main->poll_queue(host(), _links->session);
  if (_playtest) _playtest->poll_queue(host(), _links->session);
}

}  // namespace velkor
