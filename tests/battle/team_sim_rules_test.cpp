// The team rules of a battle in progress: no friendly fire, area shares, the
// bond's target and the joint strike of two allies.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "battle/rich_seats.h"
#include "battle/team_probe.h"
#include "battle/team_sim.h"

namespace velkor {
namespace {

// Drives a three-against-three battle mostly by hand: the fixture builds six seeded seats, and
// card_hit moves the battle clock and deals one skill hit straight through _deal_damage, with no
// ticks in between. Tests then read what the hit left behind, either in the event queue, which
// combo_events empties, or in the sim's counters, fall records and team summary. The two bond
// tests at the end are the ones that call update, after jumping the clock to 30 s.
const std::vector<std::string>& NO_SCHOOLS = TeamProbe::NO_SCHOOLS;
constexpr const std::array<int, 6>& AUTO = TeamProbe::AUTO;

class TeamRulesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::array<Participant, 6> seats;
    for (int i = 0; i < 6; ++i) seats[static_cast<std::size_t>(i)] = random_seat(i, 40 + i);
    sim.configure_team(seats, AUTO, NO_SCHOOLS, 9001, 8);
    // Takes away whatever events the set-up queued, so a test counts just those its own hits
    // cause.
    sim.drain_events();
    sim.elapsed = 10.0;
  }

  BattleUnit& hero(int side) { return *sim.get_side_hero(side); }

  // A card hit of `key` by side `from` on side `to`'s hero at battle time `at`.
  double card_hit(int from, int to, const std::string& key, double at, double raw = 10.0) {
    // The clock is set, not advanced, so a later call may go back in time; the falls test hits at
    // 20 s and then at 14 s.
    sim.elapsed = at;
    HitOptions opts;
    opts.is_skill = true;
    return sim._deal_damage(&hero(from), &hero(to), raw, from, key, "Карта", "#ffffff", opts);
  }

  int combo_events() {
    int count = 0;
    // Draining empties the queue, so each call counts the strikes since the last one. last_combo
    // keeps the latest strike and stays as it was when none is found.
    for (const BattleEvent& event : sim.drain_events()) {
      if (event.t == EventType::aid && event.data.is_object() && event.data.value("kind", "") == "combo") {
        last_combo = event.data;
        ++count;
      }
    }
    return count;
  }

  void set_share(int side, double share) {
    hero(side).hp = share * hero(side).max_hp;
    // A share of 0 marks the hero fallen by hand, without a killing hit.
    hero(side).alive = share > 0.0;
  }

  TeamProbe sim;
  Value last_combo;
};

TEST_F(TeamRulesTest, FriendlyHitsAreRefusedAndEnemyHitsLand) {
  const double ally_hp = hero(1).hp;
  EXPECT_EQ(card_hit(0, 1, "fire_ember", 10.0, 80.0), 0.0);
  EXPECT_EQ(hero(1).hp, ally_hp);
  EXPECT_GT(card_hit(0, 3, "fire_ember", 10.0, 80.0) + hero(3).shield, 0.0);
}

TEST_F(TeamRulesTest, AreaShareFollowsTheLivingEnemies) {
  // Three living enemies give 0.6, two give 0.78 and a single one takes the full 1.0.
  EXPECT_DOUBLE_EQ(sim.area_scale(0), 0.6);
  set_share(3, 0.0);
  EXPECT_DOUBLE_EQ(sim.area_scale(0), 0.78);
  EXPECT_DOUBLE_EQ(sim.area_scale(3), 0.6);  // team 0 still has three
  set_share(4, 0.0);
  EXPECT_DOUBLE_EQ(sim.area_scale(0), 1.0);
}

