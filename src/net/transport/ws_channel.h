#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace velkor {

// One WebSocket link as its owner sees it, whatever the stream under it: a
// queue of whole inbound messages, a bounded queue of outbound ones, a state
// and, once closed, how it ended. Everything happens on the polled io_context;
// nothing here blocks.
class WsChannel {
 public:
  enum class State { connecting, open, closing, closed };

  // What the link accepts and holds. `strict` links (the server's side of a
  // client) close with a normal closure on the first unwanted frame; the others
  // skip unwanted frames and read on.
  struct Limits {
    std::size_t max_message = 2048;            // largest accepted inbound message, bytes
    bool want_binary = false;                  // the kind of inbound message that is kept
    bool strict = true;
    bool send_binary = true;                   // the kind of every outbound message
    std::size_t inbound_bytes = 8192;          // reading pauses while this much waits for the owner
    std::size_t max_queued = 64;               // packets per direction
    std::size_t outbound_bytes = 4194304;      // bytes queued for sending
    std::chrono::milliseconds open_timeout{10000};   // connect, TLS and WebSocket handshakes
    std::chrono::milliseconds close_timeout{1000};   // closing handshake before the TCP link is cut
  };

  // How the link ended: the close frame's status and reason when one came
  // (status 0 when none), and the failure in words when it ended otherwise.
  struct CloseInfo {
    uint16_t status = 0;
    std::string reason;
    std::string failure;
  };

  // The fields of the upgrade request that a reverse proxy adds, as the
  // server's side of a link received them ("" when absent); several fields
  // of one name are joined with ", " in their order.
  struct ProxyFields {
    std::string forwarded_for;  // X-Forwarded-For
    std::string forwarded;      // Forwarded
  };

  virtual ~WsChannel() = default;

  virtual State state() const = 0;
  // The next whole inbound message of the wanted kind, in arrival order.
  virtual std::optional<std::string> receive() = 0;
  // Queues one outbound message; false when the link is not open or its queue
  // or outbound buffer is full (the message is then not sent).
  virtual bool send(std::string bytes) = 0;
  // Closes with a status and a reason once the queued messages are written;
  // the TCP link is cut after `close_timeout` whatever the peer does. A link
  // still opening is cut at once.
  virtual void close(uint16_t status, std::string_view reason) = 0;
  // Cuts the TCP link at once, without a closing handshake.
  virtual void abandon() = 0;
  virtual CloseInfo close_info() const = 0;
  // The server's side only, once the link is open; empty on a client's side.
  virtual ProxyFields proxy_fields() const { return {}; }
};

}  // namespace velkor
