// A silent duel's ticks must not allocate: the server and the round
// settlement run thousands of them. This file counts the allocations made
// while a configured duel steps; it replaces the global operator new and
// delete of its own test binary (forwarding to malloc and free).

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "battle/battle_engine.h"
#include "battle/random_seat.h"
#include "catalog/game_database.h"
#include "counting_allocator.h"

namespace velkor {
namespace {

struct Pairing {
  std::vector<std::string> schools;
  Participant a;
  Participant b;
};

// Fully built seats of every hero against the next one, and a pairing whose
// duels run to the time limit.
std::vector<Pairing> pairings() {
  std::vector<Pairing> made;
  SeededRng rng(909);
  const auto& heroes = GameDatabase::HERO_ORDER;
  for (std::size_t i = 0; i < heroes.size(); ++i) {
    Pairing& pairing = made.emplace_back();
    pairing.schools = RandomSeat::active_schools(rng);
    pairing.a = RandomSeat::full_seat(rng, 0, heroes[i], pairing.schools);
    pairing.b = RandomSeat::full_seat(rng, 1, heroes[(i + 1) % heroes.size()], pairing.schools);
  }
  SeededRng long_rng(25);
  Pairing& long_pairing = made.emplace_back();
  long_pairing.schools = RandomSeat::active_schools(long_rng);
  long_pairing.a = RandomSeat::full_seat(long_rng, 0, "nima", long_pairing.schools);
  long_pairing.b = RandomSeat::full_seat(long_rng, 1, "iskra", long_pairing.schools);
  return made;
}

TEST(DuelTickAllocationTest, SilentDuelsStepWithoutTheHeap) {
  // The count itself works.
  counting = true;
  auto probe = std::make_unique<int>(1);
  counting = false;
  ASSERT_EQ(allocations.exchange(0), 1);

  // The catalog builds its tables on first use, once for the whole program:
  // a first pass over the duels is not counted.
  const std::vector<Pairing> table = pairings();
  int64_t ticks = 0;
  bool reached_time_limit = false;
  for (const bool counted : {false, true}) {
    for (const Pairing& pairing : table) {
      for (int64_t seed = 1; seed <= 12; ++seed) {
        BattleEngine engine;
        engine.silent = true;
        engine.configure(pairing.a, pairing.b, pairing.schools, seed);
        counting = counted;
        while (!engine.finished) engine.update(BattleEngine::TICK);
        counting = false;
        ASSERT_EQ(allocations.load(), 0) << pairing.a.hero_id << " against " << pairing.b.hero_id << ", seed "
                                  << seed;
        if (!counted) continue;
        ticks += static_cast<int64_t>(engine.elapsed / BattleEngine::TICK + 0.5);
        reached_time_limit = reached_time_limit || engine.reason() == "timeout";
      }
    }
  }
  // Enough duels ran, a long one among them, for the count to mean something.
  EXPECT_GT(ticks, 20000);
  EXPECT_TRUE(reached_time_limit);
}

}  // namespace
}  // namespace velkor
