#pragma once

#include <string>
#include <vector>

#include "core/value.h"
#include "net/protocol.h"
#include "net/refusal_latch.h"
#include "net/transport/ws_client.h"

namespace velkor::test {

// The client's side as far as this module goes: a WsClient whose decoded
// server frames are collected, the welcome taken in, and rejects collapsed
// by a RefusalLatch into what the link's owner would receive.
class TestLink {
 public:
  explicit TestLink(NetLoop& loop) : client(loop) {}
  TestLink(NetLoop& loop, WsClient::Options options) : client(loop, std::move(options)) {}

  WsClient client;
  RefusalLatch latch;
  bool welcomed = false;
  bool lost = false;
  std::vector<Value> messages;        // decoded frames other than welcome and reject
  std::vector<Value> owner_rejects;   // what the owner is handed
  std::vector<Value> reject_frames;   // reject frames as they arrived

  void hello(std::string token = std::string(64, 'a')) {
    Value hello = Protocol::greeting();
    hello["type"] = "hello";
    hello["token"] = std::move(token);
    hello["nick"] = "Тест";
    client.send(Protocol::encode_client_frame(hello));
  }

  // One frame of the owner.
  void step() {
    if (_ended) return;
    while (auto frame = client.receive()) {
      auto message = Protocol::decode_server_frame(*frame);
      if (!message) continue;
      const std::string type = get_string(*message, "type", "");
      if (type == "reject") {
        reject_frames.push_back(*message);
        if (auto reject = latch.on_reject(*message)) owner_rejects.push_back(std::move(*reject));
        client.close();  // reading stops; the link ends
        continue;
      }
      if (!welcomed && type == "welcome" && Protocol::compatible(*message)) {
        welcomed = true;
        continue;
      }
      messages.push_back(std::move(*message));
    }
    if (client.state() == WsClient::State::closed) {
      _ended = true;
      const auto info = client.close_info();
      if (auto reject = latch.on_close(info.status, info.reason)) owner_rejects.push_back(std::move(*reject));
      lost = !latch.refused();
    }
  }

  bool ended() const { return _ended; }

 private:
  bool _ended = false;
};

}  // namespace velkor::test
