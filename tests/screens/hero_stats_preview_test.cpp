// Purchase and upgrade previews: the real shop commands run on a throw-away
// tournament holding a copy of the seat; every refusal is an empty answer and
// the seat itself never changes.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "catalog/game_database.h"
#include "run/game_session.h"
#include "screens/hero_stats.h"

namespace velkor {
namespace {

// The same list goes into the echo lookup, the previews and the expected snapshots, so the two
// sides of a comparison cannot differ by their schools.
const std::vector<std::string> SCHOOLS{"fire", "ice", "poison", "shadow", "light", "lightning", "necro", "blood"};

// Only a three-star card is given an echo, looked up for its own branch, so a hand-built fork can
// match one made by an upgrade. Lower stars keep the entry's default echo.
BuildEntry card(std::string id, int star = 1, int branch = 0, int64_t temper = 0) {
  BuildEntry entry;
  entry.id = std::move(id);
  entry.star = star;
  entry.branch = branch;
  entry.temper = temper;
  if (star == 3) entry.echo = GameSession::extra_school(entry.id, branch, SCHOOLS);
  return entry;
}

// Gold is zero, so a preview that answers for such a seat shows that the price does not stop it.
Participant seat(std::vector<BuildEntry> build, int64_t level = 3) {
  Participant p;
  p.id = 5;
  p.hero_id = "ignis";
  p.level = level;
  p.gold = 0;
  p.build = std::move(build);
  return p;
}

// Each preview compared with the snapshot of a seat built by hand in the state
// the step should leave.
std::vector<std::string> shown(const StatSnapshot& snap) {
  std::vector<std::string> lines;
  for (const StatRow& row : snap.rows) lines.push_back(row.id + " = " + row.value);
  return lines;
}

void expect_same(const std::optional<StatSnapshot>& got, const StatSnapshot& want) {
  // A fatal assertion leaves only this helper, not the calling test; it keeps the dereferences
  // below from reaching an empty optional.
  ASSERT_TRUE(got.has_value());
  EXPECT_EQ(shown(*got), shown(want));
  EXPECT_TRUE(got->rows == want.rows);
  EXPECT_EQ(got->level, want.level);
  EXPECT_EQ(got->recipe, want.recipe);
  EXPECT_EQ(got->tiers, want.tiers);
}

// Recovers the order of the cards from the rows. A row counts when its source is a skill, it has
// exactly one source, and its id differs from that source and contains a colon.
std::vector<std::string> card_sources(const StatSnapshot& snap) {
  std::vector<std::string> order;
  for (const StatRow& row : snap.rows) {
    if (!GameDatabase::has_skill(row.source) || row.sources.size() != 1 || row.id == row.source) continue;
    if (row.id.find(':') == std::string::npos) continue;
    // Only neighbouring repeats are merged: rows from A, A, B give A, B, but A, B, A would list A
    // twice.
    if (order.empty() || order.back() != row.source) order.push_back(row.source);
  }
  return order;
}

class HeroStatsPreviewTest : public ::testing::Test {
 protected:
  // Every preview leaves the seat exactly as it was.
  void TearDown() override { EXPECT_EQ(p.to_value(), before.to_value()); }
  // Call this after a test reassigns or edits p; otherwise TearDown compares the new seat with the
  // old copy and fails.
  void keep() { before = p; }

