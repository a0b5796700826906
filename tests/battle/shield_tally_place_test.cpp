// A shield layer the engine grants remembers where its owner keeps the tally
// of its key, and credits what it absorbs straight there: the place must stay
// right however many tallies the owner makes after the grant.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/shield_fixture.h"

namespace velkor {
namespace {

using ShieldTallyPlaceTest = ShieldFixture;

// Two layers of one owner, then more new tallies than the owner keeps room
// for (its list of tallies moves): hits inside each layer still reach the
// tally of that layer's own key, and no other.
TEST_F(ShieldTallyPlaceTest, HitsInsideALayerReachItsKeyAfterTheTalliesMove) {
  engine._grant_shield(&target(), 10.0, side(0), "early_ward", "Ранний оберег", "#fff", 2.0);
  engine._grant_shield(&target(), 20.0, side(0), "late_ward", "Поздний оберег", "#fff", 5.0);
  const RunningTally* before = side(0).stats.sources.data();
  std::vector<std::string> keys;
  for (std::size_t i = 0; i < 2 * SideStats::USUAL_SOURCES; ++i) {
    keys.push_back("filler_" + std::to_string(i));
  }
  for (const std::string& key : keys) engine._tally(side(0), key, "Заполнитель", "#000");
  ASSERT_NE(side(0).stats.sources.data(), before) << "the tallies were meant to move";

  engine._consume_shield(target(), 4.0);   // inside the early layer
  engine._consume_shield(target(), 6.0);   // spends it
  engine._consume_shield(target(), 5.0);   // inside the late layer
  engine._consume_shield(target(), 2.5);
  EXPECT_DOUBLE_EQ(absorbed(0, "early_ward"), 10.0);
  EXPECT_DOUBLE_EQ(absorbed(0, "late_ward"), 7.5);
  for (const std::string& key : keys) EXPECT_DOUBLE_EQ(absorbed(0, key), 0.0) << key;
  EXPECT_DOUBLE_EQ(target().shield, 12.5);
}

// A layer refreshed after other keys' tallies were made, and a layer of the
// same key granted by the other side: each credits its own owner's tally.
TEST_F(ShieldTallyPlaceTest, RefreshedAndForeignLayersCreditTheirOwnTally) {
  engine._tally(side(1), "first_key", "Первый", "#000");
  engine._grant_shield(&target(), 8.0, side(1), "ward", "Оберег", "#fff", 3.0, true);
  engine._tally(side(1), "second_key", "Второй", "#000");
  engine._grant_shield(&target(), 9.0, side(1), "ward", "Оберег", "#fff", 3.0, true);
  engine._grant_shield(&target(), 6.0, side(0), "ward", "Оберег", "#fff", 4.0);
  ASSERT_EQ(target().shield_layers.size(), 2U);
  engine._consume_shield(target(), 3.0);  // inside side 1's layer, which ends first
  EXPECT_DOUBLE_EQ(absorbed(1, "ward"), 3.0);
  EXPECT_DOUBLE_EQ(absorbed(1, "first_key"), 0.0);
  EXPECT_DOUBLE_EQ(absorbed(1, "second_key"), 0.0);
  EXPECT_DOUBLE_EQ(absorbed(0, "ward"), 0.0);
  engine._consume_shield(target(), 8.0);  // 6 more from side 1's, 2 from side 0's
  engine._consume_shield(target(), 1.0);  // inside side 0's
  EXPECT_DOUBLE_EQ(absorbed(1, "ward"), 9.0);
  EXPECT_DOUBLE_EQ(absorbed(0, "ward"), 3.0);
  EXPECT_DOUBLE_EQ(target().shield, 3.0);
}

// A hit inside a layer of the hero's own side arms its sunset shard, though
// the layer is not spent; a hit inside another side's layer does not.
TEST_F(ShieldTallyPlaceTest, AHitInsideTheHoldersOwnLayerStillArmsItsShard) {
  side(1).relics = {"sunset_shard"};
  engine._grant_shield(&target(), 50.0, side(1), "own_ward", "Свой оберег", "#fff", 5.0);
  engine._consume_shield(target(), 5.0);
  ASSERT_TRUE(side(1).flags.sunset_charge.has_value());
  EXPECT_DOUBLE_EQ(*side(1).flags.sunset_charge, 5.0);
  EXPECT_DOUBLE_EQ(absorbed(1, "own_ward"), 5.0);

  SetUp();
  side(1).relics = {"sunset_shard"};
  engine._grant_shield(&target(), 50.0, side(0), "ally_ward", "Оберег союзника", "#fff", 5.0);
  engine._consume_shield(target(), 5.0);
  EXPECT_FALSE(side(1).flags.sunset_charge.has_value());
  EXPECT_DOUBLE_EQ(absorbed(0, "ally_ward"), 5.0);
}

}  // namespace
}  // namespace velkor
