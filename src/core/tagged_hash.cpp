/*
 * Folds items byte by byte into one running state, so the order of calls changes the result.
 */
#include "core/tagged_hash.h"

#include <bit>

namespace velkor {

namespace {

constexpr uint64_t FNV_PRIME = 1099511628211ULL;

}  // namespace

void TaggedHash::add_tag(uint8_t tag) {
  _state ^= tag;
  _state *= FNV_PRIME;
}

void TaggedHash::add_word(uint64_t word) {
  // Shifts take the low byte first whatever the machine's endianness.
  for (int shift = 0; shift < 64; shift += 8) add_tag(static_cast<uint8_t>(word >> shift));
}

void TaggedHash::add_integer(int64_t integer) {
  add_tag('i');
  add_word(static_cast<uint64_t>(integer));
}

void TaggedHash::add_real_bits(double real) {
  add_tag('f');
  // Bits, not value: 0.0 and −0.0 hash differently.
  add_word(std::bit_cast<uint64_t>(real));
}

void TaggedHash::add_text(std::string_view text) {
  add_tag('s');
  // Without the length, text bytes could imitate a following item.
  add_word(text.size());
  for (const char c : text) add_tag(static_cast<uint8_t>(c));
}

void TaggedHash::add_bool(bool flag) {
  add_tag('b');
  add_tag(flag ? 1 : 0);
}

}  // namespace velkor
