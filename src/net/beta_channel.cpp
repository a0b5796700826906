/*
 * Turns the build's feature tags and settings into decisions about where an edition may connect
 * and what it announces. address and updates pick a setting and pass it through endpoint, which
 * hands the text back unchanged or refuses it with an empty string. prepare combines the edition
 * tests, the accepted notice and the launcher arguments into the hello. The notice flag, the
 * device key and the mark that a grant was used are static, so they are shared by all callers for
 * the whole run.
 */
#include "net/beta_channel.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "base/crypto.h"
#include "base/user_args.h"
#include "core/text_trim.h"
#include "net/link_environment.h"

namespace velkor {

namespace {

bool has(std::string_view tag) { return LinkEnvironment::has_feature(tag); }

bool is_lower_alnum(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_alpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The parts of an edition address that its checks need.
struct EditionAddress {
  // Both are views into the address being checked and must not outlive its characters. port stays
  // empty when the address names none.
  std::string_view host;
  std::string_view port;
};

// "scheme host[:port][/path]" with the edition's narrow alphabet; nothing otherwise.
std::optional<EditionAddress> split_edition_address(std::string_view value, std::string_view scheme) {
  if (!value.starts_with(scheme)) return std::nullopt;
  std::string_view rest = value.substr(scheme.size());
  std::size_t end = 0;
  while (end < rest.size() && (is_lower_alnum(rest[end]) || rest[end] == '.' || rest[end] == '-')) ++end;
  EditionAddress parts;
  parts.host = rest.substr(0, end);
  if (parts.host.size() < 2 || !is_lower_alnum(parts.host.front()) || !is_lower_alnum(parts.host.back())) {
    return std::nullopt;
  }
  rest.remove_prefix(end);
  if (!rest.empty() && rest.front() == ':') {
    rest.remove_prefix(1);
    std::size_t digits = 0;
    while (digits < rest.size() && is_digit(rest[digits])) ++digits;
    // A port needs one to five digits without a leading zero: ":080" and ":123456" are both
    // refused.
    if (digits < 1 || digits > 5 || rest.front() == '0') return std::nullopt;
    parts.port = rest.substr(0, digits);
    rest.remove_prefix(digits);
  }
  if (!rest.empty()) {
    if (rest.front() != '/') return std::nullopt;
    // Queries, fragments, percent escapes and dots in the path are refused here. An upper-case
    // letter in the host ends the host scan early and fails the '/' test above.
    for (const char c : rest) {
      if (!is_alpha(c) && !is_digit(c) && c != '_' && c != '/' && c != '-') return std::nullopt;
    }
  }
  return parts;
}

// Checks each part between dots, where the splitter looked only at the two ends of the whole host:
// "a-.b" and "a..b" pass there and fail here.
bool labels_valid(std::string_view host) {
  std::size_t start = 0;
  while (true) {
    const std::size_t dot = host.find('.', start);
    const std::string_view label = host.substr(start, dot == std::string_view::npos ? host.npos : dot - start);
    if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-') return false;
    if (dot == std::string_view::npos) return true;
    start = dot + 1;
  }
}

bool numeric_host(std::string_view host) {
  return std::all_of(host.begin(), host.end(), [](char c) { return is_digit(c) || c == '.'; });
}


}  // namespace

bool BetaChannel::closed_test() { return has("velkor_gc_test"); }

bool BetaChannel::paired_mobile() {
  // The phone build must not carry a store tag, so it cannot also count as the desktop side of the
  // closed test.
  return closed_test() && has("android") && has("velkor_mobile") && has("velkor_beta") && !zorna();
}

bool BetaChannel::main_zorna() { return has("velkor_zorna_main"); }

bool BetaChannel::zorna() { return main_zorna() || has("velkor_zornamart"); }

// The main-store edition needs no confirmation outside the closed test; the other cases wait for
// acknowledged.
bool BetaChannel::accepted() { return (main_zorna() && !closed_test()) || acknowledged; }

bool BetaChannel::enabled() { return closed_test() || zorna() || has("velkor_beta"); }

std::string BetaChannel::closed_test_address() {
  const std::string host = LinkEnvironment::setting("velkor/public_host");
  if (host.empty()) return {};
  return std::string("wss://").append(host).append(CLOSED_TEST_PATH);
}

std::vector<std::string> BetaChannel::public_hosts() {
  std::vector<std::string> hosts;
  const std::string list = LinkEnvironment::setting("velkor/public_aliases");
  std::size_t start = 0;
  while (start <= list.size()) {
    std::size_t comma = list.find(',', start);
    // Treating the end of the list as a comma lets the last name go through the same steps, after
    // which start passes the size and ends the loop. "a, b,," gives "a" and "b".
    if (comma == std::string::npos) comma = list.size();
    std::string name(TextTrim::edges(std::string_view(list).substr(start, comma - start), " \t"));
    if (!name.empty()) hosts.push_back(std::move(name));
    start = comma + 1;
  }
  const std::string host = LinkEnvironment::setting("velkor/public_host");
  if (!host.empty() && std::find(hosts.begin(), hosts.end(), host) == hosts.end()) hosts.push_back(host);
  return hosts;
}

std::string BetaChannel::endpoint(std::string_view value, bool updates, bool main_client) {
  const std::string_view scheme = updates ? "https://" : "wss://";
  if (value.size() > 200 || value.empty()) return {};
  if (std::isspace(static_cast<unsigned char>(value.front())) || std::isspace(static_cast<unsigned char>(value.back()))) {
    return {};
  }
  const auto parts = split_edition_address(value, scheme);
  if (!parts) return {};
  // The host needs a dot and at least one character other than digits and dots, which rules out
  // bare machine names and IPv4 addresses.
  if (parts->host.find('.') == std::string_view::npos || numeric_host(parts->host)) return {};
  if (main_client) {
    if (updates || value.find("..") != std::string_view::npos) return {};
  } else {
    // Keeps beta builds off the public server: its host and aliases are refused unless the caller
    // is a main client.
    const auto hosts = public_hosts();
    if (std::find(hosts.begin(), hosts.end(), parts->host) != hosts.end()) return {};
  }
  if (parts->host.ends_with(".invalid")) return {};
  // At most five digits arrive here, so stoi cannot overflow; 65536 is refused.
  if (!parts->port.empty() && std::stoi(std::string(parts->port)) > 65535) return {};
  if (!labels_valid(parts->host)) return {};
  if (updates && !value.ends_with("/")) return {};
  return std::string(value);
}

std::string BetaChannel::test_address(std::string_view value, bool desktop, bool phone) {
  // Exactly one of the two roles must hold; neither or both gives no address.
  if (desktop == phone) return {};
  const std::string fixed = closed_test_address();
  if (fixed.empty() || value != fixed) return {};
  // Checked as a main client because the fixed address lies on the public host, which endpoint
  // refuses to beta builds.
  return endpoint(value, false, true);
}

std::string BetaChannel::address() {
  const bool other_build = has("velkor_beta") || has("velkor_zornamart") || has("velkor_mobile") || has("android");
  const std::string zorna_wss = LinkEnvironment::setting("velkor/zorna_wss");
  if (closed_test()) {
    const bool desktop = main_zorna() && !other_build;
    return test_address(zorna_wss, desktop, paired_mobile());
  }
  if (main_zorna()) {
    // A main-store build gets no address if it carries another edition's tag or if its setting
    // equals the beta address.
    if (other_build || zorna_wss == LinkEnvironment::setting("velkor/beta_wss")) return {};
    return endpoint(zorna_wss, false, true);
  }
  return endpoint(LinkEnvironment::setting("velkor/beta_wss"));
}

std::string BetaChannel::updates() {
  if (main_zorna() || closed_test()) return {};
  return endpoint(LinkEnvironment::setting("velkor/beta_updates"), true);
}

// Works through the arguments in any order and ignores unrelated ones. The text after the first
// '=' is taken whole, so a value "a=b" stays intact.
Value BetaChannel::parameters(const std::vector<std::string>& args) {
  static constexpr std::string_view fields[] = {"sz_pers_id", "sz_token"};
  Value found[2];
  for (const std::string& arg : args) {
    for (int field = 0; field < 2; ++field) {
      const std::string bare = std::string("--").append(fields[field]);
      if (arg == bare) return make_dict();
      const std::string prefix = bare + "=";
      if (!arg.starts_with(prefix)) continue;
      // A repeated field voids the whole grant, so neither of two competing values is chosen.
      if (!found[field].is_null()) return make_dict();
      found[field] = arg.substr(prefix.size());
    }
  }
  if (!valid(found[0], found[1])) return make_dict();
  Value grant = make_dict();
  grant["uid"] = found[0];
  grant["otp"] = found[1];
  return grant;
}

Value BetaChannel::launch() { return parameters(UserArgs::all()); }

std::string BetaChannel::key() {
  // A failed attempt leaves _key empty, so the next call tries again.
  if (_key.empty()) _key = Crypto::random_hex(32);
  return _key;
}

// The edition mark is written before the account and grant checks, so after false the hello may
// already be changed and must not be sent.
bool BetaChannel::prepare(Value& hello) {
  if (!enabled()) return true;
  if (!accepted()) return false;
  if (closed_test() && address().empty()) return false;
  if (paired_mobile()) {
    // The paired phone adds no keys of its own and refuses a hello that already carries an edition
    // key.
    return !has_member(hello, "zorna") && !has_member(hello, "zorna_main") && !has_member(hello, "beta");
  }
  if (main_zorna()) {
    if (address().empty()) return false;
    hello["zorna_main"] = true;
  } else {
    hello["beta"] = has("velkor_zornamart") ? "zorna" : "invite";
  }
  if (!zorna() || _attempted) return true;
  // Until a grant has been used, a store edition may send only a hello with account_access set;
  // later hellos return above without one.
  if (!get_bool(hello, "account_access", false)) return false;
  Value grant = launch();
  if (grant.empty()) return false;
  // Set when the grant goes into the hello, not when the server answers, so later calls in this
  // run do not add it again.
  _attempted = true;
  hello["zorna"] = std::move(grant);
  return true;
}

void BetaChannel::reset_run() {
  acknowledged = false;
  _key.clear();
  _attempted = false;
}

}  // namespace velkor
