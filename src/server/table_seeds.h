#pragma once

#include <cstdint>

#include "base/bytes.h"
#include "core/value.h"

namespace velkor {

// Every seed a match table derives: command reseeds, relic drafts and
// refreshes, the computer seats' turns and the duel seeds.
//
// The lists these seeds are computed from all begin with the table's 32-bit
// seed. Were they plain value hashes, a client could recover that seed after
// the first battle by trying all 2^32 values against a duel seed (or its own
// shop offers), and from then on predict every later refresh, relic draft and
// duel of the table. So on a live table each seed is keyed: HMAC-SHA256 with
// the table's secret 32-byte key over the value hash's tagged encoding of the
// same list, the digest's first 4 bytes read as an unsigned little-endian
// number. Clients never need these seeds except the duel seeds, which the
// table sends them, so every duel is still rebuilt exactly on every client.
//
// A practice table runs inside the game with nothing to hide: there the seeds
// are the plain value hashes of the same lists.
//
// The shuffle of schools and lots at creation keeps the raw table seed; its
// outcome is public from the first snapshot on.
class TableSeeds {
 public:
  static constexpr std::size_t KEY_SIZE = 32;

  TableSeeds() = default;
  TableSeeds(Bytes key, bool training) : _key(std::move(key)), _training(training) {}

  bool training() const { return _training; }

  // A non-negative 32-bit seed of the list.
  int64_t derive(const Value& list) const;
  // A duel seed: derived, and never 0.
  int64_t duel(const Value& list) const;

  // The hidden card's draw of a seat: HMAC over [seat, mystery round], the
  // digest's first 8 bytes as a signed little-endian number; on a practice
  // table the value hash of [table seed, "mystery", [seat, mystery round]].
  int64_t mystery(int64_t table_seed, int64_t seat, int64_t mystery_round) const;

  // The tagged encoding the value hash reads, as bytes: each element of the
  // array in turn (a value that is no array counts as a list of one).
  static Bytes encode(const Value& list);

 private:
  Bytes _digest_of(const Value& list) const;

  Bytes _key;
  bool _training = false;
};

}  // namespace velkor
