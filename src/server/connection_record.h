#pragma once

#include <optional>
#include <string>

#include "net/client_traffic.h"
#include "server/seat_clock.h"

namespace velkor {

// What the server knows of one open socket. The sign-in fills `key` and the
// marks; the pulse and the pong fill `ping` and `rtt`.
struct ConnectionRecord {
  explicit ConnectionRecord(double accepted_at) : traffic(accepted_at) {}

  // "" until the socket signs in; then an account key, a preview key or an
  // account-page visitor key.
  std::string key;
  // The client's IP address: the peer's own, or for a peer on this machine
  // the client its proxy names (ClientAddress).
  std::string address;
  // What the per-address limits count this link under (IpAddress::limit_key);
  // "" for this machine's own address, which they leave alone.
  std::string limit_key;
  // False while a peer on this machine has not finished its upgrade: until
  // then it is not known whom it speaks for.
  bool address_settled = true;
  ClientTraffic traffic;       // messages since the pulse, last valid message
  double ping = -1.0;          // server time of the last pulse sent, -1 when no pong is awaited
  double rtt = 0.0;            // last measured round trip, seconds
  bool lab = false;            // a preview socket
  std::string credential;      // SHA-256 hex of the device secret
  std::string access_owner;    // account-page visitors: the account the page acts for
  std::string grant;           // player sockets: SHA-256 hex of the resume grant, never the grant itself
  bool can_sign_in = false;    // the build may sign in on a server that requires e-mail
  bool friendly = false;       // the build has friendly rooms
  bool store_pending = false;  // a store sign-in check of this socket is in flight
  std::string main_id;         // main-store sockets: the verified store user id of the game run
  std::optional<SeatClock> visible_clock;  // the last clock this socket was shown; none before any
};

}  // namespace velkor
