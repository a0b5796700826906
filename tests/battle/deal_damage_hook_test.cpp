// The damage pipeline's one overridable entry: a duel whose subclass replaces
// `_deal_damage` alone sees every hit of every source, and what it decides
// holds for all of them.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "battle/battle_engine.h"
#include "battle/random_duels.h"
#include "catalog/game_database.h"

namespace velkor {
namespace {

// Notes every hit that reaches the entry, and refuses them all when asked.
class WatchedDuel : public BattleEngine {
 public:
  bool refuse = false;
  std::set<std::string> keys;  // every source key seen
  bool saw_basic = false;
  bool saw_card = false;
  bool saw_dot = false;
  int64_t calls = 0;

 protected:
  double _deal_damage(BattleUnit* attacker, BattleUnit* target, double raw_amount, int source_side_index,
                      std::string_view source_key, std::string_view source_name, std::string_view source_color,
                      HitOptions& opts) override {
    ++calls;
    keys.emplace(source_key);
    saw_basic |= opts.is_auto && source_key == "_basic";
    saw_card |= !opts.is_dot && GameDatabase::has_skill(source_key);
    saw_dot |= opts.is_dot;
    if (refuse) return 0.0;
    return BattleEngine::_deal_damage(attacker, target, raw_amount, source_side_index, source_key, source_name,
                                      source_color, opts);
  }
};

// Hits that the rules let in below the entry: seals and the dawn recipe's return.
bool enters_below_the_entry(std::string_view key) { return key.starts_with("_seal_") || key == "dawn"; }

std::vector<RandomDuel> duels() { return random_duels(4242, 6); }

// Basic attacks, card hits and damage over time all reach the override, and
// every source a shown duel's damage events name came through it.
TEST(DealDamageHook, OverrideOfTheOneEntrySeesEverySource) {
  bool basic = false;
  bool card = false;
  bool dot = false;
  int64_t seed = 1;
  for (const RandomDuel& duel : duels()) {
    WatchedDuel engine;
    engine.configure(duel.a, duel.b, duel.schools, seed++);
    engine.simulate_to_end();
    basic |= engine.saw_basic;
    card |= engine.saw_card;
    dot |= engine.saw_dot;
    for (const BattleEvent& event : engine.drain_events()) {
      if (event.t != EventType::damage || enters_below_the_entry(event.source_key)) continue;
      EXPECT_TRUE(engine.keys.contains(event.source_key)) << event.source_key;
    }
  }
  EXPECT_TRUE(basic);
  EXPECT_TRUE(card);
  EXPECT_TRUE(dot);
}

// What the override decides holds for every hit: one that refuses them all
// leaves no damage but what enters below the entry, silent or shown.
TEST(DealDamageHook, RefusingOverrideStopsEveryHit) {
  int64_t seed = 1;
  for (const RandomDuel& duel : duels()) {
    for (const bool silent : {false, true}) {
      WatchedDuel engine;
      engine.refuse = true;
      engine.silent = silent;
      engine.configure(duel.a, duel.b, duel.schools, seed);
      engine.simulate_to_end();
      EXPECT_GT(engine.calls, 0);
      for (const BattleEvent& event : engine.drain_events()) {
        if (event.t != EventType::damage) continue;
        EXPECT_TRUE(enters_below_the_entry(event.source_key)) << event.source_key;
      }
      for (const BattleSide& side : engine.sides) {
        for (const RunningTally& tally : side.stats.sources) {
          if (tally.damage <= 0.0) continue;
          EXPECT_TRUE(enters_below_the_entry(tally.key)) << tally.key;
        }
      }
    }
    ++seed;
  }
}

}  // namespace
}  // namespace velkor
