#pragma once

#include <cstdint>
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
  // Marks the read failed with its own reason (a value out of range).
  void fail(std::string_view reason);

  Error result(std::string* why) const;

 private:
  bool _take(std::string_view key, const Value*& item);
  void _mistyped(std::string_view key);

  const Value& _record;
  std::string _what;
  std::string _failed;
};

}  // namespace velkor