TEST_F(TeamRulesTest, AutoAidGoesToTheWeakestAllyAndMovesWhenTheChosenOneFalls) {
  set_share(0, 0.9);
  set_share(1, 0.5);
  set_share(2, 0.3);
  EXPECT_EQ(sim.aid_target(0), 2);
  set_share(2, 0.5);
  EXPECT_EQ(sim.aid_target(0), 1);  // a tie goes to the lower seat
  sim._support[0] = 1;
  // At 0.95 against 0.5 Auto would now pick side 2, so an answer of 1 proves the choice is
  // followed.
  set_share(1, 0.95);
  EXPECT_EQ(sim.aid_target(0), 1);  // the choice holds while the ally lives
  set_share(1, 0.0);
  EXPECT_EQ(sim.aid_target(0), 2);
  sim._support[0] = 4;  // not a team-mate: Auto
  EXPECT_EQ(sim.aid_target(0), 2);
  // Side 0 itself still lives at 0.9, yet the answer is -1: a hero is not its own aid target.
  set_share(2, 0.0);
  EXPECT_EQ(sim.aid_target(0), -1);
}

TEST_F(TeamRulesTest, JointStrikeNeedsAPairOfSchoolsWithinTheWindow) {
  struct Case {
    const char* first;
    const char* second;
    double gap;
    int strikes;
  };
  // The gaps 2.49 and 2.51 lie on either side of the 2.5 s link window, and the first two rows
  // show that the order of the schools does not matter.
  const Case cases[] = {
      {"fire_ember", "storm_spark", 2.49, 1},
      {"storm_spark", "fire_ember", 2.49, 1},
      {"fire_ember", "storm_spark", 2.51, 0},
      {"fire_ember", "fire_cinder_step", 1.0, 0},  // not a pair
      {"ice_shard", "tactics_shield_bash", 0.5, 1},
  };
  double at = 10.0;
  for (const Case& c : cases) {
    // Hits open at 30, 50, 70 s and so on. After a strike at 32.49 the next case starts 17.51 s
    // later, so no case can pair with the one before or fall into its rest.
    at += 20.0;  // past every window and rest
    card_hit(0, 3, c.first, at);
    card_hit(1, 3, c.second, at + c.gap);
    EXPECT_EQ(combo_events(), c.strikes) << c.first << " then " << c.second << " after " << c.gap;
  }
}

TEST_F(TeamRulesTest, JointStrikeIsCreditedToTheSecondHitterAndRestsTheTarget) {
  card_hit(0, 3, "fire_ember", 20.0);
  card_hit(2, 3, "ice_shard", 20.5);  // another ally's hit between does not break the pair
  card_hit(1, 3, "storm_spark", 21.0);
  // Stops here on failure, since the checks below read last_combo.
  ASSERT_EQ(combo_events(), 1);
  EXPECT_EQ(last_combo.value("side", -1), 1);
  EXPECT_EQ(last_combo.value("partner", -1), 0);
  EXPECT_EQ(last_combo.value("target_uid", 0), hero(3).uid);
  EXPECT_EQ(last_combo.value("combo_name", ""), "Огненный разряд");
  // Both partners are credited with one support action, while side 2, whose ice hit fell between,
  // gets none.
  EXPECT_EQ(sim.support_actions[0], 1);
  EXPECT_EQ(sim.support_actions[1], 1);
  EXPECT_EQ(sim.support_actions[2], 0);

  // The target rests for 4 s; another hero does not.
  card_hit(0, 3, "fire_ember", 22.0);
  // The strike at 21 s rests hero 3 until 25 s, so a good pair at 22 and 23 s yields nothing.
  card_hit(1, 3, "storm_spark", 23.0);
  EXPECT_EQ(combo_events(), 0);
  card_hit(0, 4, "fire_ember", 22.0);
  card_hit(1, 4, "storm_spark", 23.0);
  EXPECT_EQ(combo_events(), 1);
  // 25.1 is past 21 + 4 = 25. Had the hits at 22 and 23 s renewed the rest, it would last to 27
  // and the count would be 0.
  card_hit(0, 3, "fire_ember", 25.1);
  card_hit(1, 3, "storm_spark", 25.5);
  EXPECT_EQ(combo_events(), 1);
}

