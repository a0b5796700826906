// A cast takes each action's step in line when the engine is itself, and by
// the overridable step when a subclass may replace it: the override is handed
// every action of every cast, in the card's order, and one that only hands
// each on fights the very same duel.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "battle/duel_fingerprint.h"
#include "battle/engine_probe.h"
#include "battle/random_duels.h"
#include "catalog/action_builder.h"

namespace velkor {
namespace {

const std::vector<std::string> NO_SCHOOLS;

// Notes every action it is handed, then carries it out as the engine does.
class ActionWatch : public EngineProbe {
 public:
  std::vector<const ActionRecord*> seen;

 protected:
  void _apply_action(const CastContext& cast, const ActionRecord& action) override {
    seen.push_back(&action);
    EngineProbe::_apply_action(cast, action);
  }
};

// Side 0 casts on side 1; neither hero swings or falls.
void set_up(EngineProbe& engine) {
  engine.configure(seat(0, "ignis"), seat(1, "slyva"), NO_SCHOOLS, 11);
  engine.plain_heroes();
  engine.hold_attacks();
}

// The side's ultimate as a card, with these actions.
BattleCard card_of_actions(const BattleEngine& engine, std::vector<ActionRecord> actions) {
  BattleCard entry = engine.sides[0].ult_entry;
  entry.actions = ActionList(std::move(actions));
  return entry;
}

TEST(ActionOverride, EveryActionOfACastReachesTheOverride) {
  ActionWatch watch;
  EngineProbe plain;
  set_up(watch);
  set_up(plain);
  ActionRecord once = act("damage").amount(12).to("enemy");
  once.once_per_cast = true;
  const BattleCard entry = card_of_actions(
      watch, {act("damage").amount(30).to("enemy"), act("shield").amount(20).to("self"), once});

  const double enemy_before = plain.hero(1).hp;
  watch._execute_actions(watch.sides[0], watch.hero(0), entry, nullptr);
  plain._execute_actions(plain.sides[0], plain.hero(0), entry, nullptr);

  ASSERT_EQ(watch.seen.size(), 3u);
  for (std::size_t i = 0; i < watch.seen.size(); ++i) EXPECT_EQ(watch.seen[i], &entry.actions[i]) << i;
  // Handed on, each action did what the engine's own step does.
  EXPECT_LT(plain.hero(1).hp, enemy_before);
  EXPECT_GT(plain.hero(0).shield, 0.0);
  EXPECT_EQ(watch.hero(1).hp, plain.hero(1).hp);
  EXPECT_EQ(watch.hero(0).shield, plain.hero(0).shield);

  // An echo of the cast leaves out the action done once a cast.
  watch.seen.clear();
  watch._execute_actions(watch.sides[0], watch.hero(0), entry, nullptr, true);
  ASSERT_EQ(watch.seen.size(), 2u);
  EXPECT_EQ(watch.seen[0], &entry.actions[0]);
  EXPECT_EQ(watch.seen[1], &entry.actions[1]);
}

TEST(ActionOverride, HandingEachActionOnFightsTheSameDuel) {
  int64_t seed = 41;
  std::size_t handed = 0;
  for (const RandomDuel& duel : random_duels(913, 6)) {
    BattleEngine plain;
    ActionWatch watch;
    for (BattleEngine* engine : {static_cast<BattleEngine*>(&plain), static_cast<BattleEngine*>(&watch)}) {
      engine->configure(duel.a, duel.b, duel.schools, seed);
      engine->simulate_to_end();
    }
    EXPECT_EQ(DuelFingerprint::of_duel(plain.drain_events(), plain),
              DuelFingerprint::of_duel(watch.drain_events(), watch))
        << "seed " << seed;
    handed += watch.seen.size();
    ++seed;
  }
  EXPECT_GT(handed, 0u);
}

}  // namespace
}  // namespace velkor
