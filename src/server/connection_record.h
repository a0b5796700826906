#pragma once

#include <string>

#include "core/value.h"
#include "net/client_traffic.h"

namespace velkor {

// What the server knows of one open socket. The sign-in fills `key` and the
// marks; the pulse and the pong fill `ping` and `rtt`.
struct ConnectionRecord {
  explicit ConnectionRecord(double accepted_at) : traffic(accepted_at) {}

  // "" until the socket signs in; then an account key, a preview key or an
  // account-page visitor key.
  std::string key;
  std::string address;         // the peer's IP address, as the transport reports it
  ClientTraffic traffic;       // messages since the pulse, last valid message
  double ping = -1.0;          // server time of the last pulse sent, -1 when no pong is awaited
  double rtt = 0.0;            // last measured round trip, seconds
  bool lab = false;            // a preview socket
  Value visible_clock;         // the last clock this socket was shown; null before any
};

}  // namespace velkor