TEST_F(TeamRulesTest, FallsRecordTheKillerAndTheAssists) {
  card_hit(1, 3, "ice_shard", 20.0);    // within 5 s of the fall: an assist
  // The fall comes at 24 s, so the hit at 20 s is 4 s old and this one 10 s old. Battle time
  // decides, not the order of the calls.
  card_hit(2, 3, "ice_shard", 14.0);    // too early
  // The shield total and its layers are cleared together so that the blow reaches the last point
  // of health.
  hero(3).shield = 0.0;
  hero(3).shield_layers.clear();
  hero(3).hp = 1.0;
  card_hit(0, 3, "fire_ember", 24.0, 500.0);
  ASSERT_FALSE(hero(3).alive);
  ASSERT_EQ(sim.falls.size(), 1u);
  const FallRecord& fall = sim.falls[0];
  EXPECT_EQ(fall.victim, 3);
  EXPECT_EQ(fall.killer, 0);
  EXPECT_DOUBLE_EQ(fall.time, 24.0);
  EXPECT_EQ(fall.key, "fire_ember");
  // The record holds the health really lost, 1.0, not the 500 raw damage of the blow.
  EXPECT_EQ(fall.hp_loss, 1.0);
  const TeamBattleSummary summary = sim.get_team_summary();
  EXPECT_EQ(summary.team_sides[0].kills, 1);
  EXPECT_EQ(summary.team_sides[1].assists, 1);
  EXPECT_EQ(summary.team_sides[2].assists, 0);
  EXPECT_EQ(summary.team_sides[4].team, 1);

  // The summary must survive the trip through Value: falls and side facts read back equal to the
  // originals.
  const Value value = summary.to_value();
  ASSERT_EQ(value["sides"].size(), 6u);
  EXPECT_EQ(value["sides"][1]["assists"], 1);
  EXPECT_EQ(value["sides"][3]["team"], 1);
  ASSERT_EQ(value["falls"].size(), 1u);
  FallRecord read;
  ASSERT_EQ(FallRecord::from_value(value["falls"][0], read), Error::ok);
  EXPECT_EQ(read, fall);
  for (int side = 0; side < 6; ++side) {
    TeamSideFacts facts;
    ASSERT_EQ(TeamSideFacts::from_value(value["sides"][side], facts), Error::ok);
    EXPECT_EQ(facts, summary.team_sides[side]);
  }
}

TEST_F(TeamRulesTest, ManaBondMarksTheAllysNextUltimate) {
  BattleSide& giver = sim.sides[0];
  // Changed after the set-up, so this relies on the bond being looked up by hero_id during the
  // battle.
  giver.hero_id = "nyxar";  // its bond gives 22 mana
  hero(1).mana = 90.0;
  sim._support[0] = 1;
  sim.elapsed = 30.0;
  sim.update(BattleEngine::TICK);
  bool carried = false;
  // Allows up to 40 more ticks for the ultimate, draining after each so that its event is seen as
  // soon as it is cast.
  for (int tick = 0; tick < 40 && !carried; ++tick) {
    for (const BattleEvent& event : sim.drain_events()) {
      if (event.t == EventType::ult && event.side == 1) {
        EXPECT_EQ(event.mana_giver, std::optional<int>(0));
        carried = true;
      }
    }
    if (!carried) sim.update(BattleEngine::TICK);
  }
  // Without this flag the test would pass even if side 1 cast no ultimate at all.
  EXPECT_TRUE(carried);
  // At least 1, not exactly 1, because joint strikes in the same ticks raise this counter too.
  EXPECT_GE(sim.support_actions[0], 1);
}

TEST_F(TeamRulesTest, ShieldBondCountsWhatItAbsorbs) {
  sim.sides[0].hero_id = "solan";
  sim._support[0] = 2;
  // With no shield beforehand, the 90 found after one tick can be put down to the bond.
  hero(2).shield = 0.0;
  hero(2).shield_layers.clear();
  sim.elapsed = 30.0;
  sim.update(BattleEngine::TICK);
  ASSERT_GE(hero(2).shield, 90.0 - 1e-9);
  sim.silent = true;
  // The hit lands 0.1 s into the shield's 5 s, and its 40 raw damage is below the 90 given.
  card_hit(3, 2, "fire_ember", 30.1, 40.0);
  const TeamBattleSummary summary = sim.get_team_summary();
  // What side 2's shield absorbs is credited to the giver, side 0, and aid counts the whole 90
  // given, used up or not.
  EXPECT_GT(summary.team_sides[0].hero_absorbed, 0.0);
  EXPECT_GE(summary.team_sides[0].aid, 90.0 - 1e-9);
}

}  // namespace
}  // namespace velkor
