#pragma once

#include <cstdint>
#include <string_view>

#include "core/value.h"

namespace velkor {

// 64-bit FNV-1a over tagged items: an integer is 'i' and 8 bytes little-endian,
// a real 'f' and its IEEE bits, a string 's', its byte length and its bytes, a
// boolean 'b' and one byte 0 or 1. The value hash and the duel fingerprint
// both build on it; each says how its unsigned and real numbers go in.
class TaggedHash {
 public:
  void add_tag(uint8_t tag);
  void add_word(uint64_t word);  // 8 bytes little-endian
  void add_integer(int64_t integer);
  void add_real_bits(double real);
  void add_text(std::string_view text);
  void add_bool(bool flag);
  uint64_t state() const { return _state; }

 private:
  uint64_t _state = 14695981039346656037ULL;  // FNV-1a 64 offset basis
};

// A Value's whole tree into `hash`: an array 'a' and a dictionary 'd' with
// their sizes, then their elements (a dictionary's as key and value), binary
// 'x' with its size and bytes, null 'n'. Numbers, strings and booleans go
// through the hash's own add_integer, add_unsigned, add_real, add_text and
// add_bool.
template <class Hash>
void add_value_tree(Hash& hash, const Value& value) {
  switch (value.type()) {
    case Value::value_t::number_integer: hash.add_integer(value.get<int64_t>()); break;
    case Value::value_t::number_unsigned: hash.add_unsigned(value.get<uint64_t>()); break;
    case Value::value_t::number_float: hash.add_real(value.get<double>()); break;
    case Value::value_t::string: hash.add_text(value.get_ref<const std::string&>()); break;
    case Value::value_t::boolean: hash.add_bool(value.get<bool>()); break;
    case Value::value_t::array:
      hash.add_tag('a');
      hash.add_word(value.size());
      for (const Value& element : value) add_value_tree(hash, element);
      break;
    case Value::value_t::object:
      hash.add_tag('d');
      hash.add_word(value.size());
      for (const auto& [key, element] : value.items()) {
        hash.add_text(key);
        add_value_tree(hash, element);
      }
      break;
    case Value::value_t::binary:
      hash.add_tag('x');
      hash.add_word(value.get_binary().size());
      for (const uint8_t byte : value.get_binary()) hash.add_tag(byte);
      break;
    case Value::value_t::null:
    case Value::value_t::discarded: hash.add_tag('n'); break;
  }
}

}  // namespace velkor
