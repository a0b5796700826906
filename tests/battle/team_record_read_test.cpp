// Reading a team battle's records back (falls, sides, the summary, the round
// report), and refusing bad ones.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "battle/battle_engine.h"
#include "battle/fall_record.h"
#include "battle/rich_seats.h"
#include "battle/team_probe.h"
#include "battle/team_round_report.h"
#include "battle/team_side_facts.h"

namespace velkor {
namespace {

// The victim sits in team 1 and the killer in team 0, since seats are grouped by three: 4 / 3 = 1
// and 1 / 3 = 0.
FallRecord sample_fall() {
  return FallRecord{.victim = 4, .killer = 1, .time = 31.5, .key = "fire_ember", .source = "Уголёк", .hp_loss = 12.0};
}

TeamSideFacts sample_facts() {
  return TeamSideFacts{.team = 1, .kills = 2, .assists = 1, .aid = 180.0, .support_actions = 5,
                       .hero_absorbed = 64.0, .hero_restored = 40.0, .absent = false};
}

// Side facts are written into an object that already exists, so this starts from an empty one and
// the record holds their keys alone.
Value side_value(const TeamSideFacts& facts) {
  Value side = Value::object();
  facts.write_into(side);
  return side;
}

// One name for four record types, so that expect_each_refused can compare any of them. The
// overloads must stay above that template: they live in an unnamed namespace, where
// argument-dependent lookup would not find later ones.
Value shown(const FallRecord& fall) { return fall.to_value(); }
Value shown(const TeamSideFacts& facts) { return side_value(facts); }
Value shown(const TeamRoundReport& report) { return report.to_value(); }
Value shown(const TeamBattleSummary& summary) { return summary.to_value(); }

// A whole seeded team battle; with `absent` seat 4 is out of the match.
TeamBattleSummary fought(int64_t seed, bool absent = false) {
  std::array<Participant, 6> seats;
  // The seat seeds of neighbouring battles do not overlap: battle seed 1 uses 13 to 18, seed 2
  // uses 26 to 31.
  for (int i = 0; i < 6; ++i) seats[static_cast<std::size_t>(i)] = random_seat(i, seed * 13 + i);
  // Set after the loop, which assigns whole seats and would overwrite the flag, and before
  // configure_team, which takes the seats.
  seats[4].eliminated = absent;
  TeamSim sim;
  sim.silent = true;
  sim.configure_team(seats, TeamProbe::AUTO, TeamProbe::NO_SCHOOLS, seed, 10);
  sim.simulate_to_end();
  return sim.get_team_summary();
}

// The record written, read back and written again, also through its text.
template <typename Record>
void expect_round_trip(const Value& record) {
  // The second pass goes through text, where a number could change its type or lose digits. Both
  // passes are compared with the original record. A failed ASSERT leaves this helper but not the
  // test that called it.
  for (const Value& value : {record, Value::parse(record.dump())}) {
    Record read;
    std::string why;
    ASSERT_EQ(Record::from_value(value, read, &why), Error::ok) << why;
    EXPECT_EQ(read.to_value(), record);
  }
}

// Each damage of the sample's record is refused with a reason, and the
// reader's target keeps what it held.
template <typename Record>
void expect_each_refused(const Record& sample, const Value& record,
                         const std::vector<std::function<void(Value&)>>& damages) {
  for (std::size_t i = 0; i < damages.size(); ++i) {
    // A new copy for each damage, so that one refusal cannot be caused by an earlier change.
    Value value = record;
    damages[i](value);
    // The target starts as the sample, so a reader that cleared it before finding the fault would
    // show up in the last comparison.
    Record out = sample;
    std::string why;
    EXPECT_EQ(Record::from_value(value, out, &why), Error::invalid_data) << "damage " << i;
    EXPECT_FALSE(why.empty()) << "damage " << i;
    EXPECT_EQ(shown(out), shown(sample)) << "damage " << i;
  }
}

TEST(TeamRecordRead, FallsAndSidesRoundTrip) {
  FallRecord fall;
  ASSERT_EQ(FallRecord::from_value(sample_fall().to_value(), fall), Error::ok);
  EXPECT_EQ(fall, sample_fall());
  FallRecord unkilled = sample_fall();
  // -1 is a valid killer, the lowest one accepted. The target still holds killer 1 from the first
  // read, so the comparison also shows that the old value is replaced.
  unkilled.killer = -1;
  ASSERT_EQ(FallRecord::from_value(unkilled.to_value(), fall), Error::ok);
  EXPECT_EQ(fall, unkilled);

  TeamSideFacts facts;
  ASSERT_EQ(TeamSideFacts::from_value(side_value(sample_facts()), facts), Error::ok);
  EXPECT_EQ(facts, sample_facts());
}

TEST(TeamRecordRead, DamagedFallsAreRefusedAndLeaveTheTargetAlone) {
  // The numbers lie just outside their ranges: victims run from 0 to 5, so 6 and -1 fail, and
  // killers start at -1, so -2 fails. A missing key and a null value are both refused.
  expect_each_refused(sample_fall(), sample_fall().to_value(), {
      [](Value& v) { v = Value::array(); },
      [](Value& v) { v.erase("victim"); },
      [](Value& v) { v["victim"] = 6; },
      [](Value& v) { v["victim"] = -1; },
      [](Value& v) { v["killer"] = -2; },
      [](Value& v) { v["killer"] = 1.5; },
      [](Value& v) { v["time"] = "soon"; },
      [](Value& v) { v["key"] = 3; },
      [](Value& v) { v.erase("source"); },
      [](Value& v) { v["hp_loss"] = Value(); },
  });
}

TEST(TeamRecordRead, DamagedSidesAreRefusedAndLeaveTheTargetAlone) {
  // The sample's absent is false, so writing 0 changes the type and not the meaning: a number does
  // not pass for a boolean, nor does true pass for the number in aid.
  expect_each_refused(sample_facts(), side_value(sample_facts()), {
      [](Value& v) { v = 7; },
      [](Value& v) { v["team"] = 2; },
      [](Value& v) { v.erase("kills"); },
      [](Value& v) { v["assists"] = "one"; },
      [](Value& v) { v["aid"] = true; },
      [](Value& v) { v.erase("hero_restored"); },
      [](Value& v) { v["absent"] = 0; },
  });
}

TEST(TeamRecordRead, SummariesOfWholeBattlesRoundTrip) {
  for (int64_t seed = 1; seed <= 4; ++seed) {
    // Seeds 2 and 4 play without seat 4, seeds 1 and 3 with all six seats.
    const TeamBattleSummary summary = fought(seed, seed % 2 == 0);
    // Without a fall the round trip would pass with an empty list and prove nothing about reading
    // falls.
    ASSERT_FALSE(summary.falls.empty());
    expect_round_trip<TeamBattleSummary>(summary.to_value());
    expect_round_trip<BattleSummary>(summary.battle.to_value());
  }
  BattleEngine duel;
  duel.silent = true;
  duel.configure(plague_seat(0), storm_seat(1), TeamProbe::NO_SCHOOLS, 77, 10);
  BattleSummary seen = duel.simulate_to_end();
  seen.my_side = 1;
  ASSERT_FALSE(seen.journal.empty());
  // The storm seat's relics leave their results in its side.
  EXPECT_TRUE(seen.sides[1].grimoire_result && seen.sides[1].sunset_result && seen.sides[1].tuning_result);
  expect_round_trip<BattleSummary>(seen.to_value());
  for (const char* result : {"grimoire_result", "sunset_result", "tuning_result"}) {
    // Damage one result at a time on a new record, so each of the three readers has to refuse by
    // itself.
    Value damaged = seen.to_value();
    damaged["sides"][1][result] = Value::array();
    BattleSummary read;
    EXPECT_EQ(BattleSummary::from_value(damaged, read), Error::invalid_data) << result;
  }
  Value no_spells = seen.to_value();
  // The list itself has the right shape; the fault lies one level deeper, in an entry whose id is
  // a number and which has no again key.
  no_spells["sides"][1]["grimoire_result"]["spells"] = {{{"id", 4}}};
  BattleSummary read;
  EXPECT_EQ(BattleSummary::from_value(no_spells, read), Error::invalid_data);
}

TEST(TeamRecordRead, RoundReportCarriesEverySeatsRowAndTheSeatsOwnCopy) {
  const TeamBattleSummary summary = fought(3, true);
  // The round comes from this argument and not from the battle, which was configured as round 10.
  const TeamRoundReport report = TeamRoundReport::of(summary, 4);
  const Value record = report.to_value();
  EXPECT_EQ(record["round"], 4);
  EXPECT_EQ(record["round_winner"], summary.winner_team);
  EXPECT_EQ(record["duration"], summary.battle.duration);
  EXPECT_EQ(record["finished"], true);
  EXPECT_FALSE(record.contains("my_side"));
  ASSERT_EQ(record["sides"].size(), 6u);
  for (std::size_t seat = 0; seat < 6; ++seat) {
    const Value& row = record["sides"][seat];
    for (const char* key : {"participant_id", "team", "hero_id", "level", "damage", "healing", "shield_granted",
                            "kills", "assists", "support_actions", "name", "nick_tag", "hero_name", "absent",
                            "hero_absorbed", "hero_restored", "sources", "card_uses"}) {
      EXPECT_TRUE(row.contains(key)) << seat << " " << key;
    }
    // Integer division gives the team: seats 0 to 2 are in team 0, seats 3 to 5 in team 1.
    EXPECT_EQ(row["team"], seat / 3);
    EXPECT_EQ(row["participant_id"], static_cast<int64_t>(seat));
  }
  // An absent seat keeps its row, with the same keys as the others.
  EXPECT_EQ(record["sides"][4]["absent"], true);
  expect_round_trip<TeamRoundReport>(record);

  const Value own = report.for_seat(5).to_value();
  EXPECT_EQ(own["my_side"], 5);
  expect_round_trip<TeamRoundReport>(own);
}

TEST(TeamRecordRead, DamagedRoundReportsAreRefusedAndLeaveTheTargetAlone) {
  // The copy for seat 0 is used because the shared report has no my_side to put out of range.
  const TeamRoundReport sample = TeamRoundReport::of(fought(2), 3).for_seat(0);
  // Swapping rows 0 and 3 leaves each row valid in itself but puts a team 1 row in a team 0 place,
  // so the reader must check rows against their position. Erasing row 5 leaves five rows where six
  // are required.
  expect_each_refused(sample, sample.to_value(), {
      [](Value& v) { v = Value::array(); },
      [](Value& v) { v["round"] = 0; },
      [](Value& v) { v["round_winner"] = 2; },
      [](Value& v) { v.erase("duration"); },
      [](Value& v) { v["finished"] = "yes"; },
      [](Value& v) { v["my_side"] = 6; },
      [](Value& v) { v["sides"].erase(5); },
      [](Value& v) { std::swap(v["sides"][0], v["sides"][3]); },
      [](Value& v) { v["sides"][2].erase("damage"); },
      [](Value& v) { v["sides"][1]["kills"] = "two"; },
      [](Value& v) { v["sides"][0]["sources"] = Value::object(); },
  });
}

TEST(TeamRecordRead, DamagedSummariesAreRefusedAndLeaveTheTargetAlone) {
  const TeamBattleSummary sample = fought(1);
  // The edits to falls[0] and journal[0] are meant for entries that exist; the round-trip test
  // above asserts that this same seed 1 battle has falls.
  expect_each_refused(sample, sample.to_value(), {
      [](Value& v) { v = "summary"; },
      [](Value& v) { v["sides"].erase(0); },
      [](Value& v) { v["sides"][3].erase("assists"); },
      [](Value& v) { v["sides"][1]["synergy_tiers"] = Value::array(); },
      [](Value& v) { v["sides"][1]["card_uses"] = Value::array(); },
      [](Value& v) { v["sides"][2]["sources"].push_back(7); },
      [](Value& v) { v["winner_team"] = 3; },
      [](Value& v) { v.erase("winner_survivors"); },
      [](Value& v) { v["falls"] = Value::object(); },
      [](Value& v) { v["falls"][0]["victim"] = 9; },
      [](Value& v) { v["moments"].push_back({{"type", "party"}}); },
      [](Value& v) { v["journal"][0]["type"] = "party"; },
      [](Value& v) { v["finished"] = 1; },
  });
}

}  // namespace
}  // namespace velkor
