#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "core/value.h"
#include "net/protocol.h"
#include "net/transport/ws_server.h"

namespace velkor::test {

// A game server reduced to a script: it answers each connection's first
// message with a welcome (unless told to stay silent), then plays whatever
// frames the test hands it and records every client message in order.
class ScriptedServer {
 public:
  explicit ScriptedServer(NetLoop& loop) : server(loop) {}

  WsServer server;
  bool answer_hello = true;
  Value welcome = default_welcome();
  std::vector<Value> received;        // every client message, decoded
  std::vector<Value> after_welcome;   // frames sent right after each welcome

  static Value default_welcome() {
    Value message = Protocol::greeting();
    message["type"] = "welcome";
    message["resume"] = std::string(64, 'e');
    return message;
  }

  bool listen() {
    WsServer::Options options;
    options.port = 0;  // tests run in parallel: never a fixed port
    return server.listen(options) == Error::ok;
  }

  std::string url() const { return std::string("ws://127.0.0.1:").append(std::to_string(server.port())); }

  // One poll of the server.
  void step() {
    for (const WsServer::Id id : server.accept()) _links.push_back({id, false});
    for (Link& link : _links) {
      while (auto frame = server.receive(link.id)) {
        auto message = Protocol::decode_client_frame(*frame);
        if (!message) continue;
        received.push_back(*message);
        if (link.welcomed || !answer_hello) continue;
        link.welcomed = true;
        server.send(link.id, Protocol::encode_server_frame(welcome));
        for (const Value& next : after_welcome) server.send(link.id, Protocol::encode_server_frame(next));
      }
    }
  }

  // Sends a frame to every open connection.
  void send(const Value& message) { send_bytes(Protocol::encode_server_frame(message)); }
  void send_bytes(const std::string& bytes) {
    for (const Link& link : _links) server.send(link.id, bytes);
  }

  // A refusal as the real server makes it: the reject, then the close.
  void refuse(std::string_view code, std::string_view text, bool with_frame = true) {
    for (const Link& link : _links) {
      if (with_frame) server.send(link.id, Protocol::encode_server_frame(Protocol::make_reject(code, text)));
      server.close(link.id, Protocol::close_status(code), text);
    }
  }

  void close_all(uint16_t status, std::string_view reason = {}) {
    for (const Link& link : _links) server.close(link.id, status, reason);
  }

  int count(std::string_view type) const {
    return static_cast<int>(std::count_if(received.begin(), received.end(), [&](const Value& message) {
      return get_string(message, "type", "") == type;
    }));
  }

  std::vector<Value> of_type(std::string_view type) const {
    std::vector<Value> found;
    for (const Value& message : received) {
      if (get_string(message, "type", "") == type) found.push_back(message);
    }
    return found;
  }

  std::size_t open_links() const {
    return static_cast<std::size_t>(std::count_if(_links.begin(), _links.end(), [&](const Link& link) {
      return server.state(link.id) == WsChannel::State::open;
    }));
  }

 private:
  struct Link {
    WsServer::Id id;
    bool welcomed;
  };
  std::vector<Link> _links;
};

}  // namespace velkor::test
