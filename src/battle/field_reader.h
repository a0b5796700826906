#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/error.h"
#include "core/value.h"

namespace velkor {

// Reads the typed keys of one record in turn, for the records' `from_value`
// readers. The first key that is missing or of another type fails the whole
// read: later reads change nothing, and `result` answers invalid_data with
// "<what>: <key> missing or mistyped". Integers may come as integral reals
// and must fit their member; a real is any finite number.
class FieldReader {
 public:
  // A record that is no dictionary fails at once.
  FieldReader(const Value& record, std::string_view what);

  bool ok() const { return _failed.empty(); }
  const Value& record() const { return _record; }

  FieldReader& read(std::string_view key, int& out);
  FieldReader& read(std::string_view key, int64_t& out);
  FieldReader& read(std::string_view key, double& out);
  FieldReader& read(std::string_view key, bool& out);
  FieldReader& read(std::string_view key, std::string& out);
  // A key that may be absent: read when present, else `out` kept.
  template <typename T>
  FieldReader& read_if_present(std::string_view key, T& out) {
    if (ok() && has(key)) read(key, out);
    return *this;
  }
  template <typename T>
  FieldReader& read_optional(std::string_view key, std::optional<T>& out) {
    if (!ok() || !has(key)) return *this;
    T value{};
    read(key, value);
    if (ok()) out = value;
    return *this;
  }
  bool has(std::string_view key) const { return _record.is_object() && _record.contains(std::string(key)); }
  // Marks the read failed with its own reason (a value out of range).
  void fail(std::string_view reason);

  Error result(std::string* why) const;

 private:
  // Reads the key through `convert`, which answers an empty optional for a
  // value of another type.
  template <typename T, typename Convert>
  FieldReader& _read_with(std::string_view key, T& out, Convert convert);
  void _mistyped(std::string_view key);

  const Value& _record;
  std::string _what;
  std::string _failed;
};

}  // namespace velkor
