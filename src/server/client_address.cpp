/*
 * Reduces a connection's peer address and proxy fields to one client address string. The entry
 * point picks a field, its last comma-separated element is cut out, and quotes, brackets and port
 * are stripped before IpAddress::canonical judges the rest. A failure at any step comes back as
 * nullopt, which makes the entry point fall back to the peer.
 */
#include "server/client_address.h"

#include <algorithm>

#include "net/transport/ip_address.h"
#include "net/transport/ws_server.h"

namespace velkor {

namespace {

std::string_view trimmed(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

// The text after the last comma, trimmed.
std::string_view last_element(std::string_view value) {
  const std::size_t comma = value.rfind(',');
  return trimmed(comma == std::string_view::npos ? value : value.substr(comma + 1));
}

bool port_digits(std::string_view text) {
  // Only the shape of a port is checked, up to five digits, because callers drop its value.
  return !text.empty() && text.size() <= 5 &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// One node: "198.51.100.7", "198.51.100.7:4711", "2001:db8::1",
// "[2001:db8::1]" or "[2001:db8::1]:4711", optionally in double quotes.
std::optional<std::string> node_address(std::string_view node) {
  if (node.size() >= 2 && node.front() == '"' && node.back() == '"') node = node.substr(1, node.size() - 2);
  if (node.find('"') != std::string_view::npos) return std::nullopt;
  std::string_view address = node;
  if (!node.empty() && node.front() == '[') {
    const std::size_t close = node.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    const std::string_view after = node.substr(close + 1);
    // For "[2001:db8::1]:4711" this rest is ":4711"; it must be empty or a colon with a port.
    if (!after.empty() && !(after.front() == ':' && port_digits(after.substr(1)))) return std::nullopt;
    address = node.substr(1, close - 1);
    if (address.find(':') == std::string_view::npos) return std::nullopt;  // brackets hold IPv6 only
  } else if (std::count(node.begin(), node.end(), ':') == 1) {
    // Exactly one colon means a port follows; a bare IPv6 address has at least two and goes on
    // whole.
    const std::size_t colon = node.find(':');
    if (!port_digits(node.substr(colon + 1))) return std::nullopt;
    address = node.substr(0, colon);
  }
  return IpAddress::canonical(address);
}

bool named_for(std::string_view name) {
  // Setting bit 0x20 folds ASCII capitals to lower case, so "For" and "FOR" match too.
  return name.size() == 3 && (name[0] | 0x20) == 'f' && (name[1] | 0x20) == 'o' && (name[2] | 0x20) == 'r';
}

}  // namespace

std::optional<std::string> ClientAddress::last_forwarded_for(std::string_view value) {
  return node_address(last_element(value));
}

std::optional<std::string> ClientAddress::last_forwarded(std::string_view value) {
  std::string_view element = last_element(value);
  std::optional<std::string_view> node;
  while (!element.empty()) {
    const std::size_t semicolon = element.find(';');
    const std::string_view pair = element.substr(0, semicolon);
    const std::size_t equals = pair.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    if (named_for(trimmed(pair.substr(0, equals)))) {
      if (node) return std::nullopt;  // two of them: which one the proxy meant is unknown
      node = trimmed(pair.substr(equals + 1));
    }
    element = semicolon == std::string_view::npos ? std::string_view() : element.substr(semicolon + 1);
  }
  return node ? node_address(*node) : std::nullopt;
}

std::string ClientAddress::of(std::string_view peer, const WsChannel::ProxyFields& fields) {
  if (!WsServer::loopback(peer)) return std::string(peer);
  std::optional<std::string> client;
  // A non-blank X-Forwarded-For decides alone: if it does not parse, the peer is returned and
  // Forwarded is not consulted.
  if (!trimmed(fields.forwarded_for).empty()) {
    client = last_forwarded_for(fields.forwarded_for);
  } else if (!trimmed(fields.forwarded).empty()) {
    client = last_forwarded(fields.forwarded);
  }
  return client ? *client : std::string(peer);
}

}  // namespace velkor
