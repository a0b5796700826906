// A summary made in the room an earlier one left must read as one made in
// fresh memory, whatever the earlier one held: more or fewer sides, tallies,
// card uses, tiers, relic results, moments and longer or shorter names.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "battle/battle_engine.h"
#include "battle/random_duels.h"
#include "battle/summary_room.h"

namespace velkor {
namespace {

// One summary to make: a pairing, a seed, and how long the duel runs (0: to
// its end).
struct SummaryCase {
  RandomDuel duel;
  int64_t seed = 1;
  double run_for = 0.0;
};

Participant small_seat(int64_t id, std::string hero, std::string name) {
  Participant seat;
  seat.id = id;
  seat.hero_id = std::move(hero);
  seat.name = std::move(name);
  seat.build.push_back(BuildEntry{"fire_ember", 1, 1, 0, 0, ""});
  return seat;
}

// Written as every caller reads it, the optional keys included.
std::string summary_text(const SummaryCase& one) {
  BattleEngine engine;
  engine.silent = true;
  engine.configure(one.duel.a, one.duel.b, one.duel.schools, one.seed);
  if (one.run_for > 0.0) {
    engine.update(one.run_for);
    return engine.get_summary().to_value().dump();
  }
  return engine.simulate_to_end().to_value().dump();
}

std::vector<SummaryCase> cases() {
  std::vector<SummaryCase> made;
  int64_t seed = 3;
  for (RandomDuel& duel : random_duels(41, 6)) made.push_back({std::move(duel), seed++, 0.0});
  RandomDuel small;
  small.a = small_seat(7, "ignis", "");  // a blank name shows the wanderer's
  small.b = small_seat(8, "iskra", "Очень длинное имя соперника из дальних земель");
  small.schools = made.front().duel.schools;
  made.push_back({small, 11, 0.0});
  made.push_back({made.front().duel, 12, 0.2});  // running: no journal, no winner
  made.push_back({small, 13, 1.0});
  made.push_back({made[1].duel, 14, 0.0});
  return made;
}

TEST(SummaryRoomTest, ASummaryInKeptRoomReadsAsOneInFreshMemory) {
  const std::vector<SummaryCase> all = cases();
  // Each on a thread of its own, which keeps no room yet.
  std::vector<std::string> fresh(all.size());
  for (std::size_t i = 0; i < all.size(); ++i) {
    std::thread([&, i] {
      ASSERT_EQ(SummaryRoom::size(), 0u);
      fresh[i] = summary_text(all[i]);
    }).join();
  }
  // One after the other on one thread, each in the room the one before left,
  // forwards and backwards so that every case follows a larger and a smaller
  // one.
  std::thread([&] {
    for (std::size_t i = 0; i < all.size(); ++i) {
      EXPECT_EQ(summary_text(all[i]), fresh[i]) << "forwards, case " << i;
      EXPECT_EQ(SummaryRoom::size(), 1u);
    }
    for (std::size_t i = all.size(); i-- > 0;) EXPECT_EQ(summary_text(all[i]), fresh[i]) << "backwards, case " << i;
  }).join();
}

TEST(SummaryRoomTest, KeepsTheRoomOfSummariesWithSidesUpToItsLimit) {
  std::thread([] {
    const std::vector<RandomDuel> duels = random_duels(5, 1);
    BattleEngine engine;
    engine.silent = true;
    engine.configure(duels[0].a, duels[0].b, duels[0].schools, 2);
    const BattleSummary made = engine.simulate_to_end();

    { BattleSummary blank; }  // nothing worth keeping
    EXPECT_EQ(SummaryRoom::size(), 0u);
    {
      BattleSummary copy = made;
      BattleSummary moved = std::move(copy);  // the emptied one is not kept
      (void)moved;
    }
    EXPECT_EQ(SummaryRoom::size(), 1u);
    {
      std::vector<BattleSummary> many(SummaryRoom::LIMIT + 2, made);
    }
    EXPECT_EQ(SummaryRoom::size(), SummaryRoom::LIMIT);

    BattleSummary taken;
    ASSERT_TRUE(SummaryRoom::take(taken));
    EXPECT_EQ(taken.sides.size(), made.sides.size());
    EXPECT_TRUE(taken.moments.empty());
    EXPECT_TRUE(taken.journal.empty());
    EXPECT_EQ(SummaryRoom::size(), SummaryRoom::LIMIT - 1);

    BattleEngine::release_kept_records();
    EXPECT_EQ(SummaryRoom::size(), 0u);
    BattleSummary none;
    EXPECT_FALSE(SummaryRoom::take(none));
    EXPECT_TRUE(none.sides.empty());
  }).join();
}

TEST(SummaryRoomTest, TalliesBeyondAShorterListServeALongerOne) {
  std::thread([] {
    const std::string long_name = "Тлеющий уголёк, что длиннее строки";
    std::vector<SourceTally> longer(5);
    for (SourceTally& tally : longer) tally.name = long_name;
    SummaryRoom::fit(longer, 2);
    ASSERT_EQ(longer.size(), 2u);
    EXPECT_EQ(longer[1].name, long_name);  // the first ones stay as they were

    std::vector<SourceTally> shorter;
    SummaryRoom::fit(shorter, 4);
    ASSERT_EQ(shorter.size(), 4u);
    // Three come with the room of their names, the last one is new.
    for (std::size_t i = 0; i < 3; ++i) EXPECT_GE(shorter[i].name.capacity(), long_name.size()) << i;
    EXPECT_LT(shorter[3].name.capacity(), long_name.size());

    SummaryRoom::fit(shorter, 0);
    BattleEngine::release_kept_records();
    std::vector<SourceTally> after_release;
    SummaryRoom::fit(after_release, 1);
    EXPECT_LT(after_release[0].name.capacity(), long_name.size());
  }).join();
}

}  // namespace
}  // namespace velkor
