// Server addresses: their check, the address file beside the program, and the
// order in which the link chooses an address.

#include <algorithm>

#include "base/file_io.h"
#include "base/settings_file.h"
#include "base/user_args.h"
#include "net/beta_channel.h"
#include "net/client.h"
#include "net/link_environment.h"
#include "net/recovery_devices.h"

namespace velkor {

namespace {

// Plain range tests keep these checks independent of the locale and of whether char is signed: a
// byte above 127 simply matches none of them.
bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_alpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_hex(char c) { return is_digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

std::string trimmed(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return std::string(text);
}

// Hexadecimal groups and colons forming an IPv6 address: eight groups, or
// fewer around one "::".
bool ipv6(std::string_view text) {
  if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return is_hex(c) || c == ':'; })) {
    return false;
  }
  // The second search starts one character after the first match, so overlapping pairs count too:
  // ":::" matches at 0 and again at 1 and is refused.
  const std::size_t gap = text.find("::");
  if (gap != text.npos && text.find("::", gap + 1) != text.npos) return false;
  // Adds the groups on one side of "::" to the count. An empty side is fine, which lets "::" and
  // "::1" through, but a stray single colon leaves an empty group and fails.
  const auto count_groups = [](std::string_view side, int& groups) {
    if (side.empty()) return true;
    std::size_t start = 0;
    while (true) {
      const std::size_t colon = side.find(':', start);
      const std::string_view group = side.substr(start, colon == side.npos ? side.npos : colon - start);
      if (group.empty() || group.size() > 4) return false;
      ++groups;
      if (colon == side.npos) return true;
      start = colon + 1;
    }
  };
  int groups = 0;
  if (gap == text.npos) return count_groups(text, groups) && groups == 8;
  if (!count_groups(text.substr(0, gap), groups) || !count_groups(text.substr(gap + 2), groups)) return false;
  // Here "::" has to stand for at least one group, so seven is the most that may be written out.
  // "fe80::1" counts 1 + 1 = 2 and passes.
  return groups <= 7;
}

// Walks the labels between dots. A dotted IPv4 address passes as four labels, while a trailing dot
// fails because it leaves an empty last label.
bool host_name(std::string_view host) {
  if (host.empty() || !(is_alpha(host.front()) || is_digit(host.front()))) return false;
  std::size_t start = 0;
  while (true) {
    const std::size_t dot = host.find('.', start);
    const std::string_view label = host.substr(start, dot == host.npos ? host.npos : dot - start);
    if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-') return false;
    if (!std::all_of(label.begin(), label.end(), [](char c) { return is_alpha(c) || is_digit(c) || c == '-'; })) {
      return false;
    }
    if (dot == host.npos) return true;
    start = dot + 1;
  }
}

}  // namespace

// Consumes the address from the left: scheme, host, optional port, optional path. Each step
// removes what it accepted, so anything left over has to fit the next step. User names, queries
// and fragments have no step of their own, and their "@", "?" and "#" are refused by the character
// checks.
bool Client::valid_address(std::string_view value) {
  if (value.size() > MAX_ADDRESS || value.find_first_of("\r\n") != value.npos) return false;
  std::string_view rest;
  if (value.starts_with("ws://")) {
    rest = value.substr(5);
  } else if (value.starts_with("wss://")) {
    rest = value.substr(6);
  } else {
    return false;
  }
  std::size_t host_end = 0;
  if (!rest.empty() && rest.front() == '[') {
    const std::size_t close = rest.find(']');
    // The brackets are cut off before the check. In "[::1]:80" the closing bracket is at 4, so
    // three characters from position 1 give "::1" and the port step starts at position 5.
    if (close == rest.npos || !ipv6(rest.substr(1, close - 1))) return false;
    host_end = close + 1;
  } else {
    // With neither ":" nor "/" the search returns npos, and the minimum turns that into "the whole
    // rest is the host".
    host_end = std::min(rest.find_first_of(":/"), rest.size());
    if (!host_name(rest.substr(0, host_end))) return false;
  }
  rest.remove_prefix(host_end);
  if (!rest.empty() && rest.front() == ':') {
    rest.remove_prefix(1);
    std::size_t digits = 0;
    while (digits < rest.size() && is_digit(rest[digits])) ++digits;
    // Limiting the digits to five before converting keeps std::stoi from throwing on overflow.
    // "99999" gets this far and then fails the range test, and so does port 0.
    if (digits < 1 || digits > 5) return false;
    const int port = std::stoi(std::string(rest.substr(0, digits)));
    if (port < 1 || port > 65535) return false;
    rest.remove_prefix(digits);
  }
  if (rest.empty()) return true;
  if (rest.front() != '/') return false;
  return std::all_of(rest.begin(), rest.end(), [](char c) {
    return is_alpha(c) || is_digit(c) || c == '_' || c == '.' || c == '/' || c == '~' || c == '-';
  });
}

std::string Client::endpoint_from_file(const std::filesystem::path& path) {
  std::string bytes;
  if (FileIO::read(path, MAX_ADDRESS_FILE, bytes) != Error::ok) return {};
  std::string_view text = bytes;
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  std::string address = trimmed(text);
  if (!address.starts_with("wss://") || !valid_address(address)) return {};
  return address;
}

// The first source that applies wins: the beta channel, Android's fixed address, the --url
// argument, server.txt beside the program (not in the editor), then the project setting. An empty
// result means nothing is configured.
std::string Client::configured_address() {
  if (BetaChannel::enabled()) return BetaChannel::address();
  if (LinkEnvironment::has_feature("android")) return RecoveryDevices::PUBLIC_URL();
  for (const std::string& arg : UserArgs::all()) {
    // Returned after trimming only, without a check, because `start` validates whatever address it
    // is given. An empty "--url=" also ends the search here, so server.txt and the setting are not
    // consulted.
    if (arg.starts_with("--url=")) return trimmed(std::string_view(arg).substr(6));
  }
  if (!LinkEnvironment::has_feature("editor")) {
    const std::filesystem::path folder = LinkEnvironment::executable_folder();
    if (!folder.empty()) {
      std::string from_file = endpoint_from_file(folder / "server.txt");
      if (!from_file.empty()) return from_file;
    }
  }
  std::string setting = trimmed(LinkEnvironment::setting("velkor/server_url"));
  if (setting.starts_with("wss://") && valid_address(setting)) return setting;
  return {};
}

std::string Client::default_address() {
  std::string address = configured_address();
  // A beta build gets no local fallback: its empty address is passed on, and `start` answers that
  // with `unauthorised`.
  if (address.empty() && !BetaChannel::enabled()) return std::string(DEFAULT_URL);
  return address;
}

// The address saved in the profile counts only when nothing is configured. It is returned as
// stored, so its validity is left for `start` to judge; a failed load or a value that is not a
// string gives DEFAULT_URL.
std::string Client::address_from_profile() {
  std::string address = configured_address();
  if (!address.empty() || BetaChannel::enabled()) return address;
  SettingsFile settings;
  if (settings.load(RecoveryDevices::PROFILE()) != Error::ok) return std::string(DEFAULT_URL);
  const Value stored = settings.get("client", "address");
  return stored.is_string() ? stored.get<std::string>() : std::string(DEFAULT_URL);
}

std::string Client::device_token(std::string_view address) const { return RecoveryDevices::device_token(address); }

}  // namespace velkor
