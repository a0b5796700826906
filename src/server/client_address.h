#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "net/transport/ws_channel.h"

namespace velkor {

// Whom a connection speaks for. A public server runs on this machine's
// loopback behind the operator's reverse proxy, so a peer on loopback may be
// that proxy: then the last hop of its X-Forwarded-For (or, without one, the
// `for=` of the last element of its Forwarded) is the client, because the
// proxy appends it and no client can write after it. Any other peer's fields
// are the client's own words and are ignored. A field that does not end in
// an IP address (a name, "unknown", an obfuscated node, junk) is ignored too.
class ClientAddress {
 public:
  // The canonical address of the client behind `peer` (IpAddress::canonical),
  // or `peer` itself.
  static std::string of(std::string_view peer, const WsChannel::ProxyFields& fields);
  // The address of the last element of an X-Forwarded-For value: an IPv4
  // address with an optional port, or an IPv6 address, bare or in brackets
  // with an optional port, optionally in quotes.
  static std::optional<std::string> last_forwarded_for(std::string_view value);
  // The `for=` node of the last element of a Forwarded value, in the same forms.
  static std::optional<std::string> last_forwarded(std::string_view value);
};

}  // namespace velkor
