#include "online/match_mirror.h"

#include <gtest/gtest.h>

#include "online/match_snapshots.h"
#include "run/game_session.h"

namespace velkor {
namespace {

TEST(MatchMirrorTest, CopiesThePresentFieldsAndKeepsTheRest) {
  test::MatchTable table;
  GameSession mirror;
  Value shop = table.snapshot("shop", 3, 2);
  shop["friendly"] = true;
  shop["bye_id"] = 5;
  MatchMirror::refresh(mirror, shop);
  EXPECT_TRUE(mirror.online);
  EXPECT_TRUE(mirror.friendly);
  EXPECT_TRUE(mirror.run_started);
  EXPECT_FALSE(mirror.round_finished);
  EXPECT_EQ(mirror.round, 2);
  EXPECT_EQ(mirror.total_rounds, 1);
  EXPECT_EQ(mirror.player_id, 2);
  EXPECT_EQ(mirror.bye_id, 5);
  EXPECT_EQ(mirror.player_nickname, table.game.participants[2].name);
  EXPECT_EQ(mirror.active_schools, table.game.active_schools);
  ASSERT_EQ(mirror.participants.size(), 8u);
  EXPECT_EQ(mirror.participants[3].build.size(), table.game.participants[3].build.size());
  // The seat's own shop row arrives typed, not left behind among the other keys.
  const Value& own_row = shop["participants"][2];
  EXPECT_EQ(mirror.participants[2].to_value()["shop_offers"], own_row["shop_offers"]);
  EXPECT_EQ(mirror.participants[2].shop_offers.size(), own_row["shop_offers"].size());
  EXPECT_FALSE(mirror.participants[2].extra.contains("shop_offers"));
  const Participant* held = &mirror.participants[4];

  // A snapshot without a key keeps the mirror's value; a malformed list is
  // not taken; a list of the same length keeps each seat where it was.
  Value results = make_dict();
  results["phase"] = "results";
  results["participants"] = table.snapshot("shop", 3, 2)["participants"];
  results["participants"][4]["wins"] = 3;
  MatchMirror::refresh(mirror, results);
  EXPECT_EQ(mirror.bye_id, 5);
  EXPECT_EQ(mirror.round, 2);
  EXPECT_TRUE(mirror.round_finished);
  EXPECT_EQ(mirror.total_rounds, 2);
  EXPECT_EQ(&mirror.participants[4], held);
  EXPECT_EQ(held->wins, 3);
  EXPECT_FALSE(mirror.friendly) << "friendly follows every snapshot";

  Value broken = results;
  broken["participants"][1]["level"] = "высокий";
  broken["current_pairs"] = Value::array({Value{{"a", "x"}}});
  MatchMirror::refresh(mirror, broken);
  EXPECT_EQ(mirror.participants.size(), 8u);
  EXPECT_EQ(mirror.participants[1].level, table.game.participants[1].level);
  EXPECT_EQ(mirror.current_pairs.size(), 4u);
}

}  // namespace
}  // namespace velkor
