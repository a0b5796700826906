#pragma once

#include <map>
#include <set>
#include <vector>

#include "core/value.h"
#include "net/client_traffic.h"
#include "net/protocol.h"
#include "net/transport/ws_server.h"

namespace velkor::test {

// A stand-in for the server's read step and sign-in, enough to drive the
// protocol end to end: the connection limits applied with Protocol and
// ClientTraffic, the first message checked as a hello and answered with a
// welcome or a refusal (reject frame, then the close). Server time `now` is
// set by the test, so silence needs no real waiting.
class TestHub {
 public:
  explicit TestHub(WsServer& server) : _server(server) {}

  double now = 0.0;
  std::vector<Value> routed;        // valid messages after sign-in
  int dropped = 0;                  // connections dropped for breaking a limit
  // When set, refusals close without the reject frame first.
  bool close_without_reject = false;

  void pulse() {
    for (auto& [id, link] : _links) link.traffic.on_pulse();
  }

  // One poll of the server.
  void step() {
    for (const WsServer::Id id : _server.accept()) _links.emplace(id, Link{ClientTraffic(now), false});
    for (auto it = _links.begin(); it != _links.end();) {
      it = read(it);
    }
  }

  std::size_t links() const { return _links.size(); }

  // Refuses a signed-in connection from the server's side.
  void refuse_all(std::string_view code, std::string_view text) {
    for (auto it = _links.begin(); it != _links.end();) {
      refuse(it->first, code, text);
      it = _links.erase(it);
    }
  }

  void close_all(uint16_t status, std::string_view reason) {
    for (auto& [id, link] : _links) _server.close(id, status, reason);
  }

 private:
  struct Link {
    ClientTraffic traffic;
    bool signed_in;
  };
  using Iterator = std::map<WsServer::Id, Link>::iterator;

  Iterator drop(Iterator it) {
    ++dropped;
    _server.forget(it->first);  // a normal closure, no reject
    return _links.erase(it);
  }

  Iterator read(Iterator it) {
    const WsServer::Id id = it->first;
    const auto state = _server.state(id);
    if (state == WsChannel::State::closing || state == WsChannel::State::closed || it->second.traffic.silent(now)) {
      return drop(it);
    }
    if (state == WsChannel::State::connecting) return std::next(it);
    while (auto frame = _server.receive(id)) {
      const bool within_pulse = it->second.traffic.count_message();
      auto message = Protocol::decode_client_frame(*frame);
      if (!within_pulse || !message) return drop(it);
      it->second.traffic.mark_valid(now);
      if (it->second.signed_in) {
        routed.push_back(std::move(*message));
        continue;
      }
      const std::string_view code = Protocol::hello_refusal_code(*message);
      if (!code.empty()) {
        refuse(id, code, code == Protocol::CODE_PROFILE ? std::string(Protocol::TEXT_PROFILE) : Protocol::text_update());
        return _links.erase(it);
      }
      it->second.signed_in = true;
      Value welcome = Protocol::greeting();
      welcome["type"] = "welcome";
      welcome["resume"] = std::string(64, 'c');
      _server.send(id, Protocol::encode_server_frame(welcome));
    }
    return std::next(it);
  }

  void refuse(WsServer::Id id, std::string_view code, std::string_view text) {
    if (!close_without_reject) _server.send(id, Protocol::encode_server_frame(Protocol::make_reject(code, text)));
    _server.close(id, Protocol::close_status(code), text);
    _server.forget(id);
  }

  WsServer& _server;
  std::map<WsServer::Id, Link> _links;
};

}  // namespace velkor::test
