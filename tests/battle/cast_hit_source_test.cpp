// A card's hits reach the damage pipeline with the source its cast resolved:
// they are credited to the card's own tally, also when the same card is cast
// again in a later duel, whose text table hands its ids out anew.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/engine_probe.h"
#include "catalog/action_builder.h"

namespace velkor {
namespace {

const std::vector<std::string> NO_SCHOOLS;

// The damage a side's tallies credit to the card's key and to every other key.
struct Credited {
  double card = 0.0;
  double others = 0.0;
  int card_tallies = 0;
};

Credited credited(const BattleSide& side, std::string_view key, std::string_view name) {
  Credited out;
  for (const RunningTally& tally : side.stats.sources) {
    if (tally.key == key) {
      ++out.card_tallies;
      out.card += tally.damage;
      EXPECT_EQ(tally.name, name);
    } else {
      out.others += tally.damage;
    }
  }
  return out;
}

TEST(CastHitSource, CardHitsAreCreditedToTheCardInEveryDuel) {
  EngineProbe engine;
  BattleCard card = active_card("fire_ember", "Тлеющий уголёк");
  card.actions = {act("damage").amount(30).to("enemy"), act("chain").amount(20).to("enemy")};
  for (int duel = 0; duel < 2; ++duel) {
    engine.configure(seat(0, "ignis"), seat(1, "slyva"), NO_SCHOOLS, 7 + duel);
    engine.plain_heroes();
    engine.hold_attacks();
    // In the second duel other keys, which the side knows, take the ids the
    // card's texts had in the first before the card is cast again.
    for (int k = 0; k < (duel == 0 ? 1 : 24); ++k) {
      HitOptions opts;
      const std::string key = "_other_" + std::to_string(k);
      engine._deal_damage(&engine.hero(0), &engine.hero(1), 1.0, 0, key, "Другое", "#fff", opts);
    }
    engine._summon_units(engine.sides[1], 1, 5000.0, 1.0, "", "_synergy_necro", "Дух");
    const double before = engine.hero(1).hp;
    const double others = credited(engine.sides[0], "fire_ember", "Тлеющий уголёк").others;
    ASSERT_GT(others, 0.0);

    engine._execute_actions(engine.sides[0], engine.hero(0), card, nullptr);
    const Credited got = credited(engine.sides[0], "fire_ember", "Тлеющий уголёк");
    EXPECT_EQ(got.card_tallies, 1) << duel;
    EXPECT_GT(got.card, 0.0) << duel;
    EXPECT_EQ(got.others, others) << duel;
    EXPECT_DOUBLE_EQ(got.card + got.others, engine.sides[0].stats.damage) << duel;
    EXPECT_LT(engine.hero(1).hp, before) << duel;
    // The chain's jump struck the summon too, for the same card.
    bool summon_struck = false;
    for (const BattleUnit* unit : engine.units) summon_struck |= !unit->is_hero && unit->hp < unit->max_hp;
    EXPECT_TRUE(summon_struck) << duel;
  }
}

}  // namespace
}  // namespace velkor
