/*
 * Dirties or overfills the pool of battle sides, then checks what comes back out: a side must
 * return blank but keep its allocated room, and a duel must not depend on which sides it was
 * given. The pool belongs to the thread and outlives a single test, so counts are taken relative
 * to its current size, or on a new thread where it starts empty.
 */
#include "battle/side_pool.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "battle/battle_engine.h"
#include "battle/random_seat.h"
#include "core/seeded_rng.h"

namespace velkor {
namespace {

TEST(SidePoolTest, AGivenSideComesBackBlankWithItsRoom) {
  // Taking first also frees a place in a pool that earlier tests filled to its limit, so the give
  // below can be kept.
  BattleSide side = SidePool::take();
  side.index = 1;
  // Too long to sit inside the string object, so the name owns a heap buffer whose capacity can be
  // checked later.
  side.name = "Боец с очень длинным именем, что не помещается в строку";
  side.hero.bio = "Длинная повесть о герое, что не помещается в саму строку";
  side.actives.emplace_back().name = "Тлеющий уголёк";
  side.active_timers.assign(12, 1.5);
  side.stats.damage = 40.0;
  side.stats.add("fire_ember", "Тлеющий уголёк", "#ff0000");
  side.source_keys.last_at = 3;
  side.flags.twin_soul = true;
  side.last_hit = LastHit{};
  side.team_health_bonus = 75;
  // Read before the give, while the side still holds its buffers.
  const std::size_t timers = side.active_timers.capacity();
  const std::size_t name_room = side.name.capacity();

  const std::size_t before = SidePool::size();
  SidePool::give(side);
  ASSERT_EQ(SidePool::size(), before + 1);
  const BattleSide again = SidePool::take();
  const BattleSide fresh;
  EXPECT_EQ(again.index, fresh.index);
  EXPECT_EQ(again.name, fresh.name);
  EXPECT_TRUE(again.hero.bio.empty());
  EXPECT_TRUE(again.actives.empty());
  EXPECT_TRUE(again.active_timers.empty());
  EXPECT_EQ(again.stats.damage, 0.0);
  EXPECT_TRUE(again.stats.sources.empty());
  EXPECT_EQ(again.stats.at_text, fresh.stats.at_text);
  EXPECT_EQ(again.source_keys.last_at, -1);
  EXPECT_EQ(again.source_keys.at_text, fresh.source_keys.at_text);
  EXPECT_FALSE(again.flags.twin_soul);
  EXPECT_FALSE(again.last_hit.has_value());
  EXPECT_FALSE(again.team_health_bonus.has_value());
  // A new vector would normally have no capacity, so room for at least the 12 timers shows the
  // buffer was kept while its contents were cleared.
  EXPECT_GE(again.active_timers.capacity(), timers);
  EXPECT_GE(again.name.capacity(), name_room);
}

TEST(SidePoolTest, KeepsAtMostItsLimitAndEachThreadItsOwn) {
  // Two more than the pool keeps: whatever it held before, it ends exactly at the limit.
  std::vector<BattleSide> made(SidePool::LIMIT + 2);
  for (BattleSide& side : made) SidePool::give(side);
  EXPECT_EQ(SidePool::size(), SidePool::LIMIT);
  // Starts at 1 so that the 0 expected below can only have come from the other thread.
  std::size_t there = 1;
  std::thread([&there] { there = SidePool::size(); }).join();
  EXPECT_EQ(there, 0u);
}

// An engine that meets sides a longer duel left behind (more cards, tallies,
// summons) fights the same duel as one whose sides are new.
TEST(SidePoolTest, ReusedSidesFightTheSameDuel) {
  // One seeded generator feeds the schools and then both seats, so the order of these calls
  // decides the builds.
  SeededRng rng(41);
  const std::vector<std::string> schools = RandomSeat::active_schools(rng);
  const Participant a = RandomSeat::full_seat(rng, 0, "ignis", schools);
  const Participant b = RandomSeat::full_seat(rng, 1, "slyva", schools);
  const auto small = [](int64_t id, std::string hero, std::string card) {
    Participant seat;
    seat.id = id;
    seat.hero_id = std::move(hero);
    seat.build.push_back(BuildEntry{std::move(card), 1, 1, 0, 0, ""});
    return seat;
  };
  const Participant small_a = small(2, "nima", "fire_ember");
  const Participant small_b = small(3, "iskra", "fire_ember");

  const auto fight = [&](const Participant& left, const Participant& right) {
    BattleEngine engine;
    engine.silent = true;
    engine.configure(left, right, schools, 77);
    const BattleSummary summary = engine.simulate_to_end();
    // Compared with exact equality, so even a last-bit drift in time, damage or healing fails. The
    // number of tallies also exposes an entry left over from an earlier duel.
    return std::vector<double>{engine.elapsed,
                               static_cast<double>(engine.winner_side),
                               engine.sides[0].stats.damage,
                               engine.sides[1].stats.damage,
                               engine.sides[0].stats.healing,
                               engine.sides[1].stats.healing,
                               static_cast<double>(engine.sides[0].stats.sources.size()),
                               static_cast<double>(summary.winner_side)};
  };
  // Fresh records first: the pool holds none on a new thread.
  std::vector<double> fresh;
  std::thread([&] { fresh = fight(small_a, small_b); }).join();
  fight(a, b);  // leaves large sides in this thread's pool
  // The second large duel already runs on sides the first one handed back.
  fight(a, b);
  EXPECT_EQ(fight(small_a, small_b), fresh);
}

}  // namespace
}  // namespace velkor
