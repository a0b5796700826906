// One cast's context as its steps read it: the source a dot keeps, the card
// an action names to what it sets off, the build's records of uses taken at
// first casts, and a team battle's share of area actions.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "battle/engine_probe.h"
#include "battle/rich_seats.h"
#include "battle/team_probe.h"
#include "catalog/action_builder.h"

namespace velkor {
namespace {

const std::vector<std::string> NO_SCHOOLS;

class CastContextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.configure(seat(0, "ignis"), seat(1, "slyva"), NO_SCHOOLS, 5);
    engine.plain_heroes();
    engine.hold_attacks();
  }
  BattleSide& own() { return engine.sides[0]; }
  BattleUnit& enemy() { return engine.hero(1); }
  void cast(const BattleCard& card) { engine._execute_actions(own(), engine.hero(0), card, nullptr); }

  EngineProbe engine;
  BattleCard entry = active_card("fire_ember", "Тлеющий уголёк");
};

// A dot from a cast, one given its source by words and one by the resolved
// source keep the same texts, which are the duel's own copies.
TEST_F(CastContextTest, DotsKeepTheSameSourceHoweverItIsGiven) {
  entry.actions = {act("status").status("burn").dps(4).duration(3).to("enemy")};
  cast(entry);
  const std::string key = "fire_ember";
  const std::string name = "Тлеющий уголёк";
  const std::string color = "#ff0000";
  engine._apply_dot_action(own(), &enemy(), act("status").status("poison").dps(2).duration(3), key, name, color, 1.0);
  ASSERT_EQ(enemy().dots.size(), 2u);
  const UnitDot& by_cast = enemy().dots[0];
  const UnitDot& by_words = enemy().dots[1];
  EXPECT_EQ(by_cast.type, DotKind::burn);
  EXPECT_EQ(by_words.type, DotKind::poison);
  for (const UnitDot* dot : {&by_cast, &by_words}) {
    EXPECT_EQ(dot->source_key, key);
    EXPECT_EQ(dot->source_name, name);
    EXPECT_EQ(dot->color, color);
    EXPECT_NE(static_cast<const void*>(dot->source_key.data()), static_cast<const void*>(key.data()));
  }
  EXPECT_EQ(by_cast.source_key.data(), by_words.source_key.data());
  EXPECT_EQ(by_cast.source_name.data(), by_words.source_name.data());
  // A dead target takes nothing, either way.
  enemy().alive = false;
  engine._apply_dot_action(own(), &enemy(), act("status").dps(2), key, name, color, 1.0);
  EXPECT_EQ(enemy().dots.size(), 2u);
}

// What a cast sets off knows the cast's card for all its actions, also one
// nested in another card's cast, and nothing once the cast is over, however it ends.
TEST_F(CastContextTest, TheCardBeingCarriedOutIsKnownUntilItsLastAction) {
  entry.actions = {act("stun").duration(1).to("enemy"), act("freeze").duration(1).to("enemy")};
  cast(entry);
  std::vector<std::string> texts;
  for (const auto& moment : engine.moments()) texts.push_back(moment.text());
  ASSERT_GE(texts.size(), 1u);
  EXPECT_NE(texts.back().find("Тлеющий уголёк"), std::string::npos) << texts.back();
  EXPECT_TRUE(engine._action_name.empty());
  EXPECT_TRUE(engine._action_key.empty());

  // Inside an outer action the outer card is restored after the inner cast.
  engine._action_name = "Внешняя";
  engine._action_key = "outer";
  cast(entry);
  EXPECT_EQ(engine._action_name, "Внешняя");
  EXPECT_EQ(engine._action_key, "outer");

  // A cast cut short by the end of the duel still gives the outer card back.
  BattleCard fatal = entry;
  fatal.actions = {act("damage").amount(1.0e9).to("enemy"), act("stun").duration(1).to("enemy")};
  cast(fatal);
  EXPECT_TRUE(engine.finished);
  EXPECT_FALSE(enemy().alive);
  EXPECT_EQ(engine._action_name, "Внешняя");
  EXPECT_EQ(engine._action_key, "outer");
}

// A card of the build takes the record made for it at set-up, with its stars,
// fork and temper, once; the records left for the other cards are untouched.
TEST_F(CastContextTest, FirstCastsTakeTheirOwnSpareRecordsOnce) {
  BattleSide& side = own();
  side.card_uses.clear();
  side.card_use_spares.clear();
  const std::array<std::pair<std::string, int>, 3> build = {{{"fire_ember", 2}, {"ice_shard", 3}, {"necro_drain", 1}}};
  for (const auto& [id, star] : build) {
    CardUse& spare = side.card_use_spares.emplace_back();
    spare.id = id;
    spare.star = star;
    spare.branch = star + 1;
    spare.temper = 10 * star;
  }
  BattleCard shard = entry;
  shard.id = shard.source_key = "ice_shard";
  for (BattleCard* card : {&entry, &shard}) card->actions = {act("damage").amount(1).to("enemy")};
  cast(shard);
  cast(entry);
  cast(shard);
  ASSERT_EQ(side.card_uses.size(), 2u);
  EXPECT_EQ(side.card_uses[0].id, "ice_shard");
  EXPECT_EQ(side.card_uses[0].casts, 2);
  EXPECT_EQ(side.card_uses[0].star, 3);
  EXPECT_EQ(side.card_uses[0].branch, 4);
  EXPECT_EQ(side.card_uses[0].temper, 30);
  EXPECT_EQ(side.card_uses[1].id, "fire_ember");
  EXPECT_EQ(side.card_uses[1].casts, 1);
  EXPECT_EQ(side.card_uses[1].star, 2);
  // The card never cast keeps its record where it was.
  ASSERT_EQ(side.card_use_spares.size(), 3u);
  EXPECT_EQ(side.card_use_spares[2].id, "necro_drain");
  EXPECT_EQ(side.card_use_spares[2].star, 1);
  EXPECT_TRUE(side.card_use_spares[0].id.empty());
  EXPECT_TRUE(side.card_use_spares[1].id.empty());
}

// A team battle's probe that casts.
class CastingTeamProbe : public TeamProbe {
 public:
  using TeamSim::_execute_actions;
};

// In a team battle an action aimed at all enemies is shared by their number
// (here, three living enemies), whichever way it is carried out; any other
// action is not.
TEST(CastContextTeam, AreaActionsOfACastAreShared) {
  CastingTeamProbe sim;
  std::array<Participant, 6> seats;
  for (int i = 0; i < 6; ++i) seats[static_cast<std::size_t>(i)] = random_seat(i, 40 + i);
  sim.configure_team(seats, TeamProbe::AUTO, TeamProbe::NO_SCHOOLS, 9001, 8);
  sim.drain_events();
  ASSERT_DOUBLE_EQ(sim.area_scale(0), 0.6);
  BattleSide& side = sim.sides[0];
  BattleUnit& hero = *side.hero_unit;
  BattleCard card;
  card.id = card.source_key = "_test_shield";
  card.source_name = "Щит";
  card.type = "active";
  const auto shield_from = [&](const std::string& target) {
    const double before = hero.shield;
    card.actions = {act("shield").amount(10).to(target)};
    sim._execute_actions(side, hero, card, nullptr);
    return hero.shield - before;
  };
  const double plain = shield_from("self");
  const double shared = shield_from("all_enemies");
  ASSERT_GT(plain, 0.0);
  EXPECT_NEAR(shared, 0.6 * plain, 1e-9);
}

}  // namespace
}  // namespace velkor
