// Action words read as codes, the single-target dispatch and the remembered
// place of a card's record of uses.
#include <gtest/gtest.h>

#include "battle/engine_probe.h"
#include "catalog/action_builder.h"
#include "catalog/action_record.h"

namespace velkor {
namespace {

const std::vector<std::string> NO_SCHOOLS;

TEST(CastCodes, WordsAndTheirCodes) {
  const std::vector<std::pair<std::string, ActionType>> types = {
      {"damage", ActionType::damage},     {"execute", ActionType::execute},
      {"delay_attack", ActionType::delay_attack}, {"chain", ActionType::chain},
      {"heal", ActionType::heal},         {"shield", ActionType::shield},
      {"buff", ActionType::buff},         {"status", ActionType::status},
      {"slow", ActionType::slow},         {"freeze", ActionType::freeze},
      {"stun", ActionType::stun},         {"brittle", ActionType::brittle},
      {"summon", ActionType::summon},     {"mana", ActionType::mana},
      {"cooldown_reset", ActionType::cooldown_reset}, {"rewind", ActionType::rewind},
      {"", ActionType::other},            {"Damage", ActionType::other},
      {"damage ", ActionType::other},     {"dam", ActionType::other},
  };
  for (const auto& [word, code] : types) EXPECT_EQ(ActionRecord::type_of(word), code) << word;

  const std::vector<std::pair<std::string, ActionTarget>> targets = {
      {"", ActionTarget::self},
      {"self", ActionTarget::self},
      {"enemy", ActionTarget::enemy},
      {"all_enemies", ActionTarget::all_enemies},
      {"all_allies", ActionTarget::all_allies},
      {"hit", ActionTarget::hit},
      {"attacker", ActionTarget::attacker},
      {"second_enemy", ActionTarget::second_enemy},
      {"enemy_summons", ActionTarget::enemy_summons},
      {"enemies", ActionTarget::other},
  };
  for (const auto& [word, code] : targets) EXPECT_EQ(ActionRecord::target_of(word), code) << word;
}

// The readers given a code answer what the readers of the words answer, and a
// present value always wins over the type's default.
TEST(CastCodes, DefaultsByCodeMatchTheWords) {
  for (const char* word : {"damage", "status", "slow", "freeze", "stun", "brittle", "buff", "heal", "", "odd"}) {
    ActionRecord action;
    action.type = word;
    const ActionType code = action.type_code();
    EXPECT_EQ(action.duration_or_default(code), action.duration_or_default()) << word;
    EXPECT_EQ(action.amount_or_default(code), action.amount_or_default()) << word;
    EXPECT_EQ(action.value_or_default(code), action.value_or_default()) << word;
    action.duration = 9.0;
    action.amount = 4.0;
    action.value = 0.5;
    EXPECT_EQ(action.duration_or_default(code), 9.0) << word;
    EXPECT_EQ(action.amount_or_default(code), 4.0) << word;
    EXPECT_EQ(action.value_or_default(code), 0.5) << word;
  }
  EXPECT_EQ(ActionRecord::default_duration(ActionType::stun), 0.7);
  EXPECT_EQ(ActionRecord().amount_or_default(ActionType::slow), 0.2);
  EXPECT_EQ(ActionRecord().value_or_default(ActionType::brittle), 0.18);
}

// Side 0 acts on side 1, which has one summon.
class CastDispatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.configure(seat(0, "ignis"), seat(1, "slyva"), NO_SCHOOLS, 11);
    engine.plain_heroes();
    engine._summon_units(engine.sides[1], 1, 5000.0, 1.0, "", "_synergy_necro", "Дух");
    engine.hold_attacks();
    entry.id = "fire_ember";
    entry.name = "Тлеющий уголёк";
    entry.source_key = entry.id;
    entry.source_name = entry.name;
    entry.type = "active";
    entry.color = "#ff0000";
  }
  BattleUnit& summon() { return *engine.living_summons(1).at(0); }
  // Which of the caster, the enemy hero and the enemy summon lost HP or got a shield.
  std::vector<bool> touched(const ActionRecord& action, BattleUnit& spirit, BattleUnit* context) {
    BattleUnit* watched[] = {&engine.hero(0), &engine.hero(1), &spirit};
    double before[3];
    for (int i = 0; i < 3; ++i) before[i] = watched[i]->hp - watched[i]->shield;
    engine._apply_action(engine.sides[0], engine.hero(0), action, entry, entry.source_key, entry.source_name,
                         entry.color, 1.0, true, context);
    std::vector<bool> result;
    for (int i = 0; i < 3; ++i) result.push_back(watched[i]->hp - watched[i]->shield != before[i]);
    return result;
  }

  EngineProbe engine;
  BattleCard entry;
};

