#include "server/services/session_service.h"

#include "net/protocol.h"
#include "server/services/server_host.h"

namespace velkor {

bool SessionService::refuse_first_message(ServerHost& host, SocketId socket, const Value& message) {
  const std::string_view code = Protocol::hello_refusal_code(message);
  if (code == Protocol::CODE_VERSION) {
    host.refuse(socket, code, Protocol::text_update(), Protocol::close_status(code));
  } else if (code == Protocol::CODE_PROFILE) {
    host.refuse(socket, code, Protocol::TEXT_PROFILE, Protocol::close_status(code));
  } else if (host.flags().disk_error) {
    host.refuse(socket, Protocol::CODE_STORAGE, Protocol::TEXT_STORAGE, Protocol::CLOSE_STORAGE);
  } else {
    return false;
  }
  return true;
}

void SessionService::route(SocketId socket, const Value& message) {
  const ConnectionRecord* record = host().client(socket);
  if (record == nullptr) return;
  if (!record->key.empty()) {
    _request(socket, message);
  } else if (!refuse_first_message(host(), socket, message)) {
    _login(socket, message);
  }
}

void SessionService::_login(SocketId, const Value&) {}
void SessionService::_request(SocketId, const Value&) {}

}  // namespace velkor
