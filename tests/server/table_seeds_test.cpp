/*
 * Pins how seeds are derived from a table's key. A list of values is encoded to bytes; a keyed
 * table takes the leading bytes of their HMAC-SHA256, while a practice table answers the plain
 * value hash and ignores its key. The first tests rebuild the expected numbers by hand, and the
 * later ones follow the seeds into a Table, to its duels and to the hidden cards its shop sells.
 */
#include "server/table_seeds.h"

#include <gtest/gtest.h>

#include "base/crypto.h"
#include "core/tagged_hash.h"
#include "core/value_hash.h"
#include "server/table.h"
#include "run/tournament_seat.h"
#include "core/duel_seed.h"
#include "table_test_rig.h"

namespace velkor {
namespace {

// The value hash's finish over a byte string, to show the keyed seeds read
// the very bytes the plain hash reads.
int64_t plain_hash_of_bytes(const Bytes& bytes) {
  TaggedHash hash;
  for (const uint8_t byte : bytes) hash.add_tag(byte);
  // The 64-bit state is folded to 32 bits by combining its halves, then mixed. The unsigned result
  // widens to int64_t on return, so it is never negative.
  uint32_t h = static_cast<uint32_t>(hash.state() ^ (hash.state() >> 32));
  h ^= h >> 16;
  h *= 0x85ebca6bU;
  h ^= h >> 13;
  h *= 0xc2b2ae35U;
  h ^= h >> 16;
  return h;
}

TEST(TableSeeds, KeyedSeedsReadTheValueHashEncoding) {
  // The lists cover integers, text, a fraction, a bool, a nested list, a whole real and a negative
  // number, so each kind's encoding is compared.
  const Value lists[] = {Value::array({4242, 3, 1, 0}), Value::array({4242, "duel", 7, 2, 5}),
                         Value::array({4242, 2.5, true, Value::array({1, "x"})}), Value::array({1.0, -7})};
  for (const Value& list : lists) EXPECT_EQ(plain_hash_of_bytes(TableSeeds::encode(list)), ValueHash::of(list));

  const TableSeeds keyed(Bytes(32, 1), false);
  const Value list = Value::array({4242, "seat", 3, 5});
  const auto digest = Crypto::hmac_sha256(Bytes(32, 1), TableSeeds::encode(list));
  // Four bytes, lowest first: 01 02 00 80 gives 0x80000201, or 2147484161. The top byte is widened
  // before its shift, because 0x80 shifted by 24 in an int would turn negative.
  const int64_t expected = digest[0] | (digest[1] << 8) | (digest[2] << 16) | (static_cast<int64_t>(digest[3]) << 24);
  EXPECT_EQ(keyed.derive(list), expected);
  EXPECT_GE(keyed.derive(list), 0);
  EXPECT_LE(keyed.derive(list), 0xFFFFFFFFLL);
  // A whole real is the integer, as in the plain hash.
  EXPECT_EQ(keyed.derive(Value::array({4242.0, "seat", 3, 5})), keyed.derive(list));
  EXPECT_NE(TableSeeds(Bytes(32, 2), false).derive(list), keyed.derive(list));
  EXPECT_NE(keyed.derive(list), ValueHash::of(list));
  // A practice table answers the plain hash.
  EXPECT_EQ(TableSeeds(Bytes(32, 1), true).derive(list), ValueHash::of(list));
}

TEST(TableSeeds, TheHiddenCardDrawHangsOnTheKeyOrOnAPracticeTablesSeed) {
  const TableSeeds a(Bytes(32, 1), false);
  const TableSeeds b(Bytes(32, 2), false);
  EXPECT_EQ(a.mystery(10, 3, 4), a.mystery(99, 3, 4));  // the seed plays no part
  EXPECT_NE(a.mystery(10, 3, 4), b.mystery(10, 3, 4));
  EXPECT_NE(a.mystery(10, 3, 4), a.mystery(10, 3, 8));
  // The keyed draw encodes only its two arguments. The seed is left out, which is why 10 and 99
  // agree above.
  const auto digest = Crypto::hmac_sha256(Bytes(32, 1), TableSeeds::encode(Value::array({3, 4})));
  uint64_t expected = 0;
  // Walking from byte 7 down to byte 0 makes byte 0 the lowest. All 64 bits are used, so the
  // signed result may be negative.
  for (int i = 7; i >= 0; --i) expected = (expected << 8) | digest[static_cast<std::size_t>(i)];
  EXPECT_EQ(a.mystery(10, 3, 4), static_cast<int64_t>(expected));

  const TableSeeds practice(Bytes(32, 1), true);
  EXPECT_EQ(practice.mystery(10, 3, 4),
            ValueHash::of(Value::array({10, "mystery", Value::array({3, 4})})));
  EXPECT_EQ(practice.mystery(10, 3, 4), TableSeeds(Bytes(32, 9), true).mystery(10, 3, 4));
}

TEST(TableSeeds, ADuelSeedIsThePairsWhicheverSideAndNeverZero) {
  test::TableRig rig;
  Table& table = rig.make(8, 0);
  PairEntry forward;
  forward.a = 5;
  forward.b = 2;
  PairEntry backward;
  backward.a = 2;
  backward.b = 5;
  EXPECT_EQ(table._duel_seed(forward), table._duel_seed(backward));
  // The seed's list carries the table seed, the round and the two ids with the lower first, so 5
  // against 2 and 2 against 5 both read 2, 5.
  EXPECT_EQ(table._duel_seed(forward), table.seeds().duel(Value::array({4242, "duel", 1, 2, 5})));
  EXPECT_NE(table._duel_seed(forward), 0);
  // 0 stands for "seed from the clock" to the duel: it never leaves as 0.
  EXPECT_EQ(DuelSeed::nonzero(0), 1);
}

TEST(TableSeeds, AHiddenCardOnTwoTablesWithOtherKeysIsAnotherCard) {
  // Two tables in the same state but for their keys buy every hidden card.
  std::vector<std::string> drawn[2];
  for (int64_t seed = 1; seed <= 4; ++seed) {
    test::TableRig first, second;
    Table& a = first.make(8, 0, seed, 1);
    Table& b = second.make(8, 0, seed, 2);
    // Each pass plays one round to its results and on into the next shop, so three passes end in
    // round 4.
    for (int round = 1; round < 4; ++round) {
      ASSERT_TRUE(first.run_to("results"));
      ASSERT_TRUE(first.run_to("shop"));
      ASSERT_TRUE(second.run_to("results"));
      ASSERT_TRUE(second.run_to("shop"));
    }
    ASSERT_EQ(a.game.round, 4);
    // The key is saved first because the assignment below overwrites all of b's data, its key
    // included.
    const Value key = b.d["mystery_key"];
    b.d = a.d;
    b.d["mystery_key"] = key;
    b.game.participants = a.game.participants;
    for (int seat = 0; seat < 8; ++seat) {
      // A copy, so the walk over the slots does not depend on what a purchase does to the seat's
      // own list.
      const std::vector<ShopOffer> offers = a.participant(seat).shop_offers;
      for (std::size_t slot = 0; slot < offers.size(); ++slot) {
        if (!offers[slot].mystery) continue;
        int side = 0;
        for (test::TableRig* rig : {&first, &second}) {
          // An open relic draft would block the purchase, so it is cleared, and the gold is set
          // anew for each buy.
          rig->table->seat(seat)["relics"] = make_array();
          rig->table->participant(seat).gold = 20;
          const Value reply = rig->send(seat, "buy", static_cast<int64_t>(slot));
          ASSERT_TRUE(get_bool(reply, "ok", false)) << reply.dump();
          drawn[side++].push_back(get_string(reply, "skill_id", ""));
        }
      }
    }
  }
  // Two keys may draw the same card now and then, so the whole sequences are compared and have to
  // be long enough.
  ASSERT_GE(drawn[0].size(), 8u);
  EXPECT_NE(drawn[0], drawn[1]);
}

}  // namespace
}  // namespace velkor