TEST_F(CastDispatchTest, EachTargetWordReachesItsUnits) {
  struct Case {
    std::string type;
    std::string target;
    bool context_is_summon;
    bool dead_context;
    std::vector<bool> touched;  // caster, enemy hero, enemy summon
  };
  const std::vector<Case> cases = {
      {"damage", "enemy", false, false, {false, true, false}},
      {"damage", "", false, false, {true, false, false}},  // no word: the caster
      {"damage", "hit", true, false, {false, false, true}},
      {"damage", "hit", true, true, {false, false, false}},
      {"damage", "attacker", true, true, {false, true, false}},
      {"damage", "second_enemy", false, false, {false, false, true}},
      {"damage", "all_enemies", false, false, {false, true, true}},
      {"damage", "enemy_summons", false, false, {false, false, true}},
      {"damage", "nonsense", false, false, {false, true, false}},
      {"shield", "attacker", false, false, {true, false, false}},  // no context: the caster
      {"shield", "attacker", true, false, {false, false, true}},
      {"shield", "enemy", false, false, {false, true, false}},
      {"shield", "nonsense", false, false, {true, false, false}},
      {"odd", "enemy", false, false, {false, false, false}},
  };
  for (const auto& c : cases) {
    SetUp();
    BattleUnit& spirit = summon();
    BattleUnit* context = c.context_is_summon ? &spirit : nullptr;
    if (c.dead_context) spirit.alive = false;
    ActionRecord action = ActionBuilder(c.type).amount(25).to(c.target);
    EXPECT_EQ(touched(action, spirit, context), c.touched) << c.type << " → " << c.target;
  }
}

// The words given to the resolvers by name keep their meaning: there a missing
// word aims at the enemy hero, and at the caster for a supporting action.
TEST_F(CastDispatchTest, ResolversByWordTreatAMissingWord) {
  BattleEngine::UnitList found;
  engine._resolve_targets(engine.sides[0], "", nullptr, false, found);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0], &engine.hero(1));
  engine._resolve_support_targets(engine.sides[0], "", nullptr, found);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0], &engine.hero(0));
  engine._resolve_targets(engine.sides[0], "hit", nullptr, false, found);
  EXPECT_TRUE(found.empty());
}

// A cast reads each action's words as the card holds them at that cast: a
// list changed between two casts, and the actions past the codes a list
// keeps, act by their own words.
TEST_F(CastDispatchTest, CastsFollowTheirActionsWords) {
  BattleUnit& caster = engine.hero(0);
  BattleUnit& enemy = engine.hero(1);
  const auto cast = [&] { engine._execute_actions(engine.sides[0], caster, entry, nullptr); };
  const auto hp_lost = [](const BattleUnit& unit, double before) { return before - unit.hp; };

  entry.actions = {act("damage").amount(30).to("enemy")};
  double before = enemy.hp;
  cast();
  EXPECT_GT(hp_lost(enemy, before), 0.0);

  // The same list changed in place: now a shield on the caster, no damage.
  entry.actions.edit()[0] = act("shield").amount(40).to("self");
  before = enemy.hp;
  const double shield = caster.shield;
  cast();
  EXPECT_EQ(enemy.hp, before);
  EXPECT_GT(caster.shield, shield);

  // Eleven actions: the last ones lie past those whose codes are kept.
  std::vector<ActionRecord> many(10, act("odd").amount(5).to("enemy"));
  many.push_back(act("damage").amount(30).to("enemy"));
  entry.actions = ActionList(many);
  before = enemy.hp;
  cast();
  EXPECT_GT(hp_lost(enemy, before), 0.0);
  entry.actions.edit()[10].type = "shield";
  entry.actions.edit()[10].target = "self";
  before = enemy.hp;
  cast();
  EXPECT_EQ(enemy.hp, before);
}

// Each side counts its own carryings out of a card in one record, whatever
// other cards are first cast in between.
TEST_F(CastDispatchTest, CardUsesCountedPerSideAndCard) {
  BattleCard other = entry;
  other.id = other.source_key = "ice_shard";
  for (BattleCard* card : {&entry, &other}) card->actions = {act("damage").amount(1).to("enemy")};
  BattleSide& left = engine.sides[0];
  BattleSide& right = engine.sides[1];
  const auto cast = [&](BattleSide& side, const BattleCard& card) {
    engine._execute_actions(side, *side.hero_unit, card, nullptr);
  };
  cast(left, entry);
  cast(right, other);
  cast(left, other);
  cast(left, entry);
  cast(right, entry);
  cast(left, entry);
  const auto casts = [](const BattleSide& side, const std::string& id) {
    int found = 0;
    int records = 0;
    for (const CardUse& use : side.card_uses) {
      if (use.id == id) {
        found = use.casts;
        ++records;
      }
    }
    EXPECT_EQ(records, 1) << id;
    return found;
  };
  EXPECT_EQ(casts(left, "fire_ember"), 3);
  EXPECT_EQ(casts(left, "ice_shard"), 1);
  EXPECT_EQ(casts(right, "fire_ember"), 1);
  EXPECT_EQ(casts(right, "ice_shard"), 1);
}

}  // namespace
}  // namespace velkor
