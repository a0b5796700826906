#include "core/value_hash.h"

#include <bit>
#include <cmath>

namespace velkor {

namespace {

constexpr uint64_t FNV_PRIME = 1099511628211ULL;

uint32_t murmur_finalise(uint32_t h) {
  h ^= h >> 16;
  h *= 0x85ebca6bU;
  h ^= h >> 13;
  h *= 0xc2b2ae35U;
  h ^= h >> 16;
  return h;
}

}  // namespace

void ValueHash::_byte(uint8_t byte) {
  _state ^= byte;
  _state *= FNV_PRIME;
}

void ValueHash::_word(uint64_t word) {
  for (int shift = 0; shift < 64; shift += 8) _byte(static_cast<uint8_t>(word >> shift));
}

void ValueHash::add_integer(int64_t integer) {
  _byte('i');
  _word(static_cast<uint64_t>(integer));
}

void ValueHash::add_real(double real) {
  // -2^63 <= real < 2^63 is exactly the range that converts to int64.
  if (std::isfinite(real) && std::floor(real) == real && real >= -9223372036854775808.0 &&
      real < 9223372036854775808.0) {
    add_integer(static_cast<int64_t>(real));
    return;
  }
  _byte('f');
  _word(std::bit_cast<uint64_t>(real));
}

void ValueHash::add_text(std::string_view text) {
  _byte('s');
  _word(text.size());
  for (const char c : text) _byte(static_cast<uint8_t>(c));
}

void ValueHash::add_value(const Value& value) {
  switch (value.type()) {
    case Value::value_t::number_integer: add_integer(value.get<int64_t>()); break;
    case Value::value_t::number_unsigned: add_integer(static_cast<int64_t>(value.get<uint64_t>())); break;
    case Value::value_t::number_float: add_real(value.get<double>()); break;
    case Value::value_t::string: add_text(value.get_ref<const std::string&>()); break;
    case Value::value_t::boolean:
      _byte('b');
      _byte(value.get<bool>() ? 1 : 0);
      break;
    case Value::value_t::array:
      _byte('a');
      _word(value.size());
      for (const Value& element : value) add_value(element);
      break;
    case Value::value_t::object:
      _byte('d');
      _word(value.size());
      for (const auto& [key, element] : value.items()) {
        add_text(key);
        add_value(element);
      }
      break;
    case Value::value_t::binary:
      _byte('x');
      _word(value.get_binary().size());
      for (const uint8_t byte : value.get_binary()) _byte(byte);
      break;
    case Value::value_t::null:
    case Value::value_t::discarded: _byte('n'); break;
  }
}

int64_t ValueHash::finish() const {
  const auto folded = static_cast<uint32_t>(_state ^ (_state >> 32));
  return static_cast<int64_t>(murmur_finalise(folded));
}

int64_t ValueHash::of(const Value& array) {
  ValueHash hash;
  if (array.is_array()) {
    for (const Value& element : array) hash.add_value(element);
  } else {
    hash.add_value(array);
  }
  return hash.finish();
}

int64_t ValueHash::of(std::initializer_list<Item> items) {
  ValueHash hash;
  for (const Item& item : items) {
    switch (item._kind) {
      case Item::Kind::integer: hash.add_integer(item._integer); break;
      case Item::Kind::real: hash.add_real(item._real); break;
      case Item::Kind::text: hash.add_text(item._text); break;
    }
  }
  return hash.finish();
}

}  // namespace velkor
