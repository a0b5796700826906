/*
 * Judges the first message of a connection, shapes refusals, and turns frames into values and
 * back. A refusal code from hello_refusal_code can be given to make_reject for the message and to
 * close_status for the number; reject_from_close rebuilds a refusal from a close alone. The build
 * checks share one version parser and one comparison. The functions keep no state between calls.
 */
#include "net/protocol.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#if !defined(_WIN32) && !defined(__ANDROID__)
#include <sys/utsname.h>
#endif

#include "base/bytes.h"
#include "base/project_settings.h"
#include "base/value_codec.h"

namespace velkor {

namespace {

// Largest magnitude client_int accepts; up to here a double holds each whole number exactly.
constexpr int64_t kMaxWhole = MAX_EXACT_REAL_INTEGER;

// Dot-separated whole numbers, kept as their digits so that a part of any
// length compares correctly; nothing when a part is empty, not all digits,
// longer than `max_digits`, or the count of parts is outside [min, max].
std::optional<std::vector<std::string_view>> version_parts(std::string_view text, std::size_t min_parts,
                                                           std::size_t max_parts, std::size_t max_digits) {
  // The parts are views into `text`, so they are valid only while the caller's text lives.
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t dot = text.find('.', start);
    const std::string_view part = text.substr(start, dot == std::string_view::npos ? text.npos : dot - start);
    // Catches a leading, doubled or trailing dot: "1.8." leaves an empty last part after the final
    // dot and is refused.
    if (part.empty() || part.size() > max_digits) return std::nullopt;
    for (const char c : part) {
      if (c < '0' || c > '9') return std::nullopt;
    }
    parts.push_back(part);
    // Checked inside the loop so that a text with very many dots stops at the first part too many.
    if (parts.size() > max_parts) return std::nullopt;
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  if (parts.size() < min_parts) return std::nullopt;
  return parts;
}

// Compares two runs of digits as numbers: leading zeros dropped, then the
// longer is larger, then the first differing digit decides.
int compare_whole(std::string_view a, std::string_view b) {
  // For a run of zeros find_first_not_of gives npos, and min cuts that to the length. "000" and
  // "0" both become empty and compare equal.
  a.remove_prefix(std::min(a.find_first_not_of('0'), a.size()));
  b.remove_prefix(std::min(b.find_first_not_of('0'), b.size()));
  // With leading zeros gone, a longer run is the larger number, so "10" beats "8" although '1'
  // sorts before '8'. Equal lengths can then be compared as text.
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  return a.compare(b);
}

// Needs at least three parts, which both callers ensure through version_parts; a fourth part is
// not looked at. The first unequal part decides: 1.10.0 against 1.8.7 is settled by 10 over 8, and
// the last part does not count.
bool at_least(const std::vector<std::string_view>& parts, const std::array<std::string_view, 3>& floor) {
  for (std::size_t i = 0; i < floor.size(); ++i) {
    const int order = compare_whole(parts[i], floor[i]);
    if (order != 0) return order > 0;
  }
  return true;
}

// Three parts of at most three digits, the form a build needs to sign in.
bool sign_in_build_at_least(std::string_view build, const std::array<std::string_view, 3>& floor) {
  const auto parts = version_parts(build, 3, 3, 3);
  return parts && at_least(*parts, floor);
}

// The type test must come first, since get_ref on a value that is not a string throws.
bool is_text(const Value& value, std::string_view text) {
  return value.is_string() && value.get_ref<const std::string&>() == text;
}

}  // namespace

std::string Protocol::text_update() { return "Обновите игру до версии " + std::string(RULES) + " или новее."; }

std::string Protocol::text_update_for_email() { return "Обновите игру до " + std::string(RULES) + " или новее."; }

std::string Protocol::text_server_rules() { return "Нужен сервер с версией правил " + std::string(RULES); }

std::string Protocol::text_sign_in_refused() {
  return "Сервер отклонил вход. Проверьте профиль и версию правил " + std::string(RULES);
}

std::string Protocol::build_label() { return ProjectSettings::get("application/config/version"); }

std::string Protocol::platform_name() {
#if defined(__ANDROID__)
  return "Android";
#elif defined(_WIN32)
  return "Windows";
#else
  utsname system{};
  // The name the system reports is preferred, and the constants below serve when uname fails or
  // gives an empty name. On Apple systems uname reports "Darwin".
  if (uname(&system) == 0 && system.sysname[0] != '\0') return system.sysname;
#if defined(__APPLE__)
  return "macOS";
#else
  return "Linux";
#endif
#endif
}

Value Protocol::greeting() {
  Value greeting = make_dict();
  greeting["version"] = std::string(RULES);
  greeting["rules"] = std::string(RULES);
  greeting["build"] = build_label();
  greeting["platform"] = platform_name();
  return greeting;
}

bool Protocol::compatible(const Value& packet) {
  if (!packet.is_object() || !is_text(member(packet, "version"), RULES)) return false;
  // A missing `rules` is accepted, but one that is present must match, so a null or a number there
  // is refused.
  return !has_member(packet, "rules") || is_text(member(packet, "rules"), RULES);
}

std::string_view Protocol::hello_refusal_code(const Value& first_message) {
  // Type and version are judged before the token, so an outdated client with a bad token is told
  // to update, not to check its profile. The returned views point at constants and stay valid
  // after the call.
  if (!is_text(member(first_message, "type"), "hello") || !compatible(first_message)) return CODE_VERSION;
  const Value& token = member(first_message, "token");
  if (!token.is_string() || !valid_token(token.get_ref<const std::string&>())) return CODE_PROFILE;
  return "";
}

bool Protocol::valid_token(std::string_view token) {
  if (token.size() != 64) return false;
  for (const char c : token) {
    const bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    if (!hex) return false;
  }
  return true;
}

bool Protocol::build_can_sign_in_with_email(std::string_view build) {
  return sign_in_build_at_least(build, {"1", "8", "7"});
}

bool Protocol::build_has_friendly_rooms(std::string_view build) {
  // Whole numbers of any length.
  const auto parts = version_parts(build, 3, 4, std::string_view::npos);
  return parts && at_least(*parts, {"1", "8", "2"});
}

bool Protocol::forced_preview(std::string_view platform, std::string_view build) {
  // A build that cannot be parsed also fails the check, so an Android hello with an empty or
  // two-part build counts as a preview.
  return platform == "Android" && !sign_in_build_at_least(build, {"1", "8", "6"});
}

Value Protocol::make_reject(std::string_view code, std::string_view message) {
  Value reject = make_dict();
  reject["type"] = "reject";
  reject["message"] = std::string(message);
  reject["code"] = std::string(code);
  return reject;
}

Value Protocol::reject_for_owner(const Value& packet) {
  const Value& message = member(packet, "message");
  const Value& code = member(packet, "code");
  // The conditionals may create temporary strings; these last until make_reject has returned, and
  // it copies both texts.
  return make_reject(code.is_string() ? code.get_ref<const std::string&>() : "",
                     message.is_string() ? message.get_ref<const std::string&>() : std::string(TEXT_REJECTED));
}

// Not the exact inverse of code_for_close_status: several codes share CLOSE_POLICY, so "profile"
// closes with 1008 and reads back as "version". The precise code travels in the reject frame.
uint16_t Protocol::close_status(std::string_view code) {
  struct Entry {
    std::string_view code;
    uint16_t status;
  };
  static constexpr Entry kTable[] = {
      {CODE_VERSION, CLOSE_POLICY},       {CODE_PROFILE, CLOSE_POLICY},  {CODE_BETA, CLOSE_POLICY},
      {CODE_ZORNA_MAIN, CLOSE_ZORNA_MAIN}, {CODE_REPLACED, CLOSE_REPLACED}, {CODE_BUSY, CLOSE_BUSY},
      {CODE_MAINTENANCE, CLOSE_MAINTENANCE}, {CODE_STORAGE, CLOSE_STORAGE}, {CODE_EMAIL, CLOSE_EMAIL},
      {CODE_REVOKED, CLOSE_REVOKED},
  };
  for (const Entry& entry : kTable) {
    if (entry.code == code) return entry.status;
  }
  return CLOSE_POLICY;
}

// CLOSE_NORMAL and CLOSE_RESTART have no case here, so they count as a lost link and not as a
// refusal.
std::optional<std::string_view> Protocol::code_for_close_status(uint16_t status) {
  switch (status) {
    case CLOSE_POLICY: return CODE_VERSION;
    case CLOSE_REPLACED: return CODE_REPLACED;
    case CLOSE_BUSY: return CODE_BUSY;
    case CLOSE_MAINTENANCE: return CODE_MAINTENANCE;
    case CLOSE_STORAGE: return CODE_STORAGE;
    case CLOSE_EMAIL: return CODE_EMAIL;
    case CLOSE_REVOKED: return CODE_REVOKED;
    case CLOSE_BETA_SIGN_IN: return CODE_BETA;
    case CLOSE_ZORNA_MAIN: return CODE_ZORNA_MAIN;
    default: return std::nullopt;
  }
}

std::string Protocol::refusal_message(std::string_view close_reason) {
  if (close_reason.empty() || close_reason == SIGN_IN_FAILED_REASON) return text_sign_in_refused();
  return std::string(close_reason);
}

std::optional<Value> Protocol::reject_from_close(uint16_t status, std::string_view reason) {
  const auto code = code_for_close_status(status);
  if (!code) return std::nullopt;
  // A close with 4002 and no reason, for example, becomes a "busy" reject carrying the sign-in
  // refused text.
  return make_reject(*code, refusal_message(reason));
}

std::string_view Protocol::launch_reject_code(bool main_store_edition) {
  return main_store_edition ? CODE_ZORNA_MAIN : CODE_BETA;
}

std::optional<int64_t> Protocol::client_int(const Value& value) {
  // Unsigned numbers are compared before the cast, because a value above the signed range would
  // otherwise turn negative and pass the limit.
  if (value.is_number_unsigned()) {
    const uint64_t number = value.get<uint64_t>();
    if (number > static_cast<uint64_t>(kMaxWhole)) return std::nullopt;
    return static_cast<int64_t>(number);
  }
  if (value.is_number_integer()) {
    const int64_t number = value.get<int64_t>();
    if (number > kMaxWhole || number < -kMaxWhole) return std::nullopt;
    return number;
  }
  if (value.is_number_float()) {
    const double real = value.get<double>();
    // Infinity equals its own floor, so the finite test is needed beside the integral one. 3.0
    // passes and 3.5 does not.
    if (!std::isfinite(real) || std::floor(real) != real) return std::nullopt;
    // The range is checked before the cast, since converting a double outside the range of int64_t
    // is undefined behaviour.
    if (std::fabs(real) > static_cast<double>(kMaxWhole)) return std::nullopt;
    return static_cast<int64_t>(real);
  }
  return std::nullopt;
}

std::optional<Value> Protocol::decode_client_frame(std::string_view text) {
  // Oversized text is turned away before any parsing; a frame of exactly 2048 bytes is still
  // accepted.
  if (text.size() > MAX_CLIENT_FRAME) return std::nullopt;
  ValueCodec::JsonLimits limits;
  limits.max_bytes = MAX_CLIENT_FRAME;
  limits.max_depth = MAX_CLIENT_DEPTH;
  Value message;
  if (ValueCodec::parse_json(text, message, limits) != Error::ok || !message.is_object()) return std::nullopt;
  return message;
}

std::optional<Value> Protocol::decode_server_frame(std::string_view bytes) {
  if (bytes.size() > MAX_SERVER_FRAME) return std::nullopt;
  ValueCodec::BinaryLimits limits;
  limits.max_bytes = MAX_SERVER_FRAME;
  limits.max_depth = MAX_SERVER_DEPTH;
  Value message;
  if (ValueCodec::decode(as_bytes(bytes), message, limits) != Error::ok) return std::nullopt;
  // Since `type` is known to be text from here on, a caller may dispatch on it without another
  // type check.
  if (!message.is_object() || !member(message, "type").is_string()) return std::nullopt;
  return message;
}

std::string Protocol::encode_server_frame(const Value& message) {
  const Bytes bytes = ValueCodec::encode(message);
  // Built from the byte range and not from a C string, because MessagePack data may contain zero
  // bytes.
  return std::string(bytes.begin(), bytes.end());
}

std::string Protocol::encode_client_frame(const Value& message) { return ValueCodec::to_json(message); }

}  // namespace velkor
