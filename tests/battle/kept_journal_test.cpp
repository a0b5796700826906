#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "battle/battle_engine.h"
#include "battle/random_seat.h"
#include "core/seeded_rng.h"
#include "core/value.h"

namespace velkor {
namespace {

struct Seats {
  std::vector<std::string> schools;
  Participant a;
  Participant b;
};

Seats seats(int64_t seed, const char* hero_a, const char* hero_b) {
  SeededRng rng(seed);
  Seats made;
  made.schools = RandomSeat::active_schools(rng);
  made.a = RandomSeat::full_seat(rng, 0, hero_a, made.schools);
  made.b = RandomSeat::full_seat(rng, 1, hero_b, made.schools);
  return made;
}

// The whole summary of a silent duel, journal and moments included.
Value fight(const Seats& duel, int64_t seed) {
  BattleEngine engine;
  engine.silent = true;
  engine.configure(duel.a, duel.b, duel.schools, seed);
  return engine.simulate_to_end().to_value();
}

// An engine takes the journal an earlier engine of its thread kept, blank,
// and its first set-up does not reset it again: its duel and summary are
// those of an engine with a new journal.
TEST(KeptJournalTest, ADuelOnAKeptJournalMatchesOneOnANewJournal) {
  const Seats duel = seats(52, "ignis", "slyva");
  const Seats other = seats(53, "nima", "iskra");
  Value fresh;
  std::thread([&] { fresh = fight(duel, 9); }).join();  // a new thread keeps nothing yet
  fight(other, 4);  // leaves its journal, with other texts, to this thread
  fight(other, 5);
  EXPECT_EQ(fight(duel, 9), fresh);
}

// Configured twice, an engine forgets its first duel's texts and records.
TEST(KeptJournalTest, ASecondSetUpOfOneEngineStartsAfresh) {
  const Seats duel = seats(52, "ignis", "slyva");
  const Seats other = seats(53, "nima", "iskra");
  const Value once = fight(duel, 9);
  BattleEngine engine;
  engine.silent = true;
  engine.configure(other.a, other.b, other.schools, 4);
  engine.simulate_to_end();
  engine.configure(duel.a, duel.b, duel.schools, 9);
  EXPECT_EQ(engine.simulate_to_end().to_value(), once);
}

}  // namespace
}  // namespace velkor
