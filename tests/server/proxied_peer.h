#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/value.h"
#include "net/protocol.h"
#include "net/raw_peer.h"

namespace velkor::test {

// A game behind the operator's reverse proxy, as the server sees it: a peer
// on loopback whose upgrade request carries the proxy's `fields` (whole
// header lines, each ending in CRLF). It sends once the upgrade is answered.
class ProxiedPeer {
 public:
  ProxiedPeer(NetLoop& loop, uint16_t port, const std::string& fields) : _peer(loop) {
    _peer.connect(port);
    std::string request = RawPeer::upgrade_request(port);
    request.insert(request.size() - 2, fields);
    _peer.write(std::move(request));
  }
  // "X-Forwarded-For: <address>".
  static std::string forwarded_for(std::string_view address) {
    return "X-Forwarded-For: " + std::string(address) + "\r\n";
  }

  bool upgraded() const { return _peer.received().find("\r\n\r\n") != std::string::npos; }
  bool ended() const { return _peer.ended(); }
  void send(const Value& message) { _peer.write(RawPeer::client_frame(0x1, Protocol::encode_client_frame(message))); }

  std::vector<Value> messages() const {
    std::vector<Value> decoded;
    for (const std::string& frame : RawPeer::binary_frames(_peer.received())) {
      if (std::optional<Value> message = Protocol::decode_server_frame(frame)) decoded.push_back(std::move(*message));
    }
    return decoded;
  }
  // The first message of that type, null when none came.
  Value first(std::string_view type) const {
    for (const Value& message : messages()) {
      if (get_string(message, "type", "") == type) return message;
    }
    return Value();
  }

 private:
  RawPeer _peer;
};

}  // namespace velkor::test
