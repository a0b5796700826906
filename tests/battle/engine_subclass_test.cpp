// The engine takes its tick and what a hit sets off in line when it is the
// engine itself, and by the virtual operations when a subclass may replace
// them. A subclass that overrides them and only hands each call on must fight
// the very same duel, and its overrides must see every tick and every hit.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "battle/battle_engine.h"
#include "battle/duel_fingerprint.h"
#include "battle/random_duels.h"

namespace velkor {
namespace {

// Counts the calls of the overridable tick and hit reactions, changing nothing.
class ForwardingDuel : public BattleEngine {
 public:
  int64_t steps = 0;
  int64_t after_damage = 0;
  int64_t post_hits = 0;

 protected:
  void _step(double dt) override {
    ++steps;
    BattleEngine::_step(dt);
  }
  void _after_damage(BattleUnit& target, BattleSide& source_side, BattleUnit* attacker, double amount,
                     HitOptions& opts, const HitSource& hit) override {
    ++after_damage;
    BattleEngine::_after_damage(target, source_side, attacker, amount, opts, hit);
  }
  void _post_hit(BattleSide& side, BattleUnit* attacker, BattleUnit& target, const HitOptions& opts,
                 std::string_view key) override {
    ++post_hits;
    BattleEngine::_post_hit(side, attacker, target, opts, key);
  }
};

std::vector<RandomDuel> duels() { return random_duels(777, 8); }

// Runs the duel to its end, by `simulate_to_end` or by frames of `update`,
// and answers its fingerprint with every event it recorded.
uint64_t fight(BattleEngine& engine, const RandomDuel& duel, int64_t seed, bool silent, bool by_frames) {
  engine.silent = silent;
  engine.configure(duel.a, duel.b, duel.schools, seed);
  std::vector<BattleEvent> events;
  if (by_frames) {
    // Uneven frames, some shorter than a tick, some longer than a call runs.
    const double frames[] = {0.016, 0.04, 0.2, 5.0, 0.07};
    for (std::size_t frame = 0; !engine.finished; ++frame) {
      engine.update(frames[frame % std::size(frames)]);
      for (BattleEvent& event : engine.drain_events()) events.push_back(std::move(event));
    }
  } else {
    engine.simulate_to_end();
    events = engine.drain_events();
  }
  return DuelFingerprint::of_duel(events, engine);
}

TEST(EngineSubclass, ForwardingOverridesFightTheSameDuel) {
  int64_t seed = 11;
  for (const RandomDuel& duel : duels()) {
    for (const bool silent : {false, true}) {
      for (const bool by_frames : {false, true}) {
        BattleEngine plain;
        ForwardingDuel forwarding;
        EXPECT_EQ(fight(plain, duel, seed, silent, by_frames), fight(forwarding, duel, seed, silent, by_frames))
            << "seed " << seed << (silent ? " silent" : " shown") << (by_frames ? " by frames" : " to the end");
        EXPECT_EQ(forwarding.steps, std::lround(forwarding.elapsed / BattleEngine::TICK));
      }
    }
    ++seed;
  }
}

// Every hit that lands records one "damage" event and passes the after-damage
// override once; the after-hit override follows every hit that dealt damage
// except a seal's.
TEST(EngineSubclass, HitOverridesSeeEveryCommittedHit) {
  int64_t seed = 31;
  int64_t post_hits = 0;
  for (const RandomDuel& duel : duels()) {
    ForwardingDuel engine;
    engine.configure(duel.a, duel.b, duel.schools, seed++);
    engine.simulate_to_end();
    int64_t damage_events = 0;
    int64_t dealing_events = 0;
    for (const BattleEvent& event : engine.drain_events()) {
      if (event.t != EventType::damage) continue;
      ++damage_events;
      if (event.amount > 0.0 && !std::string_view(event.source_key).starts_with("_seal_")) ++dealing_events;
    }
    EXPECT_GT(damage_events, 0);
    EXPECT_EQ(engine.after_damage, damage_events);
    EXPECT_LE(engine.post_hits, engine.after_damage);
    EXPECT_GE(engine.post_hits, dealing_events);
    post_hits += engine.post_hits;
  }
  EXPECT_GT(post_hits, 0);
}

}  // namespace
}  // namespace velkor
