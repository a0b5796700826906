// A side's tick looks at its rare work (relic hooks, the spell lock, periodic
// cards and effects) only while its `tick_asks` bit says so. Whatever sets
// one of those states must set the bit: a side that is made to look at
// everything every tick must fight the very same duel, and between any two
// ticks a clear bit must stand for a state that is truly gone.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "battle/battle_engine.h"
#include "battle/duel_fingerprint.h"
#include "battle/random_duels.h"
#include "battle/rich_seats.h"

namespace velkor {
namespace {

// Duels between random full seats, and the rich seats whose relics (clover,
// griffin egg, sun dial …) and rituals set the rare states.
std::vector<RandomDuel> duels() {
  std::vector<RandomDuel> made = random_duels(4242, 24);
  for (int64_t seed = 1; seed <= 8; ++seed) made.push_back({{}, random_seat(1, seed), random_seat(2, seed + 100)});
  made.push_back({{}, plague_seat(1), storm_seat(2)});
  made.push_back({{}, storm_seat(1), plague_seat(2)});
  made.push_back({{}, plague_seat(1), plague_seat(2)});
  return made;
}

// What a clear bit promises of its side, as a failure text ("" when kept).
std::string broken_promise(const BattleSide& side) {
  const uint8_t asks = side.tick_asks;
  if (!(asks & SideTickAsks::HOOKS)) {
    if (side.clover_next) return "clover pending without HOOKS";
    if (!side.source_pulses.empty()) return "delayed heal pending without HOOKS";
    if (!side.timed_hooks_done) return "one-time hooks waiting without HOOKS";
  }
  if (!(asks & SideTickAsks::SPELL_LOCK) && side.spell_lock > 0.0) return "spell lock running without SPELL_LOCK";
  if (!(asks & SideTickAsks::PERIODICS) && !side.periodics.empty()) return "periodic effects without PERIODICS";
  if (!(asks & SideTickAsks::PERIODIC_CARDS)) {
    for (const BattleCard& card : side.triggers) {
      if (card.trigger == "periodic") return "periodic card " + card.id + " without PERIODIC_CARDS";
    }
  }
  return "";
}

struct Fought {
  uint64_t fingerprint = 0;
  int quiet_side_ticks = 0;  // side ticks that began with no bit set
};

// The duel by single ticks; with `look_always` every side asks for all its
// rare work before each tick.
Fought fight(const RandomDuel& duel, int64_t seed, bool look_always) {
  BattleEngine engine;
  engine.configure(duel.a, duel.b, duel.schools, seed);
  Fought fought;
  std::vector<BattleEvent> events;
  for (int tick = 0; !engine.finished && tick < 2000; ++tick) {
    for (BattleSide& side : engine.sides) {
      if (look_always) side.tick_asks = SideTickAsks::ALL;
      fought.quiet_side_ticks += side.tick_asks == 0 ? 1 : 0;
    }
    engine.update(BattleEngine::TICK);
    for (const BattleSide& side : engine.sides) {
      const std::string broken = broken_promise(side);
      EXPECT_EQ(broken, "") << "side " << side.index << " tick " << tick + 1 << " seed " << seed;
      if (!broken.empty()) return fought;
    }
    for (BattleEvent& event : engine.drain_events()) events.push_back(std::move(event));
  }
  fought.fingerprint = DuelFingerprint::of_duel(events, engine);
  return fought;
}

TEST(SideTickAsksTest, AQuietSideFightsTheDuelOfOneThatLooksAtEverything) {
  int quiet = 0;
  int64_t seed = 11;
  for (const RandomDuel& duel : duels()) {
    ++seed;
    const Fought asked = fight(duel, seed, false);
    const Fought looked = fight(duel, seed, true);
    EXPECT_EQ(asked.fingerprint, looked.fingerprint) << duel.a.hero_id << " vs " << duel.b.hero_id << " seed " << seed;
    EXPECT_EQ(looked.quiet_side_ticks, 0);
    quiet += asked.quiet_side_ticks;
  }
  // The bits do clear: most side ticks of these duels are quiet ones.
  EXPECT_GT(quiet, 0);
}

// A side made new asks for everything: its tick finds out for itself what is
// there.
TEST(SideTickAsksTest, ANewSideAsksForEverything) {
  const BattleSide side;
  EXPECT_EQ(side.tick_asks, SideTickAsks::ALL);
}

}  // namespace
}  // namespace velkor
