#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "net/transport/net_loop.h"

namespace velkor::test {

// A bare TCP peer on the polled loop that speaks WebSocket by hand, for what
// our own client never sends (binary frames) and for watching what the
// server does at the TCP level (a connection closed before any handshake).
class RawPeer {
 public:
  explicit RawPeer(NetLoop& loop);
  ~RawPeer();

  void connect(uint16_t port);
  bool connected() const;
  void write(std::string bytes);
  // Everything received so far.
  const std::string& received() const;
  // The server ended the TCP connection (end of stream or reset).
  bool ended() const;

  // The HTTP upgrade request of a WebSocket client.
  static std::string upgrade_request(uint16_t port);
  // One final, masked client frame.
  static std::string client_frame(uint8_t opcode, std::string_view payload);
  // The status of the first close frame after the handshake response, if any.
  static std::optional<uint16_t> close_status(const std::string& received);
  // Whether a frame of the given opcode follows the handshake response.
  static bool has_frame(const std::string& received, uint8_t opcode);
  // The payloads of the whole binary frames after the handshake response.
  static std::vector<std::string> binary_frames(const std::string& received);

 private:
  struct State;
  std::shared_ptr<State> _state;
};

}  // namespace velkor::test
