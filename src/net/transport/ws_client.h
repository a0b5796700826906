#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/error.h"
#include "net/transport/net_loop.h"
#include "net/transport/tls_options.h"
#include "net/transport/ws_channel.h"

namespace boost::asio::ssl {
class context;
}

namespace velkor {

// One WebSocket link from the game to a server, "ws://" or "wss://", on the
// polled loop. It sends text messages and hands on binary ones of at most
// `max_frame` bytes; larger binary messages and text messages are skipped.
// A "wss://" link verifies the server's certificate chain and host name; a
// failed verification is a failed link (state closed, close_info().failure
// says why), never a link without verification.
class WsClient {
 public:
  enum class State { idle, connecting, open, closing, closed };

  struct Options {
    std::size_t max_frame = 4194304;
    std::size_t inbound_bytes = 4194304;
    std::size_t max_queued = 64;
    std::size_t outbound_bytes = 4194304;
    std::chrono::milliseconds open_timeout{10000};
    std::chrono::milliseconds close_timeout{1000};
    TlsOptions tls;
    // Tests only: the address a host is reached at (a home server's private
    // address on this machine's loopback, say); empty: the host itself. The
    // address rules and the Host header still see the link's own host.
    std::function<std::string(const std::string& host)> dial;
  };

  explicit WsClient(NetLoop& loop);
  WsClient(NetLoop& loop, Options options);
  // Cuts a link still open (close it first for a clean ending).
  ~WsClient();
  WsClient(const WsClient&) = delete;
  WsClient& operator=(const WsClient&) = delete;

  // Cuts any earlier link and starts connecting. invalid_data for an address
  // that cannot be parsed (nothing changes then), unavailable when the trusted store cannot be
  // loaded (close_info().failure says why); otherwise the outcome shows in
  // state() as the loop is polled.
  Error open(std::string_view url);
  State state() const;
  // Queues one text message; false when the link is not open or its queue is full.
  bool send(std::string text);
  // The next binary message, in arrival order (also after the link closed).
  std::optional<std::string> receive();
  // Closes after the queued messages with a status and a reason.
  void close(uint16_t status = 1000, std::string_view reason = {});
  // Cuts the link at once and forgets it (state idle).
  void reset();
  // How the link ended: the server's close status and reason, or the failure.
  WsChannel::CloseInfo close_info() const;

 private:
  NetLoop& _loop;
  Options _options;
  std::shared_ptr<WsChannel> _channel;
  std::shared_ptr<boost::asio::ssl::context> _tls;   // loaded on the first "wss://" link, then kept
  std::string _open_failure;
};

}  // namespace velkor
