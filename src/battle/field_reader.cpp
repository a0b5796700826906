/*
 * Chained reads all go through `_read_with`, which looks the key up, converts it and writes the
 * member only on success. The failure text doubles as the state: while it is empty the reader is
 * ok, and once set it is not replaced, so `result` reports the first reason and a caller can check
 * once at the end.
 */
#include "battle/field_reader.h"

#include <limits>

namespace velkor {

namespace {

std::optional<bool> to_flag(const Value& value) {
  if (!value.is_boolean()) return std::nullopt;
  return value.get<bool>();
}

std::optional<std::string> to_text(const Value& value) {
  if (!value.is_string()) return std::nullopt;
  return value.get<std::string>();
}

std::optional<int> to_small_int(const Value& value) {
  const auto number = to_int(value);
  // Compared before the cast: 2147483648 answers empty here instead of narrowing to another
  // number.
  if (!number || *number < std::numeric_limits<int>::min() || *number > std::numeric_limits<int>::max()) {
    return std::nullopt;
  }
  return static_cast<int>(*number);
}

}  // namespace

// `record` is held by reference and must outlive the reader; `what` is copied.
FieldReader::FieldReader(const Value& record, std::string_view what) : _record(record), _what(what) {
  if (!record.is_object()) _failed = _what + ": not a record";
}

template <typename T, typename Convert>
FieldReader& FieldReader::_read_with(std::string_view key, T& out, Convert convert) {
  // Also keeps `find` below from running on a value that is no dictionary.
  if (!ok()) return *this;
  const auto found = _record.find(std::string(key));
  auto value = found != _record.end() ? convert(*found) : std::nullopt;
  if (!value) {
    _mistyped(key);
  } else {
    out = std::move(*value);
  }
  return *this;
}

void FieldReader::_mistyped(std::string_view key) {
  if (ok()) _failed = _what + ": " + std::string(key) + " missing or mistyped";
}

void FieldReader::fail(std::string_view reason) {
  if (ok()) _failed = _what + ": " + std::string(reason);
}

FieldReader& FieldReader::read(std::string_view key, int& out) { return _read_with(key, out, to_small_int); }
FieldReader& FieldReader::read(std::string_view key, int64_t& out) {
  return _read_with(key, out, [](const Value& value) { return to_int(value); });
}
FieldReader& FieldReader::read(std::string_view key, double& out) {
  return _read_with(key, out, [](const Value& value) { return to_real(value); });
}
FieldReader& FieldReader::read(std::string_view key, bool& out) { return _read_with(key, out, to_flag); }
FieldReader& FieldReader::read(std::string_view key, std::string& out) { return _read_with(key, out, to_text); }

Error FieldReader::result(std::string* why) const { return ok() ? Error::ok : refuse_read(why, _failed); }

}  // namespace velkor
