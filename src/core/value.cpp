#include "core/value.h"

#include <cmath>
#include <limits>

namespace velkor {

namespace {

const Value& shared_null() {
  static const Value null_value;
  return null_value;
}

const Value& shared_empty_array() {
  static const Value empty = Value::array();
  return empty;
}

const Value& shared_empty_dict() {
  static const Value empty = Value::object();
  return empty;
}

}  // namespace

std::optional<int64_t> to_int(const Value& value) {
  if (value.is_number_integer() && !value.is_number_unsigned()) return value.get<int64_t>();
  if (value.is_number_unsigned()) {
    const uint64_t magnitude = value.get<uint64_t>();
    if (magnitude > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return std::nullopt;
    return static_cast<int64_t>(magnitude);
  }
  if (value.is_number_float()) {
    const double real = value.get<double>();
    if (!std::isfinite(real) || std::floor(real) != real) return std::nullopt;
    if (std::fabs(real) > static_cast<double>(MAX_EXACT_REAL_INTEGER)) return std::nullopt;
    return static_cast<int64_t>(real);
  }
  return std::nullopt;
}

std::optional<double> to_real(const Value& value) {
  if (value.is_number_float()) {
    const double real = value.get<double>();
    if (!std::isfinite(real)) return std::nullopt;
    return real;
  }
  if (value.is_number_unsigned()) return static_cast<double>(value.get<uint64_t>());
  if (value.is_number_integer()) return static_cast<double>(value.get<int64_t>());
  return std::nullopt;
}

int64_t as_int(const Value& value, int64_t fallback) { return to_int(value).value_or(fallback); }

int64_t as_int_in(const Value& value, int64_t low, int64_t high, int64_t fallback) {
  const auto number = to_int(value);
  if (!number || *number < low || *number > high) return fallback;
  return *number;
}

double as_real(const Value& value, double fallback) { return to_real(value).value_or(fallback); }

bool as_bool(const Value& value, bool fallback) { return value.is_boolean() ? value.get<bool>() : fallback; }

std::string as_string(const Value& value, std::string_view fallback) {
  return value.is_string() ? value.get_ref<const std::string&>() : std::string(fallback);
}

const Value& member(const Value& dict, std::string_view key) {
  if (!dict.is_object()) return shared_null();
  const auto found = dict.find(key);
  return found == dict.end() ? shared_null() : *found;
}

bool has_member(const Value& dict, std::string_view key) {
  return dict.is_object() && dict.find(key) != dict.end();
}

int64_t get_int(const Value& dict, std::string_view key, int64_t fallback) {
  return as_int(member(dict, key), fallback);
}

int64_t get_int_in(const Value& dict, std::string_view key, int64_t low, int64_t high, int64_t fallback) {
  return as_int_in(member(dict, key), low, high, fallback);
}

double get_real(const Value& dict, std::string_view key, double fallback) {
  return as_real(member(dict, key), fallback);
}

bool get_bool(const Value& dict, std::string_view key, bool fallback) {
  return as_bool(member(dict, key), fallback);
}

std::string get_string(const Value& dict, std::string_view key, std::string_view fallback) {
  return as_string(member(dict, key), fallback);
}

const Value& get_array(const Value& dict, std::string_view key) {
  const Value& found = member(dict, key);
  return found.is_array() ? found : shared_empty_array();
}

const Value& get_dict(const Value& dict, std::string_view key) {
  const Value& found = member(dict, key);
  return found.is_object() ? found : shared_empty_dict();
}

}  // namespace velkor
