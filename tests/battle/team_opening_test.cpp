// The opening school a seat shows its allies.
#include "battle/team_opening.h"

#include <gtest/gtest.h>

#include "battle/rich_seats.h"
#include "battle/team_probe.h"
#include "catalog/fork_paths.h"
#include "catalog/game_database.h"

namespace velkor {
namespace {

TEST(TeamOpeningTest, HitSchoolOfStrikingCardsOnly) {
  struct Case {
    BuildEntry entry;
    std::string school;
  };
  const Case cases[] = {
      {owned("fire_ember", 1), "fire"},          // damage on the enemy
      {owned("storm_spark", 2), "lightning"},    // chain damage
      {owned("light_barrier", 1), ""},           // shield and heal on self
      {owned("no_such_card", 1), ""},
  };
  for (const Case& c : cases) EXPECT_EQ(TeamOpening::hit_school(c.entry), c.school) << c.entry.id;
}

TEST(TeamOpeningTest, ForkedEntryAnswersWhatItsForkDoes) {
  for (int branch : {1, 2}) {
    const BuildEntry entry = owned("storm_spark", 3, branch, 2);
    const ForkPaths::GrownCard grown = ForkPaths::grown(entry.id, 3, branch, 2);
    bool strikes = false;
    for (const ActionRecord& action : grown.actions) {
      strikes = strikes || ((action.type == "damage" || action.type == "chain") && action.target == "enemy");
    }
    EXPECT_EQ(TeamOpening::hit_school(entry), strikes ? grown.record->school : std::string()) << branch;
  }
}

// A team battle in round 10 whose sides hold hand-made timed cards only.
class TeamVolleyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::array<Participant, 6> seats;
    for (int i = 0; i < 6; ++i) seats[static_cast<std::size_t>(i)] = random_seat(i, 70 + i);
    sim.configure_team(seats, TeamProbe::AUTO, TeamProbe::NO_SCHOOLS, 4242, 10);
    for (BattleSide& side : sim.sides) {
      side.actives.clear();
      side.active_timers.clear();
      side.build.clear();
    }
  }
  void add_card(int side_index, const std::string& type, double timer) {
    BattleSide& side = sim.sides[static_cast<std::size_t>(side_index)];
    BattleCard card;
    card.id = "card" + std::to_string(side.actives.size());
    card.type = "active";
    ActionRecord action;
    action.type = type;
    card.actions = {action};
    side.actives.push_back(card);
    side.active_timers.push_back(timer);
  }
  double timer(int side_index, std::size_t card) const {
    return sim.sides[static_cast<std::size_t>(side_index)].active_timers[card];
  }
  // Three strikes for side 0, two and a shield for side 1, one for side 2.
  void add_team_volley() {
    add_card(0, "damage", 1.0);
    add_card(0, "damage", 1.1);
    add_card(0, "chain", 1.2);
    add_card(1, "damage", 1.05);
    add_card(1, "shield", 1.0);
    add_card(1, "damage", 1.3);
    add_card(2, "damage", 1.15);
  }
  TeamProbe sim;
};

TEST_F(TeamVolleyTest, TeamStrikesAreSpacedAsOneVolleyFromTheFifth) {
  add_team_volley();
  sim._space_team_volley(0);
  // In time order: 1.0, 1.05, 1.1 and 1.15 keep their timers; the fifth and
  // sixth strikes of the team follow 0.45 s apart; the shield is no strike.
  EXPECT_DOUBLE_EQ(timer(0, 0), 1.0);
  EXPECT_DOUBLE_EQ(timer(1, 0), 1.05);
  EXPECT_DOUBLE_EQ(timer(0, 1), 1.1);
  EXPECT_DOUBLE_EQ(timer(2, 0), 1.15);
  EXPECT_NEAR(timer(0, 2), 1.6, 1e-9);
  EXPECT_NEAR(timer(1, 2), 2.05, 1e-9);
  EXPECT_DOUBLE_EQ(timer(1, 1), 1.0);
}

TEST_F(TeamVolleyTest, HeavyBurstTeamsSpaceFromTheThirdAndEarlyRoundsNotAtAll) {
  add_team_volley();
  // Every hero of both teams at 27 stars with strikes only: full pressure.
  for (BattleSide& side : sim.sides) side.build.assign(9, owned("fire_ember", 3));
  for (int side_index = 3; side_index < 6; ++side_index) {
    for (int n = 0; n < 3; ++n) add_card(side_index, "damage", 1.0 + n);
  }
  sim._space_team_volley(0);
  EXPECT_DOUBLE_EQ(timer(1, 0), 1.05);
  EXPECT_NEAR(timer(0, 1), 2.1, 1e-9);
  EXPECT_NEAR(timer(2, 0), 3.15, 1e-9);
  EXPECT_NEAR(timer(0, 2), 4.2, 1e-9);
  EXPECT_NEAR(timer(1, 2), 5.25, 1e-9);

  sim._opening_guard = BattleEngine::opening_protection(9);
  for (BattleSide& side : sim.sides) {
    for (auto t : side.active_timers) t = 1.0;
  }
  sim._space_team_volley(0);
  for (const BattleSide& side : sim.sides) {
    for (double t : side.active_timers) EXPECT_DOUBLE_EQ(t, 1.0);
  }
}

}  // namespace
}  // namespace velkor
