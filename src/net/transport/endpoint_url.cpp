/*
 * Splits an address into scheme, host, port and request target, and refuses text that does not
 * fit. The checks go from the whole text down to its pieces, and the first failure returns
 * nothing. The later answers rest on the stored pieces: the default port follows from the scheme,
 * and the Host header puts back the brackets that parsing removed.
 */
#include "net/transport/endpoint_url.h"

#include <cctype>

#include <boost/asio/ip/address.hpp>

namespace velkor {

namespace {

bool is_ipv4(const std::string& host) {
  boost::system::error_code error;
  boost::asio::ip::make_address_v4(host, error);
  return !error;
}

bool is_ipv6(const std::string& host) {
  boost::system::error_code error;
  boost::asio::ip::make_address_v6(host, error);
  return !error;
}

bool has_forbidden_character(std::string_view text) {
  for (const char c : text) {
    // Where char is signed, byte 0xC3 would be -61 and fall under the 0x20 test without this cast.
    const auto byte = static_cast<unsigned char>(c);
    if (byte <= 0x20 || byte == 0x7f || c == '#' || c == '\\') return true;
  }
  return false;
}

bool valid_host_name(std::string_view host) {
  if (host.empty() || host.size() > 253) return false;
  for (const char c : host) {
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '_')) return false;
  }
  return true;
}

std::optional<uint16_t> parse_port(std::string_view digits) {
  // At most five digits keep the value at 99999 or below, so it cannot overflow. "65536" then
  // fails the range test, while "00080" gives 80.
  if (digits.empty() || digits.size() > 5) return std::nullopt;
  unsigned value = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<unsigned>(c - '0');
  }
  if (value < 1 || value > 65535) return std::nullopt;
  return static_cast<uint16_t>(value);
}

uint16_t default_port(std::string_view scheme) { return scheme == "ws" ? 80 : 443; }

}  // namespace

std::optional<EndpointUrl> EndpointUrl::parse(std::string_view text) {
  if (has_forbidden_character(text)) return std::nullopt;
  const auto separator = text.find("://");
  if (separator == std::string_view::npos) return std::nullopt;
  EndpointUrl url;
  url._scheme = std::string(text.substr(0, separator));
  if (url._scheme != "ws" && url._scheme != "wss" && url._scheme != "https") return std::nullopt;

  std::string_view rest = text.substr(separator + 3);
  const auto path_start = rest.find_first_of("/?");
  std::string_view authority = rest.substr(0, path_start);
  url._target = std::string(path_start == std::string_view::npos ? std::string_view("/") : rest.substr(path_start));
  if (url._target.front() == '?') url._target.insert(url._target.begin(), '/');
  if (authority.find('@') != std::string_view::npos) return std::nullopt;

  std::string_view port_text;
  if (!authority.empty() && authority.front() == '[') {
    const auto close = authority.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    // For "[::1]:8443" close is 4, so the host is the three characters "::1" and ":8443" remains
    // for the port.
    url._host = std::string(authority.substr(1, close - 1));
    url._bracketed = true;
    if (!is_ipv6(url._host)) return std::nullopt;
    std::string_view after = authority.substr(close + 1);
    if (!after.empty()) {
      if (after.front() != ':') return std::nullopt;
      port_text = after.substr(1);
      if (port_text.empty()) return std::nullopt;
    }
  } else {
    // An IPv6 address without brackets is refused: "::1" splits at its first colon and leaves an
    // empty host.
    const auto colon = authority.find(':');
    url._host = std::string(authority.substr(0, colon));
    if (colon != std::string_view::npos) {
      port_text = authority.substr(colon + 1);
      if (port_text.empty()) return std::nullopt;
    }
    if (!valid_host_name(url._host)) return std::nullopt;
  }
  // A colon with no digits after it was refused above, so empty text means that no port was given.
  if (port_text.empty()) {
    url._port = default_port(url._scheme);
  } else {
    const auto port = parse_port(port_text);
    if (!port) return std::nullopt;
    url._port = *port;
  }
  return url;
}

bool EndpointUrl::host_is_address() const { return is_ipv4(_host) || is_ipv6(_host); }

std::string EndpointUrl::host_header() const {
  std::string header = _bracketed ? "[" + _host + "]" : _host;
  if (_port != default_port(_scheme)) header.append(":").append(std::to_string(_port));
  return header;
}

}  // namespace velkor
