#include "battle/field_reader.h"

#include <limits>

namespace velkor {

FieldReader::FieldReader(const Value& record, std::string_view what) : _record(record), _what(what) {
  if (!record.is_object()) _failed = _what + ": not a record";
}

bool FieldReader::_take(std::string_view key, const Value*& item) {
  if (!ok()) return false;
  const auto found = _record.find(std::string(key));
  if (found == _record.end()) {
    _mistyped(key);
    return false;
  }
  item = &*found;
  return true;
}

void FieldReader::_mistyped(std::string_view key) {
  if (ok()) _failed = _what + ": " + std::string(key) + " missing or mistyped";
}

void FieldReader::fail(std::string_view reason) {
  if (ok()) _failed = _what + ": " + std::string(reason);
}

FieldReader& FieldReader::read(std::string_view key, int& out) {
  int64_t wide = 0;
  read(key, wide);
  if (!ok()) return *this;
  if (wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max()) {
    _mistyped(key);
    return *this;
  }
  out = static_cast<int>(wide);
  return *this;
}

FieldReader& FieldReader::read(std::string_view key, int64_t& out) {
  const Value* item = nullptr;
  if (!_take(key, item)) return *this;
  const auto number = to_int(*item);
  if (!number) {
    _mistyped(key);
  } else {
    out = *number;
  }
  return *this;
}

FieldReader& FieldReader::read(std::string_view key, double& out) {
  const Value* item = nullptr;
  if (!_take(key, item)) return *this;
  const auto number = to_real(*item);
  if (!number) {
    _mistyped(key);
  } else {
    out = *number;
  }
  return *this;
}

FieldReader& FieldReader::read(std::string_view key, bool& out) {
  const Value* item = nullptr;
  if (!_take(key, item)) return *this;
  if (!item->is_boolean()) {
    _mistyped(key);
  } else {
    out = item->get<bool>();
  }
  return *this;
}

FieldReader& FieldReader::read(std::string_view key, std::string& out) {
  const Value* item = nullptr;
  if (!_take(key, item)) return *this;
  if (!item->is_string()) {
    _mistyped(key);
  } else {
    out = item->get<std::string>();
  }
  return *this;
}

Error FieldReader::result(std::string* why) const { return ok() ? Error::ok : refuse_read(why, _failed); }

}  // namespace velkor