  Participant p = seat({card("fire_ember"), card("ice_shard", 2), card("poison_dart")});
  // Must stay declared after p, because members are initialized in declaration order and this one
  // copies p.
  Participant before = p;
};

TEST_F(HeroStatsPreviewTest, APurchaseAppendsTheCardAndRefusesWhatTheShopRefuses) {
  Participant bought = p;
  bought.build.push_back(card("light_bolt"));
  expect_same(HeroStats::preview(p, SCHOOLS, "light_bolt"), HeroStats::snapshot(bought, SCHOOLS));

  EXPECT_FALSE(HeroStats::preview(p, SCHOOLS, "fire_ember")) << "already owned";
  EXPECT_FALSE(HeroStats::preview(p, SCHOOLS, "velkor_bolt")) << "a blocked school";
  EXPECT_FALSE(HeroStats::preview(p, SCHOOLS, "no_such_card"));
  Participant stranger = p;
  stranger.hero_id = "nobody";
  EXPECT_FALSE(HeroStats::preview(stranger, SCHOOLS, "light_bolt"));
  // The build has three cards at indexes 0 to 2, so 3 is one past the end.
  EXPECT_FALSE(HeroStats::preview(p, SCHOOLS, "light_bolt", -2));
  EXPECT_FALSE(HeroStats::preview(p, SCHOOLS, "light_bolt", 3));
}

TEST_F(HeroStatsPreviewTest, AFullBuildRefusesAPurchaseButTakesAReplacement) {
  p = seat({card("fire_ember"), card("ice_shard"), card("poison_dart"), card("light_bolt")}, 1);
  keep();
  // Checks the premise: four cards fill every slot of level 1, so the refusal below comes from a
  // seat with no free slot.
  ASSERT_EQ(p.build.size(), static_cast<std::size_t>(GameDatabase::slots_for_level(1)));
  EXPECT_FALSE(HeroStats::preview(p, SCHOOLS, "blood_cut"));

  const std::optional<StatSnapshot> swapped = HeroStats::preview(p, SCHOOLS, "blood_cut", 2);
  ASSERT_TRUE(swapped);
  // Index 2 held poison_dart; the new card takes that place instead of going to the end.
  EXPECT_EQ(card_sources(*swapped), (std::vector<std::string>{"fire_ember", "ice_shard", "blood_cut", "light_bolt"}));
  Participant replaced = p;
  replaced.build[2] = card("blood_cut");
  // A replacement is expected to leave the seat marked as rebuilt, unlike the plain purchase
  // above, whose expected seat only gains a card.
  replaced.rebuilt = true;
  GameSession::advance_stars(replaced);
  expect_same(swapped, HeroStats::snapshot(replaced, SCHOOLS));
  EXPECT_FALSE(HeroStats::preview(p, SCHOOLS, "fire_ember", 2)) << "the new card is owned";
}

TEST_F(HeroStatsPreviewTest, APurchaseReachingSixStarsAtLevelTwoShowsLevelThree) {
  // The stars add up to 2 + 2 + 1 = 5, so a one-star purchase brings them to six.
  p = seat({card("fire_ember", 2), card("ice_shard", 2), card("poison_dart")}, 2);
  p.gold = 0;
  keep();
  const std::optional<StatSnapshot> after = HeroStats::preview(p, SCHOOLS, "light_bolt");
  ASSERT_TRUE(after);
  EXPECT_EQ(after->level, 3);
  EXPECT_EQ(HeroStats::snapshot(p, SCHOOLS).level, 2);
  const StatRow* hp = after->row("hp");
  ASSERT_NE(hp, nullptr);
  // Compares power because value is text, where "greater" would mean alphabetical order.
  EXPECT_GT(hp->power, HeroStats::snapshot(p, SCHOOLS).row("hp")->power);
}

TEST_F(HeroStatsPreviewTest, TheForgeStepFollowsTheStarsAndTheBranch) {
  p = seat({card("fire_ember"), card("ice_shard", 2), card("poison_dart", 3, 1, 1)}, 4);
  keep();
  // Builds the expected snapshot on a copy of p: swaps in the card at the index, then runs
  // advance_stars before reading the numbers, so p stays as TearDown expects.
  const auto after = [this](std::size_t index, BuildEntry entry) {
    Participant next = p;
    next.build[index] = std::move(entry);
    GameSession::advance_stars(next);
    return HeroStats::snapshot(next, SCHOOLS);
  };
  // One star: branch 0 raises it to two stars.
  EXPECT_FALSE(HeroStats::upgrade(p, SCHOOLS, "fire_ember", 1));
  expect_same(HeroStats::upgrade(p, SCHOOLS, "fire_ember", 0), after(0, card("fire_ember", 2)));
  // Two stars: a fork, with its echo school.
  EXPECT_FALSE(HeroStats::upgrade(p, SCHOOLS, "ice_shard", 0));
  expect_same(HeroStats::upgrade(p, SCHOOLS, "ice_shard", 2), after(1, card("ice_shard", 3, 2)));
  // Three stars: branch 0 tempers, the other fork reforges, its own fork is refused.
  expect_same(HeroStats::upgrade(p, SCHOOLS, "poison_dart", 0), after(2, card("poison_dart", 3, 1, 2)));
  // The reforge moves branch 1 to 2 and keeps temper at 1, while the temper step above keeps the
  // branch and raises temper from 1 to 2.
  expect_same(HeroStats::upgrade(p, SCHOOLS, "poison_dart", 2), after(2, card("poison_dart", 3, 2, 1)));
  EXPECT_FALSE(HeroStats::upgrade(p, SCHOOLS, "poison_dart", 1));

  EXPECT_FALSE(HeroStats::upgrade(p, SCHOOLS, "light_bolt", 0)) << "not owned";
  EXPECT_FALSE(HeroStats::upgrade(p, SCHOOLS, "fire_ember", 3));
  EXPECT_FALSE(HeroStats::upgrade(p, SCHOOLS, "fire_ember", -1));
}

TEST_F(HeroStatsPreviewTest, AThreeStarCardWithoutAForkHasNoTemperStep) {
  p = seat({card("fire_ember", 3, 0)});
  // The card helper looks up an echo for any three-star card, even with branch 0, so it is cleared
  // here to leave no trace of a fork.
  p.build[0].echo.clear();
  keep();
  EXPECT_FALSE(HeroStats::upgrade(p, SCHOOLS, "fire_ember", 0));
}

TEST_F(HeroStatsPreviewTest, AReforgeThisRoundStillPreviewsAndEveryAnswerRepeats) {
  p = seat({card("ice_shard", 3, 1)});
  p.reforge_round = 4;
  p.gold = 0;
  keep();
  const std::optional<StatSnapshot> first = HeroStats::upgrade(p, SCHOOLS, "ice_shard", 2);
  ASSERT_TRUE(first);
  // Repeating the call must give equal rows, level, recipe and tiers, so a preview may not leave
  // behind state that changes the next one.
  expect_same(HeroStats::upgrade(p, SCHOOLS, "ice_shard", 2), *first);
  expect_same(HeroStats::preview(p, SCHOOLS, "fire_ember"), *HeroStats::preview(p, SCHOOLS, "fire_ember"));
}

}  // namespace
}  // namespace velkor
