/*
 * Checks the relic table, the codes that index it and the groups its relics fall into. A relic can
 * be reached by id or by RelicId, and both ways must lead to the same record. The tactical and
 * event lists are separate tables that refer to relics by id, so the tests compare them with the
 * relic table to catch overlaps, gaps and a differing order.
 */
#include <gtest/gtest.h>

#include <set>

#include "catalog/game_database.h"

namespace velkor {
namespace {

using DB = GameDatabase;

TEST(RelicsTest, FortyRelicsInOrderWithUniqueIdsAndTags) {
  const auto& relics = DB::relics();
  ASSERT_EQ(relics.size(), 40u);
  EXPECT_EQ(relics.front().id, "familiar_echo");
  EXPECT_EQ(relics[9].id, "blood_chalice");
  EXPECT_EQ(relics[21].id, "oracle_eye");
  EXPECT_EQ(relics[27].id, "lead_pendulum");
  EXPECT_EQ(relics.back().id, "hunter_boots");
  std::set<std::string> ids, names, tags;
  for (const RelicRecord& relic : relics) {
    // insert() reports false for a value already held, so the failure names the very relic that
    // repeats an id, name or tag.
    EXPECT_TRUE(ids.insert(relic.id).second) << relic.id;
    EXPECT_TRUE(names.insert(relic.name).second) << relic.id;
    EXPECT_TRUE(tags.insert(relic.tag).second) << relic.id;
    EXPECT_EQ(relic.color.size(), 7u) << relic.id;
    EXPECT_FALSE(relic.desc.empty()) << relic.id;
  }
}

TEST(RelicsTest, EachRelicsCodeIsItsPositionAndFindsItAgain) {
  const auto& relics = DB::relics();
  // RelicId::count follows the last relic code. It serves both as the table size and, further
  // down, as the answer for an unknown id.
  ASSERT_EQ(relics.size(), static_cast<std::size_t>(RelicId::count));
  for (std::size_t i = 0; i < relics.size(); ++i) {
    EXPECT_EQ(static_cast<std::size_t>(relics[i].code), i) << relics[i].id;
    EXPECT_EQ(DB::relic_code(relics[i].id), relics[i].code) << relics[i].id;
    // Compares addresses: the lookup must answer the table's own record and not an equal copy.
    EXPECT_EQ(&DB::relic(relics[i].code), &relics[i]) << relics[i].id;
  }
  EXPECT_EQ(DB::relic(RelicId::sun_dial).id, "sun_dial");
  EXPECT_EQ(DB::relic_code("no_such_relic"), RelicId::count);
  EXPECT_EQ(DB::relic_code(""), RelicId::count);
  EXPECT_TRUE(DB::relic(RelicId::count).empty());
}

TEST(RelicsTest, TacticalEventAndOtherRelicsPartitionTheTable) {
  ASSERT_EQ(DB::tactical_relics().size(), 8u);
  ASSERT_EQ(DB::EVENT_RELICS.size(), 22u);
  std::set<std::string> event_ids(DB::EVENT_RELICS.begin(), DB::EVENT_RELICS.end());
  EXPECT_EQ(event_ids.size(), 22u);
  const std::set<std::string> passive_only = {"blood_chalice", "executioner_mask", "vampire_fang",
                                              "poison_flask",  "titan_gauntlet",   "serrated_edge"};
  const std::set<std::string> outside_duel = {"golden_idol", "gambler_coin", "star_forge", "oracle_eye"};
  int tactical = 0, event = 0, other = 0;
  for (const RelicRecord& relic : DB::relics()) {
    const bool is_tactical = DB::is_tactical_relic(relic.id);
    const bool is_event = DB::is_event_relic(relic.id);
    EXPECT_FALSE(is_tactical && is_event) << relic.id;
    if (is_tactical) {
      ++tactical;
      EXPECT_FALSE(DB::tactical_text(relic.id).empty()) << relic.id;
    } else if (is_event) {
      ++event;
    } else {
      ++other;
      // A relic in neither list must be named in one of the two sets above, 6 + 4 = 10 ids. A new
      // relic fails here until it is placed in a group, and the totals 8 + 22 + 10 must again
      // match the table.
      EXPECT_TRUE(passive_only.count(relic.id) || outside_duel.count(relic.id)) << relic.id;
    }
  }
  EXPECT_EQ(tactical, 8);
  EXPECT_EQ(event, 22);
  EXPECT_EQ(other, 10);
  // The tactical list follows the order of the relic table.
  std::size_t last = 0;
  for (const TacticalRelic& row : DB::tactical_relics()) {
    std::size_t at = 0;
    while (DB::relics()[at].id != row.id) ++at;
    // Positions may only grow from row to row; a tactical relic listed ahead of one that precedes
    // it in the table gives a smaller position and fails.
    EXPECT_GE(at, last);
    last = at;
  }
}

TEST(RelicsTest, LookupsAnswerEmptyForUnknownIds) {
  EXPECT_TRUE(DB::relic("").empty());
  EXPECT_TRUE(DB::relic("Велкорная батарея").empty());
  EXPECT_EQ(DB::relic("velkor_battery").name, "Велкорная батарея");
  EXPECT_EQ(DB::relic("velkor_battery").tag, "start_mana");
  // A known relic outside the tactical list also gets an empty text, so emptiness does not mean
  // that the id is unknown.
  EXPECT_EQ(DB::tactical_text("golden_idol"), "");
  EXPECT_EQ(DB::tactical_text(""), "");
  EXPECT_FALSE(DB::is_event_relic(""));
  EXPECT_TRUE(DB::is_event_relic("hunter_boots"));
  EXPECT_TRUE(DB::is_tactical_relic("twin_soul"));
}

TEST(RelicsTest, MoneyInTextsIsWrittenInCoins) {
  EXPECT_NE(DB::relic("golden_idol").desc.find("100 монет"), std::string::npos);
  EXPECT_NE(DB::relic("star_forge").desc.find("50 монет"), std::string::npos);
}

}  // namespace
}  // namespace velkor
