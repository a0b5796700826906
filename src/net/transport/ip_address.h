#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velkor {

// IP addresses as text, the way the links and the per-address limits read
// them. Only literal addresses count: a host name is never one, and a zone
// ("%eth0") is refused, so that one address has one spelling.
class IpAddress {
 public:
  enum class Scope {
    loopback,  // this machine: 127.0.0.0/8, ::1
    local,     // a private or link-local network: 10/8, 172.16/12, 192.168/16, 169.254/16, fc00::/7, fe80::/10
    wide,      // everything else
  };

  // The address in its one canonical spelling (dotted IPv4; compressed,
  // lower-case IPv6; an IPv4 address mapped into IPv6 as plain IPv4), or
  // nothing when `text` is not an IP address.
  static std::optional<std::string> canonical(std::string_view text);
  // Where the address lies; nothing when it is not an IP address. An IPv4
  // address mapped into IPv6 lies where the IPv4 address does.
  static std::optional<Scope> scope(std::string_view text);
  // What per-address limits count by: the canonical address, an IPv6
  // address by its /64 network (one subscriber's line holds all of one).
  // "" when `text` is not an IP address.
  static std::string limit_key(std::string_view text);
};

}  // namespace velkor
