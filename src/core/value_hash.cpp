#include "core/value_hash.h"

#include <cmath>

namespace velkor {

namespace {

uint32_t murmur_finalise(uint32_t h) {
  h ^= h >> 16;
  h *= 0x85ebca6bU;
  h ^= h >> 13;
  h *= 0xc2b2ae35U;
  h ^= h >> 16;
  return h;
}

}  // namespace

void ValueHash::add_real(double real) {
  // -2^63 <= real < 2^63 is exactly the range that converts to int64.
  if (std::isfinite(real) && std::floor(real) == real && real >= -9223372036854775808.0 &&
      real < 9223372036854775808.0) {
    add_integer(static_cast<int64_t>(real));
    return;
  }
  add_real_bits(real);
}

int64_t ValueHash::finish() const {
  const auto folded = static_cast<uint32_t>(state() ^ (state() >> 32));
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
