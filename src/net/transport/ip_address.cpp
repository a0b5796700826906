/*
 * Reads IP addresses from text and derives a canonical spelling, a scope and a limit key from
 * them. All three go through the same parse step, which turns an IPv4 address mapped into IPv6
 * back into plain IPv4, so both spellings give equal answers.
 */
#include "net/transport/ip_address.h"

#include <boost/asio/ip/address.hpp>

namespace velkor {

namespace {

namespace ip = boost::asio::ip;

std::optional<ip::address> parse(std::string_view text) {
  if (text.empty() || text.find('%') != std::string_view::npos) return std::nullopt;
  boost::system::error_code failure;
  ip::address address = ip::make_address(std::string(text), failure);
  if (failure) return std::nullopt;
  if (address.is_v6() && address.to_v6().is_v4_mapped()) {
    return ip::address(ip::make_address_v4(ip::v4_mapped, address.to_v6()));
  }
  return address;
}

IpAddress::Scope scope_v4(const ip::address_v4& address) {
  const ip::address_v4::bytes_type b = address.to_bytes();
  if (b[0] == 127) return IpAddress::Scope::loopback;
  const bool local = b[0] == 10 || (b[0] == 172 && b[1] >= 16 && b[1] <= 31) || (b[0] == 192 && b[1] == 168) ||
                     (b[0] == 169 && b[1] == 254);
  return local ? IpAddress::Scope::local : IpAddress::Scope::wide;
}

IpAddress::Scope scope_v6(const ip::address_v6& address) {
  if (address.is_loopback()) return IpAddress::Scope::loopback;
  const ip::address_v6::bytes_type b = address.to_bytes();
  const bool unique_local = (b[0] & 0xFE) == 0xFC;                  // fc00::/7
  // The mask keeps the top two bits of the second byte: fe9a:: matches, since 0x9A & 0xC0 is 0x80,
  // while fec0:: gives 0xC0 and does not.
  const bool link_local = b[0] == 0xFE && (b[1] & 0xC0) == 0x80;    // fe80::/10
  return unique_local || link_local ? IpAddress::Scope::local : IpAddress::Scope::wide;
}

}  // namespace

std::optional<std::string> IpAddress::canonical(std::string_view text) {
  const std::optional<ip::address> address = parse(text);
  if (!address) return std::nullopt;
  return address->to_string();
}

std::optional<IpAddress::Scope> IpAddress::scope(std::string_view text) {
  const std::optional<ip::address> address = parse(text);
  if (!address) return std::nullopt;
  return address->is_v4() ? scope_v4(address->to_v4()) : scope_v6(address->to_v6());
}

std::string IpAddress::limit_key(std::string_view text) {
  const std::optional<ip::address> address = parse(text);
  if (!address) return {};
  if (address->is_v4()) return address->to_string();
  ip::address_v6::bytes_type bytes = address->to_v6().to_bytes();
  // Clears the lower 64 bits, so 2001:db8:1:2:3:4:5:6 and its neighbours share the key
  // "2001:db8:1:2::/64".
  for (std::size_t i = 8; i < bytes.size(); ++i) bytes[i] = 0;
  return ip::address_v6(bytes).to_string() + "/64";
}

}  // namespace velkor
