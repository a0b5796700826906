#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace velkor {

// The parts of a "ws://", "wss://" or "https://" address that the transport
// needs. Parsing is deliberately narrow: no user information, no fragment, no
// white space or control characters; a port, when given, lies in 1..65535.
class EndpointUrl {
 public:
  static std::optional<EndpointUrl> parse(std::string_view text);

  const std::string& scheme() const { return _scheme; }
  // The host without IPv6 brackets.
  const std::string& host() const { return _host; }
  // Where the connection is made: the host, unless `dial` sent it elsewhere.
  // The Host header and a certificate's name check stay with `host`.
  const std::string& dial_host() const { return _dial.empty() ? _host : _dial; }
  void dial(std::string address) { _dial = std::move(address); }
  uint16_t port() const { return _port; }
  // The request target: the path with its query, "/" when the address has none.
  const std::string& target() const { return _target; }
  bool secure() const { return _scheme != "ws"; }
  // True when the host is an IP address rather than a name.
  bool host_is_address() const;
  // The value of the Host header: the host, bracketed for IPv6, with ":port"
  // unless the port is the scheme's default.
  std::string host_header() const;

 private:
  std::string _scheme;
  std::string _host;
  std::string _dial;
  uint16_t _port = 0;
  std::string _target;
  bool _bracketed = false;
};

}  // namespace velkor
