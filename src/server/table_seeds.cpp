/*
 * Turns a list of values into the seeds of one table. encode writes the list as tagged bytes,
 * _digest_of runs HMAC-SHA256 over them with the table's key, and derive and mystery read the
 * first bytes of the digest as a number. With _training set the key is not used and ValueHash::of
 * supplies the number instead.
 */
#include "server/table_seeds.h"

#include <cmath>
#include <cstring>

#include "base/crypto.h"
#include "core/duel_seed.h"
#include "core/tagged_hash.h"
#include "core/value_hash.h"

namespace velkor {

namespace {

// The bytes behind the value hash: the same tags and little-endian words, so
// a keyed seed reads exactly the list its plain hash reads.
class TaggedBytes {
 public:
  explicit TaggedBytes(Bytes& out) : _out(out) {}

  void add_tag(uint8_t tag) { _out.push_back(tag); }
  void add_word(uint64_t word) {
    for (int shift = 0; shift < 64; shift += 8) _out.push_back(static_cast<uint8_t>(word >> shift));
  }
  void add_integer(int64_t integer) {
    add_tag('i');
    add_word(static_cast<uint64_t>(integer));
  }
  void add_unsigned(uint64_t number) { add_integer(static_cast<int64_t>(number)); }
  void add_real(double real) {
    // Whole reals are written as integers, so 3 and 3.0 give the same seed. The range test comes
    // before the cast because converting a real outside int64 is undefined.
    if (std::isfinite(real) && std::floor(real) == real && real >= -9223372036854775808.0 &&
        real < 9223372036854775808.0) {
      add_integer(static_cast<int64_t>(real));
      return;
    }
    uint64_t bits = 0;
    static_assert(sizeof(bits) == sizeof(real));
    std::memcpy(&bits, &real, sizeof(bits));
    add_tag('f');
    add_word(bits);
  }
  void add_text(std::string_view text) {
    add_tag('s');
    // The length goes first, so the texts "ab", "c" and "a", "bc" give different bytes.
    add_word(text.size());
    _out.insert(_out.end(), text.begin(), text.end());
  }
  void add_bool(bool flag) {
    add_tag('b');
    add_tag(flag ? 1 : 0);
  }

 private:
  Bytes& _out;
};

}  // namespace

Bytes TableSeeds::encode(const Value& list) {
  Bytes out;
  TaggedBytes bytes(out);
  if (list.is_array()) {
    for (const Value& element : list) add_value_tree(bytes, element);
  } else {
    add_value_tree(bytes, list);
  }
  return out;
}

Bytes TableSeeds::_digest_of(const Value& list) const {
  const Bytes message = encode(list);
  const auto digest = Crypto::hmac_sha256(_key, message);
  return Bytes(digest.begin(), digest.end());
}

int64_t TableSeeds::derive(const Value& list) const {
  if (_training) return ValueHash::of(list);
  const Bytes digest = _digest_of(list);
  uint32_t seed = 0;
  // Runs from byte 3 down so that byte 0 ends up lowest: digest bytes 01 02 00 00 give 0x0201 =
  // 513.
  for (int i = 3; i >= 0; --i) seed = (seed << 8) | digest[static_cast<std::size_t>(i)];
  return static_cast<int64_t>(seed);
}

int64_t TableSeeds::duel(const Value& list) const { return DuelSeed::nonzero(derive(list)); }

int64_t TableSeeds::mystery(int64_t table_seed, int64_t seat, int64_t mystery_round) const {
  Value ticket = make_array();
  // The keyed draw hashes seat and round alone; table_seed enters only the practice list.
  ticket.push_back(seat);
  ticket.push_back(mystery_round);
  if (_training) {
    Value list = make_array();
    list.push_back(table_seed);
    list.push_back("mystery");
    list.push_back(ticket);
    return ValueHash::of(list);
  }
  const Bytes digest = _digest_of(ticket);
  uint64_t seed = 0;
  for (int i = 7; i >= 0; --i) seed = (seed << 8) | digest[static_cast<std::size_t>(i)];
  return static_cast<int64_t>(seed);
}

}  // namespace velkor
