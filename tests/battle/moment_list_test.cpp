/*
 * Checks that moments put into a MomentList come back unchanged, that a battle summary tells the
 * same story as the engine that made it, and that a side's sources are listed in a stable order.
 * The list tests fill a list by hand and compare it with the plain moments it was filled from. The
 * duel test runs whole seeded duels and holds the summary's journal and highlights against the
 * engine's own moments, then sends the summary through its value form and back. The last test
 * writes tallies straight into a side's stats and reads their order from the summary, with no duel
 * fought.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/battle_summary.h"
#include "battle/engine_probe.h"
#include "battle/moment_list.h"
#include "battle/random_seat.h"
#include "catalog/game_database.h"

namespace velkor {
namespace {

// Leaves display_hp, detail, suffix and read_text at their defaults, so a test that needs one of
// them sets it on the result.
BattleMoment moment_of(MomentType type, const std::string& source, const std::string& subject,
                       double amount) {
  BattleMoment moment;
  moment.time = 1.25;
  moment.type = type;
  moment.side = 1;
  moment.source = source;
  moment.source_key = "fire_bolt";
  moment.school = "fire";
  moment.amount = amount;
  moment.subject = subject;
  return moment;
}

// Every field of a moment, texts included, as its record holds them.
void expect_same(const BattleMoment& got, const BattleMoment& want) {
  // Numbers are compared exactly, with no tolerance: storing a moment must not round its time or
  // amount.
  EXPECT_EQ(got.time, want.time);
  EXPECT_EQ(got.type, want.type);
  EXPECT_EQ(got.side, want.side);
  EXPECT_EQ(got.source, want.source);
  EXPECT_EQ(got.source_key, want.source_key);
  EXPECT_EQ(got.school, want.school);
  EXPECT_EQ(got.amount, want.amount);
  EXPECT_EQ(got.display_hp, want.display_hp);
  EXPECT_EQ(got.subject, want.subject);
  EXPECT_EQ(got.detail, want.detail);
  EXPECT_EQ(got.suffix, want.suffix);
  EXPECT_EQ(got.read_text, want.read_text);
  EXPECT_EQ(got.text(), want.text());
  EXPECT_EQ(got.to_value().dump(), want.to_value().dump());
}

TEST(MomentListTest, KeepsEveryFieldOfEveryMoment) {
  std::vector<BattleMoment> moments;
  moments.push_back(moment_of(MomentType::heal, "Лечебный отвар", "Игрок номер один", 61.25));
  BattleMoment finish = moment_of(MomentType::finish, "Огненная стрела", "", 12.0);
  finish.display_hp = 73;
  finish.suffix = " · и ещё кое-что";
  moments.push_back(finish);
  BattleMoment control = moment_of(MomentType::control, "Лёд", "", 1.0);
  control.detail = "оглушение";
  moments.push_back(control);
  BattleMoment read = moment_of(MomentType::seal, "", "", 0.0);
  read.read_text = "Печать · так было записано";
  moments.push_back(read);
  moments.push_back(BattleMoment());  // every text empty

  MomentList list;
  for (const BattleMoment& moment : moments) list.push_back(moment);
  ASSERT_EQ(list.size(), moments.size());
  // The list's value must equal an array of the single moments' values in the same order, so the
  // expected array is built from the originals and not from the list.
  Value records = Value::array();
  for (std::size_t i = 0; i < moments.size(); ++i) {
    SCOPED_TRACE(i);
    expect_same(list[i], moments[i]);
    records.push_back(moments[i].to_value());
  }
  EXPECT_EQ(list.to_value().dump(), records.dump());
  expect_same(list.front(), moments.front());
  expect_same(list.back(), moments.back());
}

TEST(MomentListTest, IteratesBothWaysAndCopiesByValue) {
  MomentList list;
  EXPECT_TRUE(list.empty());
  EXPECT_EQ(list.to_value().dump(), "[]");
  for (int i = 0; i < 4; ++i)
    list.push_back(moment_of(MomentType::relic, "Метка " + std::to_string(i), "Ива", i));

  std::vector<std::string> forward;
  for (const BattleMoment& moment : list) forward.push_back(moment.source);
  EXPECT_EQ(forward, (std::vector<std::string>{"Метка 0", "Метка 1", "Метка 2", "Метка 3"}));
  std::vector<double> backward;
  for (auto it = list.rbegin(); it != list.rend(); ++it) backward.push_back(it->amount);
  EXPECT_EQ(backward, (std::vector<double>{3, 2, 1, 0}));

  // The copy is taken before the list is cleared and refilled, so it passes only if its moments
  // and texts do not depend on the source list any more.
  const MomentList copy = list;
  list.clear();
  list.push_back(moment_of(MomentType::tie, "Другое", "", 0));
  ASSERT_EQ(copy.size(), 4u);
  EXPECT_EQ(copy[2].text(), "Ива · Метка 2");
  EXPECT_EQ(list.size(), 1u);
  EXPECT_EQ(list.front().source, "Другое");
}

// The summary's packed journal and highlights say what the engine's own
// moments say, over whole duels whose texts are many and repeat.
TEST(MomentListTest, SummaryMomentsMatchTheEngines) {
  // One generator runs through all six duels, so each duel's schools and seats depend on the draws
  // before it; adding or moving a draw changes every later duel.
  SeededRng rng(77);
  for (int duel = 0; duel < 6; ++duel) {
    SCOPED_TRACE(duel);
    const std::vector<std::string> schools = RandomSeat::active_schools(rng);
    const auto& heroes = GameDatabase::HERO_ORDER;
    // Duel 0 takes heroes 0 and 1, duel 1 takes 2 and 3, and the remainder wraps round when the
    // order is shorter than that.
    const Participant a = RandomSeat::full_seat(rng, 0, heroes[(2 * duel) % heroes.size()], schools);
    const Participant b = RandomSeat::full_seat(rng, 1, heroes[(2 * duel + 1) % heroes.size()], schools);
    EngineProbe engine;
    engine.silent = true;
    engine.configure(a, b, schools, 1 + duel);
    const BattleSummary summary = engine.simulate_to_end();
    const std::vector<BattleMoment>& all = engine.moments();
    ASSERT_FALSE(all.empty());
    // The journal keeps the last JOURNAL_LIMIT moments: with five more than the limit, from is 5
    // and journal[0] pairs with all[5]. The size test comes first because the unsigned subtraction
    // would wrap round for a shorter duel.
    const std::size_t from =
        all.size() > BattleEngine::JOURNAL_LIMIT ? all.size() - BattleEngine::JOURNAL_LIMIT : 0;
    ASSERT_EQ(summary.journal.size(), all.size() - from);
    for (std::size_t i = 0; i < summary.journal.size(); ++i) {
      SCOPED_TRACE(i);
      expect_same(summary.journal[i], all[from + i]);
    }
    const MomentList highlights = engine._highlights();
    ASSERT_EQ(summary.moments.size(), highlights.size());
    ASSERT_FALSE(summary.moments.empty());
    for (std::size_t i = 0; i < summary.moments.size(); ++i) expect_same(summary.moments[i], highlights[i]);

    BattleSummary read;
    ASSERT_EQ(BattleSummary::from_value(summary.to_value(), read), Error::ok);
    EXPECT_EQ(read.to_value().dump(), summary.to_value().dump());
  }
}

// Tallies of equal weight keep the order of their first credit, however
// many the side credits.
TEST(SideSummarySourcesTest, EqualTotalsKeepTheirFirstCreditOrder) {
  for (const int count : {3, 64, 65, 150}) {
    SCOPED_TRACE(count);
    EngineProbe engine;
    engine.configure(seat(0, "ignis"), seat(1, "slyva"), {}, 4);
    BattleSide& side = engine.sides[0];
    // Starts from blank stats, so that only the tallies added below can reach the summary.
    side.stats = SideStats();
    std::vector<std::string> keys;
    for (int i = 0; i < count; ++i) keys.push_back("key_" + std::to_string(i));
    std::vector<std::string> want;
    for (int i = 0; i < count; ++i) {
      // Weights 0 (left out), then 10, 20, 10 … with a healer among them.
      RunningTally& tally = side.stats.add(keys[static_cast<std::size_t>(i)], "Источник", "#fff");
      const int weight = i % 3;
      if (i % 5 == 0) {
        tally.healing = 10.0 * weight;
      } else {
        tally.damage = 10.0 * weight;
      }
      if (weight == 0 && i % 2 == 0) tally.shield_granted = 1.0;  // counted, though it weighs nothing
    }
    // Builds the expected order: heavier weights first, index order within a weight. Damage and
    // healing weigh alike, so key_2 (damage 20) comes before key_5 (healing 20). For a count of 3
    // the result is key_2, key_1, key_0.
    for (const int weight : {2, 1, 0}) {
      for (int i = 0; i < count; ++i) {
        if (i % 3 != weight) continue;
        // An odd index of weight 0, such as key_3, has no damage, healing or shield and must be
        // missing from the summary; key_0 stays for its shield.
        if (weight == 0 && i % 2 != 0) continue;
        want.push_back(keys[static_cast<std::size_t>(i)]);
      }
    }
    const SideSummary summary = engine.get_summary().sides[0];
    std::vector<std::string> got;
    for (const SourceTally& tally : summary.sources) got.push_back(tally.key);
    EXPECT_EQ(got, want);
  }
}

}  // namespace
}  // namespace velkor
