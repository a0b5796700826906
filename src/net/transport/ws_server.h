#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/error.h"
#include "net/transport/net_loop.h"
#include "net/transport/ws_channel.h"

namespace velkor {

// The listening side: a TCP acceptor and one WebSocket channel per accepted
// connection, all on the polled loop. Connections are known by ids; the owner
// reads and writes them between polls. Client messages are text within the
// limits' `max_message` bytes: a larger one or a binary frame ends the
// connection with a normal closure (its state turns to closing), and nothing
// more is read; a frame whose header alone announces more is refused as soon
// as the header is in. A connection still in its handshake after the limits'
// `open_timeout` is cut.
class WsServer {
 public:
  using Id = uint64_t;

  struct Options {
    std::string bind = "127.0.0.1";
    uint16_t port = 8787;                     // 0 picks a free port; see port()
    std::size_t accepts_per_poll = 16;        // the rest wait in the backlog
    std::size_t max_connections = 256;        // connections the owner still knows (see counted())
    WsChannel::Limits limits;                 // of every accepted connection (strict, text in, binary out)
  };

  explicit WsServer(NetLoop& loop);
  // Cuts every connection still held (close them first for a clean ending).
  ~WsServer();
  WsServer(const WsServer&) = delete;
  WsServer& operator=(const WsServer&) = delete;

  // Starts listening. On failure answers invalid_data for an address that is
  // not an IP address and unavailable when the system refuses; error() tells.
  Error listen(const Options& options);
  void stop_listening();
  bool listening() const;
  // The port actually bound.
  uint16_t port() const;
  const std::string& error() const;

  // Takes up to `accepts_per_poll` waiting TCP connections. Each one gets TCP
  // no-delay and starts its handshake, and its id is answered; but when
  // `max_connections` are counted already, `make_room` is asked first (it may
  // end a connection of its choice with abandon and forget, and answers
  // whether it did), and without room the new one is closed at once, without
  // a WebSocket handshake.
  using MakeRoom = std::function<bool()>;
  std::vector<Id> accept(const MakeRoom& make_room = {});

  // The IP address the connection came from, as text without the port
  // ("" for an unknown or forgotten id).
  std::string remote_address(Id id) const;
  // Whether an address given by remote_address() is this machine's own
  // (127.0.0.0/8, ::1, and IPv4 loopback mapped into IPv6).
  static bool loopback(std::string_view address);
  // The reverse proxy's fields of the connection's upgrade request (empty
  // until it is open, and for an unknown or forgotten id).
  WsChannel::ProxyFields proxy_fields(Id id) const;

  // An unknown or forgotten id reads as closed.
  WsChannel::State state(Id id) const;
  // The next text message of the connection.
  std::optional<std::string> receive(Id id);
  // Queues one binary message; false when the connection is not open or its
  // 64 packets or 4 MiB are used up (nothing is then queued).
  bool send(Id id, std::string bytes);
  // Closes after the queued messages with a status and a reason.
  void close(Id id, uint16_t status, std::string_view reason);
  // Cuts the TCP connection at once.
  void abandon(Id id);
  WsChannel::CloseInfo close_info(Id id) const;
  // The owner is done with the id. A connection still open is closed with a
  // normal closure; it stays held until it has closed, but no longer counts
  // against `max_connections`. At most `max_connections` forgotten ones are
  // held: beyond that the oldest is cut.
  void forget(Id id);

  // Sockets held: every known connection and every forgotten one still closing.
  std::size_t held() const;
  // What `max_connections` counts: the connections the owner has not
  // forgotten (a refused socket it still closes itself among them).
  std::size_t counted() const;

 private:
  struct State;
  std::unique_ptr<State> _state;
};

}  // namespace velkor
